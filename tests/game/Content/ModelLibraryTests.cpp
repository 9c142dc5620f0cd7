/*
 * Writes small model files into a temporary content folder, loads them through ModelLibrary and
 * checks either the scene objects built from them or the exact error text. BuildModel is tested
 * for a model under a root of its own and BuildParts for parts hung straight on an existing object
 * with an origin, mirror and scale. CheckModelUse is asked separately whether a loaded model suits
 * a builder's colour roles. The last test loads the shipped content instead of a temporary folder.
 */
#include "content/ModelLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class ModelFiles : public ::testing::Test {
protected:
    // The test's name is part of the path, so tests of this fixture do not share a folder. It can
    // be read here because gtest constructs the fixture while its test is already the current one.
    fs::path dir = fs::temp_directory_path() /
                   ("zoo-models-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run may have left, then creates the folders, since opening an
    // output file does not create its directory.
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "Shared" / "Models");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is closed at the end of the statement, so a following Load sees the
    // whole text. Writing the same name again replaces the file.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "Shared" / "Models" / (name + ".json")) << text;
    }
};

TEST_F(ModelFiles, BuildsPartsUnderTheirParentsWithRoleColours) {
    Write("Pup", R"({"Parts": [
        {"Name": "Body", "Mesh": "Capsule", "Position": [0, 0.5, 0], "Size": [0.4, 0.3, 0.4], "Color": "#ff8800",
         "Shadow": true},
        {"Name": "Hip", "Parent": "Body", "Position": [0, -0.1, 0.2]},
        {"Name": "Leg", "Parent": "Hip", "Mesh": "Box", "Offset": [0, -0.2, 0], "Size": [0.1, 0.4, 0.1],
         "Color": "@Coat"}]})");
    content::ModelLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(dir, &error)) << error;
    const content::Model* pup = library.Find("Pup");
    ASSERT_NE(pup, nullptr);
    // An unknown name gives null rather than an error, so callers have to check the result.
    EXPECT_EQ(library.Find("Kitten"), nullptr);

    engine::World world(1);
    engine::SceneObject& unit = world.CreateObject("Unit");
    // The role name is given without the "@" that marks it in the file: "@Coat" on the leg takes
    // the colour passed here as "Coat".
    engine::Transform& root =
        content::BuildModel(world, unit.GetTransform(), *pup, {{"Coat", engine::Rgb(0x112233)}});
    EXPECT_EQ(root.Owner().Name(), "Model");
    engine::Transform* leg = root.Find("Body/Hip/Leg");
    ASSERT_NE(leg, nullptr);
    auto* legMesh = leg->Owner().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(legMesh, nullptr);
    EXPECT_EQ(legMesh->GetColor(), engine::Rgb(0x112233));
    EXPECT_EQ(legMesh->Offset, engine::Vector3(0, -0.2f, 0));
    EXPECT_EQ(root.Find("Body/Hip")->Owner().GetComponent<engine::MeshRenderer>(), nullptr) << "a pivot";
    EXPECT_TRUE(root.Find("Body")->Owner().GetComponent<engine::MeshRenderer>()->CastShadow);
    // Positions add up through the parents: 0.5 for Body, -0.1 for Hip and 0 for Leg make 0.4. The
    // leg's Offset of -0.2 moves only its mesh, so it must not appear in the transform.
    EXPECT_NEAR(leg->Position().y, 0.4f, 1e-5f);
}

// Park pieces are built into an object of their own: scaled furniture keeps a floor-lying part's height,
// a facade mirrored to the other side of a wall keeps its sizes, and a pad's tiles sit on the pad itself.
TEST_F(ModelFiles, PartsBuiltIntoAnObjectFollowThePlacement) {
    Write("Piece", R"({"Parts": [
        {"Name": "Tile", "Mesh": "Box", "Position": [0, 0.05, 0], "Size": [2, 0.02, 2], "Color": "#808080",
         "OnRoot": true},
        {"Name": "Post", "Mesh": "Box", "Position": [1, 0.5, 0.2], "Size": [0.1, 1, 0.1], "Color": "@Accent",
         "Shade": 0.5, "Solid": true},
        {"Name": "Knob", "Parent": "Post", "Mesh": "Sphere", "Position": [0, 0.5, 0.1], "Size": [0.2, 0.2, 0.2],
         "Color": "#ffffff", "Shade": 2, "Emissive": [0.5, 0.4, 0.1]},
        {"Name": "Rim", "Mesh": "Cylinder", "Position": [0, 0.08, 0], "Size": [2, 0.03, 1], "Color": "#808080",
         "KeepHeight": true}]})");
    content::ModelLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(dir, &error)) << error;
    engine::World world(1);
    engine::SceneObject& pad = world.CreateObject("Pad");
    // A part without a parent lands at Origin + Position * Mirror * Scale. The origin itself is
    // not scaled, so x = 10 stays 10 for a part at the centre.
    content::PartPlacement at;
    at.Origin = {10, 0, 0};
    at.Mirror = {1, 1, -1};
    at.Scale = 2;
    content::BuildParts(world, pad.GetTransform(), *library.Find("Piece"),
                        {{"Accent", engine::Rgb(0x804020)}}, at);

    ASSERT_EQ(pad.GetTransform().Find("Model"), nullptr) << "the parts hang straight from the object";
    auto* tile = pad.GetComponent<engine::MeshRenderer>();
    ASSERT_NE(tile, nullptr) << "an OnRoot part is drawn on the object itself";
    // The object's own transform cannot move for one part, so the placement goes into the mesh
    // offset: height 0.05 * 2 = 0.1 at x = 10.
    EXPECT_EQ(tile->Offset, engine::Vector3(10, 0.1f, 0));
    EXPECT_EQ(tile->Size, engine::Vector3(4, 0.04f, 4));
    EXPECT_EQ(pad.GetTransform().Find("Tile"), nullptr);

    engine::Transform* post = pad.GetTransform().Find("Post");
    ASSERT_NE(post, nullptr);
    // x is 10 + 1 * 2 = 12, y is 0.5 * 2 = 1 and z is 0.2 * -1 * 2 = -0.4.
    EXPECT_EQ(post->LocalPosition(), engine::Vector3(12, 1, -0.4f)) << "origin + position, mirrored, scaled";
    auto* postMesh = post->Owner().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(postMesh->Size, engine::Vector3(0.2f, 2, 0.2f)) << "sizes grow but never flip";
    // Shade 0.5 halves red, green and blue of the role's colour and leaves alpha at 1.
    EXPECT_EQ(postMesh->GetColor(), engine::Rgb(0x804020) * engine::Color(0.5f, 0.5f, 0.5f, 1));
    auto* postBox = post->Owner().GetComponent<engine::BoxCollider>();
    ASSERT_NE(postBox, nullptr) << "a solid part";
    // The collider takes the scaled size, so what blocks matches what is drawn.
    EXPECT_EQ(postBox->Size, postMesh->Size);
    EXPECT_EQ(pad.GetTransform().Find("Rim")->Owner().GetComponent<engine::BoxCollider>(), nullptr);

    engine::Transform* knob = post->Find("Knob");
    ASSERT_NE(knob, nullptr);
    // Mirror and scale still apply to a child, giving y = 0.5 * 2 = 1 and z = 0.1 * -1 * 2 = -0.2.
    // Adding the origin again would shift it twice, as its parent already carries it.
    EXPECT_EQ(knob->LocalPosition(), engine::Vector3(0, 1, -0.2f)) << "a child does not take the origin";
    auto* knobMesh = knob->Owner().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(knobMesh->GetColor(), engine::Color(1, 1, 1, 1)) << "a shaded colour stops at white";
    // Shade 2 does not touch the glow, which keeps its written values.
    EXPECT_EQ(knobMesh->GetMaterial().Emissive, engine::Vector3(0.5f, 0.4f, 0.1f));

    auto* rim = pad.GetTransform().Find("Rim")->Owner().GetComponent<engine::MeshRenderer>();
    // KeepHeight holds y at 0.08 and the thickness at 0.03 despite the scale of 2, while the plan
    // grows from 2 by 1 to 4 by 2.
    EXPECT_EQ(pad.GetTransform().Find("Rim")->LocalPosition(), engine::Vector3(10, 0.08f, 0));
    EXPECT_EQ(rim->Size, engine::Vector3(4, 0.03f, 2)) << "KeepHeight: only the ground plan grows";
}

// Loading accepts any role name, because only the builder knows which roles it supplies.
// CheckModelUse compares the two and returns an empty string when they fit. Its last argument is
// worded into the message, as the owner of the roles or as the reason a missing model is needed.
TEST_F(ModelFiles, AModelABuilderNeedsIsCheckedForItsRoles) {
    Write("Sign", R"({"Parts": [{"Name": "Board", "Mesh": "Box", "Color": "@Coat"}]})");
    content::ModelLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(dir, &error)) << error;
    EXPECT_EQ(content::CheckModelUse(library, "Sign", {"Coat"}, "a sign"), "");
    EXPECT_EQ(content::CheckModelUse(library, "Sign", {"Accent", "Fence"}, "a room's furniture"),
              "content Shared/Models/Sign.json: Parts[0].Color: \"@Coat\" is not a colour role of a room's "
              "furniture (it gives Accent, Fence)");
    EXPECT_EQ(content::CheckModelUse(library, "Gate", {}, "every room is built with it"),
              "content Shared/Models/Gate.json: is missing (every room is built with it)");
}

TEST_F(ModelFiles, BadPartsAreOneLineNamingFileAndField) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    // Each row breaks one rule and expects the full message. Part indexes count from zero, so the
    // repeated name in the second part is reported at Parts[1]. A part without a Mesh is allowed
    // as a pivot, which is why Solid and OnRoot are reported for lacking one.
    const Case cases[] = {
        {R"({"Parts": []})", "content Shared/Models/M.json: Parts: must hold at least one part"},
        {R"({"Parts": [{"Name": "A", "Mesh": "Torus", "Color": "#ffffff"}]})",
         "content Shared/Models/M.json: Parts[0].Mesh: unknown mesh \"Torus\" (expected Box, Sphere, "
         "Capsule, "
         "Cylinder, Cone, Plane, Quad, Ring or None)"},
        {R"({"Parts": [{"Name": "A", "Parent": "B", "Mesh": "Box", "Color": "#ffffff"}]})",
         "content Shared/Models/M.json: Parts[0].Parent: \"B\" is not an earlier part"},
        {R"({"Parts": [{"Name": "A", "Mesh": "Box", "Color": "#fff"}]})",
         "content Shared/Models/M.json: Parts[0].Color: must be a colour \"#rrggbb\""},
        {R"({"Parts": [{"Name": "A", "Mesh": "Box"}]})",
         "content Shared/Models/M.json: Parts[0].Color: is missing"},
        {R"({"Parts": [{"Name": "A", "Mesh": "Box", "Color": "#ffffff", "Size": [1, 1, 1e9]}]})",
         "content Shared/Models/M.json: Parts[0].Size: must be from 0 to 50"},
        {R"({"Parts": [{"Name": "A", "Mesh": "Box", "Color": "#ffffff"}, {"Name": "A"}]})",
         "content Shared/Models/M.json: Parts[1].Name: \"A\" names another part already"},
        {R"({"Parts": [{"Name": "A", "Colour": "#ffffff"}]})",
         "content Shared/Models/M.json: Parts[0].Colour: is not a field of a model part"},
        {R"({"Parts": [{"Name": "A", "Mesh": "Box", "Color": "#ffffff", "Shadow": 1}]})",
         "content Shared/Models/M.json: Parts[0].Shadow: must be true or false"},
        {R"({"Parts": [{"Name": "A", "Mesh": "Box", "Color": "#ffffff", "Shade": 9}]})",
         "content Shared/Models/M.json: Parts[0].Shade: must be from 0 to 4"},
        {R"({"Parts": [{"Name": "A", "Mesh": "Box", "Color": "#ffffff", "Emissive": [1, 1]}]})",
         "content Shared/Models/M.json: Parts[0].Emissive: must be a list of three numbers [x, y, z]"},
        {R"({"Parts": [{"Name": "A", "Mesh": "Box", "Color": "#ffffff", "OnRoot": true, "Rotation": [0, 90, 0]}]})",
         "content Shared/Models/M.json: Parts[0].OnRoot: a part drawn on the root cannot turn (give it its "
         "own "
         "part)"},
        {R"({"Parts": [{"Name": "A", "Solid": true}]})",
         "content Shared/Models/M.json: Parts[0].Solid: needs a Mesh to take its size from"},
        {R"({"Parts": [{"Name": "A", "OnRoot": true}]})",
         "content Shared/Models/M.json: Parts[0].OnRoot: needs a Mesh"},
        {R"({"Parts": [{"Name": "A", "Mesh": "Box", "Color": "#ffffff", "OnRoot": true},
                       {"Name": "B", "Parent": "A"}]})",
         "content Shared/Models/M.json: Parts[1].Parent: \"A\" is drawn on the root and carries no parts"},
    };
    // Every pass overwrites M.json and starts with a new library and an empty error, so no message
    // or model carries over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Write("M", c.Text);
        content::ModelLibrary library;
        std::string error;
        EXPECT_FALSE(library.Load(dir, &error));
        EXPECT_EQ(error, c.Error);
    }
}

// Keeps the shipped models loadable; a failure prints the loader's own line, which names the file
// to mend.
TEST(ModelLibrary, TheAuthoredModelsRead) {
    content::ModelLibrary library;
    std::string error;
    EXPECT_TRUE(library.Load(ZOO_CONTENT_DIR, &error)) << error;
}

} // namespace

#include "content/ModelLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class ModelFiles : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("zoo-models-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "Shared" / "Models");
    }
    void TearDown() override { fs::remove_all(dir); }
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
    EXPECT_EQ(library.Find("Kitten"), nullptr);

    engine::World world(1);
    engine::SceneObject& unit = world.CreateObject("Unit");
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
    EXPECT_NEAR(leg->Position().y, 0.4f, 1e-5f);
}

TEST_F(ModelFiles, BadPartsAreOneLineNamingFileAndField) {
    struct Case {
        const char* Text;
        const char* Error;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Write("M", c.Text);
        content::ModelLibrary library;
        std::string error;
        EXPECT_FALSE(library.Load(dir, &error));
        EXPECT_EQ(error, c.Error);
    }
}

TEST(ModelLibrary, TheAuthoredModelsRead) {
    content::ModelLibrary library;
    std::string error;
    EXPECT_TRUE(library.Load(ZOO_CONTENT_DIR, &error)) << error;
}

} // namespace

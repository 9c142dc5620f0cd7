/*
 * Checks the visitor templates against the model library read from the source tree's content
 * folder. The fixture loads the library and builds one second model per look before it opens the
 * scene. One test then compares the looks as plain data, while the other assembles a body in the
 * world, initialises its unit and flips the style to see the second model take over.
 */
#include "content/ModelLibrary.h"
#include "content/VisitorTemplates.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/GameTestWorld.h"
#include "game/ModelsStyleCode/ModelsStyleSettings.h"
#include "game/Units/UnitModelsData.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace engine;

struct Stroller : game::UnitAI {};

struct VisitorTemplateTest : gametest::GameWorldFixture {
    content::ModelLibrary models;
    game::ModelsStyleSettings style;
    game::UnitModelsData second;
    VisitorTemplateTest() {
        std::string error;
        EXPECT_TRUE(models.Load(std::filesystem::path(ZOO_SOURCE_DIR) / "content", &error)) << error;
        for (const std::string& look : content::VisitorLooks())
            second.Models.push_back(content::VisitorModelTemplate(models, look));
        OpenScene();
    }
};

TEST_F(VisitorTemplateTest, EveryLookIsAPersonOfItsOwnWithAPlaceToCarry) {
    const auto& looks = content::VisitorLooks();
    EXPECT_GE(looks.size(), 12u);
    std::set<std::string> outfits;
    for (const std::string& look : looks) {
        const content::Model* m = models.Find(look);
        ASSERT_NE(m, nullptr) << look;
        for (const char* part : {"Head", "Shirt", "LegLeft", "ArmRight", "HoldPoint"})
            EXPECT_NE(m->Find(part), nullptr) << look << " lacks " << part;
        // No two share shirt, legs and headwear all at once.
        std::string outfit;
        // The key strings together each matching part's name and its x and y colour values, in the
        // model's part order. Color.z is not part of it, so looks that differ there alone count as
        // equal. Calling rfind with position 0 matches names that start with Hat.
        for (const content::ModelPart& p : m->Parts)
            if (p.Name == "Shirt" || p.Name == "Hips" || p.Name == "Skirt" || p.Name.rfind("Hat", 0) == 0 ||
                p.Name == "Cap" || p.Name == "Beanie" || p.Name == "Hair")
                outfit += p.Name + std::to_string(p.Color.x) + std::to_string(p.Color.y) + ";";
        EXPECT_TRUE(outfits.insert(outfit).second) << look << " looks like another visitor";
    }
}

TEST_F(VisitorTemplateTest, AVisitorShowsOneLookAndSwapsToItsSecondModel) {
    Stroller* unit = nullptr;
    content::VisitorBody body;
    {
        World::BuildScope scope(world);
        auto& root = world.CreateObject("Visitor");
        body = content::BuildVisitorBody(root, models, &style, &second);
        unit = &root.AddComponent<Stroller>();
        unit->SetReferences(body.Refs);
    }
    unit->Init();
    ASSERT_NE(body.HoldPoint, nullptr);
    EXPECT_EQ(unit->Model(), body.Model);
    EXPECT_GT(body.Model->Owner().GetComponentsInChildren<MeshRenderer>().size(), 15u);
    ASSERT_NE(unit->Agent(), nullptr);
    // Nothing is called on the unit: it follows the style object whose address the body was built
    // with.
    style.ChangeModelsStyle();
    ASSERT_NE(unit->Model(), body.Model);
    EXPECT_FALSE(body.Model->Owner().ActiveSelf());
    EXPECT_TRUE(unit->Model()->Owner().ActiveSelf());
    // The animator now in use is no longer the one on the unit's own object.
    EXPECT_NE(unit->GetUnitAnimator(), unit->GetComponent<game::UnitAnimator>());
    EXPECT_TRUE(unit->GetUnitAnimator()->HasAnimator());
}

} // namespace

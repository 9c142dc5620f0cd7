/*
 * Checks how ServiceLocator fills, serves and empties its registry, which is reached through
 * static functions and not through an object. Compile-time checks first settle which types count
 * as auto-registered services. The tests then put component services into a scene, call Initialize
 * and ask Get for them. Before Initialize, Get hands out new instances; afterwards it returns the
 * registered one, or null when the scene has no active component of that type.
 */
#include "game/GameTestWorld.h"

#include "game/Infrastructure/SceneLoader.h"
#include "game/Logging/MyDebugUIService.h"
#include "game/Services/CoroutineService.h"
#include "game/Services/HapticService.h"
#include "game/Services/InputService.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ReflectionService.h"
#include "game/Services/SfxPlayService.h"
#include "game/Services/StaticDataService.h"
#include "game/Services/TimeService.h"
#include "game/UI/Menu/Menu.h"

#include <algorithm>

using game::ServiceLocator;

namespace {

// Has the IRegistrable base but no Attribute alias, so it meets only half of the requirement.
struct OnlyRegistrable : engine::Object, game::IRegistrable {
    static constexpr const char* ServiceName = "OnlyRegistrable";
};
// The opposite half: the Attribute alias without the IRegistrable base.
struct OnlyMarked : engine::Object {
    using Attribute = game::AutoRegisteredService;
};
// Meets the trait, but is not among the ten types the reflection service lists, so Initialize
// makes no entry for it. The death test at the end depends on that.
struct BothMarks : engine::Object, game::IRegistrable {
    using Attribute = game::AutoRegisteredService;
    static constexpr const char* ServiceName = "BothMarks";
};
// These are checked while compiling, so a change to the trait that breaks one stops the build
// before a test can run.
static_assert(!game::AutoRegisteredServiceType<OnlyRegistrable>);
static_assert(!game::AutoRegisteredServiceType<OnlyMarked>);
static_assert(game::AutoRegisteredServiceType<BothMarks>);

struct ServiceLocatorTest : gametest::GameWorldFixture {
    // A scene with one object per component service, as the bootstrap scene has.
    void BuildServices() {
        engine::Scene& scene = OpenScene("Bootstrap");
        // The scope lasts until the function returns, so all the objects are added while it is
        // open and it has closed before a test calls Initialize.
        engine::World::BuildScope scope(world);
        // Each object bears the name of its component's class, and a test later finds the
        // TimeService object by that name. HapticService and StaticDataService get no object
        // because they are not components.
        scene.CreateObject("Menu").AddComponent<game::Menu>();
        scene.CreateObject("CoroutineService").AddComponent<game::CoroutineService>();
        scene.CreateObject("InputService").AddComponent<game::InputService>();
        scene.CreateObject("NavMeshService").AddComponent<game::NavMeshService>();
        scene.CreateObject("SfxPlayService").AddComponent<game::SfxPlayService>();
        scene.CreateObject("TimeService").AddComponent<game::TimeService>();
        scene.CreateObject("SceneLoader").AddComponent<game::SceneLoader>();
        scene.CreateObject("MyDebugUIService").AddComponent<game::MyDebugUIService>();
    }
};

} // namespace

TEST_F(ServiceLocatorTest, TheSetIsExactlyTheTenServiceClasses) {
    std::vector<std::string> names;
    std::vector<std::string> components;
    for (const auto& t : game::ReflectionService::GetAllAutoRegisteredServices()) {
        names.emplace_back(t.Name);
        if (t.IsComponent) components.emplace_back(t.Name);
    }
    // Sorting makes the comparison independent of the order in which the types are listed.
    std::sort(names.begin(), names.end());
    std::sort(components.begin(), components.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CoroutineService", "HapticService", "InputService", "Menu",
                                               "MyDebugUIService", "NavMeshService", "SceneLoader",
                                               "SfxPlayService", "StaticDataService", "TimeService"}));
    EXPECT_EQ(components,
              (std::vector<std::string>{"CoroutineService", "InputService", "Menu", "MyDebugUIService",
                                        "NavMeshService", "SceneLoader", "SfxPlayService", "TimeService"}));
}

TEST_F(ServiceLocatorTest, BeforeInitializeGetHandsOutFreshUnregisteredInstances) {
    // Holds only if nothing that ran earlier in the same process left the registry initialised.
    EXPECT_FALSE(ServiceLocator::Initialized());
    game::TimeService* a = ServiceLocator::Get<game::TimeService>();
    game::TimeService* b = ServiceLocator::Get<game::TimeService>();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(ServiceLocator::Get<game::HapticService>(), ServiceLocator::Get<game::HapticService>());
    // Get has made TimeService instances above, but making one does not enter it in the registry.
    EXPECT_FALSE(ServiceLocator::IsRegistered<game::TimeService>());
    // A throw-away service is on no object but still safe to call.
    a->SlowDown();
    a->NormalizeFast();
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 1.0f);
}

TEST_F(ServiceLocatorTest, InitializeFindsComponentServicesAndCreatesPlainOnes) {
    BuildServices();
    ServiceLocator::Initialize(world);
    EXPECT_TRUE(ServiceLocator::Initialized());
    // Eight component services found in the scene plus two plain ones created by Initialize.
    EXPECT_EQ(ServiceLocator::Services().size(), 10u);
    auto* time = ServiceLocator::Get<game::TimeService>();
    ASSERT_NE(time, nullptr);
    // Comparing the owner with the object in the scene proves that this is the scene's own
    // component and not a throw-away instance.
    EXPECT_EQ(&time->Owner(), world.Scenes().ActiveScene()->Find("TimeService"));
    EXPECT_EQ(ServiceLocator::Get<game::TimeService>(), time);
    game::HapticService* haptics = ServiceLocator::Get<game::HapticService>();
    EXPECT_NE(haptics, nullptr);
    EXPECT_EQ(ServiceLocator::Get<game::HapticService>(), haptics);

    // A second Initialize rebuilds from scratch: same scene components, new plain services.
    ServiceLocator::Initialize(world);
    EXPECT_EQ(ServiceLocator::Get<game::TimeService>(), time);
    EXPECT_NE(ServiceLocator::Get<game::StaticDataService>(), nullptr);
    // Still ten: the second run replaces the entries and does not add to them.
    EXPECT_EQ(ServiceLocator::Services().size(), 10u);
}

TEST_F(ServiceLocatorTest, AMissingOrDestroyedComponentServiceReadsEmpty) {
    OpenScene("Bootstrap");
    auto& input = world.CreateObject("InputService").AddComponent<game::InputService>();
    ServiceLocator::Initialize(world);
    // An entry and an instance are separate things. The scene has no TimeService, so IsRegistered
    // is true while Get returns null; callers have to test the pointer.
    EXPECT_TRUE(ServiceLocator::IsRegistered<game::TimeService>());
    EXPECT_EQ(ServiceLocator::Get<game::TimeService>(), nullptr);
    EXPECT_EQ(ServiceLocator::Get<game::InputService>(), &input);
    input.Owner().Destroy();
    Step();
    // After the owner is destroyed and a frame has run, Get answers null and not a pointer to the
    // dead component.
    EXPECT_EQ(ServiceLocator::Get<game::InputService>(), nullptr);
}

TEST_F(ServiceLocatorTest, InactiveInstancesAreNotFound) {
    OpenScene("Bootstrap");
    auto& obj = world.CreateObject("TimeService");
    obj.AddComponent<game::TimeService>();
    // Switched off before Initialize, so the result is the same as for a service the scene lacks.
    obj.SetActive(false);
    ServiceLocator::Initialize(world);
    EXPECT_EQ(ServiceLocator::Get<game::TimeService>(), nullptr);
}

TEST_F(ServiceLocatorTest, RegisterKeepsAnExistingEntryAndClearEmptiesTheRegistry) {
    OpenScene();
    auto& first = world.CreateObject("a").AddComponent<game::CoroutineService>();
    auto& second = world.CreateObject("b").AddComponent<game::CoroutineService>();
    ServiceLocator::Register<game::CoroutineService>(first);
    ServiceLocator::Register<game::CoroutineService>(second);
    EXPECT_TRUE(ServiceLocator::IsRegistered<game::CoroutineService>());
    EXPECT_TRUE(ServiceLocator::IsRegistered(game::ServiceTypeOf<game::CoroutineService>()));
    // Register adds just the one entry. After Initialize the same question would be answered with
    // true, even without a TimeService in the scene.
    EXPECT_FALSE(ServiceLocator::IsRegistered<game::TimeService>());
    ServiceLocator::Initialize(world); // Initialize clears first, then finds the first active instance
    // Both objects are active; the one created first is found.
    EXPECT_EQ(ServiceLocator::Get<game::CoroutineService>(), &first);

    ServiceLocator::Clear();
    EXPECT_FALSE(ServiceLocator::Initialized());
    EXPECT_FALSE(ServiceLocator::IsRegistered<game::CoroutineService>());
    EXPECT_TRUE(ServiceLocator::Services().empty());
}

TEST_F(ServiceLocatorTest, GetOfATypeWithoutAnEntryIsAProgrammingError) {
#if GTEST_HAS_DEATH_TEST
    // The threadsafe style starts the test binary anew for the child process and runs this test
    // there from its beginning, so the setup below is executed in the child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    OpenScene();
    ServiceLocator::Initialize(world);
    // A type with no entry ends the process, unlike a registered type without an instance, which
    // gives null. The text is matched against what the dying process writes to stderr.
    EXPECT_DEATH(ServiceLocator::Get<BothMarks>(), "has no entry");
#else
    GTEST_SKIP() << "a death test needs a process of its own (WebAssembly has none): the desktop runs it";
#endif
}

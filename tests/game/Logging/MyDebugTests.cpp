/*
 * Checks the exact text that the debug logger writes: colour and style tags, titles by level,
 * objects, lists and arrays, and the cases where it must stay silent. The world fixture gathers
 * each logged message in logLines, which the tests compare or clear between steps. Logging is
 * governed by a static switch shared by the tests and by the sink's development setting. The last
 * test covers the on-screen labels and needs an open scene and frames to run.
 */
#include "game/GameTestWorld.h"

#include "game/Logging/DebugLabel.h"
#include "game/Logging/MyDebug.h"
#include "game/Logging/MyDebugUIService.h"

#include <array>

using game::DebugColor;
using game::MyDebug;

namespace {

// In a namespace of its own: the logs title it by its plain name, which game::Animal shares.
namespace logged {
struct Animal {
    std::string Name;
    int Legs = 0;
    bool Wild = false;
};
// Stands beside Animal in its namespace so that argument-dependent lookup can find it. The order
// of the calls is the order of the members in the text.
void DebugFields(const Animal& a, game::DebugFieldWriter& out) {
    out("Name", a.Name);
    out("Legs", a.Legs);
    out("Wild", a.Wild);
}
} // namespace logged
// Has no DebugFields, so there is nothing to list and its text is empty.
struct Opaque {
    int hidden = 3;
};

// The switch is static and some tests turn it off, so it is set on both sides of each test; a
// failed one can't silence the next.
struct MyDebugTest : gametest::GameWorldFixture {
    MyDebugTest() { MyDebug::enable = true; }
    ~MyDebugTest() override { MyDebug::enable = true; }
};

// Member names are green whatever colour the message has. In the text each key follows four spaces
// and precedes its value.
const std::string NameKey = "<b><color=green>Name : </color></b>";
const std::string LegsKey = "<b><color=green>Legs : </color></b>";
const std::string WildKey = "<b><color=green>Wild : </color></b>";

} // namespace

// The colour tag sits innermost, bold goes round it and italic outermost. Numbers are written
// without padding zeros: 42 and 2.5.
TEST_F(MyDebugTest, MessagesAreColouredThenBoldThenItalic) {
    MyDebug::Log("hello", DebugColor::red);
    MyDebug::LogBold("hello", DebugColor::cyan);
    MyDebug::LogItalic(42, DebugColor::black);
    MyDebug::LogBoldItalic(2.5, DebugColor::yellow);
    EXPECT_EQ(logLines, (std::vector<std::string>{
                            "<color=red>hello</color>", "<b><color=cyan>hello</color></b>",
                            "<i><color=black>42</color></i>", "<i><b><color=yellow>2.5</color></b></i>"}));
}

// Each level adds two spaces in front and takes two signs from either bar: level 0 has 16, level 1
// has 14 behind 2 spaces, level 3 has 10 behind 6.
TEST_F(MyDebugTest, TitlesIndentAndShortenTheirBarsByLevel) {
    EXPECT_EQ(MyDebug::TitleText("T", 0), "================T================");
    EXPECT_EQ(MyDebug::TitleText("T", 1), "  ==============T==============");
    EXPECT_EQ(MyDebug::TitleText("T", 3), "      ==========T==========");
    MyDebug::LogTitle("Start", 1, DebugColor::blue);
    EXPECT_EQ(logLines,
              (std::vector<std::string>{"<b><color=blue>  ==============Start==============</color></b>"}));
    logLines.clear();
    MyDebug::enable = false;
    MyDebug::LogTitle("Start", 0, DebugColor::blue);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(MyDebugTest, ObjectsListTheirMembersInOrder) {
    const logged::Animal fox{"Fox", 4, true};
    EXPECT_EQ(MyDebug::ObjectText(fox), "    " + NameKey + "Fox    " + LegsKey + "4    " + WildKey + "True");
    EXPECT_EQ(MyDebug::ObjectText(Opaque{}), "");
    MyDebug::LogObject(fox, DebugColor::white);
    ASSERT_EQ(logLines.size(), 1u);
    // Searching backwards from position 0 can match there alone, which makes this a test for a
    // prefix.
    EXPECT_EQ(logLines[0].rfind("<color=white>    " + NameKey, 0), 0u);
}

// The whole dump is a single log entry. The heading and the end stand at level 0, each element's
// title at level 1 with its index, and a list leaves an empty line below its heading.
TEST_F(MyDebugTest, ListsAndArraysDumpEveryElementBetweenTitles) {
    const std::vector<logged::Animal> animals = {{"Fox", 4, true}, {"Owl", 2, false}};
    const std::string expected =
        "<color=green>================Animal List================</color>\n\n"
        "<color=green>  ==============Animal_0==============</color>\n" +
        MyDebug::ObjectText(animals[0]) + "\n<color=green>  ==============Animal_1==============</color>\n" +
        MyDebug::ObjectText(animals[1]) + "\n<color=green>================End================</color>";
    MyDebug::LogList(animals);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], expected);

    logLines.clear();
    const std::array<logged::Animal, 1> one = {logged::Animal{"Bee", 6, true}};
    MyDebug::LogArray(one);
    ASSERT_EQ(logLines.size(), 1u);
    // The heading text starts after "<color=green>", 13 characters, and 16 bar signs: 13 + 16 =
    // 29.
    EXPECT_EQ(logLines[0].find("Animal List================</color>\n<color"), 29u); // one break for arrays
}

TEST_F(MyDebugTest, MissingEmptyOrSwitchedOffCollectionsLogNothing) {
    const std::vector<logged::Animal> empty;
    const std::vector<logged::Animal>* missing = nullptr;
    MyDebug::LogList(missing);
    MyDebug::LogList(empty);
    // Switched off last, since the two calls above must stay silent through their own checks while
    // logging is on.
    MyDebug::enable = false;
    MyDebug::LogList(std::vector<logged::Animal>{{"Fox", 4, true}});
    EXPECT_TRUE(logLines.empty());
}

TEST_F(MyDebugTest, ReleaseBuildsSilenceEveryOperation) {
    // The logger's own switch stays on here, so the silence comes from the sink.
    engine::Log::Sink().SetDevelopmentLogs(false);
    MyDebug::Log("x", DebugColor::green);
    MyDebug::LogBold("x", DebugColor::green);
    MyDebug::LogTitle("x", 0, DebugColor::green);
    MyDebug::LogList(std::vector<logged::Animal>{{"Fox", 4, true}});
    EXPECT_TRUE(logLines.empty());
}

TEST_F(MyDebugTest, TheDebugUiShowsALabelForTwoSeconds) {
    OpenScene();
    auto& ui = world.CreateObject("MyDebugUIService").AddComponent<game::MyDebugUIService>();
    // The service makes each label from this template; the test reads text and colour from the
    // DebugLabel added here.
    ui._labelTemplate = {"Label", [](engine::SceneObject& root) { root.AddComponent<game::DebugLabel>(); }};
    Step();
    ui.Log("saved", {1, 0, 0, 1});
    ASSERT_EQ(ui.GetTransform().ChildCount(), 1u);
    auto* label = ui.GetTransform().Child(0).Owner().GetComponent<game::DebugLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "saved");
    EXPECT_EQ(label->Color, engine::Vector4(1, 0, 0, 1));
    // The label is still there after 115 frames and gone 10 later, so the two counts bracket its
    // lifetime.
    Step(115);
    EXPECT_EQ(ui.GetTransform().ChildCount(), 1u);
    Step(10);
    EXPECT_EQ(ui.GetTransform().ChildCount(), 0u);
}

/*
 * Feeds tagged strings to RenderRichText and compares the whole result, once with the flag false,
 * where recognised tag pairs vanish, and once with it true, where they turn into terminal escape
 * sequences.
 */
#include "engine/platform/RichText.h"

#include <gtest/gtest.h>

using engine::RenderRichText;

TEST(RichTextTest, PlainOutputDropsOurTagsAndKeepsOthers) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<color=green>Zarnik Initialized</color>", "Zarnik Initialized"},
        {"<b><i><color=red>x</color></i></b>", "x"},
        {"<size=20>T</size> a<b", "T a<b"},
        {"<u>kept</u> 1 < 2 > 0", "<u>kept</u> 1 < 2 > 0"},
        {"</b>stray close", "</b>stray close"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderRichText(c.in, false), c.out) << c.in;
}

TEST(RichTextTest, TerminalOutputNestsColoursAndStylesAndResets) {
    // Each tag writes a full reset plus whatever is still open: closing the colour gives 0;1, so
    // bold survives it, and closing bold gives a plain 0.
    EXPECT_EQ(RenderRichText("<b><color=green>ok</color></b>!", true),
              "\x1b[0;1m\x1b[0;1;32mok\x1b[0;1m\x1b[0m!");
    // An unclosed tag still leaves the terminal as it found it.
    EXPECT_EQ(RenderRichText("<color=purple>p", true), "\x1b[0;39mp\x1b[0m");
}

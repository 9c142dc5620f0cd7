// What the program echoes from files and flags stays on one line, and warnings that repeat every frame
// are written once with their count.
#include "TestSupport.h"

#include "engine/core/Printable.h"
#include "engine/platform/RepeatedWarnings.h"

namespace engine {
namespace {

TEST(Printable, EscapesControlCharactersAndShortens) {
    struct Case {
        std::string in;
        std::size_t max;
        std::string out;
    } cases[] = {
        {"FoxRoom", 60, "FoxRoom"},
        {"Fox\nRoom\t\r", 60, "Fox\\nRoom\\t\\r"},
        {std::string("a\x01"
                     "b\x7f",
                     4),
         60, "a\\x01b\\x7F"},
        {"say \"hi\" \\o/", 60, "say \\\"hi\\\" \\\\o/"},
        {std::string(100, 'x'), 10, std::string(10, 'x') + "..."},
        {"caf\xc3\xa9 au lait", 4, "caf..."}, // never half a character
        {"caf\xc3\xa9", 60, "caf\xc3\xa9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Printable(c.in, c.max), c.out) << c.in;
    EXPECT_EQ(OneLine("*** in database main ***\nPage 4 is never used\n\n"),
              "*** in database main *** Page 4 is never used");
}

TEST(RepeatedWarnings, EachDistinctLineOnceThenItsCount) {
    test::LogCapture log;
    {
        RepeatedWarnings warnings(2);
        for (int i = 0; i < 100000; ++i)
            warnings.Warn(i % 2 ? "no button named \"A\"" : "no button named \"B\"");
        warnings.Warn("only once");
        warnings.Warn("beyond the tracked ones");
        warnings.Warn("beyond the tracked ones");
        EXPECT_EQ(log.Warnings().size(), 2u);
    }
    // Flushed when it goes: one line with the count for each line that came back, and the rest together.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{
                                  "no button named \"B\"",
                                  "no button named \"A\"",
                                  "no button named \"A\" (50000 times in all)",
                                  "no button named \"B\" (50000 times in all)",
                                  "3 more warnings of other kinds like the ones above",
                              }));
}

} // namespace
} // namespace engine

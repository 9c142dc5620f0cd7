/*
 * Tests the reading of motion settings from JSON into plain structs. Read takes the parsed value,
 * a text saying where it came from and the struct to fill, and returns an empty string on success
 * or a message otherwise. Fields absent from the JSON keep the value the struct already had, and a
 * rejected value leaves the checked fields as they were.
 */
#include "game/Settings/MotionSettingsJson.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using game::MotionSettingsJson;
using nlohmann::json;

TEST(MotionSettingsJsonTest, ReadsFieldsAndKeepsDefaultsForAbsentOnes) {
    game::PunchScaleSettings punch;
    EXPECT_EQ(
        MotionSettingsJson::Read(json::parse(R"({"Punch": [0.5, 0.5, 0], "Vibrato": 4, "Ease": "OutBack"})"),
                                 "content/Shared/motion.json: BuyPunch", punch),
        "");
    EXPECT_EQ(punch.Punch, engine::Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(punch.Vibrato, 4);
    EXPECT_EQ(punch.Ease, engine::Ease::OutBack);
    // Compared with a fresh struct and not with a number, so the default duration can be changed
    // without touching this test.
    EXPECT_FLOAT_EQ(punch.Duration, game::PunchScaleSettings{}.Duration);

    game::FadeSettings fade;
    // Zero is the lowest duration allowed, so HideDuration 0 must be read as a value and not
    // refused like -1 below.
    EXPECT_EQ(MotionSettingsJson::Read(json::parse(R"({"ShowDuration": 0.1, "HideDuration": 0})"), "f", fade),
              "");
    EXPECT_FLOAT_EQ(fade.ShowDuration, 0.1f);
    EXPECT_FLOAT_EQ(fade.HideDuration, 0.0f);
}

TEST(MotionSettingsJsonTest, BadFieldsNameWhereAndWhatAndChangeNothing) {
    struct Case {
        const char* text;
        // Only a part of the message that must occur in it. The first and last cases include the
        // place text too, which shows that it is put in front of both field errors and errors
        // about the whole value.
        const char* expected;
    };
    // Each text is valid JSON, so parsing succeeds and the refusal comes from Read. A count has to
    // be whole and not negative: 1.5 and -2 get the same message.
    const std::vector<Case> cases = {
        {R"({"Duration": -1})",
         "motion.json: Jump: field \"Duration\": expected a duration of 0 seconds or more"},
        {R"({"Duration": "slow"})", "field \"Duration\": expected a duration"},
        {R"({"Ease": "Wobbly"})", "field \"Ease\": expected an ease name"},
        {R"({"JumpsNumber": 1.5})", "field \"JumpsNumber\": expected a whole number"},
        {R"({"JumpsNumber": -2})", "field \"JumpsNumber\": expected a whole number"},
        {R"({"Height": null})", "field \"Height\": expected a number"},
        // Finite as JSON but past what a float holds: it would read as an endless duration.
        {R"({"Duration": 1e39})", "field \"Duration\": expected a duration"},
        {R"({"Height": -1e300})", "field \"Height\": expected a number"},
        {R"([1, 2])", "motion.json: Jump: expected an object"},
    };
    for (const auto& c : cases) {
        game::JumpSettings jump;
        // A value set beforehand, so that a write by a failed read would show; the two Height
        // cases aim at this very field.
        jump.Height = 7;
        const std::string error = MotionSettingsJson::Read(json::parse(c.text), "motion.json: Jump", jump);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
        EXPECT_FLOAT_EQ(jump.Height, 7.0f) << c.text;
    }
    // Both bad reads go into the same struct: the first has two numbers, the second has three but
    // 1e40 is beyond the float limit of about 3.4e38. The comparison with the defaults afterwards
    // covers both.
    game::ScaleSettings scale;
    EXPECT_NE(MotionSettingsJson::Read(json::parse(R"({"Scale": [1, 2]})"), "s", scale).find("three numbers"),
              std::string::npos);
    EXPECT_NE(
        MotionSettingsJson::Read(json::parse(R"({"Scale": [1, 1e40, 1]})"), "s", scale).find("three numbers"),
        std::string::npos);
    EXPECT_EQ(scale.Scale, game::ScaleSettings{}.Scale);
    game::PunchScaleSettings punch;
    EXPECT_NE(MotionSettingsJson::Read(json::parse(R"({"Elasticity": 1.5})"), "p", punch).find("from 0 to 1"),
              std::string::npos);
    game::OffsetSettings offset;
    EXPECT_EQ(MotionSettingsJson::Read(json::parse(R"({"Offset": [0, 90, 0]})"), "o", offset), "");
    EXPECT_EQ(offset.Offset, engine::Vector3(0, 90, 0));
}

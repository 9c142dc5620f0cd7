/*
 * Turns messages into tagged rich text and passes the result to the engine log. Titles and object
 * members are built from the same Format step, and Write is the single way out to the log.
 */
#include "game/Logging/MyDebug.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace game {

std::string_view ToString(DebugColor color) {
    switch (color) {
    case DebugColor::green:
        return "green";
    case DebugColor::black:
        return "black";
    case DebugColor::blue:
        return "blue";
    case DebugColor::cyan:
        return "cyan";
    case DebugColor::white:
        return "white";
    case DebugColor::yellow:
        return "yellow";
    case DebugColor::red:
        return "red";
    }
    return "white";
}

// No line break is added, so members follow each other on one line, separated by the four leading
// spaces. The value stays outside the green tag and takes the colour of the surrounding text.
void DebugFieldWriter::Add(std::string_view name, const std::string& value) {
    _text += "    ";
    _text += MyDebug::Format(std::string(name) + " : ", DebugColor::green, true, false);
    _text += value;
}

// Tags wrap from the inside out: "hi" in red, bold and italic becomes
// <i><b><color=red>hi</color></b></i>.
std::string MyDebug::Format(std::string_view message, DebugColor color, bool bold, bool italic) {
    std::string text = fmt::format("<color={0}>{1}</color>", ToString(color), message);
    if (bold) text = fmt::format("<b>{0}</b>", text);
    if (italic) text = fmt::format("<i>{0}</i>", text);
    return text;
}

std::string MyDebug::TitleText(std::string_view title, int level) {
    // Level 1 gives 2 spaces and 14 signs on each side. From level 8 on no signs remain; the
    // clamps below keep a negative count from turning into a huge unsigned length.
    const int signs = 16 - 2 * level;
    const std::string pad(static_cast<std::size_t>(std::max(0, 2 * level)), ' ');
    const std::string bar(static_cast<std::size_t>(std::max(0, signs)), '=');
    return fmt::format("{0}{1}{2}{1}", pad, bar, title);
}

std::string MyDebug::Title(std::string_view title, int level, DebugColor color) {
    return Format(TitleText(title, level), color, false, false);
}

void MyDebug::Write(const std::string& text) {
    engine::Log::Info(text);
}

} // namespace game

/*
 * Walks the text once, copying plain characters and turning known tags into terminal codes or
 * dropping them. A stack holds the open tags, and each opening or closing writes the style of the
 * whole stack again, which is how an outer colour returns after an inner tag ends.
 */
#include "engine/platform/RichText.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kColors = {{
    {"black", "30"},
    {"red", "31"},
    {"green", "32"},
    {"yellow", "33"},
    {"blue", "34"},
    {"magenta", "35"},
    {"cyan", "36"},
    {"white", "37"},
    {"grey", "90"},
}};

std::string_view ColorCode(std::string_view name) {
    for (const auto& [n, code] : kColors)
        if (n == name) return code;
    return "39"; // a colour the terminal has no name for: default foreground
}

enum class Kind { Color, Bold, Italic, Size };

// One open tag and the SGR code it switched on; closing restores the state below it.
struct Open {
    Kind kind;
    std::string code;
};

// Starts from a reset (0) and adds the codes from the outermost tag inwards: bold inside red gives
// 0;31;1, and after the bold closes 0;31.
std::string Sgr(const std::vector<Open>& stack) {
    std::string s = "\x1b[0";
    for (const Open& o : stack)
        if (!o.code.empty()) s.append(";").append(o.code);
    return s + "m";
}
} // namespace

std::string RenderRichText(std::string_view text, bool ansi) {
    std::string out;
    out.reserve(text.size());
    std::vector<Open> stack;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            out.push_back(text[i++]);
            continue;
        }
        const std::size_t close = text.find('>', i);
        // With no closing bracket left, the rest cannot hold a tag and is copied as it is.
        if (close == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        std::optional<Open> opened;
        std::optional<Kind> closed;
        if (tag.rfind("color=", 0) == 0) {
            opened = Open{Kind::Color, std::string(ColorCode(tag.substr(6)))};
        } else if (tag == "b") {
            opened = Open{Kind::Bold, "1"};
        } else if (tag == "i") {
            opened = Open{Kind::Italic, "3"};
        } else if (tag.rfind("size=", 0) == 0) {
            // Size has no terminal code, but it still goes on the stack so that its closing tag
            // finds a match.
            opened = Open{Kind::Size, ""};
        } else if (tag == "/color") {
            closed = Kind::Color;
        } else if (tag == "/b") {
            closed = Kind::Bold;
        } else if (tag == "/i") {
            closed = Kind::Italic;
        } else if (tag == "/size") {
            closed = Kind::Size;
        }
        if (opened) {
            stack.push_back(*opened);
            if (ansi) out.append(Sgr(stack));
        } else if (closed && !stack.empty() && stack.back().kind == *closed) {
            // Tags close innermost first: a closing bold met while italic is on top goes to the
            // branch below and stays in the text.
            stack.pop_back();
            if (ansi) out.append(Sgr(stack));
        } else {
            out.append(text.substr(i, close - i + 1)); // not ours: keep it
        }
        i = close + 1;
    }
    if (ansi && !stack.empty()) out.append("\x1b[0m");
    return out;
}

} // namespace engine

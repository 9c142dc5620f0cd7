#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

/// Text from a file or the command line made safe to echo inside a one-line message: control characters
/// (newlines, escapes) are written as \n, \t or \xNN, quotes and backslashes are escaped, and text longer
/// than `maxLength` bytes is cut with "...". Bytes of 0x80 and above pass unchanged (UTF-8 names stay
/// readable).
inline std::string Printable(std::string_view text, std::size_t maxLength = 60) {
    std::string out;
    out.reserve(std::min(text.size(), maxLength) + 8);
    const bool cut = text.size() > maxLength;
    if (cut) {
        text = text.substr(0, maxLength);
        // Do not end in the middle of a UTF-8 sequence.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.remove_suffix(1);
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0) text.remove_suffix(1);
    }
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (c == '"' || c == '\\')
            out.append(1, '\\').push_back(ch);
        else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else
            out.push_back(ch);
    }
    if (cut) out += "...";
    return out;
}

} // namespace engine

namespace engine {

/// A message from a library (which may span lines) as one line: every run of control characters and
/// spaces becomes one space, and text longer than `maxLength` is cut with "...".
inline std::string OneLine(std::string_view text, std::size_t maxLength = 200) {
    std::string out;
    bool space = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) {
            space = !out.empty();
            continue;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(ch);
        if (out.size() >= maxLength) {
            out += "...";
            break;
        }
    }
    return out;
}

} // namespace engine

namespace engine {

/// Only the control characters of `text` escaped (as Printable does), everything else as it is: for a
/// whole message that already quotes what it echoes, so it stays one line.
inline std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            out += Printable(std::string_view(&ch, 1));
        else
            out.push_back(ch);
    }
    return out;
}

} // namespace engine

/*
 * Turns a text with one JSON object per line into a list of timed input entries. Load reads a
 * regular file of limited size and passes its text to Parse, which skips blank and '#' lines and
 * gives the others to ParseLine. ParseLine answers with a problem text, empty for a good line, and
 * the first problem ends the parse: the caller gets the whole script or nothing. Times may not
 * decrease from line to line, so the entries end up in time order.
 */
#include "engine/input/InputScript.h"

#include "engine/core/Printable.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// The result points into the given text and is valid only as long as that is. Dropping a final
// '\r' lets files with Windows line ends parse alike.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool IsNumber(const nlohmann::json& j) {
    // The type is tested first because get<double>() throws on a value such as a string or an
    // object.
    return j.is_number() && std::isfinite(j.get<double>());
}

// What is wrong with one line, or empty when it is a good entry.
std::string ParseLine(std::string_view text, float previousAt, InputScript::Entry* entry) {
    // The last argument turns exceptions off: bad text gives a discarded value, tested next.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return "not valid JSON";
    if (!j.is_object()) return "expected a JSON object";
    // Refusing unknown names makes a misspelling such as "walkto" an error instead of a silently
    // ignored field.
    for (const auto& [field, value] : j.items())
        if (field != "at" && field != "stick" && field != "tap" && field != "walkTo")
            return "unknown field \"" + Printable(field, 40) + "\"";
    auto at = j.find("at");
    if (at == j.end()) return "missing \"at\"";
    if (!IsNumber(*at) || at->get<double>() < 0.0) return "\"at\" must be a number of seconds, 0 or more";
    entry->At = at->get<float>();
    // Equal times pass: two lines at 1.5 are fine, but 1.0 after 1.5 is refused.
    if (entry->At < previousAt) return "\"at\" goes back in time (earlier than the line before)";
    auto stick = j.find("stick");
    auto tap = j.find("tap");
    auto walk = j.find("walkTo");
    if (stick == j.end() && tap == j.end() && walk == j.end())
        return "needs \"stick\", \"tap\" or \"walkTo\"";
    // A tap steers nothing, so it may share a line with either of them.
    if (stick != j.end() && walk != j.end()) return "\"stick\" and \"walkTo\" both steer: give one of them";
    if (walk != j.end()) {
        const nlohmann::json& w = *walk;
        if (w.is_string() && !w.get<std::string>().empty()) {
            entry->WalkToPlace = w.get<std::string>();
        } else if (w.is_array() && w.size() == 2 && IsNumber(w[0]) && IsNumber(w[1]) &&
                   std::abs(w[0].get<double>()) <= 1e5 && std::abs(w[1].get<double>()) <= 1e5) {
            // The vector's second part holds z: [3, -4] means x = 3, z = -4.
            entry->WalkToPoint = glm::vec2(w[0].get<float>(), w[1].get<float>());
        } else {
            return "\"walkTo\" must be a place name or a point [x, z]";
        }
    }
    if (stick != j.end()) {
        const nlohmann::json& s = *stick;
        // Each axis is checked by itself, so [1, 1] passes although its length is above 1.
        if (!s.is_array() || s.size() != 2 || !IsNumber(s[0]) || !IsNumber(s[1]) ||
            std::abs(s[0].get<double>()) > 1.0 || std::abs(s[1].get<double>()) > 1.0)
            return "\"stick\" must be two numbers from -1 to 1";
        entry->Stick = glm::vec2(s[0].get<float>(), s[1].get<float>());
    }
    if (tap != j.end()) {
        if (!tap->is_string() || tap->get<std::string>().empty()) return "\"tap\" must be a UI element name";
        entry->Tap = tap->get<std::string>();
    }
    return {};
}

} // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string* error) {
    const std::string name = Printable(path.string(), 120);
    auto fail = [&](const std::string& what) -> std::optional<InputScript> {
        if (error) *error = "input script " + name + ": " + what;
        return std::nullopt;
    };
    // Without O_NONBLOCK a pipe would wait for a writer for ever; only a regular file is a script.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // From here the descriptor is open; later failures are kept in `problem` instead of returned,
    // so that one close serves every path.
    if (fd < 0) return fail(std::string("cannot open it: ") + std::strerror(errno));
    std::string text;
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0)
        problem = std::string("cannot read it: ") + std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        problem = "is a folder, expected a file";
    else if (!S_ISREG(st.st_mode))
        problem = "is not a regular file";
    else if (static_cast<std::uintmax_t>(st.st_size) > MaxFileBytes)
        problem = "is too large (" + std::to_string(st.st_size) + " bytes, at most " +
                  std::to_string(MaxFileBytes) + ")";
    else {
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        // A read may deliver less than was asked for, so it is repeated from where the last one
        // ended until the size taken from fstat is reached.
        while (done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            // Interrupted by a signal before any data came: not an error, just try again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = std::string("cannot read it: ") + std::strerror(errno);
                break;
            }
            // The file became shorter since fstat; the resize below cuts the unfilled rest, which
            // would otherwise be parsed as zero bytes.
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        text.resize(done);
    }
    ::close(fd);
    // The message was built before the close, which may change errno.
    if (!problem.empty()) return fail(problem);
    return Parse(std::string_view(text), name, error);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName,
                                              std::string* error) {
    std::istringstream in{std::string(text)};
    return Parse(in, fileName, error);
}

std::optional<InputScript> InputScript::Parse(std::istream& in, std::string_view fileName,
                                              std::string* error) {
    InputScript script;
    float previousAt = 0.0f;
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        Entry entry;
        entry.Line = number;
        std::string problem = ParseLine(line, previousAt, &entry);
        if (!problem.empty()) {
            if (error)
                *error =
                    "input script " + std::string(fileName) + ":" + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        // A float compared with the next line's float, so the same number written twice is equal.
        previousAt = entry.At;
        script._entries.push_back(std::move(entry));
    }
    // getline ends the loop at the end of the text and on a read failure alike; only bad() tells
    // them apart. A text without entries is a valid, empty script.
    if (in.bad()) {
        if (error) *error = "input script " + std::string(fileName) + ": cannot read it";
        return std::nullopt;
    }
    return script;
}

} // namespace engine

#pragma once

#include "engine/core/Math.h"
#include "engine/core/Printable.h"
#include "engine/ui/Color.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace content {

/// One problem in one content file; its text is the single error line the player sees.
/// Whatever the line echoes from a file, it stays one line: control characters are escaped.
struct ContentError : std::runtime_error {
    explicit ContentError(const std::string& line) : std::runtime_error(engine::EscapeControls(line)) {}
};

/// One JSON content file with typed, checked reads. The first problem throws ContentError with the line
/// "content FILE: FIELD: what is wrong"; the loaders catch it and hand the line to the app.
class ContentFile {
public:
    /// Largest content file we read: the parks' own files are a few kilobytes.
    static constexpr std::size_t MaxFileBytes = 4u << 20;

    ContentFile(const std::filesystem::path& dir, std::string relative) : _name(std::move(relative)) {
        const std::string text = ReadText(dir);
        try {
            _root = nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            Fail("", fmt::format("is not valid JSON (byte {})", e.byte));
        } catch (const nlohmann::json::out_of_range&) {
            Fail("", "holds a number too large to read (every number must be finite)");
        } catch (const nlohmann::json::exception&) {
            Fail("", "is not valid JSON");
        }
        if (!_root.is_object()) Fail("", "must hold a JSON object");
    }

    const std::string& Name() const { return _name; }
    const nlohmann::json& Root() const { return _root; }

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        if (field.empty()) throw ContentError(fmt::format("content {}: {}", _name, what));
        throw ContentError(fmt::format("content {}: {}: {}", _name, field, what));
    }

    const nlohmann::json& Field(const nlohmann::json& object, const char* field,
                                const std::string& path) const {
        auto it = object.find(field);
        if (it == object.end()) Fail(path, "is missing");
        return *it;
    }
    const nlohmann::json* Optional(const nlohmann::json& object, const char* field) const {
        auto it = object.find(field);
        return it == object.end() ? nullptr : &*it;
    }
    const nlohmann::json& Object(const nlohmann::json& object, const char* field,
                                 const std::string& path) const {
        const nlohmann::json& v = Field(object, field, path);
        if (!v.is_object()) Fail(path, "must be an object");
        return v;
    }
    /// A list of at most `maxCount` entries (and at least `minCount`): every list a park holds is bounded,
    /// so a mistyped count cannot build millions of objects.
    const nlohmann::json& List(const nlohmann::json& object, const char* field, const std::string& path,
                               std::size_t maxCount = 256, std::size_t minCount = 0) const {
        const nlohmann::json& v = Field(object, field, path);
        if (!v.is_array()) Fail(path, "must be a list");
        CheckCount(v, path, maxCount, minCount);
        return v;
    }
    void CheckCount(const nlohmann::json& list, const std::string& path, std::size_t maxCount,
                    std::size_t minCount = 0) const {
        if (list.size() > maxCount)
            Fail(path, fmt::format("holds {} entries, at most {} are allowed", list.size(), maxCount));
        if (list.size() < minCount)
            Fail(path, minCount == 1 ? std::string("must hold at least one entry")
                                     : fmt::format("must hold at least {} entries", minCount));
    }

    float Number(const nlohmann::json& v, const std::string& path, float min = -1e9f,
                 float max = 1e9f) const {
        // Checked as a double: a huge value must not turn into infinity on the way to float.
        if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(path, "must be a number");
        const double d = v.get<double>();
        if (d < min || d > max) Fail(path, fmt::format("must be from {} to {}", min, max));
        return static_cast<float>(d);
    }
    float Number(const nlohmann::json& object, const char* field, const std::string& path, float min = -1e9f,
                 float max = 1e9f) const {
        return Number(Field(object, field, path), path, min, max);
    }
    float NumberOr(const nlohmann::json& object, const char* field, const std::string& path, float fallback,
                   float min = -1e9f, float max = 1e9f) const {
        const nlohmann::json* v = Optional(object, field);
        return v ? Number(*v, path, min, max) : fallback;
    }
    /// [x, z] with each number from `min` to `max`.
    engine::Vector2 Vec2(const nlohmann::json& v, const std::string& path, float min = -1e9f,
                         float max = 1e9f) const {
        if (!v.is_array() || v.size() != 2) Fail(path, "must be a list of two numbers [x, z]");
        return {Number(v[0], path, min, max), Number(v[1], path, min, max)};
    }
    /// [x, y, z] with each number from `min` to `max`.
    engine::Vector3 Vec3(const nlohmann::json& v, const std::string& path, float min = -1e9f,
                         float max = 1e9f) const {
        if (!v.is_array() || v.size() != 3) Fail(path, "must be a list of three numbers [x, y, z]");
        return {Number(v[0], path, min, max), Number(v[1], path, min, max), Number(v[2], path, min, max)};
    }
    /// A size [x, z] whose sides are from `min` to the sides of `max`.
    engine::Vector2 Size2(const nlohmann::json& v, const std::string& path, float min,
                          const engine::Vector2& max, const char* maxName) const {
        const engine::Vector2 s = Vec2(v, path);
        if (s.x < min || s.y < min || s.x > max.x || s.y > max.y)
            Fail(path, fmt::format("sides must be from {} to [{}, {}] ({})", min, max.x, max.y, maxName));
        return s;
    }
    /// A point [x, z] inside the rectangle of `area` round the origin.
    engine::Vector2 Position2(const nlohmann::json& v, const std::string& path, const engine::Vector2& area,
                              const char* areaName) const {
        const engine::Vector2 p = Vec2(v, path);
        CheckInside(p, {0, 0}, path, area, areaName);
        return p;
    }
    /// Fails unless the rectangle (centre, size) lies wholly inside `area` round the origin.
    void CheckInside(const engine::Vector2& center, const engine::Vector2& size, const std::string& path,
                     const engine::Vector2& area, const char* areaName) const {
        const float slack = 1e-3f;
        if (std::abs(center.x) + size.x * 0.5f > area.x * 0.5f + slack ||
            std::abs(center.y) + size.y * 0.5f > area.y * 0.5f + slack)
            Fail(path, fmt::format("must lie inside {}", areaName));
    }
    engine::Color Color(const nlohmann::json& v, const std::string& path) const {
        const char* expected = "must be a colour \"#rrggbb\"";
        if (!v.is_string()) Fail(path, expected);
        const std::string s = v.get<std::string>();
        if (s.size() != 7 || s[0] != '#') Fail(path, expected);
        std::uint32_t hex = 0;
        for (std::size_t i = 1; i < 7; ++i) {
            const char c = s[i];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) Fail(path, expected);
            hex = hex * 16 + static_cast<std::uint32_t>(d);
        }
        return engine::Rgb(hex);
    }
    /// A name or title: not empty, at most `maxLength` bytes, no control characters.
    std::string Text(const nlohmann::json& object, const char* field, const std::string& path,
                     std::size_t maxLength = 64) const {
        const nlohmann::json& v = Field(object, field, path);
        if (!v.is_string() || v.get<std::string>().empty()) Fail(path, "must be a text that is not empty");
        const std::string& s = v.get_ref<const std::string&>();
        if (s.size() > maxLength) Fail(path, fmt::format("must be at most {} characters long", maxLength));
        for (const char c : s)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                Fail(path, fmt::format("must not hold control characters (\"{}\")", engine::Printable(s)));
        return s;
    }
    /// A value from the file, quoted and made safe for a message.
    static std::string Quote(const std::string& text) {
        std::string out(1, '"');
        out.append(engine::Printable(text)).push_back('"');
        return out;
    }
    void Check(const std::string& error) const {
        // The readers of game records name the field themselves: "<file>: ..." -> "content <file>: ...".
        if (!error.empty()) throw ContentError("content " + error);
    }

private:
    // A content path may be anything: a folder, a pipe that would block, a device, a huge file. Only a
    // regular file of a sane size is read; everything else is one line naming it.
    std::string ReadText(const std::filesystem::path& dir) const {
        const std::filesystem::path path = dir / _name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            if (err == ENOENT)
                Fail("", fmt::format("cannot be read: it is missing (looked in {})", dir.string()));
            Fail("", fmt::format("cannot be read: {} (looked in {})", std::strerror(err), dir.string()));
        }
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        struct stat st {};
        if (::fstat(fd, &st) != 0) Fail("", fmt::format("cannot be read: {}", std::strerror(errno)));
        if (S_ISDIR(st.st_mode)) Fail("", "cannot be read: it is a folder, expected a file");
        if (!S_ISREG(st.st_mode)) Fail("", "cannot be read: it is not a regular file");
        if (static_cast<std::uintmax_t>(st.st_size) > MaxFileBytes)
            Fail("", fmt::format("is too large ({} bytes, at most {})", st.st_size, MaxFileBytes));
        std::string text;
        text.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) Fail("", fmt::format("cannot be read: {}", std::strerror(errno)));
            if (n == 0) break; // shrank while we read
            done += static_cast<std::size_t>(n);
        }
        text.resize(done);
        return text;
    }

    std::string _name;
    nlohmann::json _root;
};

/// Reads a whole body of content into a new `T` with `read(T&)`. The first problem in any file leaves
/// no content and its one line in `error`.
template <class T, class Reader> std::unique_ptr<T> ReadAll(std::string* error, Reader&& read) {
    try {
        auto content = std::make_unique<T>();
        read(*content);
        return content;
    } catch (const ContentError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

} // namespace content

#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Color.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace content {

/// One problem in one content file; its text is the single error line the player sees.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One JSON content file with typed, checked reads. The first problem throws ContentError with the line
/// "content FILE: FIELD: what is wrong"; the loaders catch it and hand the line to the app.
class ContentFile {
public:
    ContentFile(const std::filesystem::path& dir, std::string relative) : _name(std::move(relative)) {
        std::ifstream in(dir / _name);
        if (!in) Fail("", fmt::format("cannot be read (looked in {})", dir.string()));
        try {
            _root = nlohmann::json::parse(in);
        } catch (const nlohmann::json::parse_error& e) {
            Fail("", fmt::format("is not valid JSON (byte {})", e.byte));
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
    const nlohmann::json& List(const nlohmann::json& object, const char* field,
                               const std::string& path) const {
        const nlohmann::json& v = Field(object, field, path);
        if (!v.is_array()) Fail(path, "must be a list");
        return v;
    }

    float Number(const nlohmann::json& v, const std::string& path, float min = -1e9f,
                 float max = 1e9f) const {
        if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(path, "must be a number");
        const float f = v.get<float>();
        if (f < min || f > max) Fail(path, fmt::format("must be from {} to {}", min, max));
        return f;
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
    engine::Vector2 Vec2(const nlohmann::json& v, const std::string& path, float min = -1e9f) const {
        if (!v.is_array() || v.size() != 2) Fail(path, "must be a list of two numbers [x, z]");
        return {Number(v[0], path, min), Number(v[1], path, min)};
    }
    engine::Vector3 Vec3(const nlohmann::json& v, const std::string& path) const {
        if (!v.is_array() || v.size() != 3) Fail(path, "must be a list of three numbers [x, y, z]");
        return {Number(v[0], path), Number(v[1], path), Number(v[2], path)};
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
    std::string Text(const nlohmann::json& object, const char* field, const std::string& path) const {
        const nlohmann::json& v = Field(object, field, path);
        if (!v.is_string() || v.get<std::string>().empty()) Fail(path, "must be a text that is not empty");
        return v.get<std::string>();
    }
    void Check(const std::string& error) const {
        // The readers of game records name the field themselves: "<file>: ..." -> "content <file>: ...".
        if (!error.empty()) throw ContentError("content " + error);
    }

private:
    std::string _name;
    nlohmann::json _root;
};

} // namespace content

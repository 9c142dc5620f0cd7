/*
 * Turns JSON objects into motion records, checking each field before it is stored. Each Read
 * overload gives ReadInto a lambda that lists the record's fields. ReadInto runs it on a copy with
 * a Reader, which looks up and validates each field and keeps the first error. An absent field
 * leaves the copy as it was, so whatever the caller had put in the record survives. The copy
 * reaches the caller only when no error was kept.
 */
#include "game/Settings/MotionSettingsJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string_view>

namespace game {

namespace {

// A JSON number can be finite and still too large for a float, which would read as infinity.
bool FitsFloat(const nlohmann::json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // 1e39 is finite as a double but above the float limit of about 3.4e38, so it is refused.
    return std::isfinite(d) && std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Collects the first problem; later field reads are skipped once one failed.
class Reader {
public:
    // Both arguments are kept by reference and must outlive the Reader, which ReadInto keeps local
    // to one call. A value that is not an object records an error at once, and that turns the
    // later field reads into no-ops.
    Reader(const nlohmann::json& j, const std::string& where) : _j(j), _where(where) {
        if (!j.is_object()) _error = where + ": expected an object";
    }

    void Seconds(const char* field, float& out) {
        Number(field, out, 0.0f, "a duration of 0 seconds or more");
    }
    void Number(const char* field, float& out, float min = -INFINITY, const char* expected = "a number") {
        const auto* v = Field(field);
        if (!v) return;
        // The type test comes first because get<double> throws on a string or an object. The
        // minimum itself is accepted: a duration of 0 passes and -0.1 fails.
        if (!FitsFloat(*v) || v->get<double>() < min) return Fail(field, expected);
        out = v->get<float>();
    }
    void Unit(const char* field, float& out) {
        Number(field, out, 0.0f, "a number from 0 to 1");
        // Number has already stored the value, so 1.5 sits in the record at this point; it never
        // reaches the caller because the error makes ReadInto drop the copy.
        if (_error.empty() && out > 1.0f) Fail(field, "a number from 0 to 1");
    }
    void Count(const char* field, int& out, int min) {
        const auto* v = Field(field);
        if (!v) return;
        // A number written as 3.0 is held as floating point and is refused. The upper limit of one
        // million keeps the later get<int> within range.
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > 1000000)
            return Fail(field, min == 0 ? "a whole number of 0 or more" : "a whole number of 1 or more");
        out = v->get<int>();
    }
    void Ease(const char* field, engine::Ease& out) {
        const auto* v = Field(field);
        if (!v) return;
        if (!v->is_string()) return Fail(field, "an ease name such as \"OutQuad\"");
        const auto e = engine::ParseEase(v->get<std::string>());
        if (!e) return Fail(field, "an ease name such as \"OutQuad\"");
        out = *e;
    }
    void Vector(const char* field, engine::Vector3& out) {
        const auto* v = Field(field);
        if (!v) return;
        if (!v->is_array() || v->size() != 3) return Fail(field, "an array of three numbers");
        // Components gather in a local first, so a bad third number does not leave a half-written
        // vector.
        engine::Vector3 r;
        for (int i = 0; i < 3; ++i) {
            const auto& c = (*v)[static_cast<std::size_t>(i)];
            if (!FitsFloat(c)) return Fail(field, "an array of three numbers");
            r[i] = c.get<float>();
        }
        out = r;
    }
    const std::string& Error() const { return _error; }

private:
    const nlohmann::json* Field(const char* field) const {
        // After a failure the answer is the same as for an absent field, so the lambdas can list
        // their fields without testing for errors in between.
        if (!_error.empty()) return nullptr;
        auto it = _j.find(field);
        return it == _j.end() ? nullptr : &*it;
    }
    void Fail(const char* field, const char* expected) {
        if (_error.empty()) _error = _where + ": field \"" + field + "\": expected " + expected;
    }
    const nlohmann::json& _j;
    const std::string& _where;
    std::string _error;
};

// For a move given {"Duration": 1, "Ease": 5}, the copy takes the 1 second, then Ease fails and
// out keeps its old Duration as well.
template <class T, class F>
std::string ReadInto(const nlohmann::json& j, const std::string& where, T& out, F fields) {
    T copy = out;
    Reader r(j, where);
    fields(r, copy);
    if (!r.Error().empty()) return r.Error();
    out = copy;
    return {};
}

} // namespace

std::string MotionSettingsJson::Read(const nlohmann::json& j, const std::string& where, MoveSettings& out) {
    return ReadInto(j, where, out, [](Reader& r, MoveSettings& s) {
        r.Seconds("Duration", s.Duration);
        r.Ease("Ease", s.Ease);
    });
}

std::string MotionSettingsJson::Read(const nlohmann::json& j, const std::string& where, JumpSettings& out) {
    return ReadInto(j, where, out, [](Reader& r, JumpSettings& s) {
        r.Number("Height", s.Height);
        r.Seconds("Duration", s.Duration);
        // The minimum of 0 lets a jump without hops through, so users of JumpsNumber cannot count
        // on at least 1.
        r.Count("JumpsNumber", s.JumpsNumber, 0);
        r.Ease("Ease", s.Ease);
    });
}

std::string MotionSettingsJson::Read(const nlohmann::json& j, const std::string& where, ScaleSettings& out) {
    return ReadInto(j, where, out, [](Reader& r, ScaleSettings& s) {
        r.Vector("Scale", s.Scale);
        r.Seconds("Duration", s.Duration);
        r.Ease("Ease", s.Ease);
    });
}

std::string MotionSettingsJson::Read(const nlohmann::json& j, const std::string& where,
                                     UniformScaleSettings& out) {
    return ReadInto(j, where, out, [](Reader& r, UniformScaleSettings& s) {
        // Read without a lower bound, so 0 and negative factors are accepted.
        r.Number("Modificator", s.Modificator);
        r.Seconds("Duration", s.Duration);
        r.Ease("Ease", s.Ease);
    });
}

std::string MotionSettingsJson::Read(const nlohmann::json& j, const std::string& where,
                                     PunchScaleSettings& out) {
    return ReadInto(j, where, out, [](Reader& r, PunchScaleSettings& s) {
        r.Vector("Punch", s.Punch);
        r.Seconds("Duration", s.Duration);
        r.Count("Vibrato", s.Vibrato, 0);
        r.Unit("Elasticity", s.Elasticity);
        r.Ease("Ease", s.Ease);
    });
}

std::string MotionSettingsJson::Read(const nlohmann::json& j, const std::string& where, FadeSettings& out) {
    return ReadInto(j, where, out, [](Reader& r, FadeSettings& s) {
        r.Seconds("ShowDuration", s.ShowDuration);
        r.Seconds("HideDuration", s.HideDuration);
        r.Ease("Ease", s.Ease);
    });
}

std::string MotionSettingsJson::Read(const nlohmann::json& j, const std::string& where, OffsetSettings& out) {
    return ReadInto(j, where, out, [](Reader& r, OffsetSettings& s) { r.Vector("Offset", s.Offset); });
}

} // namespace game

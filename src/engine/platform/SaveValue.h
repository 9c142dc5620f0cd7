#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The type a saved value carries with it; the tag text is what the save file stores.
enum class SaveValueType { Int, Bool, Float, Enum, EnumList, Unreadable };

std::string_view SaveValueTypeTag(SaveValueType type); ///< "int", "bool", "float", "enum", "enum_list"

/// One stored value with its type. Enumerations keep their integer value; which enumeration type it belongs
/// to is the reader's business (the key's owner knows).
struct SaveValue {
    SaveValueType Type = SaveValueType::Int;
    int32_t Int = 0;           ///< Int, Enum; Bool as 0 / 1
    float Float = 0.0f;        ///< Float
    std::vector<int32_t> List; ///< EnumList
    std::string Problem;       ///< Unreadable: what is wrong with the stored bytes

    static SaveValue MakeInt(int32_t v) { return {SaveValueType::Int, v, 0.0f, {}, {}}; }
    static SaveValue MakeBool(bool v) { return {SaveValueType::Bool, v ? 1 : 0, 0.0f, {}, {}}; }
    static SaveValue MakeFloat(float v) { return {SaveValueType::Float, 0, v, {}, {}}; }
    static SaveValue MakeEnum(int32_t v) { return {SaveValueType::Enum, v, 0.0f, {}, {}}; }
    static SaveValue MakeEnumList(std::vector<int32_t> v) {
        return {SaveValueType::EnumList, 0, 0.0f, std::move(v), {}};
    }
    static SaveValue MakeUnreadable(std::string problem) {
        return {SaveValueType::Unreadable, 0, 0.0f, {}, std::move(problem)};
    }

    bool operator==(const SaveValue&) const = default;
};

} // namespace engine

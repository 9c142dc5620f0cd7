/*
 * Maps each value type to the tag text kept in the save file.
 */
#include "engine/platform/SaveValue.h"

namespace engine {

// SqliteSaveStore binds these with length -1, so each must stay a null-terminated literal.
std::string_view SaveValueTypeTag(SaveValueType type) {
    switch (type) {
    case SaveValueType::Int:
        return "int";
    case SaveValueType::Bool:
        return "bool";
    case SaveValueType::Float:
        return "float";
    case SaveValueType::Enum:
        return "enum";
    case SaveValueType::EnumList:
        return "enum_list";
    case SaveValueType::Unreadable:
        return "unreadable";
    }
    return "unreadable";
}

} // namespace engine

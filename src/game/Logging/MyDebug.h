#pragma once

#include <array>
#include <cstddef>
#include <fmt/format.h>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

/// Colours of development log lines; the names go into the colour tags as they are written here.
enum class DebugColor { green = 0, black = 1, blue = 2, cyan = 3, white = 4, yellow = 5, red = 6 };

std::string_view ToString(DebugColor color);

/// Collects the public members of an object for MyDebug::LogObject. A type takes part by providing, next
/// to it, `void DebugFields(const T&, game::DebugFieldWriter&)` that names its members in order.
class DebugFieldWriter {
public:
    template <class V> void operator()(std::string_view name, const V& value) { Add(name, ValueText(value)); }
    const std::string& Text() const { return _text; }

    template <class V> static std::string ValueText(const V& value) {
        if constexpr (std::is_same_v<V, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_enum_v<V>) {
            if constexpr (requires { ToString(value); })
                return std::string(ToString(value));
            else
                return fmt::format("{}", static_cast<std::underlying_type_t<V>>(value));
        } else
            return fmt::format("{}", value);
    }

private:
    void Add(std::string_view name, const std::string& value);
    std::string _text;
};

/// The unqualified name of a type, from the compiler (no run-time type information needed).
template <class T> std::string_view DebugTypeName() {
    std::string_view f = __PRETTY_FUNCTION__; // "... [with T = game::Foo; ...]"
    const auto start = f.find("T = ") + 4;
    auto end = f.find_first_of(";]", start);
    std::string_view name = f.substr(start, end - start);
    int depth = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < name.size(); ++i) { // last "::" outside template arguments
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

/// The game's development logger: coloured rich text through the engine log's development channel, which
/// release builds switch off. Nothing in the game depends on what it writes.
class MyDebug {
public:
    using DebugColor = game::DebugColor;

    /// When false, LogTitle, LogList and LogArray do nothing.
    static inline bool enable = true;

    template <class M>
    static void Log(const M& message, DebugColor color = DebugColor::white,
                    const engine::SceneObject* = nullptr) {
        Write(Format(Text(message), color, false, false));
    }
    template <class M> static void LogBold(const M& message, DebugColor color = DebugColor::white) {
        Write(Format(Text(message), color, true, false));
    }
    template <class M> static void LogItalic(const M& message, DebugColor color = DebugColor::white) {
        Write(Format(Text(message), color, false, true));
    }
    template <class M> static void LogBoldItalic(const M& message, DebugColor color = DebugColor::white) {
        Write(Format(Text(message), color, true, true));
    }
    template <class M> static void LogTitle(const M& title, int level, DebugColor color = DebugColor::white) {
        if (!enable) return;
        Write(Format(TitleText(Text(title), level), color, true, false));
    }
    template <class T> static void LogObject(const T& content, DebugColor color = DebugColor::white) {
        Write(Format(ObjectText(content), color, false, false));
    }
    /// A missing (nullptr) or empty list logs nothing.
    template <class T> static void LogList(const std::vector<T>* list) {
        if (list) LogCollection<T>(std::span<const T>(*list), "\n\n");
    }
    template <class T> static void LogList(const std::vector<T>& list) { LogList(&list); }
    template <class T> static void LogArray(std::span<const T> array) { LogCollection<T>(array, "\n"); }
    template <class T, std::size_t N> static void LogArray(const std::array<T, N>& array) {
        LogArray(std::span<const T>(array));
    }

    /// "<color=c>message</color>", then "<b>..</b>" if bold, then "<i>..</i>" if italic.
    static std::string Format(std::string_view message, DebugColor color, bool bold, bool italic);
    /// 2 x level spaces, (16 - 2 x level) '=' signs, the title, the signs again (before colouring).
    static std::string TitleText(std::string_view title, int level);
    /// A title line as collections use it: coloured, not bold.
    static std::string Title(std::string_view title, int level, DebugColor color);
    /// Every described member as "    <name : >value" (the name part green and bold).
    template <class T> static std::string ObjectText(const T& content) {
        if constexpr (requires(DebugFieldWriter & w) { DebugFields(content, w); }) {
            DebugFieldWriter w;
            DebugFields(content, w);
            return w.Text();
        } else {
            return {}; // nothing public to show (physics bodies, opaque types)
        }
    }
    template <class T>
    static std::string CollectionText(std::span<const T> items, std::string_view firstBreak) {
        const std::string typeName(DebugTypeName<T>());
        std::string out = Title(typeName + " List", 0, DebugColor::green);
        out += firstBreak;
        for (std::size_t i = 0; i < items.size(); ++i) {
            out += Title(fmt::format("{}_{}", typeName, i), 1, DebugColor::green);
            out += '\n';
            out += ObjectText(items[i]);
            out += '\n';
        }
        out += Title("End", 0, DebugColor::green);
        return out;
    }

private:
    template <class T> static void LogCollection(std::span<const T> items, std::string_view firstBreak) {
        if (!enable || items.empty()) return;
        Write(CollectionText(items, firstBreak));
    }
    template <class M> static std::string Text(const M& message) {
        if constexpr (std::is_convertible_v<const M&, std::string_view>)
            return std::string(std::string_view(message));
        else
            return DebugFieldWriter::ValueText(message);
    }
    static void Write(const std::string& text);
};

} // namespace game

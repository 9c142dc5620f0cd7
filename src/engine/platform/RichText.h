#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Renders the rich-text tags of development logs (<color=name>, <b>, <i>, <size=n>) for a terminal:
/// as ANSI colours and styles when `ansi`, or with the tags taken out for plain files and pipes.
/// Unknown tags and anything that is not a well-formed tag stay as they are.
std::string RenderRichText(std::string_view text, bool ansi);

} // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

/// Writes RGBA pixels as a PNG. `bottomUp` rows (as OpenGL reads them) are flipped. Returns an error line
/// naming the file, or an empty string.
std::string WritePng(const std::filesystem::path& path, int width, int height,
                     const std::vector<std::uint8_t>& rgba, bool bottomUp);

/// "screenshot-YYYYMMDD-HHMMSS.png" in `folder` (numbered when taken twice in a second).
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder);

} // namespace frontend

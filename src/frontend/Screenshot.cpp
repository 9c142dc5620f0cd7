/*
 * Encodes a frame of RGBA pixels as a PNG and builds a file name for it from the local time. The
 * two functions share no state: ScreenshotPath only picks a free name, and WritePng creates the
 * folder it needs.
 */
#include "frontend/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

namespace frontend {

std::string WritePng(const std::filesystem::path& path, int width, int height,
                     const std::vector<std::uint8_t>& rgba, bool bottomUp) {
    // Widening to size_t before multiplying keeps a large frame from overflowing int; a 2 by 2
    // frame needs 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return "screenshot " + path.string() + ": no frame to write";
    std::error_code ec;
    // With an error code this does not throw; a folder that could not be made shows up as a failed
    // write below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const int stride = width * 4;
    const std::uint8_t* data = rgba.data();
    std::vector<std::uint8_t> flipped;
    if (bottomUp) {
        flipped.resize(rgba.size());
        for (int y = 0; y < height; ++y)
            std::memcpy(&flipped[static_cast<std::size_t>(y) * stride],
                        &rgba[static_cast<std::size_t>(height - 1 - y) * stride],
                        static_cast<std::size_t>(stride));
        data = flipped.data();
    }
    // Cleared so that an older error is not reported as the reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, data, stride)) {
        const std::string why = errno ? std::strerror(errno) : "cannot be written";
        return "screenshot " + path.string() + ": " + why;
    }
    return {};
}

std::filesystem::path ScreenshotPath(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::filesystem::path p = folder / (std::string("screenshot-") + stamp + ".png");
    // The second shot within a second ends in "-2".
    for (int i = 2; std::filesystem::exists(p); ++i)
        p = folder / (std::string("screenshot-") + stamp + "-" + std::to_string(i) + ".png");
    return p;
}

} // namespace frontend

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// A file the run will write, named by the flag that asked for it.
struct OutputPath {
    std::string Flag; ///< "--state-out"
    std::filesystem::path Path;
};

/// Checks, before anything runs, that every output can be written where it was asked for and overwrites
/// nothing it must not: not a folder, its folder exists and is writable, not the save database or a file
/// beside it that belongs to it (its journal, a kept damaged copy), not an input of the run (nor inside an
/// input folder) and not the same file as another output. Gives the first problem as one line ("--state-out
/// FILE: ..."), or empty.
std::string CheckOutputPaths(const std::vector<OutputPath>& outputs, const std::filesystem::path& saveFile,
                             const std::vector<OutputPath>& inputs);

} // namespace app

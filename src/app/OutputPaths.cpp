#include "app/OutputPaths.h"

#include "engine/core/Printable.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace app {

namespace fs = std::filesystem;

namespace {

// The same file as far as we can tell before it exists: the normalised absolute path, and for files that
// do exist their identity (hard links and symbolic links name one file under two names).
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) {
        const bool same = fs::equivalent(a, b, ec);
        if (!ec) return same;
    }
    return fs::weakly_canonical(fs::absolute(a, ec), ec) == fs::weakly_canonical(fs::absolute(b, ec), ec);
}

std::string Name(const OutputPath& o) {
    return o.Flag + " " + engine::Printable(o.Path.string(), 120);
}

// Whether `path` is the save file or one of the files SQLite and the store keep beside it.
bool BelongsToSave(const fs::path& path, const fs::path& saveFile) {
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(path, ec).parent_path(), ec);
    const fs::path saveFolder = fs::weakly_canonical(fs::absolute(saveFile, ec).parent_path(), ec);
    const std::string base = saveFile.filename().string();
    if (folder == saveFolder && path.filename().string().rfind(base, 0) == 0) return true;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path companion = saveFile;
        companion += suffix;
        if (SameFile(path, companion)) return true;
    }
    return false;
}

} // namespace

std::string CheckOutputPaths(const std::vector<OutputPath>& outputs, const fs::path& saveFile,
                             const std::vector<OutputPath>& inputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const OutputPath& o = outputs[i];
        std::error_code ec;
        if (o.Path.empty()) return Name(o) + ": needs a file name";
        const fs::file_status status = fs::status(o.Path, ec);
        if (fs::is_directory(status)) return Name(o) + ": is a folder, expected a file";
        // A device such as /dev/null takes a stream of events; a pipe would block and a snapshot is
        // written beside its file and renamed over it, so everything else must be a regular file.
        const bool device = fs::is_character_file(status) && o.Flag == "--events-out";
        if (device) continue;
        if (fs::exists(status) && !fs::is_regular_file(status)) return Name(o) + ": is not a regular file";
        fs::path folder = o.Path.parent_path();
        if (folder.empty()) folder = ".";
        if (!fs::is_directory(folder, ec))
            return Name(o) + ": the folder " + engine::Printable(folder.string(), 120) + " does not exist";
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            return Name(o) + ": cannot write in " + engine::Printable(folder.string(), 120) + ": " +
                   std::strerror(errno);
        if (fs::exists(status) && ::access(o.Path.c_str(), W_OK) != 0)
            return Name(o) + ": cannot write it: " + std::strerror(errno);
        // Some folders pass the access test and still take no files (/proc, a read-only mount for root):
        // a file made and removed again tells for sure, before the run instead of at its end.
        {
            std::string probe = (folder / ".zoo-write-test-XXXXXX").string();
            const int fd = ::mkstemp(probe.data());
            if (fd < 0)
                return Name(o) + ": cannot write in " + engine::Printable(folder.string(), 120) + ": " +
                       std::strerror(errno);
            ::close(fd);
            ::unlink(probe.c_str());
        }
        if (BelongsToSave(o.Path, saveFile))
            return Name(o) + ": is the save database or one of its files; choose another file";
        for (const OutputPath& in : inputs) {
            if (fs::is_directory(in.Path, ec)) {
                // An input folder (the content tree) is read, never written into.
                const fs::path inside = fs::weakly_canonical(fs::absolute(o.Path, ec), ec);
                const fs::path root = fs::weakly_canonical(fs::absolute(in.Path, ec), ec);
                const auto [end, _] = std::mismatch(root.begin(), root.end(), inside.begin(), inside.end());
                if (end == root.end())
                    return Name(o) + ": is inside the content folder " +
                           engine::Printable(root.string(), 120) +
                           ", which is only read; choose another file";
            } else if (SameFile(o.Path, in.Path)) {
                return Name(o) + ": is the file of " + in.Flag + "; choose another file";
            }
        }
        for (std::size_t k = 0; k < i; ++k)
            if (SameFile(o.Path, outputs[k].Path))
                return Name(o) + ": is the same file as " + outputs[k].Flag + "; choose another file";
    }
    return {};
}

} // namespace app

/*
 * Builds a JSON snapshot from the save store and the registered runtime providers, and puts it on
 * disk. Providers run only when Build is called, so the runtime part shows the state at that
 * moment. Write calls Build, fills a temporary file and then renames it over the target.
 */
#include "engine/platform/StateOut.h"

#include "engine/platform/ISaveStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace engine {

void StateOut::RegisterProvider(const std::string& name, Provider provider) {
    _providers[name] = std::move(provider);
}

void StateOut::UnregisterProvider(const std::string& name) {
    _providers.erase(name);
}

nlohmann::json StateOut::Build(const ISaveStore& store) const {
    nlohmann::json runtime = nlohmann::json::object();
    for (const auto& [name, provider] : _providers)
        runtime[name] = provider();
    return {{"save", store.Dump()}, {"runtime", std::move(runtime)}};
}

bool StateOut::Write(const std::filesystem::path& path, const ISaveStore& store, std::string* error) const {
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw from dump.
    std::string text = Build(store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');
    std::filesystem::path temp = path;
    // The temporary sits beside the target so the rename stays within one folder, and the process
    // id keeps concurrent writers apart.
    temp += ".tmp-" + std::to_string(getpid());
    auto fail = [&](const std::string& what) {
        if (error) *error = "state file " + path.string() + ": " + what + ": " + std::strerror(errno);
        return false;
    };
    std::FILE* f = std::fopen(temp.c_str(), "w");
    if (!f) return fail("cannot create " + temp.string());
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
    // Closing comes first in the condition so the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        // remove can overwrite errno, which fail reads for its message.
        int saved = errno;
        std::remove(temp.c_str());
        errno = saved;
        return fail("cannot write");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        std::remove(temp.c_str());
        errno = saved;
        return fail("cannot rename " + temp.string() + " to it");
    }
    return true;
}

} // namespace engine

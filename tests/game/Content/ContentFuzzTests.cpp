// A seeded mutation loop over the shipped content: whatever a file is turned into, reading it ends either
// in good content or in one error line naming the file, and never throws or crashes. Content that still
// reads is built into a park and run for a few frames.
#include "content/ContentRegistry.h"
#include "content/GameSetup.h"
#include "content/ParkContent.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemorySaveStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every value of the tree, for picking one at random.
void Collect(json& node, std::vector<json*>& out) {
    out.push_back(&node);
    if (node.is_structured())
        for (json& child : node)
            Collect(child, out);
}

json Wild(std::mt19937& rng) {
    switch (rng() % 14) {
    case 0:
        return 1e30;
    case 1:
        return -1e30;
    case 2:
        return 0;
    case 3:
        return -1;
    case 4:
        return 1e9;
    case 5:
        return "\n\x01 name";
    case 6:
        return json::array();
    case 7:
        return json::object();
    case 8:
        return nullptr;
    case 9:
        return true;
    case 10:
        return json::array({1e6, 1e6});
    case 11:
        return json::array({0, 0, 0});
    case 12:
        return "FoxRoom";
    default:
        return static_cast<double>(rng() % 2000) / 10.0 - 100.0;
    }
}

std::string Mutate(const std::string& original, std::mt19937& rng) {
    if (rng() % 4 == 0) {
        // Bytes: cut the file short or overwrite a few bytes.
        std::string text = original;
        if (rng() % 2 == 0) return text.substr(0, rng() % (text.size() + 1));
        for (int i = 0, n = 1 + static_cast<int>(rng() % 4); i < n && !text.empty(); ++i)
            text[rng() % text.size()] = static_cast<char>(rng() % 256);
        return text;
    }
    json root = json::parse(original);
    for (int edits = 1 + static_cast<int>(rng() % 3); edits > 0; --edits) {
        std::vector<json*> nodes;
        Collect(root, nodes);
        json& node = *nodes[rng() % nodes.size()];
        const unsigned kind = rng() % 4;
        if (kind == 0 && node.is_object() && !node.empty()) {
            auto it = node.begin();
            std::advance(it, rng() % node.size());
            node.erase(it);
        } else if (kind == 1 && node.is_array() && !node.empty()) {
            const json copy = node[rng() % node.size()];
            for (unsigned i = 0, n = 1 + rng() % 3; i < n; ++i)
                node.push_back(copy);
        } else if (&node != &root) {
            node = Wild(rng);
        }
    }
    return root.dump();
}

} // namespace

TEST(ContentFuzz, AnyMutationReadsOrGivesOneLine) {
    const fs::path dir = fs::temp_directory_path() / ("zoo-content-fuzz-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::copy(ZOO_CONTENT_DIR, dir, fs::copy_options::recursive);
    // Every content file, so files added later are covered too; sorted for a fixed order.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(ZOO_CONTENT_DIR))
        if (entry.path().extension() == ".json")
            files.push_back(fs::relative(entry.path(), ZOO_CONTENT_DIR).string());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    std::mt19937 rng(20261224);
    std::vector<std::string> lines;
    engine::Log::Sink().SetOutput([&lines](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    int accepted = 0, built = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string& file = files[rng() % files.size()];
        const std::string original = ReadAll(fs::path(ZOO_CONTENT_DIR) / file);
        const std::string mutated = Mutate(original, rng);
        std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << mutated;
        SCOPED_TRACE(file + " round " + std::to_string(round) + ": " + mutated.substr(0, 200));

        std::string error;
        engine::MemorySaveStore store;
        auto world = std::make_unique<engine::World>(1);
        content::Platform platform;
        platform.SaveStore = &store;
        platform.ContentDir = dir;
        bool ok = false;
        EXPECT_NO_THROW(ok = content::RegisterScenes(*world, platform, &error));
        if (ok) {
            ++accepted;
            // A few of the mutations that still read are played for a moment: they must build a park.
            if (built < 4 && mutated != original) {
                ++built;
                content::StartGame(*world);
                world->RunFrames(3, 1.0f / 60.0f);
            }
        } else {
            EXPECT_EQ(error.rfind("content ", 0), 0u) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            EXPECT_LT(error.size(), 400u) << error;
        }
        world.reset();
        std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << original;
    }
    engine::Log::Reset();
    fs::remove_all(dir);
    EXPECT_GT(accepted, 0) << "some mutations keep the content readable";
    EXPECT_LT(accepted, 300) << "most mutations spoil it";
}

#pragma once

#include "engine/core/TypeSlot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Scene;
class World;
class SceneObject;

/// Named scene builders registered at start-up, the active scene, the scene of objects kept across
/// loads, and deferred loading (a load requested during a frame happens at the end of that frame).
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    /// Build index = registration order.
    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;
    int SceneCount() const { return static_cast<int>(_builders.size()); }
    int BuildIndexOf(const std::string& name) const;

    /// Loads at the end of the current frame: the active scene's objects are destroyed (kept objects
    /// stay) and the named scene is built. The last request of a frame wins.
    void LoadScene(const std::string& name);
    void ReloadCurrentScene();
    /// Loads at once (start-up and tests; never from inside a frame).
    void LoadSceneNow(const std::string& name);
    bool HasPendingLoad() const { return _pending.has_value(); }

    Scene* ActiveScene() const { return _active.get(); }
    Scene& KeptScene() const { return *_kept; }
    /// The active scene and the scene of kept objects.
    std::vector<Scene*> LoadedScenes() const;
    /// Moves an object (with its subtree; it must be a root) to the scene of kept objects.
    void KeepAcrossLoads(SceneObject& object);

    /// First component of type T that is active and enabled, among the loaded scenes' objects.
    template <class T> T* FindFirstActive() const;
    template <class T> std::vector<T*> FindAll(bool includeInactive = false) const;

private:
    // Searches walk every object and component; their results are kept until the world's structure
    // changes (see World::StructureVersion), so asking the same question every frame costs nothing.
    struct FoundCache {
        std::uint64_t Version = ~std::uint64_t{0};
        std::vector<void*> Items; ///< T* of the search, as void*
    };
    enum class Search { FirstActive, AllActive, All };
    template <class T> FoundCache& CacheOf(Search search) const {
        std::vector<FoundCache>& caches = _found[static_cast<int>(search)];
        const std::size_t slot = TypeSlot<SceneManager, T>();
        if (caches.size() <= slot) caches.resize(slot + 1);
        return caches[slot];
    }
    std::uint64_t StructureVersion() const;
    std::uint64_t MembershipEpoch() const;
    template <class T> T* ScanFirstActive() const;
    template <class T> std::vector<T*> ScanAll(bool includeInactive) const;
    mutable std::vector<FoundCache> _found[3]; // by TypeSlot<SceneManager, T>
#ifdef ZOO_CHECK_SEARCH_CACHE
    // A missed version bump stays wrong for every later search until the next change, so proving one
    // search in sixty-four catches it as surely while keeping long checked runs (the end-to-end games) fast.
    mutable std::uint32_t _searchesSinceCheck = 0;
    bool ProveThisSearch() const {
        return (++_searchesSinceCheck & 63u) == 0;
    }
#endif

    // Every component of the loaded scenes that is a T, active or not, in search order (scene, object,
    // component). Built once per membership epoch and kept up to date as components are made and freed,
    // so a search after a change filters a short list instead of walking every object.
    struct Member {
        int SceneRank = 0; ///< 0 the active scene, 1 the kept one
        std::uint64_t ObjectOrder = 0, ComponentOrder = 0;
        Component* C = nullptr;
        void* Item = nullptr; ///< the component as a T*
        bool Before(const Member& o) const {
            if (SceneRank != o.SceneRank) return SceneRank < o.SceneRank;
            if (ObjectOrder != o.ObjectOrder) return ObjectOrder < o.ObjectOrder;
            return ComponentOrder < o.ComponentOrder;
        }
    };
    struct MemberList {
        void* (*Cast)(Component*) = nullptr;
        std::uint64_t Epoch = ~std::uint64_t{0};
        std::vector<Member> Items;
    };
    template <class T> const std::vector<Member>& MembersOf() const;
    void BuildMembers(MemberList& list) const;
    /// 0 or 1 for a component of a loaded scene, -1 otherwise.
    int SceneRankOf(const Component& c) const;
    void ComponentAdded(Component& c);
    void ComponentRemoved(Component& c);
    // By TypeSlot<SceneManager, T>; `_memberLists` holds the ones made, in the order they were first asked
    // for.
    mutable std::vector<std::unique_ptr<MemberList>> _members;
    mutable std::vector<MemberList*> _memberLists;

    friend class World;
    void ProcessPendingLoad();
    void UnloadActive();

    World* _world;
    std::vector<std::pair<std::string, Builder>> _builders;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _kept;
    std::optional<std::string> _pending;
};

} // namespace engine

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
template <class T> T* SceneManager::ScanFirstActive() const {
    for (Scene* s : LoadedScenes())
        for (const auto& o : s->Objects())
            if (!o->IsDestroying() && o->ActiveInHierarchy())
                for (const auto& c : o->Components())
                    if (auto* p = dynamic_cast<T*>(c.get()); p && c->IsEnabled()) return p;
    return nullptr;
}
template <class T> std::vector<T*> SceneManager::ScanAll(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* s : LoadedScenes())
        for (const auto& o : s->Objects())
            if (!o->IsDestroying() && (includeInactive || o->ActiveInHierarchy()))
                for (auto* p : o->template GetComponents<T>())
                    out.push_back(p);
    return out;
}

template <class T> const std::vector<SceneManager::Member>& SceneManager::MembersOf() const {
    const std::size_t slot = TypeSlot<SceneManager, T>();
    if (_members.size() <= slot) _members.resize(slot + 1);
    if (!_members[slot]) {
        _members[slot] = std::make_unique<MemberList>();
        _members[slot]->Cast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        _memberLists.push_back(_members[slot].get());
    }
    MemberList& list = *_members[slot];
    if (list.Epoch != MembershipEpoch()) BuildMembers(list);
    return list.Items;
}

template <class T> T* SceneManager::FindFirstActive() const {
    FoundCache& cache = CacheOf<T>(Search::FirstActive);
    const std::uint64_t version = StructureVersion();
    if (cache.Version != version) {
        cache.Items.clear();
        for (const Member& m : MembersOf<T>()) {
            const SceneObject& o = m.C->Owner();
            if (!o.IsDestroying() && o.ActiveInHierarchy() && m.C->IsEnabled()) {
                cache.Items.push_back(m.Item);
                break;
            }
        }
        cache.Version = version;
    }
    T* found = cache.Items.empty() ? nullptr : static_cast<T*>(cache.Items.front());
#ifdef ZOO_CHECK_SEARCH_CACHE
    if (ProveThisSearch())
        ZOO_ASSERT(found == ScanFirstActive<T>(),
                   "a scene change did not touch the world's structure version");
#endif
    return found;
}

template <class T> std::vector<T*> SceneManager::FindAll(bool includeInactive) const {
    FoundCache& cache = CacheOf<T>(includeInactive ? Search::All : Search::AllActive);
    const std::uint64_t version = StructureVersion();
    if (cache.Version != version) {
        cache.Items.clear();
        for (const Member& m : MembersOf<T>()) {
            const SceneObject& o = m.C->Owner();
            if (!o.IsDestroying() && (includeInactive || o.ActiveInHierarchy()))
                cache.Items.push_back(m.Item);
        }
        cache.Version = version;
    }
    std::vector<T*> out;
    out.reserve(cache.Items.size());
    for (void* p : cache.Items)
        out.push_back(static_cast<T*>(p));
#ifdef ZOO_CHECK_SEARCH_CACHE
    if (ProveThisSearch())
        ZOO_ASSERT(out == ScanAll<T>(includeInactive),
                   "a scene change did not touch the world's structure version");
#endif
    return out;
}
} // namespace engine

/*
 * Turns scene names into built scenes and keeps per-type lists of the components in them. A load
 * request only stores a name in `_pending`; ProcessPendingLoad later hands it to LoadSceneNow,
 * which empties the old scene, makes a new one and runs its builder. BuildMembers fills a member
 * list whole, and ComponentAdded and ComponentRemoved then patch it while its epoch equals the
 * world's membership epoch. A list with another epoch is skipped there and rebuilt at its next
 * use.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

SceneManager::SceneManager(World& world)
    : _world(&world), _kept(std::make_unique<Scene>(world, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder in place, so its build index stays the same.
    for (auto& [n, b] : _builders)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    _builders.emplace_back(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return BuildIndexOf(name) >= 0;
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < _builders.size(); ++i)
        if (_builders[i].first == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name) {
    ZOO_ASSERT(IsRegistered(name), "LoadScene of a scene that was never registered");
    _pending = name;
}

void SceneManager::ReloadCurrentScene() {
    ZOO_ASSERT(_active != nullptr, "no active scene to reload");
    _pending = _active->Name();
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    if (_active) out.push_back(_active.get());
    out.push_back(_kept.get());
    return out;
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
    // Starts from the root, so a call on a child moves its whole tree and parent and children stay
    // in one scene.
    Transform& root = object.GetTransform().Root();
    if (&root.Owner().GetScene() == _kept.get()) return;
    _world->MoveToScene(root.Owner(), *_kept);
}

// The walk must yield the order of Member::Before, scene rank first, then object, then component,
// because later patches find their place by binary search.
void SceneManager::BuildMembers(MemberList& list) const {
    list.Items.clear();
    int rank = 0;
    for (Scene* s : LoadedScenes()) {
        // The active scene ranks first; without one the kept scene is still rank 1.
        if (s == _kept.get()) rank = 1;
        for (const auto& o : s->Objects())
            for (const auto& c : o->Components())
                if (void* item = list.Cast(c.get()))
                    list.Items.push_back({rank, o->_order, c->_order, c.get(), item});
    }
    list.Epoch = _world->MembershipEpoch();
}

int SceneManager::SceneRankOf(const Component& c) const {
    const Scene* s = &c.Owner().GetScene();
    if (s == _active.get()) return 0;
    if (s == _kept.get()) return 1;
    return -1;
}

void SceneManager::ComponentAdded(Component& c) {
    const int rank = SceneRankOf(c);
    if (rank < 0) return;
    const std::uint64_t epoch = _world->MembershipEpoch();
    for (MemberList* listPtr : _memberLists) {
        MemberList& list = *listPtr;
        if (list.Epoch != epoch) continue;
        void* item = list.Cast(&c);
        if (!item) continue;
        const Member m{rank, c.Owner()._order, c._order, &c, item};
        // Nearly always the newest: it goes at the end.
        if (list.Items.empty() || list.Items.back().Before(m)) {
            list.Items.push_back(m);
            continue;
        }
        // An older object that gains a component lands in the middle: with objects of order 3 and
        // 7 listed in one scene, a new component on 3 goes before those of 7.
        auto at = std::upper_bound(list.Items.begin(), list.Items.end(), m,
                                   [](const Member& a, const Member& b) { return a.Before(b); });
        list.Items.insert(at, m);
    }
}

void SceneManager::ComponentRemoved(Component& c) {
    const int rank = SceneRankOf(c);
    if (rank < 0) return;
    // Before reads only the rank and the two orders, so the key needs no item.
    const Member key{rank, c.Owner()._order, c._order, &c, nullptr};
    const std::uint64_t epoch = _world->MembershipEpoch();
    for (MemberList* listPtr : _memberLists) {
        MemberList& list = *listPtr;
        // Found by its place in the order, so no cast is needed: a component that is not a T is not there.
        if (list.Epoch != epoch || list.Items.empty()) continue;
        auto at = std::lower_bound(list.Items.begin(), list.Items.end(), key,
                                   [](const Member& a, const Member& b) { return a.Before(b); });
        if (at != list.Items.end() && at->C == &c) list.Items.erase(at);
    }
}

std::uint64_t SceneManager::MembershipEpoch() const {
    return _world->MembershipEpoch();
}

std::uint64_t SceneManager::StructureVersion() const {
    return _world->StructureVersion();
}

void SceneManager::UnloadActive() {
    if (!_active) return;
    // Hooks of the dying objects may make new ones; the scene is still the active one, so they land in it
    // and must go the same way before the scene is freed.
    for (std::vector<SceneObject*> roots = _active->RootObjects(); !roots.empty();
         roots = _active->RootObjects()) {
        // A hook run for an earlier root may have destroyed this one or moved it to the kept
        // scene, so both are checked again.
        for (SceneObject* root : roots)
            if (root->IsAlive() && &root->GetScene() == _active.get()) _world->DestroyNow(*root);
        _world->ProcessDestructions(); // anything destroyed from OnDestroy; frees the dead
    }
    _active.reset();
}

void SceneManager::LoadSceneNow(const std::string& name) {
    const int index = BuildIndexOf(name);
    ZOO_ASSERT(index >= 0, "LoadSceneNow of a scene that was never registered");
    // Cleared before the unload, so that a LoadScene call from a dying object's hook stays as the
    // next request.
    _pending.reset();
    UnloadActive();
    // Set before the builder runs, so that SceneRankOf gives the components it adds rank 0 and not
    // -1.
    _active = std::make_unique<Scene>(*_world, name, index);
    _world->TouchStructure();
    World::BuildScope scope(*_world);
    _builders[static_cast<std::size_t>(index)].second(*_active);
}

void SceneManager::ProcessPendingLoad() {
    if (!_pending) return;
    // A copy, because LoadSceneNow resets `_pending` and still needs the name afterwards.
    const std::string name = *_pending;
    LoadSceneNow(name);
}

} // namespace engine

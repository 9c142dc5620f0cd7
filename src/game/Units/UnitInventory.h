#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/AnimatorCode/UnitAnimator.h"
#include "game/Settings/JumpSettings.h"
#include "game/Settings/MoveSettings.h"
#include "game/Units/InventorySettings.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace game {

class UnitAnimator;

/// A stack of items on a unit's back. Each new item flies to the top of the stack (a jump or a straight
/// move) and stays there, parented to the stack start point; an item counts as carried from the moment
/// it is added, before it lands. The full indicator shows once the item that fills the last place has
/// landed and hides as soon as the stack is not full. Capacity tests compare the count with Size for
/// equality, so a lowered capacity below the count reads as "not full".
template <class T> class UnitInventory : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Set up by the template before the object wakes.
    const InventorySettings* _settings = nullptr;
    engine::Ref<engine::Transform> _stackStartPoint;
    bool _hasFullIndicator = false;
    engine::Ref<engine::SceneObject> _fullIndicator;
    bool _hasFullIndicatorOffset = false;
    engine::Vector3 _indicatorOffset{0, 0.6f, 0};
    bool _moveByJump = true;
    JumpSettings _jumpSettings;
    MoveSettings _moveSettings;

    int Count() const { return static_cast<int>(_inventory.size()); }
    int Capacity() const { return _settings ? _settings->Size : 0; }
    bool ContainSomething() const { return !_inventory.empty(); }
    bool IsFull() const { return Count() == Capacity(); }
    int RemainingSpace() const { return Capacity() - Count(); }
    engine::Transform* StackStartPoint() const { return _stackStartPoint.Get(); }

    virtual bool CanStoreNew() const { return Count() != Capacity(); }
    bool CanGive() const { return ContainSomething(); }
    /// The top item (it stays in the stack), or nullptr.
    T* Give() const { return _inventory.empty() ? nullptr : _inventory.back().Get(); }

    /// The local position the next item will take.
    engine::Vector3 GetSpawnPosition() const {
        if (_inventory.empty()) return engine::Vector3(0);
        return _lastItemInStackPosition + engine::Vector3(0, _lastItemInStackHeight + Gap(), 0);
    }

    /// Adds the item and jumps it to the top of the stack.
    virtual void MoveToInventory(T& item, const engine::Vector3& euler, const JumpSettings& s,
                                 Callback onComplete = {}) {
        engine::Transform& t = BeginAdd(item);
        const engine::Vector3 target = _lastItemInStackPosition;
        engine::Tweens::LocalRotate(t, euler, s.Duration).SetEase(s.Ease);
        engine::Tweens::LocalJump(t, target, s.Height, s.JumpsNumber, s.Duration)
            .SetEase(s.Ease)
            .OnComplete(ArrivalOf(item, target, std::move(onComplete)));
    }
    /// Adds the item and slides it to the top of the stack.
    virtual void MoveToInventory(T& item, const engine::Vector3& euler, const MoveSettings& s,
                                 Callback onComplete = {}) {
        engine::Transform& t = BeginAdd(item);
        const engine::Vector3 target = _lastItemInStackPosition;
        engine::Tweens::LocalRotate(t, euler, s.Duration).SetEase(s.Ease);
        engine::Tweens::LocalMove(t, target, s.Duration)
            .SetEase(s.Ease)
            .OnComplete(ArrivalOf(item, target, std::move(onComplete)));
    }

    /// Takes the item out of the list; the caller moves or destroys it.
    virtual void Remove(T& item) {
        EraseItem(item);
        UpdateFullIndicatorState();
    }

    /// Takes the top item out and destroys it.
    virtual void RemoveLastItem() {
        if (_inventory.empty()) return;
        engine::Ref<T> top = _inventory.back();
        _inventory.pop_back();
        if (top) top->Owner().Destroy();
        UpdateFullIndicatorState();
        if (!_inventory.empty()) RecordTop();
    }

    /// Destroys every item and empties the stack.
    virtual void ClearInventory() {
        for (auto& item : _inventory)
            if (item) item->Owner().Destroy();
        _inventory.clear();
        UpdateFullIndicatorState();
    }

    /// Hides the indicator when the stack is not full; only an arrival shows it.
    void UpdateFullIndicatorState() {
        if (_hasFullIndicator && _fullIndicator && Count() != Capacity()) _fullIndicator->SetActive(false);
    }

    /// The carried items, bottom first; entries read as empty once their object is destroyed.
    const std::vector<engine::Ref<T>>& Items() const { return _inventory; }

protected:
    virtual void Init() { _animator = GetComponent<UnitAnimator>(); }

    float Gap() const { return _settings ? _settings->Gap : 0.0f; }

    /// The collider whose height spaces the stack: the item's own, or the first one below it.
    static engine::Collider* ColliderOf(const T& item) {
        if (auto* c = item.Owner().template GetComponent<engine::Collider>()) return c;
        return item.Owner().template GetComponentInChildren<engine::Collider>(true);
    }
    static float HeightOf(const engine::Collider* c) { return c ? c->Bounds().Size().y : 0.0f; }

    /// Refreshes the last-item record from the current top item.
    void RecordTop() {
        T* top = _inventory.back().Get();
        if (!top) return;
        _lastItemInStackPosition = top->GetTransform().LocalPosition();
        engine::Collider* c = ColliderOf(*top);
        _lastItemInStackCollider.Reset(c);
        _lastItemInStackHeight = HeightOf(c);
    }

    void ResetRecord() {
        _lastItemInStackPosition = engine::Vector3(0);
        _lastItemInStackCollider.Reset(nullptr);
        _lastItemInStackHeight = 0.0f;
    }

    /// Removes the item keeping the stack without holes: the top item drops into the gap at once.
    void RemoveWithoutHoles(T& item) {
        auto it = std::find_if(_inventory.begin(), _inventory.end(),
                               [&](const engine::Ref<T>& r) { return r.Get() == &item; });
        if (it == _inventory.end()) return;
        const engine::Vector3 p = item.GetTransform().LocalPosition();
        if (it + 1 != _inventory.end()) {
            engine::Ref<T> top = _inventory.back();
            *it = top;
            if (top) {
                engine::Tweens::Kill(top->GetTransform());
                top->GetTransform().SetLocalPosition(p);
            }
        }
        _inventory.pop_back();
        if (_inventory.empty())
            ResetRecord();
        else
            RecordTop();
        UpdateFullIndicatorState();
    }

    void EraseItem(T& item) {
        auto it = std::find_if(_inventory.begin(), _inventory.end(),
                               [&](const engine::Ref<T>& r) { return r.Get() == &item; });
        if (it != _inventory.end()) _inventory.erase(it);
    }

    std::vector<engine::Ref<T>> _inventory;
    engine::Vector3 _lastItemInStackPosition{0};
    engine::Ref<engine::Collider> _lastItemInStackCollider;
    float _lastItemInStackHeight = 0.0f;
    engine::Ref<UnitAnimator> _animator;

private:
    engine::Transform& BeginAdd(T& item) {
        const engine::Vector3 target = GetSpawnPosition();
        engine::Collider* c = ColliderOf(item);
        _lastItemInStackPosition = target;
        _lastItemInStackCollider.Reset(c);
        _lastItemInStackHeight = HeightOf(c);
        _inventory.emplace_back(item);
        engine::Transform& t = item.GetTransform();
        engine::Tweens::Kill(t);
        t.SetParent(_stackStartPoint.Get(), true);
        item.Owner().SetLayer(0);
        return t;
    }

    // The stack may be gone by the time the item lands (the unit was destroyed): then nothing happens.
    std::function<void()> ArrivalOf(T& item, const engine::Vector3& target, Callback onComplete) {
        return [self = engine::Ref<UnitInventory>(this), ref = engine::Ref<T>(item), target,
                onComplete = std::move(onComplete)] {
            if (UnitInventory* inventory = self.Get()) inventory->Arrive(ref, target, onComplete);
        };
    }

    void Arrive(const engine::Ref<T>& ref, const engine::Vector3& target, const Callback& onComplete) {
        if (T* item = ref.Get()) {
            engine::Tweens::Kill(item->GetTransform());
            item->GetTransform().SetLocalPosition(target);
        }
        if (onComplete) onComplete();
        if (Count() == Capacity() && _hasFullIndicator && _fullIndicator) {
            if (_hasFullIndicatorOffset && !_inventory.empty() && _inventory.back())
                _fullIndicator->GetTransform().SetPosition(_inventory.back()->GetTransform().Position() +
                                                           _indicatorOffset);
            _fullIndicator->SetActive(true);
        }
    }
};

} // namespace game

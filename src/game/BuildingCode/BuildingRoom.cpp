#include "game/BuildingCode/BuildingRoom.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/ISaveStore.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tween.h"
#include "game/BuildingCode/AnimalRoomCode/WalkersOut.h"
#include "game/BuyCode/BuyPlace.h"
#include "game/Services/NavMeshService.h"
#include "game/Services/ServiceLocator.h"
#include "game/Services/SfxPlayService.h"

namespace game {

void BuildingRoom::Awake() {
    _sfx = ServiceLocator::Get<SfxPlayService>();
    _navMeshService = ServiceLocator::Get<NavMeshService>();
    if (!_openable) {
        // The main wing is simply there: it shows its open look and keeps no save.
        _isOpen = true;
        if (_closedRoom) _closedRoom->SetActive(false);
        if (_openedRoom) _openedRoom->SetActive(true);
        return;
    }
    // Close() writes false under the same key, so a key that exists does not yet mean the wing was
    // bought; the value has to be read too.
    if (_store && _store->Exists(SaveKey()) && _store->LoadBool(SaveKey()))
        Open();
    else
        Close();
}

void BuildingRoom::OnEnable() {
    if (_openable && _buyPlace) _bought = _buyPlace->SubscribeBought([this] { OnBought(); });
}

void BuildingRoom::OnDisable() {
    if (_buyPlace) _buyPlace->UnsubscribeBought(_bought);
}

void BuildingRoom::OnBought() {
    if (!_openable) return;
    if (_sfx && _sfx->SfxData) _sfx->Play(_sfx->SfxData->Confetti);
    if (_openVfx) _openVfx->Play();
    const PunchScaleSettings& p = _punchScaleSettings;
    engine::Tweens::Kill(GetTransform());
    engine::Tweens::PunchScale(GetTransform(), p.Punch, p.Duration, p.Vibrato, p.Elasticity).SetEase(p.Ease);
    Open();
    // Whoever stands where the open wing's walls and pillars go up steps out onto the buy place's mat.
    if (_openedRoom && _buyPlace) {
        const engine::Vector3 mat = _buyPlace->GetTransform().Position();
        for (engine::BoxCollider* wall : _openedRoom->GetComponentsInChildren<engine::BoxCollider>())
            if (!wall->IsTrigger)
                WalkersOut::Move(GetWorld(), wall->GetTransform(), wall->Center, wall->Size * 0.5f, mat,
                                 engine::Vector3(1, 0, 0));
    }
    // The boarded-up front came down: walkers may now path into the wing. At start the first build
    // already sees the saved state, so only a purchase needs this.
    if (_navMeshService && _navMeshService->IsInitialized()) _navMeshService->ReBake();
}

// Also runs when a saved open wing is restored, so purchase effects belong in OnBought(), not
// here.
void BuildingRoom::Open() {
    _isOpen = true;
    if (_closedRoom) _closedRoom->SetActive(false);
    if (_openedRoom) _openedRoom->SetActive(true);
    if (_store) _store->Save(SaveKey(), true);
}

void BuildingRoom::Close() {
    _isOpen = false;
    if (_openedRoom) _openedRoom->SetActive(false);
    if (_closedRoom) _closedRoom->SetActive(true);
    if (_store) _store->Save(SaveKey(), false);
}

} // namespace game

/*
 * Takes an asset from its death to its return or its removal. While registered, UpdateMe looks for
 * a death on the owner's client, and counts down and sinks the dead body on any client. Die does
 * the work that all clients share, and then the owner alone chooses between a respawn and the
 * final failure. SetAlive undoes what Die and Despawn changed, both for a respawn and for a
 * restored snapshot. IsDead keeps a second call of Die from doing anything.
 */
#include "assets/gameplay/combat/x_die.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_first_person.h"
#include "assets/gameplay/combat/combatant.h"
#include "assets/gameplay/combat/death_reports.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/combat/x_progression.h"
#include "assets/gameplay/movement/x_move_character.h"
#include "assets/gameplay/rules/game_mechanics.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_transform.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/tavrik_camera.h"
#include "core/facades/tavrik_game_events.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_network.h"
#include "core/timing/routines.h"
#include "core/timing/tavrik_runtime.h"
#include "core/types/gui_state.h"
#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "game/play/game_mode.h"
#include "multiplayer/lobby/character_select_lobby_menu.h"
#include "multiplayer/room/net_players.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_health.h"
#include "multiplayer/sync/x_sync_transform.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

constexpr float LowestLivingHeight = -5;
// Counted below zero: the body sinks while despawnTime runs from 0 to -1, and is then removed.
constexpr float SinkSeconds = 1;

bool StaysDead(const X_Asset* asset) {
    // An asset without health counts as dead for good. A null asset gives false, which ends the
    // animation routine once the asset is gone.
    return asset && !(asset->Health && !asset->Health->IsDead());
}

bool IsMovableBody(const X_Asset& asset) {
    return asset.Rigid && asset.Rigid->IsMovable();
}

bool ModeGivesInfiniteLives() {
    const auto mode = TavrikGameState::CurrentGameMode();
    return mode && mode->UseInfiniteLives;
}

void SetLayers(X_Asset& asset, int layer, int headLayer) {
    asset.SetLayer(layer, true);
    // The head comes after the rest, so that its own layer is the one that stays.
    if (asset.CharacterAsset && asset.CharacterAsset->HeadCollider) {
        asset.CharacterAsset->HeadCollider->SetLayer(headLayer);
    }
}

void ThrowBody(X_Asset_Rigidbody& body) {
    const auto whole = [](int low, int high) { return static_cast<float>(Random::Range(low, high)); };
    // The upward part is always positive, while the sideways parts may go either way, so the body
    // leaps up and falls somewhere at random.
    body.AddForceMove({whole(-120, 120), whole(120, 270), whole(-120, 120)}, ForceKind::VelocityChange);
    body.Rigidbody->SetAngularVelocity({whole(-360, 360), whole(-360, 360), whole(-360, 360)});
}

// Runs over many frames, in which the asset may be revived or destroyed. It therefore holds a Ref
// and asks StaysDead again after each wait.
Task<> DieAnimationRoutine(Ref<X_Asset> asset) {
    // An attack under way is played to its end before the death shows.
    while (StaysDead(asset) && asset->Attack && asset->Attack->IsAttacking()) {
        co_await NextFrame();
    }
    if (!StaysDead(asset)) {
        co_return;
    }
    Combatant::PlayEffect(*asset, "Die");
    const Ref<X_Asset_Animation> anim = asset->Anim;
    if (!anim) {
        co_return;
    }
    if (asset->CharacterAsset && asset->CharacterAsset->CharacterMove) {
        asset->CharacterAsset->CharacterMove->SetAnimatorLayerWeight(0, 0, anim->GetCurrentSecondaryLayer());
    }
    // A player in first person shows another model, so the original is put back before the death
    // is played on it.
    anim->SwitchModel(anim->originalTemplate);
    // A model made for the dead state takes the place of any animation or throw.
    if (anim->modelDead) {
        anim->Rebind();
        anim->SwitchModel(anim->modelDead);
        co_return;
    }
    // The throw stands in for a missing animation, and needs a body that can move.
    if (!anim->Play("die") && IsMovableBody(*asset)) {
        ThrowBody(*asset->Rigid);
    }
    // Asks for the animation until the animator is really in it, but holds back during a
    // transition. A revival, a hidden object or an animator without the parameter ends the loop.
    while (StaysDead(asset) && anim->HasAnimatorParameter("die") && !anim->IsInDieAnimation() &&
           asset->sceneObject->IsActiveInHierarchy()) {
        if (!anim->animator->IsInTransition()) {
            anim->PlayDieAnimation();
        }
        co_await NextFrame();
    }
}

}  // namespace

TAVRIK_REGISTER(X_Die);

void X_Die::Describe(Fields<X_Die>& fields) {
    fields.Add("getPoinzOnDead", &X_Die::getPoinzOnDead);
}

void X_Die::OnEnable() {
    UpdateRegistration();
}

void X_Die::UpdateRegistration() {
    if (!IsInit) {
        return;
    }
    // Without an enabled health there are no frames, and so no check for death and no despawn.
    // CheckDeath relies on this when it reads the health without a test for null.
    if (Asset->Health && Asset->Health->IsHealthEnabled()) {
        TavrikRuntime::AddUpdateActions(ParentScriptController, this);
    } else {
        TavrikRuntime::RemoveUpdateActions(ParentScriptController, this);
    }
}

void X_Die::SetResting(bool resting) {
    // A dead asset keeps its frames, because Despawn needs them to sink and remove it. Waking goes
    // through UpdateRegistration, so an asset with its health disabled stays unregistered.
    if (resting && !IsDead) {
        TavrikRuntime::RemoveUpdateActions(ParentScriptController, this);
    } else if (!resting) {
        UpdateRegistration();
    }
}

float X_Die::GetDespawnTime() const {
    // A movable body lies for 5 seconds and is gone after 6. A static one starts to sink at once
    // and is gone after 1.
    return IsMovableBody(*Asset) ? DespawnTimeMovable : DespawnTimeStatic;
}

bool X_Die::HasCurrentAdditionalLives() const {
    return Asset->Health && Asset->Health->CurrentAdditionalLives > 0;
}

void X_Die::UpdateMe() {
    if (!TavrikGameState::IsRunning()) {
        return;
    }
    if (!IsDead && Combatant::IsOwnedHere(Asset)) {
        CheckDeath();
    }
    // Tested after CheckDeath, so the countdown starts in the very frame of the death. The bodies
    // of playable assets are left lying.
    if (IsDead && !Combatant::IsPlayable(Asset)) {
        Despawn();
    }
}

void X_Die::CheckDeath() {
    // Health comes first, so an asset that falls with its hitpoints used up still counts for the
    // one who hit it. A fall alone has no killer, and a rider is not tested for height.
    if (Asset->Health->IsDead()) {
        Die(Asset->Health->CurrentDamageMaker, true);
    } else if (transform->Position().y < LowestLivingHeight && !Combatant::IsRiding(*Asset)) {
        Die(nullptr, true);
    }
}

void X_Die::Despawn() {
    despawnTime -= Clock::DeltaTime();
    if (despawnTime <= -SinkSeconds) {
        X_Assets::RemoveAsset(Asset, false);
    } else if (despawnTime < 0) {
        // Without its collider, a free body would drop like a stone.
        if (Asset->Rigid) {
            Asset->Rigid->SetKinematic(true);
        }
        if (Asset->Collider) {
            Asset->Collider->SetEnabled(false);
        }
        Asset->transform->Move(Vector3::Down * Clock::DeltaTime());
    }
}

void X_Die::Die(X_Asset* killer, bool syncOverNetwork) {
    if (IsDead) {
        return;
    }
    if (const auto mode = TavrikGameState::CurrentGameMode()) {
        mode->OnAssetDeath(Asset, killer);
    }
    if (Asset->Health) {
        // A fall leaves hitpoints behind. They must be 0 before the animation routine starts, or
        // its first StaysDead test would end it.
        Asset->Health->CurrentHitpoints = 0;
    }
    // With the flag off the death stays on this client, so a replayed one is not sent round again.
    // NoId stands for a death without a killer.
    if (X_Sync_Health* sync = Combatant::OwnHealthSync(Asset); sync && syncOverNetwork) {
        sync->Die(killer ? killer->id : X_Assets::NoId);
    }
    // The head loses its headshot layer as well, until SetAlive gives it back.
    SetLayers(*Asset, TavrikLayers::DeadAssetLayer(), TavrikLayers::DeadAssetLayer());
    if (Asset->Rigid) {
        Asset->Rigid->SetFriction(true);
    }
    Routines::StartRoutine(DieAnimationRoutine(Asset));
    // IsDead is still false here and in the statistics call, so code that runs from either sees
    // the asset as not yet dead.
    Asset->OnDead();
    if (Asset->aiDesignerAgent) {
        Asset->aiDesignerAgent->ClearTheGraph();
    }
    DeathReports::CountInStatistics(*Asset, killer);
    IsDead = true;

    DeathReports::Announce(*Asset, killer);
    DeathReports::ShowToVictim(*Asset, killer);
    Reward(killer);
    if (Combatant::IsOwnedHere(Asset)) {
        RespawnOrFail(killer);
    }
}

// Nobody is paid for their own death, as by their own bomb.
void X_Die::Reward(X_Asset* killer) {
    if (!killer || Asset == killer) {
        return;
    }
    // The kill counts for the player even if the victim is worth no points.
    if (killer->IsCurrentPlayerAsset()) {
        TavrikGameEvents::PlayerAchievedKill();
    }
    const int points = GetPoinzOnDead();
    if (points <= 0) {
        return;
    }
    // The score is added on the client that owns the killer, the progression on the one that owns
    // the victim. These may be two clients, but each payment is made once.
    if (Combatant::IsOwnedHere(killer) && Combatant::IsHeldByAPlayer(killer)) {
        GameMechanics::AddPlayerScore(points);
    }
    const X_FactionAsset* earner = Combatant::RiderOrSelf(*killer).FactionAsset;
    if (Combatant::IsOwnedHere(Asset) && earner && earner->Progression) {
        earner->Progression->AddProgression(static_cast<float>(points));
    }
}

void X_Die::RespawnOrFail(X_Asset* killer) {
    X_Sync_Health* sync = Asset->Networking->Health;
    if (!sync) {
        return;
    }
    // Any one of the three is enough. The mode's infinite lives hold for assets with a faction
    // alone.
    const bool livesAgain = (Asset->FactionAsset && ModeGivesInfiniteLives()) || HasCurrentAdditionalLives() ||
                            Asset->Health->HasInfiniteLives;
    if (!livesAgain) {
        sync->DiedAndFailed(killer ? killer->id : X_Assets::NoId);
    } else if (Asset->CharacterAsset || Asset->VehicleAsset.IsAlive() || Asset->BoatAsset.IsAlive() ||
               IsMovableBody(*Asset)) {
        // A character that cannot be moved would be gone before its respawn.
        despawnTime = DespawnTimeMovable;
        // Keeping the handle lets OnRestoreSnapshot stop the wait.
        aftermath = RespawnRoutine();
    } else {
        // What is left are fixed things, which come back without a wait.
        sync->RespawnWithAdditionalLives();
    }
}

Task<> X_Die::RespawnRoutine() {
    if (Asset->IsCurrentPlayerAsset()) {
        // Gives the kill cam a frame to begin, as before that it could already pass for ended.
        co_await NextFrame();
        co_await Until(DeathReports::HasKillCamEnded);
    } else {
        co_await Seconds(RespawnWaitTime);
    }
    // The asset may have been revived, or the game stopped, during the wait.
    if (IsDead && TavrikGameState::IsRunning() && Asset->Networking && Asset->Networking->Health) {
        Asset->Networking->Health->RespawnWithAdditionalLives();
    }
}

void X_Die::Respawn() {
    const bool isPlayer = Asset->IsCurrentPlayerAsset();
    // The savepoint is the player's alone; other assets go back to where they began.
    const auto savepoint = isPlayer ? GameMechanics::CurrentSavepoint : std::nullopt;
    const Vector3 position = savepoint ? savepoint->SavedPosition : Asset->Transform->InitialPosition;
    const Quaternion rotation = savepoint ? savepoint->SavedRotation : Asset->Transform->InitialRotation;
    Asset->transform->SetPose(position, rotation);
    if (Asset->Rigid) {
        // Otherwise a body that fell out of the world would keep its falling speed.
        Asset->Rigid->SetVelocity(Vector3::Zero);
    }
    if (Combatant::IsOwnedHere(Asset) && Asset->Networking->Transform) {
        Asset->Networking->Transform->Teleport(position, rotation);
    }

    // Infinite lives are counted down too, so the number may drop below 0, which
    // HasCurrentAdditionalLives treats like 0. It has to change before SyncAdditionalLives sends
    // it.
    --Asset->Health->CurrentAdditionalLives;
    SetAlive();
    if (X_Sync_Health* sync = Combatant::OwnHealthSync(Asset)) {
        sync->SyncAdditionalLives();
    }

    const X_Controls* controls = Asset->FactionAsset ? Asset->FactionAsset->Controls.Get() : nullptr;
    if (controls && controls->IsCurrentlyPlayed) {
        X_Assets::CheckAssetCulling();
    }
    if (isPlayer) {
        if (Cameras::ActiveTavrikCamera) {
            Cameras::ActiveTavrikCamera->Teleport();
        }
    } else if (Asset->CharacterAsset) {
        Asset->CharacterAsset->SetUpInventoryForLoadOut();
    }
}

void X_Die::SetAlive() {
    if (!IsInit || !Asset->IsInit) {
        return;
    }
    const bool isRunning = TavrikGameState::IsRunning();
    IsDead = false;
    despawnTime = GetDespawnTime();
    if (Asset->Collider) {
        Asset->Collider->SetEnabled(true);
    }
    if (X_Asset_Rigidbody* body = Asset->Rigid) {
        // Frees a movable body that Despawn had fixed, but only in a running game. Static bodies,
        // and all bodies outside play, stay kinematic.
        body->SetKinematic(!body->IsMovable() || !isRunning);
        body->Move(Vector3::Zero);
    }
    if (X_Health* health = Asset->Health) {
        health->CurrentHitpoints = health->MaxHitpoints();
        health->ResetStun();
    }
    if (X_Asset_Animation* anim = Asset->Anim) {
        anim->HardResetAnimation();
        anim->SwitchModel(Combatant::IsInFirstPerson(Asset) ? Asset->FactionAsset->FirstPerson->sceneObject
                                                            : anim->originalTemplate.Get());
    }
    SetLayers(*Asset, Asset->GetAssetLayer(!Asset->Rigid || Asset->Rigid->HasHitbox), TavrikLayers::HeadShotLayer());
    if (Asset->Attack) {
        // The weapons have a layer of their own in first person.
        Asset->Attack->SwitchFirstThirdperson();
    }
    // Outside a running game a restored player must not take over the controls.
    if (isRunning && Asset->IsCurrentPlayerAsset() && Asset->FactionAsset->Controls) {
        Asset->FactionAsset->Controls->StartControls();
    }
    Asset->OnSetAlive();
}

void X_Die::DiedAndFailed(int) {
    // Starts the countdown afresh for the final death, over whatever time was left.
    despawnTime = GetDespawnTime();
    // Just the client whose own player has died goes on to report the failure.
    if (const PlayerInfo* me = NetPlayers::MyPlayerInfo(); me && me->AsId == Asset->id) {
        aftermath = FailureRoutine();
    }
    if (GuiPhase::SubState == GuiSubstate::PlaySelect && Combatant::IsPlayable(Asset) &&
        CharacterSelectLobbyMenu::Current) {
        CharacterSelectLobbyMenu::Current->UpdateViewOnNetworkChange();
    }
}

Task<> X_Die::FailureRoutine() {
    co_await Until(DeathReports::HasKillCamEnded);
    // The player's record is fetched again, since it may have changed or gone during the kill cam.
    // An asset alive again by now does not fail.
    const PlayerInfo* me = NetPlayers::MyPlayerInfo();
    if (Asset->Health->IsDead() && me && me->IsValidNetworkPlayer() && me->Asset->Networking) {
        me->Asset->Networking->OnFailure();
    }
}

void X_Die::OnRestoreSnapshot() {
    // A wait left running could end during a later death and bring the asset back too soon.
    aftermath.Stop();
    SetAlive();
    UpdateRegistration();
}

void X_Die::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableValue(savegameAsset, "CustomGetPoinzOnDead", CustomGetPoinzOnDead);
    UpdateRegistration();
}

void X_Die::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    CustomGetPoinzOnDead = X_Asset::LoadCustomizableInt(savegameAsset, "CustomGetPoinzOnDead");
    UpdateRegistration();
}

void X_Die::OnPlaySave(PlaySavegameAsset& saveAsset) {
    saveAsset.SaveValue("CustomGetPoinzOnDead", CustomGetPoinzOnDead);
    if (!TavrikNetwork::OfflineMode()) {
        return;
    }
    // Only a death with no lives to come is stored. An asset still due to respawn is saved as
    // alive, and removing the value clears what an earlier save may have left in the record.
    if (IsDead && (!Asset->Health || Asset->Health->AdditionalLives() < 1) && !ModeGivesInfiniteLives()) {
        saveAsset.SaveValue("IsDead", true);
    } else {
        saveAsset.RemoveValue("IsDead");
    }
}

void X_Die::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (const auto points = saveAsset.LoadInt("CustomGetPoinzOnDead")) {
        CustomGetPoinzOnDead = points;
    }
    const auto wasDead = saveAsset.LoadBool("IsDead");
    if (!wasDead || !TavrikNetwork::OfflineMode()) {
        return;
    }
    IsDead = *wasDead;
    if (IsDead) {
        // Hides and removes the asset without calling Die, so loading a save neither plays the
        // death again nor pays for it twice.
        Asset->sceneObject->SetActive(false);
        X_Assets::RemoveAsset(Asset, false);
    }
}

}  // namespace tavrik

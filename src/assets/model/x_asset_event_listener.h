/*
 * Relays what happens to single assets into static channels, so one subscription hears about the
 * whole scene. The role interfaces and the asset's parts call the On... methods, which hand
 * `source` to the Invoke of the matching channel, and a listener then reads from the channel which
 * asset it was. Pointer input has tasks of its own, because a tap, a double tap and a drag all
 * begin with the same press.
 */
#pragma once

#include "assets/model/asset_roles.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

/// A channel on which any asset can say that something happened. Listeners read Source during their call.
class X_AssetEvent {
public:
    using Listener = Handler<X_AssetEvent&>;

    // The `tavrik::` is needed because the member has the same name as the template and hides it
    // inside the class.
    tavrik::Event<X_AssetEvent&> Event;
    Ref<X_Asset> Source;
    Ref<SceneObject> Parameter;  ///< On the two channels about colliding: the other object.

    // Either argument may be null: the inventory channels pass no source, and a call with one
    // argument leaves `parameter` null.
    void Invoke(X_Asset* source, SceneObject* parameter = nullptr);
    void AddListener(const Listener& listener) { Event.Add(listener); }
    void RemoveListener(const Listener& listener) { Event.Remove(listener); }
    // Drops the listeners of other subscribers too, since the channels below are shared by the
    // whole program.
    void RemoveAllListeners() { Event.Clear(); }
};

enum class ObjectInteractionType { tap, doubleTap, onTapDown, onTapUp, onDrag };

/// On every asset: passes what happens to it, and taps on it, to channels that all assets share.
class X_AssetEventListener : public Component,
                             public ITakeDamage,
                             public IGainHealthpoints,
                             public IDead,
                             public IDamage,
                             public IAttack,
                             public IEquip,
                             public IMount,
                             public IDoor,
                             public IGrounded,
                             public ICollisionEnter,
                             public ICollisionExit,
                             public ITriggerEnter,
                             public ITriggerExit,
                             public IWeaponChange,
                             public IDialogue,
                             public IPickedUp,
                             public PointerDownListener,
                             public PointerUpListener {
public:
    // One set for the program, not one per component: a listener on OnXAssetDie hears of each
    // asset that dies, and has to compare Source to follow a single one.
    static inline X_AssetEvent OnXAssetOpenInventory, OnXAssetCloseInventory, OnXAssetTakeDamage,
        OnXAssetGainHealthpoints, OnXAssetDie, OnXAssetDealsDamage, OnXAssetAttack, OnXAssetEquip, OnXAssetUnequip,
        OnXAssetMount, OnXAssetDismount, OnXAssetDoorOpened, OnXAssetDoorClosed, OnXAssetBecomesGrounded,
        OnXAssetBecomesUngrounded, OnXAssetStartColliding, OnXAssetEndColliding, OnXAssetJump, OnXAssetDash,
        OnXAssetReloadWeapon, OnXAssetStartScopeWeapon, OnXAssetEndScopeWeapon, OnXAssetWeaponChanged,
        OnXAssetDialogueStart, OnXAssetDialogueEnd, OnXAssetPickedUp, OnTap, OnDoubleTap, OnTapDown, OnTapUp, OnDrag;

    static X_AssetEvent& GetInteractEventFor(ObjectInteractionType type);
    static void OnOpenInventory() { OnXAssetOpenInventory.Invoke(nullptr); }
    static void OnCloseInventory() { OnXAssetCloseInventory.Invoke(nullptr); }

    X_AssetEventListener& InjectReference(X_Asset& asset);

    // Called by the asset's parts.
    void OnJump() { OnXAssetJump.Invoke(source); }
    void OnDash() { OnXAssetDash.Invoke(source); }
    void OnReloadWeapon() { OnXAssetReloadWeapon.Invoke(source); }
    void OnStartScopeWeapon() { OnXAssetStartScopeWeapon.Invoke(source); }
    void OnEndScopeWeapon() { OnXAssetEndScopeWeapon.Invoke(source); }

    // The float and the other asset stop here; a listener learns only which asset was hurt.
    void OnTakeDamage(float, X_Asset*) override { OnXAssetTakeDamage.Invoke(source); }
    void OnGainHealthpoints(float) override { OnXAssetGainHealthpoints.Invoke(source); }
    void OnDead() override { OnXAssetDie.Invoke(source); }
    // `source` is the asset that deals the damage; the one that receives it is not passed on.
    void OnDealDamage(X_Asset*) override { OnXAssetDealsDamage.Invoke(source); }
    void OnAttack() override { OnXAssetAttack.Invoke(source); }
    void OnEquip() override { OnXAssetEquip.Invoke(source); }
    void OnUnequip() override { OnXAssetUnequip.Invoke(source); }
    void OnMount() override { OnXAssetMount.Invoke(source); }
    void OnDismount() override { OnXAssetDismount.Invoke(source); }
    void OnDoorToggle(X_DoorHandle* handle, X_FactionAsset* opener) override;
    void OnGrounded(bool isGrounded) override;
    void CollisionEnter(const Collision& collision) override;
    void CollisionExit(const Collision& collision) override;
    void TriggerEnter(Collider& other) override;
    void TriggerExit(Collider& other) override;
    void OnWeaponChange(X_Weapon*, X_Weapon*) override { OnXAssetWeaponChanged.Invoke(source); }
    void OnDialogueStart() override { OnXAssetDialogueStart.Invoke(source); }
    void OnDialogueEnd() override { OnXAssetDialogueEnd.Invoke(source); }
    void OnPickedUp() override { OnXAssetPickedUp.Invoke(source); }

private:
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    Task<> WaitForDoubleClickOrSingleClick();
    // `pressedAt` is taken by value, as a task can go on after its caller has returned and a
    // reference could then dangle.
    Task<> ReportDragging(Vector2 pressedAt);

    // Passed on unchecked, so an event raised before it is set carries an empty Source.
    Ref<X_Asset> source;
    TaskHandle singleTap;
    TaskHandle holding;
};

}  // namespace tavrik

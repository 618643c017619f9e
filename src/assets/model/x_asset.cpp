/*
 * Sets up one placed object at wake-up and answers questions about it afterwards. OnWake starts
 * InitComponents; Init then finds the parts, fills the role lists, makes sure there is an AI agent
 * and readies the parts that others depend on. Queries such as IsDead and GetAssetLayer read the
 * references stored by FindParts, where an absent part is empty. A component that joins or leaves
 * later must go through the add and remove methods, or the role lists no longer match the
 * hierarchy.
 */
#include "assets/model/x_asset.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_damage.h"
#include "assets/gameplay/combat/x_damage_trigger.h"
#include "assets/gameplay/combat/x_die.h"
#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/combat/x_explode_on_death.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/combat/x_health.h"
#include "assets/gameplay/items/x_inventory.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/gameplay/movement/x_move.h"
#include "assets/gameplay/movement/x_move_platform.h"
#include "assets/gameplay/movement/x_rotate.h"
#include "assets/gameplay/movement/x_under_water.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/gameplay/pickups/x_get_picked_up_weapon.h"
#include "assets/gameplay/props/x_door_handle.h"
#include "assets/gameplay/props/x_teleporter.h"
#include "assets/gameplay/props/x_water.h"
#include "assets/gameplay/rules/x_get_picked_up_flag.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/gameplay/rules/x_win_when_entered.h"
#include "assets/gameplay/rules/x_win_when_passed_in_time.h"
#include "assets/gameplay/rules/x_win_when_picked_up_all.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/model/x_assets.h"
#include "assets/model/x_composites.h"
#include "assets/parts/asset_indicators.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_dialogue.h"
#include "assets/parts/x_asset_equipping.h"
#include "assets/parts/x_asset_particles.h"
#include "assets/parts/x_asset_rigidbody.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_sound.h"
#include "assets/parts/x_asset_transform.h"
#include "assets/parts/x_customizable_text.h"
#include "assets/parts/x_element_extra_ui.h"
#include "assets/parts/x_invisible_in_play.h"
#include "assets/parts/x_skins.h"
#include "assets/vehicles/x_mount.h"
#include "assets/vehicles/x_vehicle_asset.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "core/diagnostics/logging.h"
#include "core/facades/tavrik_game_state.h"
#include "core/facades/tavrik_layers.h"
#include "core/facades/tavrik_network.h"
#include "core/types/gui_state.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/templates/fields.h"
#include "game/play/resources_loader.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "savegames/records/trade_properties.h"
#include "world/sound/x_audio_bubble.h"
#include "world/splines/x_terrain_spline.h"

namespace tavrik {
namespace {

template <class Part>
void KeepFirst(Component& component, Ref<Part>& part) {
    // A part already found stays, so the order of the components decides which of several wins.
    if (!part) {
        part = Ref<Part>(component.As<Part>(), component);
    }
}

/// The first of each among those components, from one look at each one's class.
template <class... Parts>
void KeepFirsts(const std::vector<Ref<Component>>& components, Ref<Parts>&... parts) {
    ((parts = nullptr), ...);
    for (const Ref<Component>& component : components) {
        // TypesOf gives one bit per part, in the order of the arguments, so one call can look for
        // at most 64 parts. A null component yields 0 and is passed over.
        if (const std::uint64_t found = component ? TypesOf<Parts...>(*component) : 0) {
            // For found = 5, binary 101, the first and third references are offered this component
            // and the second is left alone. The fold runs from left to right, which keeps place in
            // step with the parts.
            int place = 0;
            ((found >> place++ & 1 ? KeepFirst(*component, parts) : void()), ...);
        }
    }
}

/// The first of each on the asset's own object, as GetComponent gives it.
template <class... Parts>
void FindOwn(const X_Asset& asset, Ref<Parts>&... parts) {
    KeepFirsts(asset.GetComponents<Component>(), parts...);
}

/// The first of each in the asset's active tree, as GetComponentInChildren gives it.
template <class... Parts>
void FindInTree(const X_Asset& asset, Ref<Parts>&... parts) {
    KeepFirsts(asset.GetComponentsInChildren<Component>(), parts...);
}

}  // namespace

TAVRIK_REGISTER(X_Asset);

void X_Asset::Describe(Fields<X_Asset>& fields) {
    fields.Base<X_Item>();
    fields.Add("mainColor", &X_Asset::mainColor);
    fields.Add("PerformanceImpactRating", &X_Asset::PerformanceImpactRating);
    fields.Add("IsNeverActive", &X_Asset::IsNeverActive);
}

template <class Visitor>
void X_Asset::ForEachRoleList(Visitor visit) {
    WithRoleLists([&](auto&... lists) { (visit(lists), ...); });
}

// A role list missing here is neither filled by Init nor kept up by AddComponentToLists and
// RemoveComponentFromLists, so a new role has to be added to this call.
template <class Visitor>
void X_Asset::WithRoleLists(Visitor visit) {
    visit(customizables, onStartGames, onTakeDamages, onGainHealthpoints, onDeads, onSetAlives, onDamages, onAttacks,
          onRemoves, onEquips, onMounts, triggerAttacks, recycles, doors, onDialogues, onPickedUps, onCollisionEnters,
          onCollisionStays, onCollisionExits, onTriggerEnters, onTriggerStays, onTriggerExits);
}

void X_Asset::OnWake() {
    InitComponents();
    // Added after InitComponents, the listener reaches the role lists through AddComponent, which
    // calls AddComponentToLists on the root controller.
    if (!AssetEventListener) {
        AssetEventListener = &AddComponent<X_AssetEventListener>(sceneObject)->InjectReference(*this);
    }
}

void X_Asset::BeforeInit() {
    FindOwn(*this, Spline, TerrainSpline);
    // These two lists are not part of WithRoleLists, so Init leaves them alone;
    // BeforeAddComponentToLists and BeforeRemoveComponentFromLists keep them current.
    playSaves.Collect(*this);
    onDrags.Collect(*this);
}

void X_Asset::Init() {
    if (IsInit) {
        return;
    }
    X_Item::Init();
    if (!behaviourExtraUi && !GetComponent<X_Water>()) {
        behaviourExtraUi = AddComponent<X_ElementExtraUi>(sceneObject);
        behaviourExtraUi->InjectAsset(this);
    }
    mainColor.a = 1;
    FindParts();
    const std::vector<Ref<Component>> tree = GetComponentsInChildren<Component>();
    WithRoleLists([&](auto&... lists) { CollectRoles(*this, tree, lists...); });
    aiDesignerAgent = GetComponent<X_AIDesignerAgent>();
    // A missing agent is reported but does not stop the asset: a new one takes its place, because
    // Initialize is called without a test. AddComponent also enters it in the lists, which were
    // collected just before.
    if (!aiDesignerAgent) {
        const std::string missing = "Asset with slug " + slug + " is missing AIDesignerAgent component.";
        Logging::LogError(missing);
        Logging::LogCrashReport(missing);
        aiDesignerAgent = AddComponent<X_AIDesignerAgent>(sceneObject);
    }
    aiDesignerAgent->Initialize(*this);
    // HasBehavior asks the agent for its modules and kept texts, so the icon has to wait until the
    // agent is initialised.
    RefreshBehaviorIcon();
    EarlyInitPowers();
}

// As tests the class of the asset itself, FindOwn looks at the components on its own object, and
// FindInTree also takes in active children. A Health on a child object is therefore not found,
// while a Collider there is.
void X_Asset::FindParts() {
    FactionAsset = As<X_FactionAsset>();
    VehicleAsset = As<X_VehicleAsset>();
    AircraftAsset = As<X_Aircraft>();
    BoatAsset = As<X_BoatAsset>();
    GetMounted = GetComponent<X_GetMounted>();
    CharacterAsset = As<X_CharacterAsset>();
    Portal = As<X_Teleporter>();
    FindOwn(*this, Transform, Rigid, Composites, Explode, UnderWater, X_SelectAndDrag, Move, Rotate, MovePlatform, Jump,
            Equipping, Health, Die, Damage, Attack, Skins, DropLoot, CustomizableText, Dialogue, WinWhenDefended,
            WinWhenEntered, WinWhenEnteredNet, WinWhenEnteredBySoccerBall, WinWhenPassedInTime, Inventory, DoorHandle,
            AudioBubble, InvisibleInPlay, WinWhenPickedUpAll, WinWhenEnteredByFlag);
    FindInTree(*this, Collider, Anim, Anatomy, Sound, Particles, Faction, GetPickedUp, GetPickedUpWeapon, Lockable,
               DamageTrigger);
    IsDefendableAsset = WinWhenDefended.IsAlive();
    // Without a collider the bounds keep their earlier value. They do not follow later movement;
    // CalculateBounds asks the collider afresh.
    if (Collider) {
        ColliderBounds = Collider->WorldBounds();
    }
}

void X_Asset::EarlyInitPowers() {
    for (X_Power* power : std::initializer_list<X_Power*>{Transform, Anatomy, Rigid, Anim}) {
        if (power) {
            power->Init();
        }
    }
}

void X_Asset::RefreshBehaviorIcon() {
    if (!TavrikGameState::IsAvailable() || !TavrikGameState::IsEditorMode() || !behaviourExtraUi) {
        return;
    }
    // The icon is created once, when a behaviour first exists. It is refreshed afterwards even if
    // HasBehavior has turned false, so a removed behaviour reaches it too.
    if (!behavior3DUi && HasBehavior()) {
        behavior3DUi = behaviourExtraUi->CreateUi(ResourcesLoader::Resources().BehaviorElementIndicatorTemplate);
    }
    if (behavior3DUi) {
        behavior3DUi->Refresh(this);
    }
}

void X_Asset::InstantiateNetworkingIfNeeded() {
    // Only the master client goes on to create the network object, so that clients do not each
    // make one. Once Networking is set, further calls do nothing.
    if (!Networking && TavrikNetwork::IsMasterClient() && X_Asset_Networking::AssetNeedsNetworking(this)) {
        TavrikNetwork::InstantiateNetworkObject(this, id, transform->Position(), X_Assets::NoId, false);
    }
}

void X_Asset::AddComponentToLists(Component& component) {
    X_Item::AddComponentToLists(component);
    ForEachRoleList([&](auto& list) { list.Add(component); });
}

void X_Asset::RemoveComponentFromLists(Component& component) {
    X_Item::RemoveComponentFromLists(component);
    ForEachRoleList([&](auto& list) { list.Remove(component); });
}

void X_Asset::BeforeAddComponentToLists(Component& component) {
    onDrags.Add(component);
    playSaves.Add(component);
}

void X_Asset::BeforeRemoveComponentFromLists(Component& component) {
    onDrags.Remove(component);
    playSaves.Remove(component);
}

bool X_Asset::IsDead() const {
    // An asset without Health never counts as dead.
    return Health && Health->IsDead();
}

bool X_Asset::IsMounted() const {
    return GetMounted && GetMounted->MountedByAsset;
}

bool X_Asset::IsWinElement() const {
    // The defence rule counts only while enabled, the others by being present: an asset with a
    // disabled defence and a WinWhenEntered is still a win element.
    return (WinWhenDefended && WinWhenDefended->IsEnabled()) || WinWhenEntered || WinWhenEnteredByFlag ||
           WinWhenEnteredBySoccerBall || WinWhenEnteredNet || WinWhenPassedInTime || WinWhenPickedUpAll;
}

bool X_Asset::HasBehavior() const {
    // Kept texts alone are enough: an agent with no modules and one kept text still gives true.
    return aiDesignerAgent && (aiDesignerAgent->HasModules() || !aiDesignerAgent->KeptTexts.empty());
}

bool X_Asset::IsAlwaysActive() const {
    // A carried flag and the countdown of a defence go on while their asset is far away.
    return Composites || WinWhenEnteredByFlag || (WinWhenDefended && WinWhenDefended->IsEnabled() && !IsDead()) ||
           (FactionAsset && FactionAsset->Controls && FactionAsset->Controls->IsPlayable);
}

bool X_Asset::IsCurrentPlayerAsset() const {
    return X_Assets::CurrentPlayerAsset && X_Assets::CurrentPlayerAsset->id == id;
}

bool X_Asset::IsPreviousPlayerAssetId() const {
    return X_Assets::PreviousCurrentPlayerAssetId == id;
}

bool X_Asset::IsNotCompositeAssets() const {
    return !Composites || Composites->IsParentWithComposites();
}

std::shared_ptr<ITradableProperties> X_Asset::GetTradableProperties() const {
    // The pickup price goes before the premium one, and the first active one wins. With neither
    // active, the lock is asked even for a pickup, and its properties are returned without an
    // IsActive test.
    if (GetPickedUp) {
        for (const auto& price : std::initializer_list<std::shared_ptr<ITradableProperties>>{
                 GetPickedUp->NewPickupExchangeProperties, GetPickedUp->PremiumExchangeProperties}) {
            if (price && price->IsActive()) {
                return price;
            }
        }
    }
    return Lockable ? Lockable->LockableProperties : nullptr;
}

int X_Asset::GetAssetLayer(bool hasHitbox) const {
    // This case goes first and overrides the kind of asset. A pickup with a Rigid part and no
    // hitbox gets the pickup layer in the EditorActive substate, and the no-hitbox layer in any
    // other.
    if (Rigid && !hasHitbox && TavrikGameState::SubState() != GuiSubstate::EditorActive) {
        return TavrikLayers::NoHitboxLayer();
    }
    if (FactionAsset) {
        return TavrikLayers::FactionAssetLayer();
    }
    if (GetPickedUp) {
        return TavrikLayers::PickupLayer();
    }
    return GetComponent<X_Water>() ? TavrikLayers::WaterLayer() : TavrikLayers::AssetLayer();
}

void X_Asset::SetLayer(int layer, bool includeChildren) {
    X_Item::SetLayer(layer, includeChildren);
}

bool X_Asset::HasNonTriggerColliders() const {
    return std::ranges::any_of(colliders, [](const tavrik::Collider* solid) { return solid && !solid->IsTrigger(); });
}

Bounds X_Asset::GetAssetBound() const {
    // The box starts as a point at the position and therefore always includes it: with the asset
    // at x = 0 and one mesh from 2 to 4, it spans 0 to 4.
    Bounds bounds{.center = transform->Position()};
    for (const auto& renderer : GetComponentsInChildren<MeshRenderer>()) {
        bounds.Encapsulate(renderer->WorldBounds());
    }
    return bounds;
}

Bounds X_Asset::CalculateBounds() const {
    return Collider ? Collider->WorldBounds() : Bounds::FromSize(transform->Position(), Vector3::One);
}

void X_Asset::SetLocalObjectLightOverride(float value) {
    // The value is set on the renderers found now; one added later needs another call.
    for (const auto& renderer : GetComponentsInChildren<Renderer>()) {
        renderer->overrides.Set("_LocalLight", value);
    }
}

}  // namespace tavrik

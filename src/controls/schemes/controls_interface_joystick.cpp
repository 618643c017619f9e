/*
 * Turns sticks, screen buttons and keys into the flags and directions of a joystick scheme, and
 * shows the widgets that suit the asset and its weapon. Either input method fills Movement first,
 * then AimDirection through the virtual aim getters, and then runs the aim assist. After that
 * OnFrame refreshes the aim's start, the ammunition text and the automatic scope. Screen buttons
 * and keys share the same pressed and released methods. SetSprint and SetScope keep a flag and its
 * button's look in step, so changes should go through them.
 */
#include "controls/schemes/controls_interface_joystick.h"

#include "assets/gameplay/characters/x_abilities.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/movement/x_jump.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/weapons/attacks/x_weapon_gun_shoot.h"
#include "assets/weapons/parts/x_weapon_ammunition.h"
#include "assets/weapons/parts/x_weapon_scope.h"
#include "assets/weapons/view/reactive_crosshair.h"
#include "assets/weapons/x_weapon.h"
#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "controls/input/mouse_cursor_handler.h"
#include "controls/schemes/aim_assist.h"
#include "controls/schemes/gameplay_controls.h"
#include "controls/widgets/inventory_widgets.h"
#include "controls/widgets/joystick_knob.h"
#include "controls/widgets/scheme_buttons.h"
#include "core/config/input_mapping.h"
#include "core/facades/tavrik_game_state.h"
#include "core/messages/conditions.h"
#include "core/preferences/preference_utils.h"
#include "core/types/gui_state.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/line_layout.h"
#include "engine/ui/text/text_label.h"
#include "game/play/game_mode.h"
#include "game/play/scene.h"
#include "game/scenes/scene_settings.h"
#include "multiplayer/chat/chat_canvas.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

namespace {

constexpr int FramesToEndSprint = 3;

/// For the parts that a template may lack.
void ShowPart(SceneElement* part, bool isShown) {
    if (part) {
        part->sceneObject->SetActive(isShown);
    }
}

/// A key that neither goes down nor up leaves its flag to the reader.
void FollowKey(const KeyMapping& key, bool& flag) {
    if (key.Down() || key.Up()) {
        flag = key.Down();
    }
}

}  // namespace

TAVRIK_REGISTER(ControlsInterfaceJoystick);

void ControlsInterfaceJoystick::Describe(Fields<ControlsInterfaceJoystick>& fields) {
    using Self = ControlsInterfaceJoystick;
    fields.Base<ControlsInterface>();
    // The only widget declared as required: the code below uses it without a null test, while it
    // checks the single optional ones first.
    fields.Required("Joystick", &Self::Joystick);
    fields.Add("SecondaryJoystick", &Self::SecondaryJoystick);
    fields.Add("InventoryNotificationHandler", &Self::InventoryNotificationHandler);
    fields.Add("InventoryToggle", &Self::InventoryToggle);
    fields.Add("AttackButton", &Self::AttackButton);
    fields.Add("CustomColorButtons", &Self::CustomColorButtons);
    fields.Add("hasAutomaticScope", &Self::hasAutomaticScope);
    fields.Add("hasAutomaticSprint", &Self::hasAutomaticSprint);
    fields.Add("jumpButton", &Self::jumpButton);
    fields.Add("attackIcon", &Self::attackIcon);
    fields.Add("secondaryAttackButton", &Self::secondaryAttackButton);
    fields.Add("secondaryAttackIcon", &Self::secondaryAttackIcon);
    fields.Add("reloadButton", &Self::reloadButton);
    fields.Add("ammoTexts", &Self::ammoTexts);
    fields.Add("reloadButtons", &Self::reloadButtons);
    fields.Add("sprintButton", &Self::sprintButton);
    fields.Add("scopeButton", &Self::scopeButton);
    fields.Add("controlsLayoutGroup", &Self::controlsLayoutGroup);
    fields.Add("defaultColor", &Self::defaultColor);
    fields.Add("blueTeamColor", &Self::blueTeamColor);
    fields.Add("redTeamColor", &Self::redTeamColor);
    fields.Method("SetJump", &Self::SetJump);
    fields.Method("SetAttack", &Self::SetAttack);
    fields.Method("SetSecondaryAttack", &Self::SetSecondaryAttack);
    fields.Method("SetReload", &Self::SetReload);
    fields.Method("SetAbility1", &Self::SetAbility1);
    fields.Method("SetAbility2", &Self::SetAbility2);
    fields.Method("PressedSprintButton", &Self::PressedSprintButton);
    fields.Method("PressedScopeButtonMobile", &Self::PressedScopeButtonMobile);
    fields.Method("PressedAutomaticRunButton", &Self::PressedAutomaticRunButton);
}

void ControlsInterfaceJoystick::Init() {
    // Besides saving work, this keeps the listeners below from being added twice, as Activate and
    // SetPlayer both call Init.
    if (IsInit) {
        return;
    }
    ControlsInterface::Init();
    // Taking hold of the stick ends the automatic run.
    Joystick->OnJoystickPressed.Add(this, &ControlsInterfaceJoystick::ReleasedAutomaticRunButton);
    Joystick->EnableCanvas(false);
    crosshair = GetComponentInChildren<ReactiveCrosshair>(Include::Inactive);
    if (InventoryToggle) {
        InventoryToggle->Toggle->onValueChanged.Add(this, [this](bool isOn) {
            // PressedInventoryButton flips the flag, so it may run only when toggle and flag
            // differ. With the toggle on and the flag false it makes the flag true; if both are
            // already true, a call would wrongly close the inventory.
            if (isOn != InventoryButtonDown) {
                PressedInventoryButton();
            }
        });
    }
    // Asked only once, so the listener and the spacing belong to the input kind in use when the
    // scheme is set up.
    if (Controls::UseDesktopControls()) {
        MouseCursorHandler::OnCursorLockStateChanged.Add(this, &ControlsInterfaceJoystick::OnCursorLockChanged);
        if (controlsLayoutGroup) {
            const bool isDeathmatch = Scene::Settings.GameMode == GameModes::TeamDeathmatch;
            controlsLayoutGroup->SetSpacing(isDeathmatch ? DeathmatchQuickInventorySpacingDesktop
                                                         : DefaultQuickInventorySpacingDesktop);
        }
    }
}

void ControlsInterfaceJoystick::OnCursorLockChanged() {
    if (!Controls::GameplayControls) {
        return;
    }
    // On the desktop a locked cursor plays the part of a finger that swipes, so the gameplay
    // controls get the same two calls as from a touch.
    if (MouseCursorHandler::IsLocked()) {
        Controls::GameplayControls->OnStartSwipe();
    } else {
        // Clears the last values, so that the character does not walk on and the view does not
        // keep turning while the cursor is free.
        Movement = Swipe = {};
        Controls::GameplayControls->OnEndSwipe();
    }
}

void ControlsInterfaceJoystick::Activate(bool onOff) {
    ControlsInterface::Activate(onOff);
    // Switching on while input is forbidden takes the other branch, which leaves the cursor free
    // for whatever forbids it.
    if (onOff && ConditionHandler::Controls.IsAllowed()) {
        MouseCursorHandler::Lock();
    } else {
        MouseCursorHandler::Unlock();
    }
}

void ControlsInterfaceJoystick::OnDisable() {
    ControlsInterface::OnDisable();
    // HideControls only deactivates the scene object; the cursor is freed here, which is why
    // ShowControls asks for the lock again.
    MouseCursorHandler::Unlock();
}

void ControlsInterfaceJoystick::SetPlayer(X_FactionAsset* asset) {
    // Comes first because it stores ControlledAsset, which ShowAbilities and CurrentWeapon read.
    // The asset must not be null, as the lines below use it unchecked.
    ControlsInterface::SetPlayer(asset);
    ShowPart(jumpButton, asset->Jump && asset->Jump->JumpPower() > 1);
    ShowPart(attackIcon, asset->CanAttack());
    ShowPart(AttackButton, asset->CanAttack());
    ShowAbilities();
    ShowPart(InventoryToggle, true);
    // Runs after the attack button is set, since an override may hide that button again for the
    // weapon in hand.
    SetWeapon(CurrentWeapon());

    const auto mode = TavrikGameState::CurrentGameMode();
    // An asset without a faction is not blue, so it gets the red colour in a mode with team
    // colours.
    const bool isBlue = asset->Faction && asset->Faction->Faction() == Faction::Good;
    ApplyTeamColor(!mode || !mode->HasTeamUIColors ? defaultColor : (isBlue ? blueTeamColor : redTeamColor));
}

void ControlsInterfaceJoystick::ShowAbilities() {
    // Only a character asset shows abilities; for others every button is emptied.
    const Ref<X_Abilities> abilities = ControlledAsset->CharacterAsset ? ControlledAsset->Abilities : nullptr;
    const int count = abilities && abilities->AllowAbility ? abilities->Count() : 0;
    int index = 0;
    for (AbilityButton* button : ActiveHalf().GetComponentsInChildren<AbilityButton>(Include::Inactive)) {
        // Buttons beyond the count get null: with two abilities and three buttons the third is
        // cleared. A null list has the count 0 and so is never read.
        button->SetButtonAbility(index < count ? abilities->Abilities[index] : nullptr);
        ++index;
    }
}

void ControlsInterfaceJoystick::ApplyTeamColor(Color color) {
    for (Button* button : CustomColorButtons) {
        StateColors colors = button->Colors();
        // Changes three states in a copy and writes it back, so the button's other states keep
        // their colours.
        colors.normal = colors.hovered = colors.selected = color;
        button->SetColors(colors);
    }
    // Generic because the parts differ in type; those a template lacks are skipped.
    const auto paint = [color](const auto& part) {
        if (part) {
            part->SetColor(color);
        }
    };
    paint(InventoryToggle);
    paint(sprintButton);
    paint(scopeButton);
    paint(Joystick);
    paint(SecondaryJoystick);
}

void ControlsInterfaceJoystick::SetWeapon(X_Weapon* weapon) {
    // The weapon may be null, for bare hands; the parts that depend on it are then hidden.
    const bool shoots = weapon && weapon->Shoot;
    const Ref<X_Weapon_Ammunition> ammunition = weapon ? weapon->Ammo : nullptr;
    ShowPart(crosshair, shoots);
    if (crosshair) {
        crosshair->SetWeapon(weapon);
    }
    for (ReloadButton* button : reloadButtons) {
        button->SetButtonReload(ammunition);
    }
    ShowPart(scopeButton, weapon && weapon->Scope);
    // A weapon with a Flashlight gets no reload button, though its ammunition text still shows.
    ShowPart(reloadButton, ammunition && !weapon->Flashlight);
    for (TextLabel* label : ammoTexts) {
        ShowPart(label, ammunition.IsAlive());
    }
    ShowPart(secondaryAttackButton, shoots);
    // Kept for OnFrame, which tests it in every frame.
    hasGunAutomaticScope = weapon && weapon->Gun && weapon->Gun->HasAutomaticScope;
    ShowAttackSprite(weapon);
}

void ControlsInterfaceJoystick::ShowAttackSprite(const X_Weapon* weapon) {
    const bool isBirdview = cameraType == CameraType::PlayerBirdView;
    // Without a weapon the icon keeps its last sprite.
    if (!attackIcon || !weapon) {
        return;
    }
    attackIcon->sprite = Controls::GameplayControls->AttackButtonSprites.GetSprite(weapon->Type, isBirdview);
    if (secondaryAttackIcon) {
        secondaryAttackIcon->sprite = attackIcon->sprite;
    }
}

void ControlsInterfaceJoystick::PlayHitEffect(bool isHeadshot, bool isDead) {
    // SetWeapon hides the crosshair for weapons that do not shoot, so hits with those play nothing
    // here.
    if (crosshair && crosshair->IsActiveAndEnabled()) {
        crosshair->PlayHitEffect(isHeadshot, isDead);
    }
}

void ControlsInterfaceJoystick::ResetButtons() {
    ControlsInterface::ResetButtons();
    if (InventoryToggle) {
        InventoryToggle->Toggle->SetOn(false);
    }
    JumpButtonDown = AttackButtonDown = SecondaryAttackButtonDown = Ability1ButtonDown = Ability2ButtonDown = false;
    ReloadButtonDown = InventoryButtonDown = AutomaticRunButtonDown = false;
    // Set through the methods rather than with the flags above, so that the buttons lose their
    // pressed look too.
    SetSprint(false);
    SetScope(false);
    Movement = SecondaryMovement = {};
    Joystick->ResetButtons();
    if (SecondaryJoystick) {
        SecondaryJoystick->ResetButtons();
    }
}

void ControlsInterfaceJoystick::OnFrame() {
    ControlsInterface::OnFrame();
    // The base returns early in several cases without saying so, hence the same two tests again.
    // In a frame with locked input the lines below still run, so the aim's start follows the
    // asset.
    if (!IsActive || !ControlledAsset) {
        return;
    }
    AimStartPosition = GetAimStartPosition();
    UpdateAmmunition();
    // Opens the scope when firing begins. isScoped records that the scheme did it and not the
    // player; a scope that is already open fails the last test, so releasing the attack leaves it
    // open.
    if (HasAutomaticScope() && hasGunAutomaticScope && AttackButtonDown && !ScopeButtonDown) {
        isScoped = true;
        SetScope(true);
    }
}

void ControlsInterfaceJoystick::HideOrShowControlsCanvas() {
    ControlsInterface::HideOrShowControlsCanvas();
    // The stick has a canvas of its own and must follow the value that the base has just worked
    // out.
    Joystick->EnableCanvas(isCanvasEnabled);
}

void ControlsInterfaceJoystick::UpdateAmmunition() {
    const Ref<X_Weapon> weapon = CurrentWeapon();
    // Compares the number and not the weapon: after a change to one with the same count the text
    // is still right. It is rewritten only when the count differs.
    if (weapon && weapon->Ammo && lastAmmo != weapon->Ammo->CurrentMagazineAmmo) {
        lastAmmo = weapon->Ammo->CurrentMagazineAmmo;
        for (TextLabel* label : ammoTexts) {
            label->SetPlainText(std::to_string(*lastAmmo));
        }
    }
}

void ControlsInterfaceJoystick::InputsMobile() {
    if (!ControlledAsset) {
        return;
    }
    ControlsInterface::InputsMobile();
    Movement = Joystick->TouchValue();
    SecondaryMovement = SecondaryJoystick ? SecondaryJoystick->TouchValue() : Vector2::Zero;
    // The getters read both sticks, so those values must be set by now. Normalizing makes the
    // direction's length independent of how far a stick is pushed.
    AimDirection = GetAimDirectionMobile().Normalized();
    if (hasAutomaticSprint) {
        UpdateAutomaticSprint();
    }
    // Comes after the assignment of AimDirection, which would overwrite any change made to it
    // earlier.
    if (aimAssist) {
        aimAssist->DoAimAssist();
    }
}

void ControlsInterfaceJoystick::UpdateAutomaticSprint() {
    if (Movement.y >= SprintThreshold) {
        if (!AutomaticRunButtonDown) {
            Joystick->EnableAutoRunButton(true, true);
        }
        // Not PressedSprintButton: on a touch screen that one toggles, and called in every frame
        // it would switch the sprint on and off.
        SetSprint(true);
        Joystick->EnableSprint(true);
        sprintFrameCounter = 0;
    } else if (AutomaticRunButtonDown && !Joystick->IsPressed()) {
        Joystick->EnableAutoRunButton(false, false);
        // While the run is locked and no finger is on the stick, the count stays at zero and the
        // sprint is not ended.
        sprintFrameCounter = 0;
    } else if (++sprintFrameCounter == FramesToEndSprint) {
        // Reached on the third frame in a row below the threshold, so a dip of one or two frames
        // does not break the sprint. The count then restarts, and a stick that stays low releases
        // the sprint again on frames 6, 9 and so on.
        Joystick->EnableAutoRunButton(false, true);
        Joystick->EnableSprint(false);
        ReleasedSprintButton();
        sprintFrameCounter = 0;
    }
}

void ControlsInterfaceJoystick::InputsDesktop() {
    const InputMapping& keys = InputMapping::Current();
    // Goes first because a click handled there may lock the cursor, which the steps below test.
    ReadInterfaceKeys(keys);
    ControlsInterface::InputsDesktop();
    // Asked again although OnFrame has done so, because the interface keys were handled in
    // between.
    if (ConditionHandler::Controls.IsAllowed()) {
        Movement = keys.GetMovement();
    }
    // In the other views a free cursor means that the player is using the interface. The bird view
    // is played with a free cursor, so its keys are read either way.
    if (MouseCursorHandler::IsLocked() || cameraType == CameraType::PlayerBirdView) {
        ReadViewKeys(keys);
    }
    ReadActionKeys(keys);
    // Follows the keys because the bird view's direction depends on AttackButtonDown: a press in
    // this frame already aims at the mouse.
    AimDirection = GetAimDirectionDesktop().Normalized();
    if (aimAssist) {
        aimAssist->DoAimAssist();
    }
}

void ControlsInterfaceJoystick::ReadInterfaceKeys(const InputMapping& keys) {
    // Playing in the editor, a click beside the interface returns to the game: it closes the
    // inventory and the open windows and takes the cursor back.
    if (GuiPhase::SubState == GuiSubstate::EditorPlay && Input::WasPressed(KeyCode::MouseLeft) &&
        !Pointers::IsOverUi()) {
        if (InventoryToggle) {
            InventoryToggle->Toggle->SetOn(false);
        }
        UiManager::CloseAll();
        MouseCursorHandler::Lock();
    }
    const Ref<ChatCanvas> chat = ChatCanvas::Current();
    if (keys.chat.Down() && chat && chat->WriteButton && chat->sceneObject->IsActiveInHierarchy() &&
        TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::Validated) {
        chat->WriteButton->OnChatKey();
    }
    if (InventoryToggle && keys.inventory.Down()) {
        // Only moves the toggle; the listener added in Init brings InventoryButtonDown into line.
        InventoryToggle->Toggle->SetOn(!InventoryToggle->Toggle->IsOn());
    }
}

void ControlsInterfaceJoystick::ReadViewKeys(const InputMapping& keys) {
    if (cameraType == CameraType::PlayerBirdView) {
        // The cursor is locked only while the look key is held. The base has already read the
        // mouse in this frame, so the view starts to turn in the next.
        if (keys.cameraLook.Up()) {
            MouseCursorHandler::Unlock();
        } else if (keys.cameraLook.Held() && !MouseCursorHandler::IsLocked()) {
            MouseCursorHandler::Lock(true);
        }
    }
    // On the desktop the scope lasts as long as its key is held.
    if (keys.scope.Down()) {
        SetScope(true);
    } else if (keys.scope.Up()) {
        ReleasedScopeButton();
    }
}

void ControlsInterfaceJoystick::ReadActionKeys(const InputMapping& keys) {
    FollowKey(keys.jump, JumpButtonDown);
    // With a free cursor a click on the interface must not attack. The release has no such test,
    // so an attack still ends when the cursor has moved onto a button meanwhile.
    if (keys.attack.Down() && (MouseCursorHandler::IsLocked() || !Pointers::IsOverUi())) {
        PressedAttackButton();
    } else if (keys.attack.Up()) {
        ReleasedAttackButton();
    }
    FollowKey(keys.interact, InteractButtonDown);
    // Uses Held and not Down, so the sprint is asked for in every frame. After a scheme's
    // LimitSprint has stopped it, it resumes as soon as the limit no longer applies.
    if (keys.sprint.Held()) {
        PressedSprintButton();
    } else if (keys.sprint.Up()) {
        ReleasedSprintButton();
    }
    FollowKey(keys.ability1, Ability1ButtonDown);
    FollowKey(keys.ability2, Ability2ButtonDown);
    FollowKey(keys.reload, ReloadButtonDown);
}

void ControlsInterfaceJoystick::SetAttack(bool isDown) {
    // Passes through the virtual methods, so a scheme that overrides them sees screen buttons and
    // keys alike.
    if (isDown) {
        PressedAttackButton();
    } else {
        ReleasedAttackButton();
    }
}

void ControlsInterfaceJoystick::ReleasedAttackButton() {
    AttackButtonDown = false;
    // Closes only a scope that OnFrame opened for this attack, and forgets it, so that a second
    // release does nothing more.
    if (std::exchange(isScoped, false)) {
        ReleasedScopeButton();
    }
}

void ControlsInterfaceJoystick::PressedSprintButton() {
    // A held key always means on, however often it calls. A screen button toggles: the first tap
    // starts the sprint, the second ends it.
    SetSprint(Controls::UseDesktopControls() || !SprintButtonDown);
}

void ControlsInterfaceJoystick::ReleasedSprintButton() {
    SetSprint(false);
}

void ControlsInterfaceJoystick::SetSprint(bool isOn) {
    SprintButtonDown = isOn;
    if (sprintButton) {
        sprintButton->ToggleButton(isOn);
    }
}

void ControlsInterfaceJoystick::SetScope(bool isOn) {
    ScopeButtonDown = isOn;
    if (scopeButton) {
        scopeButton->ToggleButton(isOn);
    }
}

void ControlsInterfaceJoystick::PressedInventoryButton() {
    // Flips rather than sets, so callers must first make sure that a change is due.
    InventoryButtonDown = !InventoryButtonDown;
    if (InventoryNotificationHandler) {
        InventoryNotificationHandler->HideNotification();
    }
}

void ControlsInterfaceJoystick::SetAutomaticRun(bool isOn) {
    // The flag and the stick's lock have to change together, as UpdateAutomaticSprint judges the
    // run by the flag.
    AutomaticRunButtonDown = isOn;
    Joystick->LockGoingForward(isOn);
}

bool ControlsInterfaceJoystick::HasAutomaticScope() const {
    return hasAutomaticScope && !Controls::UseDesktopControls();
}

Ref<X_Attack> ControlsInterfaceJoystick::Attack() const {
    return ControlledAsset ? ControlledAsset->Attack : nullptr;
}

Ref<X_Weapon> ControlsInterfaceJoystick::CurrentWeapon() const {
    // Null without an asset, an attack or a weapon, so callers need to test only this result.
    return Attack() ? Attack()->CurrentWeapon : nullptr;
}

Vector3 ControlsInterfaceJoystick::GetAimStartPosition() const {
    // Needs an asset; OnFrame checks for one before it asks.
    return ControlledAsset->Anatomy->bodyCenter->Position();
}

Vector3 ControlsInterfaceJoystick::AssetFacing() const {
    // The asset looks against its transform's forward axis, hence the minus.
    return -ControlledAsset->transform->Forward();
}

Vector3 ControlsInterfaceJoystick::StickDirection(Vector2 stick) const {
    // The stick's y becomes depth, and its length is dropped: (0, 0.5) turns into (0, 0, 1) before
    // the camera's direction is applied. A centred stick has no direction, so the asset's facing
    // takes its place.
    return stick == Vector2::Zero ? AssetFacing()
                                  : Cameras::TransformDirection2D(Vector3{stick.x, 0, stick.y}.Normalized());
}

bool ControlsInterfaceJoystick::IsRanged() const {
    // False without an attack as well, so a negated result does not prove that there is a melee
    // weapon.
    return Attack() && !Attack()->IsMeele();
}

bool ControlsInterfaceJoystick::IsAttacking() const {
    return Attack() && Attack()->IsAttacking();
}

bool ControlsInterfaceJoystick::IsScopingOrReloading() const {
    const Ref<X_Weapon> weapon = CurrentWeapon();
    // Either part may be missing from a weapon, and a missing one counts as idle.
    return weapon && ((weapon->Scope && weapon->Scope->IsScoping) || (weapon->Ammo && weapon->Ammo->IsReloading));
}

}  // namespace tavrik

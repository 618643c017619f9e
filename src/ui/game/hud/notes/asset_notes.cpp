/*
 * Decides when mounts, doors and dialogue partners offer their prompt, and how the dialogue prompt
 * looks and moves. The base class drives all three: its periodic check calls IsOffered once the
 * asset is in sight, then Refresh if the note is to show, while Positioning runs in its frame
 * updates. IsOffered may therefore use Asset and the current player without a null check, as the
 * sight test fails when either is missing. Activation names the shared set in which the base
 * enters the note while the player can act on it.
 */
#include "ui/game/hud/notes/asset_notes.h"

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_anatomy.h"
#include "assets/vehicles/x_mount.h"
#include "controls/cameras/cameras.h"
#include "core/geometry/camera_utils.h"
#include "core/messages/conditions.h"
#include "engine/platform/screen.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/game/gui.h"
#include "ui/game/hud/notes/gui_interactives.h"

namespace tavrik {

namespace {

// An asset without a FactionAsset or without Controls counts as not playable, so it passes as long
// as it lives.
bool IsLivingAndNotPlayable(const X_Asset& asset) {
    return !asset.IsDead() &&
           !(asset.FactionAsset && asset.FactionAsset->Controls && asset.FactionAsset->Controls->IsPlayable);
}

}  // namespace

TAVRIK_REGISTER(ActionNote_Mount);
TAVRIK_REGISTER(ActionNote_Door);

// Refuses while the player has a mount already, while the asset is being ridden, and while the
// asset is a character that itself sits on another.
bool ActionNote_Mount::IsOffered() {
    const X_CharacterAsset* asCharacter = Asset->CharacterAsset;
    const bool ridesItself = asCharacter && asCharacter->Mount && asCharacter->Mount->MountedOnAsset;
    return !X_Assets::CurrentPlayerAsset->GetMounted && IsLivingAndNotPlayable(*Asset) && !Asset->IsMounted() &&
           !ridesItself;
}

ActivationSet* ActionNote_Mount::Activation() const {
    return &ActivationHandler::MountNotification;
}

bool ActionNote_Door::IsOffered() {
    // An asset with no Lockable, or one that is not lockable at the moment, counts as unlocked.
    const bool isLocked = Asset->Lockable && Asset->Lockable->IsLockable() && Asset->Lockable->GetLock();
    return !X_Assets::CurrentPlayerAsset->DoorHandle && IsLivingAndNotPlayable(*Asset) && !isLocked;
}

ActivationSet* ActionNote_Door::Activation() const {
    return &ActivationHandler::DoorNotification;
}

TAVRIK_REGISTER(ActionNote_Dialogue);

void ActionNote_Dialogue::Describe(Fields<ActionNote_Dialogue>& fields) {
    fields.Base<ActionNote>();
    fields.Add("label", &ActionNote_Dialogue::label);
    fields.Required("button", &ActionNote_Dialogue::button);
    fields.Required("background", &ActionNote_Dialogue::background);
    fields.Required("icon", &ActionNote_Dialogue::icon);
    fields.Add("disabledBackgroundColor", &ActionNote_Dialogue::disabledBackgroundColor);
    fields.Add("enabledBackgroundColor", &ActionNote_Dialogue::enabledBackgroundColor);
    fields.Add("disabledIconColor", &ActionNote_Dialogue::disabledIconColor);
    fields.Add("enabledIconColor", &ActionNote_Dialogue::enabledIconColor);
    fields.Required("indicator", &ActionNote_Dialogue::indicator);
    fields.Add("offset", &ActionNote_Dialogue::offset);
    fields.Method("OnClick", &ActionNote_Dialogue::OnClick);
}

// IsVisible is tested because a note turned invisible stays on screen while it shrinks, and could
// still be tapped. The distance is the one last measured, not a fresh one.
void ActionNote_Dialogue::OnClick() {
    // A note that shows may be tapped from afar, the only way on a phone; the partner walks up to talk.
    if (IsVisible && IsInShowingDistance()) {
        Gui::Interactives->DialogueActionNotes->StartDialogue(*this);
    }
}

bool ActionNote_Dialogue::IsOffered() {
    return !Asset->IsDead() && ConditionHandler::DialogueNotification.IsAllowed();
}

ActivationSet* ActionNote_Dialogue::Activation() const {
    return &ActivationHandler::DialogueNotification;
}

float ActionNote_Dialogue::TargetScale() const {
    constexpr float WithinRangeActionNoteScale = 1.5f;
    constexpr float OutOfRangeActionNoteScale = 0.8f;
    return IsInInteractionDistance() ? WithinRangeActionNoteScale : OutOfRangeActionNoteScale;
}

// Aims 10 canvas units above the asset's top, then clamps to the margins in offset, which are
// scaled to pixels. With a unit of 2, side margins of 50 and a screen 1920 wide, x stays within
// 100 to 1820, so an asset at 2000 puts the note at 1820.
void ActionNote_Dialogue::Positioning() {
    if (!Cameras::ActiveCamera) {
        return;
    }
    const float unit = Gui::CanvasScaleFactor();
    const auto onScreen = [](Vector3 point) { return Core::GetSafeScreenPosition(Cameras::ActiveCamera, point); };
    const Vector2 above = onScreen(Asset->Anatomy->GetUpperCenterBound()) + Vector2::Up * 10 * unit;
    const Vector3 target{Clamp(above.x, offset.x * unit, Screen::Size().x - offset.y * unit),
                         Clamp(above.y, offset.z * unit, Screen::Size().y - offset.w * unit), 0};
    // Glides rather than jumps: at 60 frames a second it covers about a sixth of the remaining way
    // each frame.
    transform->SetPosition(Lerp(transform->Position(), target, Clock::DeltaTime() * 10));
    // Measured from where the note is now, after the move, so the indicator stays right while the
    // note still lags behind its target.
    const Vector2 towardsAsset = onScreen(Asset->Anatomy->bodyCenter->Position()) - transform->Position().XY();
    indicator->SetLocalEulerAngles({0, 0, SignedAngle(Vector2::Right, towardsAsset)});
}

// Runs just after the distance was measured, so colours and label follow the player's approach at
// the pace of the checks, not every frame.
void ActionNote_Dialogue::Refresh() {
    const bool isNear = IsInInteractionDistance();
    background->color = isNear ? enabledBackgroundColor : disabledBackgroundColor;
    icon->color = isNear ? enabledIconColor : disabledIconColor;
    // Refreshed only while it shows, and tappable then from any distance.
    button->SetInteractable(true);
    if (label) {
        label->SetPlainText(Asset->Name);
        label->sceneObject->SetActive(isNear);
    }
}

}  // namespace tavrik

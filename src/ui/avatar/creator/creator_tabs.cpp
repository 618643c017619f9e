/*
 * Switches between the creator's tabs and ties each tab to a camera view. Opening the bar selects
 * the first tab through the same SelectButton as a click, so it too can move the camera and start
 * a save. The tab buttons add select and deselect clips to the base behaviour.
 */
#include "ui/avatar/creator/creator_tabs.h"

#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/avatars/creator/character_creator_cam.h"

namespace tavrik {

TAVRIK_REGISTER(CCTabPanelGroup);
TAVRIK_REGISTER(CCTabButton);

void CCTabPanelGroup::Describe(Fields<CCTabPanelGroup>& fields) {
    fields.Base<TabPanelGroup>();
}

void CCTabPanelGroup::Init() {
    if (IsInit) {
        return;
    }
    TabPanelGroup::Init();
    anim = GetComponentInChildren<ClipPlayer>(Include::Inactive);
}

Task<> CCTabPanelGroup::ShowRoutine() {
    // Set first, because SelectButton returns early during a transition and the first tab would
    // stay unselected.
    state = PanelStates::Active;
    Init();
    if (!Buttons.empty()) {
        SelectButton(Buttons.front().Get());
    }
    ShowOrHideButtons(AvatarSwitch::Avatar != nullptr);
    if (anim) {
        anim->Play("UICCTopBarAppear");
    }
    // Makes this function a coroutine, as it awaits nothing.
    co_return;
}

void CCTabPanelGroup::SelectButton(SelectableButton* button) {
    if (!button || IsInTransition() || TavrikAssetBundles::IsLoadingAssets()) {
        return;
    }
    TabPanelGroup::SelectButton(button);
    // The buttons' order in the hierarchy must match TabPanels: the sibling at index 2 uses
    // TabPanels[2] and its Name as the camera view. Without a panel there, the camera is not
    // moved.
    const int index = button->SiblingIndex();
    if (index >= 0 && index < std::ssize(TabPanels) && TabPanels[index]) {
        CharacterCreatorCam::StartLerp(TabPanels[index]->Name);
    }
    if (CharacterCreator::SaveController) {
        StartRoutine(CharacterCreator::SaveController->SaveAvatarRoutine(false, false));
    }
}

void CCTabPanelGroup::ShowOrHideButtons(bool show) {
    // Starts at 1, so with four buttons only 1 to 3 follow the flag.
    for (int i = 1; i < std::ssize(Buttons); ++i) {
        Buttons[i]->sceneObject->SetActive(show);
    }
}

void CCTabButton::Describe(Fields<CCTabButton>& fields) {
    fields.Base<SelectableButton>();
}

void CCTabButton::Init() {
    if (IsInit) {
        return;
    }
    SelectableButton::Init();
    anim = GetComponent<ClipPlayer>();
}

void CCTabButton::SelectButton() {
    SelectableButton::SelectButton();
    if (anim) {
        anim->Play("UICCTabButtonSelect");
    }
}

void CCTabButton::DeselectButton() {
    SelectableButton::DeselectButton();
    if (anim) {
        anim->Play("UICCTabButtonDeselect");
    }
}

}  // namespace tavrik

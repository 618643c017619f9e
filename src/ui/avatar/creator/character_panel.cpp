/*
 * Runs the character tab of the avatar creator: a row of base characters, a row of skins, the
 * avatar's name and the slider for the background colour. Picking a character hands its slug to
 * CharacterCreator::Characters, whose onSkinRefreshed event then refills the skin row and moves it
 * to its first skin. Picking a skin loads its item first and applies it to the podium's
 * skinItemHolder only if it is still the latest choice. The panels share the statics of
 * CharacterCreator and AvatarSwitch::Avatar, which may be null and are tested before use.
 * CharacterCreationPanel shows and hides the rows, and some of their routines wait for its
 * transition to end, so what each side waits for must not form a circle.
 */
#include "ui/avatar/creator/character_panel.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/items/x_custom.h"
#include "assets/gameplay/items/x_custom_item_holder.h"
#include "backend/records/user_avatar.h"
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "catalogue/elements/custom_item_list.h"
#include "catalogue/localization/main_localization_service.h"
#include "engine/animation/clip_player.h"
#include "engine/io/format.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/avatars/creator/characters.h"
#include "ui/framework/values/sliders.h"

namespace tavrik {

TAVRIK_REGISTER(CharacterAssetButton);
TAVRIK_REGISTER(SkinButton);
TAVRIK_REGISTER(CharacterAssetChoosePanel);
TAVRIK_REGISTER(SkinChoosePanel);
TAVRIK_REGISTER(CharacterCreationPanel);
TAVRIK_REGISTER(BackgroundChoosePanel);
TAVRIK_REGISTER(CharacterNameText);
TAVRIK_REGISTER(CreateNewButton);
TAVRIK_REGISTER(CloseButton);

namespace {

/// The image of the child named so, with the button's place among its siblings counted from 1.
Ref<Image> NumberedImage(const SelectableButton& button, std::string_view pattern) {
    // Sibling indices start at 0 and the names at 1: the third button has index 2, so
    // "UnderLine{0}" becomes "UnderLine3". Moving a button among its siblings changes which child
    // it looks for, and a missing child gives null, which the helpers below accept.
    const Ref<Transform> child = button.transform->Find(Format(pattern, button.SiblingIndex() + 1));
    return child ? child->sceneObject->GetComponent<Image>() : nullptr;
}

void SetAlpha(const Ref<Image>& image, float alpha) {
    if (image) {
        image->color.a = alpha;
    }
}

void SetWidthScale(const Ref<Image>& image, float scale) {
    if (image) {
        // Only x is replaced, so the height and depth set in the scene survive the animation.
        const Vector3 current = image->transform->LocalScale();
        image->transform->SetLocalScale({scale, current.y, current.z});
    }
}

Task<> UntilOutOfTransition(Ref<UIPanel> panel) {
    // The lambda holds its own Ref, and a null or destroyed panel counts as finished, so the wait
    // cannot hang on a panel that has gone away.
    co_await Until([panel] { return !panel || !panel->IsInTransition(); });
}

}  // namespace

Task<> PlayCreatorClip(Ref<ClipPlayer> anim, std::string name) {
    // A missing, inactive or disabled player is passed over without waiting, so the calling
    // routine still reaches its final state.
    if (anim && anim->IsActiveAndEnabled()) {
        co_await anim->PlayToEnd(std::move(name));
    }
}

void CharacterCreatorSelectableButton::Describe(Fields<CharacterCreatorSelectableButton>& fields) {
    fields.Base<SelectableButton>();
    // CharacterAssetButton never sets its own slug and relies on this field, while SkinButton has
    // it overwritten by SetSkin.
    fields.Add("slug", &CharacterCreatorSelectableButton::slug);
}

void CharacterCreatorSelectableButton::SelectButton() {
    SelectableButton::SelectButton();
    // The running fade is stopped first; otherwise a fade-out still under way would write the same
    // alpha and scale as the new fade-in, and would switch the underline off at its end.
    fading.Stop();
    fading = StartRoutine(FadeIn());
}

void CharacterCreatorSelectableButton::DeselectButton() {
    SelectableButton::DeselectButton();
    fading.Stop();
    fading = StartRoutine(FadeOut());
}

Task<> CharacterCreatorSelectableButton::FadeIn() {
    if (underLine) {
        underLine->SetEnabled(true);
        underLine->color.a = 1;
    }
    // The underline has just been enabled, so it is shrunk before the first wait and does not
    // appear at full width for a frame.
    SetWidthScale(underLine, 0);
    float alpha = DefaultInactiveAlphaValue;
    float scale = 0;
    SetFadedAlpha(alpha);
    // Both values move by 5 per second and are clamped, so the loop goes on until the slower one
    // arrives: alpha needs 0.67 / 5 = 0.134 seconds from 0.33, the width 1 / 5 = 0.2 seconds from
    // 0.
    while (alpha < 1 || scale < 1) {
        co_await NextFrame();
        alpha = std::min(1.0f, alpha + Clock::DeltaTime() * 5);
        scale = std::min(1.0f, scale + Clock::DeltaTime() * 5);
        SetFadedAlpha(alpha);
        SetWidthScale(underLine, scale);
    }
    SetFadedAlpha(1);
    SetWidthScale(underLine, 1);
}

Task<> CharacterCreatorSelectableButton::FadeOut() {
    SetWidthScale(underLine, 1);
    float alpha = 1;
    float scale = 1;
    while (alpha > DefaultInactiveAlphaValue || scale > 0) {
        co_await NextFrame();
        alpha = std::max(DefaultInactiveAlphaValue, alpha - Clock::DeltaTime() * 5);
        scale = std::max(0.0f, scale - Clock::DeltaTime() * 5);
        SetFadedAlpha(alpha);
        SetWidthScale(underLine, scale);
    }
    SetFadedAlpha(DefaultInactiveAlphaValue);
    SetWidthScale(underLine, 0);
    // Disabled only after the loop, since the shrinking would not be seen otherwise.
    if (underLine) {
        underLine->SetEnabled(false);
    }
}

void CharacterAssetButton::Describe(Fields<CharacterAssetButton>& fields) {
    fields.Base<CharacterCreatorSelectableButton>();
}

void CharacterAssetButton::Init() {
    if (IsInit) {
        return;
    }
    CharacterCreatorSelectableButton::Init();
    text = GetComponentInChildren<TextLabel>(Include::Inactive);
    underLine = NumberedImage(*this, "UnderLine{0}");
    // The fades run only on a change of selection, so the resting look has to be set here for a
    // button that has not been selected yet.
    SetFadedAlpha(DefaultInactiveAlphaValue);
    if (underLine) {
        underLine->SetEnabled(false);
    }
}

void CharacterAssetButton::SetFadedAlpha(float alpha) {
    if (text) {
        text->color.a = alpha;
    }
}

void SkinButton::Describe(Fields<SkinButton>& fields) {
    fields.Base<CharacterCreatorSelectableButton>();
}

void SkinButton::Init() {
    if (IsInit) {
        return;
    }
    CharacterCreatorSelectableButton::Init();
    colorImage = NumberedImage(*this, "ColorImage{0}");
    underLine = NumberedImage(*this, "UnderLine{0}");
    outlineImage = NumberedImage(*this, "OutlineImage{0}");
    if (underLine) {
        underLine->SetEnabled(false);
    }
}

void SkinButton::SetSkin(const std::string& skinSlug, Color skinColor) {
    // The images are looked up in Init, so it has to run before the colours are written; a
    // repeated call returns at once.
    Init();
    slug = skinSlug;
    color = skinColor;
    // Refilling the row keeps the look of the selection: an unselected button gets its new colour
    // at alpha 0.33, a selected one at 1. The alpha of the colour passed in does not reach the
    // image.
    const float alpha = IsSelected ? DefaultActiveAlphaValue : DefaultInactiveAlphaValue;
    if (colorImage) {
        colorImage->color = color.WithAlpha(alpha);
    }
    if (outlineImage) {
        outlineImage->color = Color::White.WithAlpha(alpha);
    }
}

void SkinButton::DeselectButton() {
    // A button hidden in the hierarchy skips the fade and takes the end state at once, so it
    // already looks unselected when it is next shown.
    if (sceneObject->IsActiveInHierarchy()) {
        CharacterCreatorSelectableButton::DeselectButton();
        return;
    }
    SelectableButton::DeselectButton();
    fading.Stop();
    SetFadedAlpha(DefaultInactiveAlphaValue);
    SetWidthScale(underLine, 0);
    if (underLine) {
        underLine->SetEnabled(false);
    }
}

Task<> SkinButton::FadeOut() {
    // The base routine writes its first faded alpha only after a frame has passed, so the outline
    // is put at full strength here beforehand.
    SetAlpha(outlineImage, 1);
    co_await CharacterCreatorSelectableButton::FadeOut();
}

void SkinButton::SetFadedAlpha(float alpha) {
    SetAlpha(colorImage, alpha);
    SetAlpha(outlineImage, alpha);
}

void CharacterAssetChoosePanel::Describe(Fields<CharacterAssetChoosePanel>& fields) {
    fields.Base<SelectionButtonGroup>();
}

void CharacterAssetChoosePanel::Init() {
    if (IsInit) {
        return;
    }
    SelectionButtonGroup::Init();
    characterButtons = GetComponentsInChildren<CharacterAssetButton>(Include::Inactive);
    for (const Ref<CharacterAssetButton>& button : characterButtons) {
        button->Init();
    }
    // An empty row leaves container null.
    if (!characterButtons.empty()) {
        container = characterButtons.front()->transform->Parent();
    }
}

// Besides marking the button, this passes the character on to the podium. ShowRoutine calls it as
// well, so opening the row can also select the avatar's character there.
void CharacterAssetChoosePanel::SelectButton(SelectableButton* button) {
    SelectionButtonGroup::SelectButton(button);
    const auto* character = dynamic_cast<CharacterAssetButton*>(button);
    if (character && CharacterCreator::Characters) {
        CharacterCreator::Characters->SelectCharacterAsset(character->slug);
    }
}

Task<> CharacterAssetChoosePanel::ShowRoutine() {
    state = PanelStates::Transition;
    sceneObject->SetActive(true);
    Init();
    if (AvatarSwitch::Avatar) {
        for (const Ref<CharacterAssetButton>& button : characterButtons) {
            // The button already selected is skipped, so that showing the row again does not
            // select the same character a second time. If no slug matches the avatar's asset, the
            // selection stays as it was.
            if (button->slug == AvatarSwitch::Avatar->asset && !button->IsSelected) {
                SelectButton(button.Get());
            }
        }
    }
    state = PanelStates::Active;
    co_return;
}

Task<> CharacterAssetChoosePanel::HideRoutine() {
    state = PanelStates::Transition;
    DeselectAllButtons();
    // The row stays visible until the whole tab has finished its transition, and does not vanish
    // while the tab's clip still plays.
    co_await UntilOutOfTransition(CharacterCreator::CharacterPanel);
    sceneObject->SetActive(false);
    state = PanelStates::Inactive;
}

void SkinChoosePanel::Describe(Fields<SkinChoosePanel>& fields) {
    fields.Base<SelectionButtonGroup>();
}

void SkinChoosePanel::Init() {
    if (IsInit) {
        return;
    }
    SelectionButtonGroup::Init();
    skinButtons = GetComponentsInChildren<SkinButton>(Include::Inactive);
    for (const Ref<SkinButton>& button : skinButtons) {
        button->Init();
    }
    if (!skinButtons.empty()) {
        container = skinButtons.front()->transform->Parent();
    }
    // The podium has to exist by now for the row to follow its skins. The handler is registered
    // under this object, which is how OnDestroy finds it again.
    if (CharacterCreator::Characters) {
        CharacterCreator::Characters->onSkinRefreshed.Add(this, [this] {
            // The slugs must be refreshed before the selection, or the first button would load the
            // skin it held for the previous character.
            RefreshSkins();
            SelectFirstSkin();
        });
    }
}

void SkinChoosePanel::OnDestroy() {
    if (CharacterCreator::Characters) {
        CharacterCreator::Characters->onSkinRefreshed.RemoveAll(this);
    }
    SelectionButtonGroup::OnDestroy();
}

void SkinChoosePanel::RefreshSkins() {
    const Ref<tavrik::Characters> podium = CharacterCreator::Characters;
    if (!podium || !podium->skinItemHolder || !podium->CharacterAsset || !podium->CharacterAsset->Custom) {
        return;
    }
    const std::vector<std::string>& slugs = podium->skinItemHolder->AvailableItemSlugs;
    const std::vector<Skin>& skins = podium->CharacterAsset->Custom->assetSkins;
    for (int i = 0; i < std::ssize(skinButtons); ++i) {
        // Slugs and colours are matched by index, so a button needs an entry in both lists. With 5
        // buttons, 4 slugs and 3 skins, buttons 0 to 2 are filled and 3 and 4 are switched off.
        const bool offered = i < std::ssize(slugs) && i < std::ssize(skins);
        if (offered) {
            skinButtons[i]->SetSkin(slugs[i], skins[i].color.WithAlpha(1));
        }
        skinButtons[i]->sceneObject->SetActive(offered);
    }
}

void SkinChoosePanel::SelectFirstSkin() {
    // Nothing happens while the row is hidden, without a selection, or when the first button is
    // already the selected one.
    if (sceneObject->IsActiveInHierarchy() && SelectedButton && *SelectedButton != 0) {
        SelectButton(0);
    }
}

void SkinChoosePanel::SelectButton(SelectableButton* button) {
    SelectionButtonGroup::SelectButton(button);
    if (auto* skin = dynamic_cast<SkinButton*>(button)) {
        StartRoutine(SelectSkinRoutine(skin));
    }
}

Task<> SkinChoosePanel::SelectSkinRoutine(Ref<SkinButton> button) {
    const std::vector<GameItem>& skins = CustomItemList::GameItems.SKIN.SKIN;
    // A slug missing from the list ends the routine before currentItemToSelect changes, so a load
    // already under way still counts as the latest choice.
    const auto found = std::ranges::find(skins, button->slug, &GameItem::slug);
    if (found == skins.end()) {
        co_return;
    }
    // The entry is copied into the coroutine, because the loader gets a pointer to it and the copy
    // stays alive across the wait.
    const GameItem entry = *found;
    currentItemToSelect = button->slug;
    co_await CharacterCreatorBundlesLoader::LoadCustomItem(&entry, [this, entry] {
        const Ref<tavrik::Characters> podium = CharacterCreator::Characters;
        // Loads may finish out of order. If skin A is picked and then B, currentItemToSelect holds
        // B, so A's late callback does nothing and cannot replace the newer choice.
        if (entry.slug == currentItemToSelect && podium && podium->skinItemHolder) {
            podium->skinItemHolder->SelectItem(entry.slug, 0, true);
        }
    });
}

Task<> SkinChoosePanel::ShowRoutine() {
    state = PanelStates::Transition;
    sceneObject->SetActive(true);
    Init();
    RefreshSkins();
    const Ref<tavrik::Characters> podium = CharacterCreator::Characters;
    // A negative index, as when no skin is active, becomes 0, so the first button is marked. An
    // index past the last button selects none.
    const int active = podium && podium->CharacterAsset && podium->CharacterAsset->Custom
                           ? std::max(podium->CharacterAsset->Custom->GetActiveSkinIndex(), 0)
                           : 0;
    if (active < std::ssize(skinButtons) && !skinButtons[active]->IsSelected) {
        // The base version is called on purpose: it marks the button without starting
        // SelectSkinRoutine, so showing the row does not load the skin the character already
        // wears.
        SelectionButtonGroup::SelectButton(skinButtons[active].Get());
    }
    co_await UntilOutOfTransition(CharacterCreator::CharacterPanel);
    state = PanelStates::Active;
}

Task<> SkinChoosePanel::HideRoutine() {
    state = PanelStates::Transition;
    DeselectAllButtons();
    co_await UntilOutOfTransition(CharacterCreator::CharacterPanel);
    sceneObject->SetActive(false);
    state = PanelStates::Inactive;
}

void CharacterCreationPanel::Describe(Fields<CharacterCreationPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Add("characterName", &CharacterCreationPanel::characterName);
}

void CharacterCreationPanel::Init() {
    // The exchange sets the flag and returns its old value, so only the first call gets past this
    // line.
    if (std::exchange(IsInit, true)) {
        return;
    }
    anim = GetComponent<ClipPlayer>();
    assetChoosePanel = GetComponentInChildren<CharacterAssetChoosePanel>(Include::Inactive);
    SkinChoose = GetComponentInChildren<SkinChoosePanel>(Include::Inactive);
    if (assetChoosePanel) {
        assetChoosePanel->Init();
    }
    if (SkinChoose) {
        SkinChoose->Init();
    }
}

Task<> CharacterCreationPanel::ShowRoutine() {
    sceneObject->SetActive(true);
    state = PanelStates::Transition;
    Init();
    // The wait below captures this copy, so it does not read the member through the panel and also
    // ends if the player is destroyed.
    Ref<ClipPlayer> player = anim;
    if (player) {
        player->Play("UICharacterCreationAppear");
    }
    if (assetChoosePanel) {
        // The rows and the name are started without being awaited, so they appear alongside the
        // clip.
        assetChoosePanel->Show();
    }
    if (SkinChoose) {
        SkinChoose->Show();
    }
    if (characterName) {
        characterName->Show();
    }
    co_await Until([player] { return !player || !player->IsPlaying(); });
    if (const Ref<UIPanel> bar = CharacterCreator::TopBar) {
        // Only a named avatar may go on to the other tabs.
        if (auto* group = dynamic_cast<SelectionButtonGroup*>(bar.Get())) {
            const bool named = AvatarSwitch::Avatar && !AvatarSwitch::Avatar->name.empty();
            // Counting starts at 1, so the first tab is left as it is whatever the name.
            for (int i = 1; i < std::ssize(group->Buttons); ++i) {
                group->Buttons[i]->sceneObject->SetActive(named);
            }
        }
    }
    sceneObject->SetActive(true);
    // Only the character row is awaited. The skin row's ShowRoutine waits for
    // CharacterCreator::CharacterPanel to leave its transition, so when that is this panel,
    // waiting for the skin row here would leave both waiting for ever.
    co_await UntilOutOfTransition(assetChoosePanel);
    state = PanelStates::Active;
}

Task<> CharacterCreationPanel::HideRoutine() {
    state = PanelStates::Transition;
    Ref<ClipPlayer> player = anim;
    if (player) {
        player->Play("UICharacterCreationDisappear");
    }
    if (assetChoosePanel) {
        assetChoosePanel->Hide();
    }
    if (SkinChoose) {
        SkinChoose->Hide();
    }
    if (characterName) {
        characterName->Hide();
    }
    // The rows hold on until this transition ends, so only the clip is awaited here; waiting for
    // the rows as well would block both sides.
    co_await Until([player] { return !player || !player->IsPlaying(); });
    sceneObject->SetActive(false);
    state = PanelStates::Inactive;
}

void BackgroundChoosePanel::Describe(Fields<BackgroundChoosePanel>& fields) {
    fields.Add("container", &BackgroundChoosePanel::container);
    fields.Required("sliderColorPicker", &BackgroundChoosePanel::sliderColorPicker);
}

void BackgroundChoosePanel::OnFirstFrame() {
    if (AvatarSwitch::Avatar) {
        currentBackgroundColor = AvatarSwitch::Avatar->profileBackgroundColor;
        currentBackgroundColorIndex = AvatarSwitch::Avatar->profileBackgroundColorIndex;
        // The slider reports no change when the stored place is where it starts, so the stored colour goes on here.
        if (CharacterCreator::Instance) {
            CharacterCreator::Instance->SetBackgroundColor(currentBackgroundColor, currentBackgroundColorIndex);
        }
    }
    const Ref<Slider> slider = sliderColorPicker->slider;
    slider->onValueChanged.Add(this,
                               [this](float value) { OnSliderValueChanged(sliderColorPicker->handle->color, value); });
    // Set after the listener is added, so a change of place reaches OnSliderValueChanged and the
    // handle's colour becomes the current one.
    slider->SetValue(currentBackgroundColorIndex);
}

void BackgroundChoosePanel::OnDestroy() {
    // The picker or its slider may already be gone at this point, and then there is nothing to
    // unsubscribe from.
    if (sliderColorPicker && sliderColorPicker->slider) {
        sliderColorPicker->slider->onValueChanged.RemoveAll(this);
    }
}

void BackgroundChoosePanel::OnSliderValueChanged(Color color, float index) {
    currentBackgroundColor = color;
    currentBackgroundColorIndex = index;
    if (CharacterCreator::Instance) {
        CharacterCreator::Instance->SetBackgroundColor(color, index);
    }
}

void CharacterNameText::Describe(Fields<CharacterNameText>& fields) {
    fields.Base<UIPanel>();
}

void CharacterNameText::Init() {
    if (!std::exchange(IsInit, true)) {
        text = GetComponentInChildren<TextLabel>(Include::Inactive);
        anim = GetComponent<ClipPlayer>();
    }
}

Task<> CharacterNameText::ShowRoutine() {
    state = PanelStates::Transition;
    Init();
    if (text) {
        // The choice depends on whether there is an avatar, not on its name.
        if (AvatarSwitch::Avatar) {
            text->SetPlainText(AvatarSwitch::Avatar->name);
        } else {
            text->SetText(Localize("Create New"));
        }
    }
    // The object goes on before the clip, because PlayCreatorClip skips a player that is not
    // active.
    sceneObject->SetActive(true);
    co_await PlayCreatorClip(anim, "UICharacterNameAppear");
    state = PanelStates::Active;
}

Task<> CharacterNameText::HideRoutine() {
    state = PanelStates::Transition;
    co_await PlayCreatorClip(anim, "UICharacterNameDisappear");
    sceneObject->SetActive(false);
    state = PanelStates::Inactive;
}

void CreateNewButton::Describe(Fields<CreateNewButton>& fields) {
    fields.Base<UIPanel>();
}

void CreateNewButton::Init() {
    if (!std::exchange(IsInit, true)) {
        anim = GetComponent<ClipPlayer>();
    }
}

Task<> CreateNewButton::ShowRoutine() {
    state = PanelStates::Transition;
    Init();
    sceneObject->SetActive(true);
    co_await NextFrame();
    co_await PlayCreatorClip(anim, "UICreateNewButtonAppear");
    // This clip is not awaited, so the panel becomes Active while the pulsing goes on.
    if (anim) {
        anim->Play("UICreateNewButtonPulsate");
    }
    state = PanelStates::Active;
}

Task<> CreateNewButton::HideRoutine() {
    state = PanelStates::Transition;
    Init();
    // Switched on even for hiding, since PlayCreatorClip would otherwise skip the clip on an
    // inactive object.
    sceneObject->SetActive(true);
    co_await NextFrame();
    co_await PlayCreatorClip(anim, "UICreateNewButtonDisappear");
    sceneObject->SetActive(false);
    state = PanelStates::Inactive;
}

void CloseButton::Describe(Fields<CloseButton>& fields) {
    fields.Method("SaveAndExit", &CloseButton::SaveAndExit);
}

void CloseButton::SaveAndExit() {
    // A press during a load is dropped and not kept for later, so the button has to be pressed
    // again once loading has ended.
    if (!TavrikAssetBundles::IsLoadingAssets()) {
        CharacterCreator::QuitCharacterCreator();
    }
}

}  // namespace tavrik

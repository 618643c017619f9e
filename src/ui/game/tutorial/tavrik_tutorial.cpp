/*
 * Runs the guided tour of the editor and the hints of the first play as a chain of event handlers.
 * StartTutorialStep begins one of the two parts once the game shows. After that a step is
 * typically entered through InitializeStep, which loads its text and clears the last step's hole
 * and bubble; it then points at a control and listens for the event whose handler enters the next
 * step. Waits on layout, loading or the player run in tasks kept in members, so that a later step
 * or the close can stop them. The steps share currentStep and the locks put on the editor, and
 * CloseTutorial undoes those locks wherever the tour stands.
 */
#include "ui/game/tutorial/tavrik_tutorial.h"

#include <algorithm>
#include <utility>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/gameplay/combat/x_attack.h"
#include "assets/model/x_asset_event_listener.h"
#include "assets/model/x_assets.h"
#include "catalogue/localization/main_localization_service.h"
#include "controls/cameras/cameras.h"
#include "controls/controls.h"
#include "controls/schemes/controls_interface_joystick.h"
#include "controls/widgets/joystick_knob.h"
#include "core/config/constants.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/messages/conditions.h"
#include "core/types/gui_state.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/selection/select_and_drag.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "game/play/game_manager.h"
#include "game/scenes/async_scene_loader.h"
#include "ui/editor/buttons/remove_button.h"
#include "ui/editor/editor_buttons.h"
#include "ui/editor/gui_editor.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/library/asset_categories.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/editor/properties/context_menu_game.h"
#include "ui/editor/properties/pages/world_pages.h"
#include "ui/editor/style/style_buttons.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/framework/ui_manager.h"
#include "ui/game/dialogs/modal.h"
#include "ui/game/gui.h"
#include "ui/game/pause/landscape_tipp.h"
#include "ui/game/play/play_buttons.h"
#include "ui/game/results/game_status.h"
#include "ui/game/tutorial/cutout_overlay.h"
#include "ui/game/tutorial/tutorial_hint_handler.h"

namespace tavrik {

TAVRIK_REGISTER(TutorialConfig);
TAVRIK_REGISTER(TavrikTutorial);

namespace {

/// Frames before the opened dropdown's options have their places.
constexpr int FramesBeforeOptions = 5;
// Time between pointing at the play button and making it usable; a tap within this half second
// starts no game.
constexpr float SecondsBeforePlay = 0.5f;
/// The victory's buttons grow to their size and bounce about it for a quarter of a second.
constexpr float ButtonPoppedIn = 0.99f;
constexpr float ButtonBounceSeconds = 0.25f;

// Resumes after that many frames; for zero or less the loop does not run and nothing is waited
// for.
Task<> Frames(int count) {
    for (int i = 0; i < count; ++i) {
        co_await NextFrame();
    }
}

// Switches the button and its graphic's hit target together, so a locked play button neither
// reacts nor is hit by a pointer. StartEditorPart locks it; PlayTutorialRoutine gives it back when
// its step comes, and CloseTutorial gives it back if the tour ends sooner. Does nothing while the
// editor's buttons do not exist.
void SetPlayButtonUsable(bool usable) {
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    if (!buttons || !buttons->PlayButton) {
        return;
    }
    if (buttons->PlayButton->button) {
        buttons->PlayButton->button->SetInteractable(usable);
    }
    if (const Ref<Graphic> graphic = buttons->PlayButton->GetComponent<Graphic>()) {
        graphic->hitTarget = usable;
    }
}

// Null both when no object has that name and when the object has no Button, so callers need one
// check. The name is that of the object in the scene and has to be changed here along with it.
Ref<Button> ButtonNamed(std::string_view name) {
    const Ref<SceneObject> found = SceneObject::Find(name);
    return found ? found->GetComponent<Button>() : nullptr;
}

}  // namespace

void TutorialData::Describe(Fields<TutorialData>& fields) {
    fields.Add("tutorialStep", &TutorialData::tutorialStep);
    fields.Add("title", &TutorialData::title);
    fields.Add("message", &TutorialData::message);
}

void TutorialConfig::Describe(Fields<TutorialConfig>& fields) {
    fields.Add("tutorialSteps", &TutorialConfig::tutorialSteps);
}

// A linear search in which the first entry for a step wins. The pointer leads into tutorialSteps
// itself, so it holds only while that list is left unchanged; null means that the configuration
// has no such step.
const TutorialData* TutorialConfig::Find(TutorialStepsEnum step) const {
    const auto found = std::ranges::find(tutorialSteps, step, &TutorialData::tutorialStep);
    return found == tutorialSteps.end() ? nullptr : &*found;
}

void TavrikTutorial::Describe(Fields<TavrikTutorial>& fields) {
    // These two are used without a null check throughout. The skip button below may be missing:
    // PlaceSidewaysSkip then has nothing to do.
    fields.Required("tutorialOverlay", &TavrikTutorial::tutorialOverlay);
    fields.Required("canvasGroup", &TavrikTutorial::canvasGroup);
    fields.Add("sidewaysSkip", &TavrikTutorial::sidewaysSkip);
    fields.Add("skipInCorner", &TavrikTutorial::skipInCorner);
    fields.Add("skipAboveBar", &TavrikTutorial::skipAboveBar);
    fields.Add("skipInPlay", &TavrikTutorial::skipInPlay);
    // The name bound here leads to PressedSkip, not to SkipTutorial(bool), although the names
    // suggest the latter.
    fields.Method("SkipTutorial", &TavrikTutorial::PressedSkip);
}

// Loaded at the first call and held by the static pointer from then on, so the reference stays
// good for the rest of the run, and so do the entries found through it.
const TutorialConfig& TavrikTutorial::Config() const {
    static const std::shared_ptr<TutorialConfig> config =
        ResourceSet::App().Load<TutorialConfig>(TutorialConfig::ResourceName);
    return *config;
}

void TavrikTutorial::OnWake() {
    // A second tutorial destroys itself before it has subscribed to anything. As it never became
    // the instance, its OnDestroy leaves IsRunning and the first one's listeners alone.
    if (instance && instance != this) {
        Destroy(sceneObject);
        return;
    }
    instance = this;
    // Fetches the title by which the characters' entry is later found in the dropdown. Until it
    // arrives highlightCategoryTitle is empty, which DisableTutorialCategoryItems treats as not
    // found. The lambda takes the tutorial as a parameter instead of capturing it: a parameter is
    // kept in the coroutine's frame, while captures would die with the temporary lambda at the
    // first suspension.
    startTask = [](TavrikTutorial* self) -> Task<> {
        const AssetCategories categories = co_await MainAssetCategoryProvider{}.GetCategories();
        if (categories) {
            const auto characters = std::ranges::find(
                *categories, TutorialCategoriesConstants::GetCharactersCategoryId(), &AssetCategory::id);
            if (characters != categories->end()) {
                self->highlightCategoryTitle = characters->Title();
            }
        }
    }(this);
    // A request that comes while no part runs is dropped; otherwise CloseTutorial would report a
    // step as finished that was never being shown.
    TavrikTutorialState::CloseRequested.Add(this, [this] {
        if (TavrikTutorialState::IsRunning) {
            CloseTutorial();
        }
    });
    // With both parts done, or on a desktop, the whole object is switched off. With even one part
    // left it stays active, and only the hole and the hints are cleared until that part starts.
    if ((TavrikTutorialState::IsEditorTutorialDone() && TavrikTutorialState::IsPlayTutorialDone()) ||
        TavrikPlatform::IsDesktop()) {
        HideTutorial();
    } else {
        HideOverlay();
    }
}

void TavrikTutorial::OnDestroy() {
    if (instance == this) {
        StopListening();
        // The flag is static and outlives this component. Left set, it would make StartRoutine of
        // the next tutorial return as if a part were still on its way.
        TavrikTutorialState::IsRunning = false;
        instance = nullptr;
    }
    TavrikTutorialState::CloseRequested.RemoveAll(this);
}

void TavrikTutorial::Update() {
    PlaceSidewaysSkip();
    StepAsideForThePause();
}

void TavrikTutorial::StepAsideForThePause() {
    // Held each frame of the pause, as a step that shows the tutorial meanwhile makes it take touches.
    if (GuiPhase::IsPauseMenuOpen) {
        asideForThePause = true;
        canvasGroup->alpha = 0;
        canvasGroup->interactable = canvasGroup->blocksPointer = false;
        return;
    }
    // Only a shown tutorial is updated, so it takes touches again as it was shown.
    if (std::exchange(asideForThePause, false)) {
        // Runs once, in the first frame after the pause: std::exchange has already cleared the
        // mark, so later frames leave the group's values to whoever shows or hides the tutorial.
        canvasGroup->alpha = 1;
        canvasGroup->interactable = canvasGroup->blocksPointer = true;
    }
}

// Asked anew each frame, since the bar, the library and the phase of the game change without
// telling the tutorial. The rectangle itself is written only when the answer differs from the last
// one.
void TavrikTutorial::PlaceSidewaysSkip() {
    if (!sidewaysSkip) {
        return;
    }
    const Ref<Inventory> bar = Inventory::Instance();
    const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel;
    // The bar counts as showing only while the library is closed. With the library open the button
    // goes to the corner, even if the bar still says that it is displayed.
    const bool barShows = bar && bar->sceneObject->IsActiveInHierarchy() && bar->IsDisplayed() &&
                          !(library && library->sceneObject->IsActiveInHierarchy());
    const bool atTop = GuiPhase::IsGameplayActive();
    // Play comes first, then the bar. In play the offset is skipInPlay from the top left; in the
    // editor with the bar showing it is skipAboveBar from the bottom left; otherwise it is
    // skipInCorner, also from the bottom left.
    const Vector2 offset = atTop ? skipInPlay : barShows ? skipAboveBar : skipInCorner;
    // The corner is compared as well as the offset: two places may be set to the same offset and
    // still hang on different corners.
    if (placedSkipAt != offset || placedSkipAtTop != atTop) {
        placedSkipAt = offset;
        placedSkipAtTop = atTop;
        // Anchors and pivot take the same corner, so the offset is the gap between the screen's
        // corner and the button's own, whatever the button's size.
        const Vector2 corner = atTop ? Vector2{0, 1} : Vector2{0, 0};
        sidewaysSkip->SetAnchors(corner, corner);
        sidewaysSkip->SetPivot(corner);
        sidewaysSkip->SetAnchoredPosition(offset);
    }
}

// Passes a missing element on as a missing rectangle. As SetTarget hides its overlay when given
// none, a control that was not found leads to a step without a hole instead of a crash.
Ref<UiRect> TavrikTutorial::RectOf(const SceneElement* element) const {
    return element ? element->GetComponent<UiRect>() : nullptr;
}

void TavrikTutorial::StartTutorialStep(std::function<bool()> predicate, bool isPlayTutorial) {
    // The editor's state is entered more than once as a game opens; one start waits at a time.
    partTask.Stop();
    partTask = StartRoutine(std::move(predicate), isPlayTutorial);
}

// The checks stand in order of when their answers are known. Whether the part is done and the
// platform are settled at once; build mode, a running part and the player are read only after the
// waits, because they can change while the game loads.
Task<> TavrikTutorial::StartRoutine(std::function<bool()> predicate, bool isPlayTutorial) {
    const bool done =
        isPlayTutorial ? TavrikTutorialState::IsPlayTutorialDone() : TavrikTutorialState::IsEditorTutorialDone();
    if (done || TavrikPlatform::IsDesktop()) {
        HideTutorial();
        co_return;
    }
    if (predicate) {
        // A predicate that stays false only delays the start: once WaitUntilTimeout has passed,
        // the part goes on as if it had held. The reference to the predicate is good across the
        // suspension because the parameter lives in this coroutine's frame.
        const double until = Clock::Now() + WaitUntilTimeout;
        co_await Until([&predicate, until] { return predicate() || Clock::Now() >= until; });
    }
    // The welcome waits for the game to show.
    co_await Until([] { return !AsyncSceneLoader::IsLoading && !LoadingScreen::IsVisible(); });
    // A published game that is only played passes through the editor's state as it starts.
    if (!isPlayTutorial && !Gui::IsBuildMode()) {
        HideTutorial();
        co_return;
    }
    // A part on its way is not begun again.
    if (TavrikTutorialState::IsRunning) {
        co_return;
    }
    if (isPlayTutorial) {
        // The hints point at the stick, the swipe and the attack button, which keys and a mouse do not show.
        if (Controls::UseDesktopControls()) {
            HideTutorial();
            co_return;
        }
        // Only a character walks, looks about and attacks as the hints ask.
        const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
        // Compares the exact dynamic type, so a class derived from X_CharacterAsset gets no hints,
        // and neither does a missing player. A dynamic_cast here would let the derived ones in.
        if (const X_FactionAsset* asset = player.Get(); asset && typeid(*asset) == typeid(X_CharacterAsset)) {
            hintTask = PlayHintsRoutine();
        }
        co_return;
    }
    StartEditorPart();
}

// Shuts off what would lead away from the tour: play, the context menu, moving the map and the
// editor's camera. Later steps open these again one by one, and CloseTutorial opens them all, so a
// new lock put here needs its release there too.
void TavrikTutorial::StartEditorPart() {
    ShowTutorial();
    TavrikTutorialState::IsRunning = true;
    InitializeStep(TutorialStepsEnum::Start);
    SetPlayButtonUsable(false);
    if (Gui::landscapeTipp) {
        Gui::landscapeTipp->EnablePanel(true);
    }
    MultiSelectManager::Instance().SetIsTutorialMode(true);
    OrientationHandler::Instance().Changed.Add(this, &TavrikTutorial::OnOrientationChanged);
    // The context menu is blocked under the scene object's id, the map and the camera under this
    // component's. The later calls to Allow use the same ids; keep each pair alike.
    ConditionHandler::ContextMenu.Block(sceneObject->InstanceId());
    ConditionHandler::MoveMap.Block(InstanceId());
    ConditionHandler::EditorCamera.Block(InstanceId());
    // The tour goes on from the dialog's button, which calls OpenAssetsCollection; nothing is
    // pointed at until then.
    Modal::ShowModal({.title = Localize(currentStep.title),
                      .message = Localize(currentStep.message),
                      .primaryLabel = Localize(StartModelButtonLabel),
                      .action = Modal::ButtonAction::CustomAction,
                      .type = Modal::ModalType::Info,
                      .customAction = Handler<>(this, &TavrikTutorial::OpenAssetsCollection),
                      .isCompact = true});
}

// Makes a step current. If the configuration lacks it, the call logs that and returns false with
// currentStep, hole and hints untouched, and the handlers that check the result stop there. On
// success it clears the hole and the bubble, so whatever a step shows has to be set after this
// call.
bool TavrikTutorial::InitializeStep(TutorialStepsEnum step) {
    const TutorialData* data = Config().Find(step);
    if (!data) {
        Logging::Log("The tutorial has no step " + TavrikTutorialState::StepSnakeCase(step), LogLevel::Warning);
        return false;
    }
    currentStep = *data;
    SetAboveDropdowns(false);
    // Has to follow the copy above: the event's name is made from the step just entered.
    TavrikAnalytics::LogEvent("tutorial_step_" + currentStep.TutorialStepSnakeCase());
    HideOverlay();
    return true;
}

void TavrikTutorial::SetAboveDropdowns(bool above) {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>()) {
        // The canvas's own order is remembered at the first call, before it is ever raised, so
        // raising it twice does not lose it. With an own order of 10 and a popup order of 100, two
        // calls with true both give 101, and false gives 10 again.
        if (!ownSortOrder) {
            ownSortOrder = canvas->sortOrder;
        }
        canvas->sortOrder = above ? Dropdown::PopupSortOrder + 1 : *ownSortOrder;
    }
}

void TavrikTutorial::ShowTutorial() {
    sceneObject->SetActive(true);
    canvasGroup->interactable = canvasGroup->blocksPointer = true;
}

void TavrikTutorial::HideTutorial() {
    HideOverlay();
    sceneObject->SetActive(false);
    canvasGroup->interactable = canvasGroup->blocksPointer = false;
}

// Clears both cut-outs whichever the last step used, so no step needs to know what was shown
// before it.
void TavrikTutorial::HideOverlay() {
    tutorialOverlay->cutoutOverlayRect->SetTarget(nullptr);
    tutorialOverlay->cutoutOverlayCircle->SetTarget(nullptr);
    tutorialOverlay->tutorialHintHandler->HidePopupBubbleHint();
    tutorialOverlay->tutorialHintHandler->HideSwipeScreenHint();
}

// Step 1: the library's button.
void TavrikTutorial::OpenAssetsCollection() {
    // Takes away the tip that StartEditorPart switched on behind the welcome.
    if (Gui::landscapeTipp) {
        Gui::landscapeTipp->EnablePanel(false);
    }
    if (!InitializeStep(TutorialStepsEnum::OpenAssetsCollection)) {
        return;
    }
    const Ref<UiRect> button = RectOf(SceneObject::Find("CollectionButton").Get());
    tutorialOverlay->cutoutOverlayCircle->SetTarget(button);
    tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(currentStep.message, button, HintPivot::BottomRight,
                                                              HintAnchor::TopCenter);
    if (Gui::MainAssetsLibraryPanel) {
        Gui::MainAssetsLibraryPanel->OnShowCollection.Add(this, &TavrikTutorial::OnShowCollection);
    }
}

// Step 2: the categories.
void TavrikTutorial::OnShowCollection() {
    const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel;
    // Listens for one opening only. The library can be closed and opened again during the tour,
    // and that must not throw it back to this step.
    library->OnShowCollection.RemoveAll(this);
    if (!InitializeStep(TutorialStepsEnum::OpenAssetsCategoryDropdown)) {
        return;
    }
    const Ref<Dropdown> dropdown = library->CategoriesDropdown();
    stepTask = [](TavrikTutorial* self, Ref<Dropdown> dropdown) -> Task<> {
        // The library lays itself out as it opens.
        co_await NextFrame();
        self->tutorialOverlay->cutoutOverlayRect->SetTarget(self->RectOf(dropdown.Get()));
        self->tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(self->currentStep.message, nullptr,
                                                                        HintPivot::Center, HintAnchor::Center);
    }(this, dropdown);
    // Subscribed outside the routine, so a list opened within the frame it waits for still moves
    // the tour on.
    dropdown->onOpened.Add(this, &TavrikTutorial::OnCategoriesClicked);
}

// Step 3: the characters.
void TavrikTutorial::OnCategoriesClicked() {
    const Ref<Dropdown> dropdown = Gui::MainAssetsLibraryPanel->CategoriesDropdown();
    dropdown->onOpened.RemoveAll(this);
    if (!InitializeStep(TutorialStepsEnum::SelectCharactersCategory)) {
        return;
    }
    // Stays subscribed until OnCharactersLoaded, so choosing another category does not end the
    // step; the player can still choose the characters after it.
    dropdown->onValueChanged.Add(this, &TavrikTutorial::OnCategoryChanged);
    stepTask = SelectCharactersCategoryRoutine(false);
}

// Makes the options next to the characters' one unusable, so that a tap slightly off does not
// choose them. With the characters at index 3 these are 2 and 4; at index 0 there is only 1, as -1
// is out of range. False means that the option or its toggle was not found; the player has then
// been told, and there is nothing to point at.
bool TavrikTutorial::DisableTutorialCategoryItems() {
    const Ref<Dropdown> dropdown = Gui::MainAssetsLibraryPanel->CategoriesDropdown();
    const auto& options = dropdown->Options();
    const auto found = std::ranges::find(options, highlightCategoryTitle, &DropdownOption::text);
    const auto& toggles = dropdown->OptionToggles();
    const int index = static_cast<int>(found - options.begin());
    // The index counts options but is used on toggles. These can be fewer, because the caller's
    // wait for them gives up after a second, so the size is checked for itself. For a title not
    // found the index equals the number of options and is used for nothing.
    if (highlightCategoryTitle.empty() || found == options.end() || index >= std::ssize(toggles)) {
        Logging::LogCrashReport(
            "TavrikTutorial Something went wrong while disabling the category dropdown items in "
            "DisableTutorialCategoryItems().\nThe list seems to be empty: no option \"" +
            highlightCategoryTitle + "\"");
        UiManager::ShowAlert(Localize("Please, restart the application"), 0, AlertNotificationTypeEnum::Error);
        return false;
    }
    for (const int neighbour : {index - 1, index + 1}) {
        if (neighbour >= 0 && neighbour < std::ssize(toggles)) {
            toggles[neighbour]->SetInteractable(false);
        }
    }
    return true;
}

Task<> TavrikTutorial::SelectCharactersCategoryRoutine(bool forceOpen) {
    const Ref<Dropdown> dropdown = Gui::MainAssetsLibraryPanel->CategoriesDropdown();
    if (forceOpen) {
        // The turned library lays itself out anew and closes its list on the way: the list opens once it has.
        co_await Frames(FramesBeforeOptions);
        dropdown->Open();
    }
    co_await Frames(FramesBeforeOptions);
    // Measured on the unscaled clock, so a slowed or halted game time does not stretch the limit
    // of one second.
    const double until = Clock::UnscaledNow() + 1;
    // An open list is not enough: each option needs its toggle first. With 8 options and 5 toggles
    // the wait goes on until the other 3 are there or the second is over.
    co_await Until([dropdown, until] {
        return (dropdown->IsOpen() && dropdown->OptionToggles().size() == dropdown->Options().size()) ||
               Clock::UnscaledNow() >= until;
    });
    if (!DisableTutorialCategoryItems()) {
        co_return;
    }
    // The open list lies above every panel; the dim and the hole go above it while they point into it.
    SetAboveDropdowns(true);
    const auto& options = dropdown->Options();
    // Searched again without a check, which holds because DisableTutorialCategoryItems has just
    // found this title and its toggle, and nothing is awaited in between.
    const auto index = std::ranges::find(options, highlightCategoryTitle, &DropdownOption::text) - options.begin();
    const Ref<UiRect> option = RectOf(dropdown->OptionToggles()[index].Get());
    tutorialOverlay->cutoutOverlayRect->SetTarget(option);
    tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(currentStep.message, option, HintPivot::Top,
                                                              HintAnchor::BottomCenter);
}

void TavrikTutorial::OnCategoryChanged(int) {
    const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel;
    // The library learns of the choice in the same event; the category is settled a frame later.
    stepTask = [](TavrikTutorial* self, Ref<MainAssetsLibraryPanel> library) -> Task<> {
        co_await Until([library] { return library->CurrentCategory.has_value(); });
        if (library->CurrentCategory->Title() == self->highlightCategoryTitle) {
            // Removed before it is added, so choosing the characters twice before they have loaded
            // leaves one handler and the next step is entered once.
            library->OnLoadComplete.RemoveAll(self);
            library->OnLoadComplete.Add(self, &TavrikTutorial::OnCharactersLoaded);
        }
    }(this, library);
}

// Step 16: the first character.
void TavrikTutorial::OnCharactersLoaded() {
    if (!InitializeStep(TutorialStepsEnum::SelectAsset)) {
        return;
    }
    const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel;
    library->CategoriesDropdown()->onValueChanged.RemoveAll(this);
    library->OnLoadComplete.RemoveAll(this);
    library->OnSelectedAsset.Add(this, &TavrikTutorial::OnSelectedAsset);
    stepTask = SelectAssetRoutine();
}

Task<> TavrikTutorial::SelectAssetRoutine() {
    const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel;
    // The end of loading does not by itself mean that a tile stands there; the hole needs a living
    // one to take its place from.
    co_await Until([library] { return library->FirstCollectionItem().IsAlive(); });
    const Ref<AssetLibraryItem> first = library->FirstCollectionItem();
    // The slug is kept rather than the tile, because it also finds the same asset in the bar once
    // the library is closed. OnSelectedAsset and AddAssetToSceneRoutine both go by it.
    firstItemSlug = first->GameElement.slug;
    const Ref<UiRect> item = RectOf(first.Get());
    tutorialOverlay->cutoutOverlayRect->SetTarget(item);
    // Above the tile, pointing down at it: beside it, it covered the next tiles and read as their label.
    tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(currentStep.message, item, HintPivot::BottomLeft,
                                                              HintAnchor::TopCenter);
}

void TavrikTutorial::OnSelectedAsset(AssetLibraryItem* item) {
    // Another tile is passed over and the handler stays, so the step goes on waiting for the one
    // in the hole.
    if (!item || item->GameElement.slug != firstItemSlug) {
        return;
    }
    if (!InitializeStep(TutorialStepsEnum::AddElement)) {
        return;
    }
    stepTask = AddElementRoutine();
}

// Step 17: load what was chosen.
Task<> TavrikTutorial::AddElementRoutine() {
    const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel;
    co_await NextFrame();
    library->OnSelectedAsset.RemoveAll(this);
    const Ref<UiRect> button = RectOf(library->AddGameElementButton().Get());
    tutorialOverlay->cutoutOverlayRect->SetTarget(button);
    tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(currentStep.message, button, HintPivot::BottomRight,
                                                              HintAnchor::TopCenter);
    // The step ends when the library closes; the press on the button is not itself listened for.
    library->OnClose.Add(this, &TavrikTutorial::OnLibraryClosed);
}

// Step 18: drag it in from the bar.
void TavrikTutorial::OnLibraryClosed() {
    Gui::MainAssetsLibraryPanel->OnClose.RemoveAll(this);
    if (!InitializeStep(TutorialStepsEnum::AddAssetToScene)) {
        return;
    }
    // Listening from the start, so a load done before its spinner shows loses nothing.
    SelectAndDrag::OnStartDrag.Add(this, &TavrikTutorial::OnStartDrag);
    stepTask = AddAssetToSceneRoutine();
}

Task<> TavrikTutorial::AddAssetToSceneRoutine() {
    const Ref<Inventory> bar = Inventory::Instance();
    // Without a bar nothing is pointed at, but OnStartDrag is already subscribed, so dragging an
    // asset in still moves the tour on.
    if (!bar) {
        co_return;
    }
    // A load that ends before the next frame shows no spinner: then the new item itself is pointed at.
    co_await Until([bar, this] { return bar->FirstActiveSpinner() || bar->ItemOf(firstItemSlug); });
    Ref<SceneObject> target = bar->FirstActiveSpinner();
    if (!target) {
        target = bar->ItemOf(firstItemSlug);
    }
    tutorialOverlay->cutoutOverlayCircle->SetTarget(RectOf(target.Get()));
    tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(currentStep.message, nullptr, HintPivot::Center,
                                                              HintAnchor::Center);
    // While the asset loads the hole stands on its spinner, and it moves to the finished item when
    // no spinner is left and the item is there. If the item was found at once, the hole is already
    // on it and this is passed over.
    if (bar->FirstActiveSpinner()) {
        co_await Until([bar, this] { return !bar->FirstActiveSpinner() && bar->ItemOf(firstItemSlug); });
        tutorialOverlay->cutoutOverlayCircle->SetTarget(RectOf(bar->ItemOf(firstItemSlug).Get()));
    }
}

// Step 19: move it about.
void TavrikTutorial::OnStartDrag(X_Asset*) {
    // This handler stays subscribed until OnStopDrag, so a drag begun during the next step arrives
    // here too and must not enter that step again.
    if (currentStep.tutorialStep != TutorialStepsEnum::AddAssetToScene) {
        return;
    }
    // The routine may still be waiting for the load to end, and would then put its hole back on
    // the bar in the middle of the drag.
    stepTask.Stop();
    if (Gui::GuiEditor && Gui::GuiEditor->removeButton) {
        // Keeps the bin out of use while the lesson is only to move the asset; OnStopDrag gives it
        // back, and so does CloseTutorial if the tour ends during the drag.
        Gui::GuiEditor->removeButton->ForceDisable = true;
    }
    if (!InitializeStep(TutorialStepsEnum::DragAssetAroundScene)) {
        return;
    }
    tutorialOverlay->cutoutOverlayCircle->SetTarget(nullptr);
    tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(currentStep.message, nullptr, HintPivot::Center,
                                                              HintAnchor::Center);
    SelectAndDrag::OnStopDrag.Add(this, &TavrikTutorial::OnStopDrag);
}

// Step 32: into the bin.
void TavrikTutorial::OnStopDrag(X_Asset*) {
    Gui::StopDragging();
    // Map and camera are free for the step with the bin only; OnRequestRemoveAsset blocks them
    // again.
    ConditionHandler::MoveMap.Allow(InstanceId());
    ConditionHandler::EditorCamera.Allow(InstanceId());
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    if (buttons) {
        buttons->LockDelete = false;
        buttons->HideCollectionButton(true);
        buttons->Inventory->DisplayHideInventory(false);
    }
    if (Gui::GuiEditor && Gui::GuiEditor->removeButton) {
        Gui::GuiEditor->removeButton->ForceDisable = false;
    }
    if (!InitializeStep(TutorialStepsEnum::DeleteAssetFromScene)) {
        return;
    }
    // Taking the asset to the bin is a drag as well; with these listeners left on, its start and
    // end would run the two drag steps anew.
    SelectAndDrag::OnStartDrag.RemoveAll(this);
    SelectAndDrag::OnStopDrag.RemoveAll(this);
    // Puts the interface back into its dragging state although the finger is up, and then locks it
    // there, so the bin stays in view for this step. OnRequestRemoveAsset takes both back, the
    // lock before the state.
    Gui::StartDragging();
    if (buttons) {
        buttons->LockDelete = true;
    }
    const Ref<UiRect> bin =
        Gui::GuiEditor && Gui::GuiEditor->removeButton ? RectOf(Gui::GuiEditor->removeButton.Get()) : nullptr;
    tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(currentStep.message, bin, HintPivot::Bottom,
                                                              HintAnchor::TopCenter);
    X_Assets::OnRequestRemoveAsset.Add(this, &TavrikTutorial::OnRequestRemoveAsset);
}

// Step 33: the game's menu.
void TavrikTutorial::OnRequestRemoveAsset(X_Asset*) {
    X_Assets::OnRequestRemoveAsset.RemoveAll(this);
    // The bin has had its lesson: it gives way to the bar again, as after any drag.
    if (const Ref<EditorButtons> buttons = EditorButtons::Instance()) {
        buttons->LockDelete = false;
    }
    Gui::StopDragging();
    ConditionHandler::MoveMap.Block(InstanceId());
    ConditionHandler::EditorCamera.Block(InstanceId());
    // Blocked since the welcome, and given back just before the step that opens the game's menu.
    ConditionHandler::ContextMenu.Allow(sceneObject->InstanceId());
    if (!InitializeStep(TutorialStepsEnum::OpenGameSettingsMenu)) {
        return;
    }
    // Kept in a member, as are the buttons of the next steps, so the handler can unsubscribe when
    // it runs and StopListening can do it if the tour ends first.
    gameSettingsButton = ButtonNamed("OpenGameMenu");
    if (!gameSettingsButton) {
        return;
    }
    tutorialOverlay->cutoutOverlayCircle->SetTarget(RectOf(gameSettingsButton.Get()));
    tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(currentStep.message, nullptr, HintPivot::Center,
                                                              HintAnchor::Center);
    gameSettingsButton->onClick.Add(this, &TavrikTutorial::OnGameSettingsClicked);
}

// Step 34: its style page.
void TavrikTutorial::OnGameSettingsClicked() {
    gameSettingsButton->onClick.RemoveAll(this);
    if (!InitializeStep(TutorialStepsEnum::OpenStyleToolMenu) || !Gui::ContextMenuGame) {
        return;
    }
    styleButton = Gui::ContextMenuGame->StyleButton();
    stepTask = [](TavrikTutorial* self) -> Task<> {
        co_await NextFrame();
        self->tutorialOverlay->cutoutOverlayRect->SetTarget(self->RectOf(self->styleButton.Get()));
    }(this);
    styleButton->onClick.Add(this, &TavrikTutorial::OnStyleButtonClicked);
}

// Step 48: a snowy look.
void TavrikTutorial::OnStyleButtonClicked() {
    styleButton->onClick.RemoveAll(this);
    if (!InitializeStep(TutorialStepsEnum::SelectStyling)) {
        return;
    }
    stepTask = [](TavrikTutorial* self) -> Task<> {
        const Ref<MenuStyles> styles = Gui::ContextMenuGame->Styles();
        // The presets' tab makes its buttons as it first shows.
        co_await Until([styles] { return !styles || !styles->StyleButtons.empty(); });
        co_await NextFrame();
        if (!styles) {
            co_return;
        }
        const auto snow = std::ranges::find_if(styles->StyleButtons, [](const Ref<MenuStyles_StylingButton>& button) {
            // The search heeds case and takes any part of the name: an effect called "light_snow"
            // would match, "Snow" would not. The first match in the list's order is used.
            return button && button->Styling.WeatherEffect.find("snow") != std::string::npos;
        });
        if (snow == styles->StyleButtons.end()) {
            co_return;
        }
        self->buttonStyle = (*snow)->GetComponent<Button>();
        if (!self->buttonStyle) {
            co_return;
        }
        self->tutorialOverlay->cutoutOverlayCircle->SetTarget(self->RectOf(self->buttonStyle.Get()));
        self->buttonStyle->onClick.Add(self, &TavrikTutorial::OnSnowStyleClicked);
    }(this);
}

// Step 49: back out of the styles.
void TavrikTutorial::OnSnowStyleClicked() {
    // The preset's handler stays on until the player leaves the styles, so a second tap on it
    // comes here again. The test for the step has to stand left of the call: only then does ||
    // keep InitializeStep from entering and logging the step twice.
    if (currentStep.tutorialStep != TutorialStepsEnum::SelectStyling ||
        !InitializeStep(TutorialStepsEnum::CloseStyleMenu)) {
        return;
    }
    stylesBackButton = Gui::ContextMenuGame->Styles()->BackButton();
    tutorialOverlay->cutoutOverlayCircle->SetTarget(RectOf(stylesBackButton.Get()));
    stylesBackButton->onClick.Add(this, &TavrikTutorial::OnStylesBackClicked);
}

// Step 50: play it.
void TavrikTutorial::OnStylesBackClicked() {
    if (buttonStyle) {
        buttonStyle->onClick.RemoveAll(this);
    }
    stylesBackButton->onClick.RemoveAll(this);
    if (!InitializeStep(TutorialStepsEnum::PlayTutorial)) {
        return;
    }
    X_Assets::OnRequestRemoveAsset.RemoveAll(this);
    stepTask = PlayTutorialRoutine();
}

Task<> TavrikTutorial::PlayTutorialRoutine() {
    const Ref<EditorButtons> buttons = EditorButtons::Instance();
    if (!buttons) {
        co_return;
    }
    // The back button takes the menu back to its first page; it closes after that, as its close button does.
    co_await NextFrame();
    if (Gui::ContextMenuGame) {
        Gui::ContextMenuGame->Hide();
    }
    co_await NextFrame();
    const Ref<UiRect> play = RectOf(buttons->PlayButton.Get());
    tutorialOverlay->cutoutOverlayRect->SetTarget(play);
    tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(currentStep.message, play, HintPivot::TopRight,
                                                              HintAnchor::BottomCenter);
    co_await Seconds(SecondsBeforePlay);
    buttons->LockDelete = false;
    buttons->HideCollectionButton(false);
    SetPlayButtonUsable(true);
    // Nothing is awaited between unlocking the button and this line, so no press can come before
    // the listener is there.
    GameManager::OnStartGameEvent.Event.Add(this, &TavrikTutorial::OnStartGame);
}

void TavrikTutorial::OnStartGame(X_AssetEvent&) {
    // One start only: playing again after a failure raises the same event and must not begin the
    // hints anew. OnFail puts another handler in its place for that.
    GameManager::OnStartGameEvent.Event.RemoveAll(this);
    TavrikTutorialState::InTestPlay = true;
    hintTask = PlayHintsRoutine();
    GameManager::OnVictoryEvent.Add(this, &TavrikTutorial::OnVictory);
    GameManager::OnFailEvent.Add(this, &TavrikTutorial::OnFail);
}

// Teaches walking, looking about and attacking in turn, each step ending when the player has done
// it. It serves both the play part and the editor's test play, so it sets up the running state
// itself. A missing stick or camera skips its lesson; a missing attack button ends the tutorial.
Task<> TavrikTutorial::PlayHintsRoutine() {
    TavrikTutorialState::IsRunning = true;
    ShowTutorial();
    MultiSelectManager::Instance().SetIsTutorialMode(true);
    TutorialHintHandler& hints = *tutorialOverlay->tutorialHintHandler;
    const Ref<X_FactionAsset> player = X_Assets::CurrentPlayerAsset;
    const Ref<ControlsInterfaceJoystick> controls =
        player && player->Controls ? player->Controls->ActiveControlsJoystick : nullptr;

    const Ref<Image> knob = controls && controls->Joystick ? controls->Joystick->KnobBackground() : nullptr;
    if (knob) {
        if (!InitializeStep(TutorialStepsEnum::MoveCharacter)) {
            co_return;
        }
        co_await Seconds(0.5f);
        if (!player) {
            co_return;
        }
        // Taken after the half second, so what moves the player before that does not count as
        // walking.
        const Vector3 start = player->transform->Position();
        hints.ShowPopupBubbleHint(currentStep.message, RectOf(knob.Get()), HintPivot::BottomLeft, HintAnchor::TopCenter,
                                  TutorialHintHandler::CustomSmallPadding);
        // Measures the straight line from the start, not the way walked: small circles that stay
        // within 0.5 units do not end the wait. A player that no longer exists ends it.
        co_await Until([player, start] { return !player || Distance(player->transform->Position(), start) > 0.5f; });
        co_await Seconds(1);
    }

    if (const Ref<Camera> camera = Cameras::ActiveCamera) {
        if (!InitializeStep(TutorialStepsEnum::MoveCamera)) {
            co_return;
        }
        const Quaternion start = camera->transform->Rotation();
        // The space above the bubble is a quarter of the safe area's height, so 500 on one 2000
        // high.
        hints.ShowPopupBubbleHint(currentStep.message, nullptr, HintPivot::Top, HintAnchor::TopCenter,
                                  Padding{.top = 0.25f * Screen::SafeArea().height});
        hints.ShowSwipeScreenHint(HintPivot::TopRight, HintAnchor::Center);
        co_await Until([camera, start] {
            if (!camera) {
                return true;
            }
            // The dot product of two unit quaternions is the cosine of half the angle between
            // them. Its sign is dropped because q and -q are the same rotation. The wait thus ends
            // once the value falls below cos 10°, about 0.985, which is a turn of more than 20
            // degrees in any direction. Values above 0.999999, or less than about 0.16 degrees,
            // count as no turn, which also keeps rounding above 1 away from acos.
            const float dot = std::abs(Dot(start, camera->transform->Rotation()));
            const float degrees = dot > 0.999999f ? 0.f : 2 * std::acos(std::min(dot, 1.f)) * 180 / Pi;
            return degrees > 20;
        });
        co_await Seconds(1);
    }

    const Ref<Button> attackButton = controls ? controls->AttackButtonRef() : nullptr;
    if (!attackButton) {
        EndTutorial();
        co_return;
    }
    if (!InitializeStep(TutorialStepsEnum::Shoot)) {
        co_return;
    }
    hints.ShowPopupBubbleHint(currentStep.message, RectOf(attackButton.Get()), HintPivot::BottomRight,
                              HintAnchor::TopCenter, TutorialHintHandler::CustomSmallPadding);
    co_await Until([controls] {
        // Asked for at each check rather than once, so an attack that appears or changes during
        // the wait is noticed; having none counts as not attacking.
        const Ref<X_Attack> attack = controls ? controls->Attack() : nullptr;
        return !controls || (attack && attack->IsAttacking());
    });
    if (GuiPhase::IsPlayMode()) {
        EndTutorial();
        co_return;
    }
    // In the editor's test play the tutorial goes on to the victory or the failure.
    co_await Seconds(1);
    hints.HidePopupBubbleHint();
}

// Step 67: publish what was won.
void TavrikTutorial::OnVictory() {
    // The hints are over, whichever was showing: a later move must not enter a step again.
    hintTask.Stop();
    TavrikTutorialState::InTestPlay = false;
    if (!InitializeStep(TutorialStepsEnum::Publish)) {
        return;
    }
    GameManager::OnVictoryEvent.RemoveAll(this);
    GameManager::OnFailEvent.RemoveAll(this);
    GameManager::OnStartGameEvent.Event.RemoveAll(this);
    // Blocked again since the asset was deleted; the tour has no more need of it once the game is
    // won.
    ConditionHandler::MoveMap.Allow(InstanceId());
    ConditionHandler::EditorCamera.Allow(InstanceId());
    GameManager::OnPublishGameEvent.Add(this, &TavrikTutorial::OnPublish);
    stepTask = PublishRoutine();
}

Task<> TavrikTutorial::PublishRoutine() {
    const Ref<EditorVictory> victory = Gui::EditorVictoryScreen();
    if (!victory) {
        co_return;
    }
    // The words point at the publish button, which pops in after the card; the bubble is placed once it stands at
    // its size, below the card, so that it covers none of the card's news.
    const Ref<SceneObject> share = victory->ShareButton();
    co_await Until([share] {
        return !share || (share->IsActiveInHierarchy() && share->transform->LocalScale().x >= ButtonPoppedIn);
    });
    co_await Seconds(ButtonBounceSeconds);
    // If the publish button is missing or has gone during the wait, the hole and the bubble take
    // the whole card instead.
    const Ref<UiRect> button = share ? RectOf(share.Get()) : RectOf(victory->Card().Get());
    tutorialOverlay->cutoutOverlayRect->SetTarget(button);
    tutorialOverlay->tutorialHintHandler->ShowPopupBubbleHint(currentStep.message, button, HintPivot::Top,
                                                              HintAnchor::BottomCenter);
}

void TavrikTutorial::OnPublish() {
    GameManager::OnPublishGameEvent.RemoveAll(this);
    EndTutorial();
}

// A lost run does not end the tour. The listeners for victory and failure stay, so winning a later
// try still leads to publishing; the hints are not given again.
void TavrikTutorial::OnFail() {
    // The hints waited on the run that was lost.
    hintTask.Stop();
    TavrikAnalytics::LogEvent(std::string("tutorial_") + TutorialFailLogArgument);
    tutorialOverlay->tutorialHintHandler->HidePopupBubbleHint();
    tutorialOverlay->tutorialHintHandler->HideSwipeScreenHint();
    const Ref<EditorFailure> failure = Gui::EditorFailureScreen();
    if (failure && failure->PlayAgainButton()) {
        tutorialOverlay->cutoutOverlayRect->SetTarget(RectOf(failure->PlayAgainButton().Get()));
    }
    // Replaces whatever handler of this tutorial waits for a start, so after several failures the
    // next run still calls OnRestartAfterFail once.
    GameManager::OnStartGameEvent.Event.RemoveAll(this);
    GameManager::OnStartGameEvent.Event.Add(this, &TavrikTutorial::OnRestartAfterFail);
}

void TavrikTutorial::OnRestartAfterFail(X_AssetEvent&) {
    GameManager::OnStartGameEvent.Event.RemoveAll(this);
    // The hole stood over the failure's "play again"; the new run is played without it.
    tutorialOverlay->cutoutOverlayRect->SetTarget(nullptr);
}

// Two steps point into parts of the library that turning the screen builds anew, so their routines
// run again to find the new places. For the categories the list has to be opened again too, hence
// the true.
void TavrikTutorial::OnOrientationChanged() {
    if (!TavrikTutorialState::IsRunning) {
        return;
    }
    if (currentStep.tutorialStep == TutorialStepsEnum::SelectAsset) {
        if (const Ref<Inventory> bar = Inventory::Instance()) {
            bar->RefreshInventory();
        }
        stepTask = SelectAssetRoutine();
    } else if (currentStep.tutorialStep == TutorialStepsEnum::SelectCharactersCategory) {
        stepTask = SelectCharactersCategoryRoutine(true);
    }
}

// Drops the listeners of all steps without asking which one was reached, since a handler removes
// its own only when the tour passes through it. CloseRequested is not among them: it belongs to
// the component's whole life and goes in OnDestroy.
void TavrikTutorial::StopListening() {
    GameManager::OnStartGameEvent.Event.RemoveAll(this);
    GameManager::OnVictoryEvent.RemoveAll(this);
    GameManager::OnFailEvent.RemoveAll(this);
    GameManager::OnPublishGameEvent.RemoveAll(this);
    if (const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel) {
        library->OnShowCollection.RemoveAll(this);
        library->OnLoadComplete.RemoveAll(this);
        library->OnSelectedAsset.RemoveAll(this);
        library->OnClose.RemoveAll(this);
        if (const Ref<Dropdown> dropdown = library->CategoriesDropdown()) {
            dropdown->onOpened.RemoveAll(this);
            dropdown->onValueChanged.RemoveAll(this);
        }
    }
    SelectAndDrag::OnStartDrag.RemoveAll(this);
    SelectAndDrag::OnStopDrag.RemoveAll(this);
    X_Assets::OnRequestRemoveAsset.RemoveAll(this);
    // A button is null here if its step was not reached.
    for (const Ref<Button>& button : {gameSettingsButton, styleButton, buttonStyle, stylesBackButton}) {
        if (button) {
            button->onClick.RemoveAll(this);
        }
    }
}

// The common way out, from the last step, a skip or a request from elsewhere. It can come at any
// step, so it takes back every lock and state the steps may have left instead of only the current
// one's.
void TavrikTutorial::CloseTutorial() {
    // Stopped first: a routine still waiting could otherwise set its hole or add its listener
    // after these have been cleared.
    stepTask.Stop();
    hintTask.Stop();
    TavrikTutorialState::InTestPlay = false;
    if (Gui::GuiEditor && Gui::GuiEditor->removeButton) {
        Gui::GuiEditor->removeButton->ForceDisable = false;
    }
    if (const Ref<EditorButtons> buttons = EditorButtons::Instance()) {
        buttons->LockDelete = false;
        buttons->Inventory->DisplayHideInventory(true);
        buttons->HideCollectionButton(false);
    }
    OrientationHandler::Instance().Changed.RemoveAll(this);
    StopListening();
    ConditionHandler::AssetDeletion.Allow(sceneObject->InstanceId());
    ConditionHandler::ContextMenu.Allow(sceneObject->InstanceId());
    ConditionHandler::MoveMap.Allow(InstanceId());
    ConditionHandler::EditorCamera.Allow(InstanceId());
    // The step with the bin leaves the interface in its dragging state with no drag going on;
    // closing at that point has to end it. In play there is no such state to leave.
    if (Gui::IsEditorMode()) {
        Gui::StopDragging();
    }
    SetPlayButtonUsable(true);
    // Reports the step that is current now, so EndTutorial and SkipTutorial set it to End
    // beforehand, while a request from elsewhere reports the step that was reached.
    TavrikTutorialState::TutorialFinished(currentStep.tutorialStep);
    HideTutorial();
}

// Enters the last step through InitializeStep, so that it is logged like the others, before
// closing. A skip sets the step directly and logs no such event.
void TavrikTutorial::EndTutorial() {
    InitializeStep(TutorialStepsEnum::End);
    CloseTutorial();
}

void TavrikTutorial::SkipTutorial(bool showConfirmationPopup) {
    // Remembered before currentStep is overwritten below; the end of this method needs to know
    // where the tour stood.
    const TutorialStepsEnum asked = currentStep.tutorialStep;
    if (const TutorialData* end = Config().Find(TutorialStepsEnum::End)) {
        currentStep = *end;
    }
    // Set only if nothing was put there before, so another action can be given in advance. It runs
    // when the dialog is confirmed; without the dialog CloseTutorial is called directly.
    if (!skipTutorialAction) {
        skipTutorialAction = [this] { CloseTutorial(); };
    }
    // The dialog shows below an open list, and below the dim while that points into it.
    if (const Ref<MainAssetsLibraryPanel> library = Gui::MainAssetsLibraryPanel) {
        if (const Ref<Dropdown> dropdown = library->CategoriesDropdown(); dropdown && dropdown->IsOpen()) {
            dropdown->Close();
        }
    }
    SetAboveDropdowns(false);
    if (!showConfirmationPopup) {
        CloseTutorial();
        return;
    }
    Modal::ShowModal({.title = Localize("Skip tutorial"),
                      .message = Localize("Do you really want to skip the tutorial?"),
                      .primaryLabel = Localize("Ok"),
                      .action = Modal::ButtonAction::CustomAction,
                      .type = Modal::ModalType::Info,
                      .customAction = Handler<>(this, [this] { skipTutorialAction(); })});
    // The list was closed for the dialog; a tour that goes on at the characters would point into nothing.
    if (asked == TutorialStepsEnum::SelectCharactersCategory) {
        stepTask = [](TavrikTutorial* self) -> Task<> {
            // A frame passes first, so a dialog that is not up yet is not taken for one already
            // closed.
            co_await NextFrame();
            co_await Until([] { return !Modal::Instance() || Modal::Instance()->IsHidden(); });
            // Confirming the dialog has closed the tutorial by now and cleared the flag; the list
            // is opened again only if the player chose to go on.
            if (TavrikTutorialState::IsRunning) {
                co_await self->SelectCharactersCategoryRoutine(true);
            }
        }(this);
    }
}

}  // namespace tavrik

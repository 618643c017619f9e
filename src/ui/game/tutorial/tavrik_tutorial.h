#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/scene/component.h"
#include "engine/templates/resources.h"

namespace tavrik {

class Button;
class CanvasGroup;
class TutorialOverlay;
class UiRect;
class X_Asset;
class X_AssetEvent;

/// One step of the guided tutorial: the texts it shows.
struct TutorialData {
    static void Describe(Fields<TutorialData>& fields);

    TutorialStepsEnum tutorialStep = TutorialStepsEnum::Start;
    std::string title;    ///< A text key; only the welcome has one.
    std::string message;  ///< A text key: the bubble's hint, or the welcome's message.

    std::string TutorialStepSnakeCase() const { return TavrikTutorialState::StepSnakeCase(tutorialStep); }
};

/// Every step the guided tutorial enters: `content/config/tutorial.xml`.
class TutorialConfig : public ConfigAsset {
public:
    static constexpr const char* ResourceName = "config/tutorial";
    static void Describe(Fields<TutorialConfig>& fields);

    std::vector<TutorialData> tutorialSteps;

    /// The first entry of that step; null without one.
    const TutorialData* Find(TutorialStepsEnum step) const;
};

/// The guide that a new creator meets twice. In the editor it leads from the library through placing, dragging and
/// deleting a character, a snow style and a test play to publishing; in a first published game it shows the move,
/// camera and attack hints. Each part is done once. It only points and listens: the steps advance on the events of
/// the library, the drag, the registry and the game, and the dim around the hole is all that it blocks.
class TavrikTutorial : public Component {
public:
    static void Describe(Fields<TavrikTutorial>& fields);

    static constexpr const char* StartModelButtonLabel = "Let's go!";
    static constexpr float WaitUntilTimeout = 5;
    static constexpr const char* TutorialFailLogArgument = "game_fail";

    static Ref<TavrikTutorial> Instance() { return instance; }

    const TutorialData& CurrentStep() const { return currentStep; }

    /// Starts the editor part, or the play part, after the predicate holds (for at most five seconds); it returns at
    /// once.
    void StartTutorialStep(std::function<bool()> predicate, bool isPlayTutorial);
    /// False when the configuration has no entry for the step: nothing changes then.
    bool InitializeStep(TutorialStepsEnum step);
    void ShowTutorial();
    void HideTutorial();
    void HideOverlay();
    void CloseTutorial();
    void EndTutorial();
    void SkipTutorial(bool showConfirmationPopup);
    /// The panel's "SkipTutorial" button.
    void PressedSkip() { SkipTutorial(true); }

private:
    void OnWake() override;
    void OnDestroy() override;
    void Update() override;

    /// Sideways the editor's bar runs along the bottom, its library button in the corner: there the skip stands
    /// above the bar, and in the corner wherever the bar does not show. In play the move stick holds that corner, and
    /// the skip stands at the top left, under the health.
    void PlaceSidewaysSkip();
    /// The pause menu lies below the tutorial: while it is open, the tutorial shows nothing and takes no touch.
    void StepAsideForThePause();

    Task<> StartRoutine(std::function<bool()> predicate, bool isPlayTutorial);
    void StartEditorPart();
    void StopListening();

    void SetAboveDropdowns(bool above);
    void OpenAssetsCollection();
    void OnShowCollection();
    void OnCategoriesClicked();
    Task<> SelectCharactersCategoryRoutine(bool forceOpen);
    /// Makes the options beside the characters' unusable; false when there is no such option.
    bool DisableTutorialCategoryItems();
    void OnCategoryChanged(int value);
    void OnCharactersLoaded();
    Task<> SelectAssetRoutine();
    void OnSelectedAsset(class AssetLibraryItem* item);
    Task<> AddElementRoutine();
    void OnLibraryClosed();
    Task<> AddAssetToSceneRoutine();
    void OnStartDrag(X_Asset* asset);
    void OnStopDrag(X_Asset* asset);
    void OnRequestRemoveAsset(X_Asset* asset);
    void OnGameSettingsClicked();
    void OnStyleButtonClicked();
    void OnSnowStyleClicked();
    void OnStylesBackClicked();
    Task<> PlayTutorialRoutine();
    void OnStartGame(X_AssetEvent& event);
    /// The move, camera and attack hints, each waiting for what it asks.
    Task<> PlayHintsRoutine();
    void OnVictory();
    Task<> PublishRoutine();
    void OnPublish();
    void OnFail();
    void OnRestartAfterFail(X_AssetEvent& event);
    void OnOrientationChanged();

    Ref<UiRect> RectOf(const SceneElement* element) const;
    const TutorialConfig& Config() const;

    static inline Ref<TavrikTutorial> instance;

    Ref<TutorialOverlay> tutorialOverlay;
    Ref<CanvasGroup> canvasGroup;
    Ref<UiRect> sidewaysSkip;  ///< The row that holds "Skip tutorial" sideways.
    Vector2 skipInCorner;      ///< Its offset where the bar does not show.
    Vector2 skipAboveBar;      ///< Its offset over the editor's bar, beside the undo button.
    Vector2 skipInPlay;        ///< Its offset from the top left corner while a game is played.
    std::optional<Vector2> placedSkipAt;
    bool placedSkipAtTop = false;
    bool asideForThePause = false;

    std::function<void()> skipTutorialAction;
    Ref<Button> buttonStyle;
    Ref<Button> gameSettingsButton;
    Ref<Button> styleButton;
    Ref<Button> stylesBackButton;
    std::string highlightCategoryTitle;
    std::string firstItemSlug;
    TutorialData currentStep;
    std::optional<int> ownSortOrder;
    TaskHandle stepTask;
    TaskHandle hintTask;
    TaskHandle startTask;
    TaskHandle partTask;
};

}  // namespace tavrik

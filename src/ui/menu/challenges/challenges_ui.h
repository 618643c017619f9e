#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "assets/gameplay/items/x_custom_item.h"
#include "backend/records/user_avatar.h"
#include "challenges/challenges_service.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "ui/framework/panels/ui_data.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/panels/ui_popup.h"
#include "ui/menu/challenges/challenges_lists.h"

namespace tavrik {

class AvatarClothesPreviewer;
class Button;
class Image;
class TextLabel;
class ClipPlayer;
class ParticleSystem;
class SelectableButton;
class UiRect;

namespace DateTimeExtensions {
/// "2d 5h", "3h 7m" or "4m 9s"; "0m 0s" for a time gone by.
std::string ToTimerString(double seconds);
}  // namespace DateTimeExtensions

/// Counts down to a moment in its label, once a second while it is enabled.
class TimerText : public Component {
public:
    static void Describe(Fields<TimerText>& fields);

    void Initialize(DateTime end);
    void DisplayTime(double seconds);

private:
    void OnEnable() override;
    void OnDisable() override;
    Task<> Tick(CancellationToken token);

    Ref<TextLabel> timeText;
    std::optional<DateTime> endDate;
    std::unique_ptr<CancellationSource> source;
};

/// The season's level disc, XP bar and level badge, on the play page and in the completion card.
class ChallengesProgressBar : public Component {
public:
    static constexpr double TransitionSpeed = 0.35;
    static void Describe(Fields<ChallengesProgressBar>& fields);

    void UpdateUI(bool animate);
    /// At once, as it stood at that XP: the start of the next animation.
    void ShowAt(int seasonXp);
    /// Starts the bar toward that fill and level, after any animation under way.
    void Animate(float fill, int level);

private:
    Task<> AnimateAsync(float fill, int level);
    void StopAnimations();
    Task<> Tween(Ref<Image> image, float from, float to);

    Ref<Image> fill;
    Ref<Image> progress;
    Ref<ChallengesLevelIconDisplay> challengesLevelIconDisplay;
    bool shouldDisplayTextValue = false;
    Ref<TextLabel> xpProgressText;
    float lastXp = 0;
    int lastLevel = 0;
    bool isAnimating = false;
    TaskHandle animateTask;                ///< The last one started.
    std::vector<TaskHandle> animateTasks;  ///< It and those it waits for.
    std::pair<float, int> heading;         ///< Where the last animation takes the bar.
};

/// The play page's way into the season: the bar and a badge counting the rewards waiting to be claimed.
class ChallengesUIEntryPoint : public Component {
public:
    static void Describe(Fields<ChallengesUIEntryPoint>& fields);

    void UpdateUI(bool animate);
    void Open();
    void SetActiveState(bool active);
    void DisableButtonInteraction();

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnItemsListed(const CustomItemListPopulatedNotification&);
    void OnLoggedIn(const CurrentUserLoggedInEvent&);
    void OnCardsPlayed(const ChallengeCompleteAnimationTriggeredEvent&);
    void OnClaimed(const ChallengeRewardClaimedEvent&) { UpdateUI(false); }
    void OnPassBought(const ChallengesPremiumPassWasPurchasedEvent&) { UpdateUI(false); }

    Ref<Button> openChallengesPanelButton;  ///< Its own object's when none is bound.
    Ref<ChallengesProgressBar> challengesProgressBar;
    std::vector<Ref<SceneObject>> highlightObjects;  ///< Shown while rewards wait to be claimed.
    Ref<SceneObject> amountContainer;
    Ref<TextLabel> amountText;
    Ref<ClipPlayer> highlightAnimation;
    Ref<ParticleSystem> pointsParticles;
    bool isActive = true;
    bool hasLoggedIn = false;
    /// The play page's own entry, which moves its bar to XP earned while it was away.
    bool remembersXp = false;
    /// The XP that the play page's bar showed last, which outlives the page while a game is played.
    static inline std::optional<int> shownXp;
};

enum class ChallengesUIPanelSubstate { ProgressTab, RewardsTab };

struct ChallengeProgressionUIPanelData : IUiData {
    ChallengesUIPanelSubstate SubstateToOpenIn = ChallengesUIPanelSubstate::RewardsTab;
};

/// The season's screen: its title and time left, the pass button, and the Challenges and Rewards tabs.
class ChallengesProgressionUIPanel : public UIPanel {
public:
    static constexpr const char* SeasonPassTitleLocaId = "challenges.tavrikseason";
    static constexpr const char* GetTavrikPremiumPassLocaId = "challenges.gettavrikpremium";
    static constexpr const char* TavrikSeasonEndDescription = "challenges.season_end.description";
    static void Describe(Fields<ChallengesProgressionUIPanel>& fields);

    void SetSubstate(ChallengesUIPanelSubstate substate);
    void ShowProgress() { SetSubstate(ChallengesUIPanelSubstate::ProgressTab); }
    void ShowRewards() { SetSubstate(ChallengesUIPanelSubstate::RewardsTab); }
    void OpenPremiumPurchase();
    void OpenInfo();
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Back(); }

private:
    using Self = ChallengesProgressionUIPanel;
    void OnWake() override;
    void OnDestroy() override;
    void OnShow(const UiData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    Task<> BackRoutine() override;
    void OnPassBought(const ChallengesPremiumPassWasPurchasedEvent&);
    void RefreshPremiumState();

    Ref<TextLabel> seasonTitleText;
    Ref<TextLabel> tavrikPremiumPassButtonText;
    Ref<TimerText> challengeSeasonTimer;
    Ref<Button> challengesTabButton;
    Ref<Button> rewardsTabButton;
    Ref<Button> backButton;
    Ref<Button> openInfoPanelButton;
    Ref<Button> openPremiumPurchasePanelButton;
    Ref<SceneObject> premiumPurchaseSeasonEndContainer;
    Ref<TextLabel> tavrikSeasonEndText;
    Ref<ChallengesSelectableTabGroup> selectionButtonGroup;
    Ref<ChallengesProgressTab> challengesProgressTab;
    Ref<ChallengesRewardsTab> challengesRewardsTab;
    Ref<ChallengesProgressBar> challengesProgressBar;
    bool isInitialized = false;
    ChallengeProgressionUIPanelData challengeProgressionPanelUIData;
};

struct ChallengesItemUnlockedUIData : IUiData {
    std::string ItemSlug;
    std::string ItemName;
    bool IsPassPurchase = false;
};

/// "Unlocked!": a claimed piece with the way into the creator, or the bought pass.
class ChallengeItemUnlockedUIPanel : public AnimatedPanel {
public:
    static constexpr const char* ChallengesUnlockedLoca = "challenges.unlocked";
    static constexpr const char* PuchaseSuccessfulLocaId = "challenges.premium.purchase_successful";
    static void Describe(Fields<ChallengeItemUnlockedUIPanel>& fields);

    void OpenAvatarCreator();
    void Continue() { Hide(); }
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Continue(); }

private:
    void OnShow(const UiData& data) override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<TextLabel> titleText;
    Ref<Image> itemIcon;
    Ref<TextLabel> itemName;
    Ref<Button> avatarCreatorButton;
    Ref<Button> continueButton;
    Ref<ClipPlayer> unlockAnimation;  ///< Its own object's when none is bound.
    std::string itemSlug;
    bool isPassPurchase = false;
};

struct ChallengesItemPreviewUIData : IUiData {
    std::string ItemSlug;
    std::string ItemName;
    bool PremiumItem = false;
    bool HasPremiumPass = false;
};

/// A reward worn by the user's avatar, with the way to the pass when it needs one.
class ChallengesAvatarClothingPreviewUIPanel : public AnimatedPanel {
public:
    static constexpr const char* getPremiumButtonTextLocaId = "challenges.gettavrikpremium";
    static void Describe(Fields<ChallengesAvatarClothingPreviewUIPanel>& fields);

    void OpenPass();
    void Close() { Hide(); }
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Close(); }

    /// The user's avatar when the piece fits their character, else its first character in that one's own clothes;
    /// the piece goes in the slot of its type, and a top takes off what is worn over it.
    static UserAvatar DressForPreview(const UserAvatar* current, const std::string& slug, CustomItemType type,
                                      const std::vector<std::string>& supported);

private:
    void OnShow(const UiData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    /// Loads the piece, then dresses the avatar that it fits and hands it to the previewer.
    static Task<> LoadPreview(Ref<ChallengesAvatarClothingPreviewUIPanel> panel, std::string slug);

    Ref<AvatarClothesPreviewer> avatarClothesPreviewer;
    Ref<Button> closeButton;
    Ref<Button> passButton;
    Ref<TextLabel> itemHeadlineText;
    Ref<TextLabel> getTavrikPremiumButtonText;
    ChallengesItemPreviewUIData previewData;
    std::optional<UserAvatar> avatarToLoad;
};

/// The pass: its preview and the purchase for the season's price in coins.
class ChallengesPremiumPassPurchaseUIPanel : public AnimatedPanel {
public:
    static constexpr const char* PremiumPassTitleLocaId = "challenges.premiumpass_title";
    static constexpr const char* ChallengesPurchasePremiumError = "challenges.purchase_premium.error";
    static constexpr const char* ChallengesPurchasePremiumDescription = "challenges.purchase_premium.description";
    static constexpr const char* ChallengesPurchasePremiumTitle = "challenges.purchase_premium.title";
    static constexpr const char* PassPreviewCharacter = "x_teen_boy";  ///< Who wears the season's pass outfit.
    static void Describe(Fields<ChallengesPremiumPassPurchaseUIPanel>& fields);

    void Buy();
    void Close() { Hide(); }
    void LoadPreviewAvatar();
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Close(); }

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnShow(const UiData& data) override;
    Task<> Purchase();

    Ref<AvatarClothesPreviewer> avatarClothesPreviewer;
    Ref<Button> closeButton;
    Ref<Button> buyPremiumPassButton;
    Ref<TextLabel> premiumPassTitleText;
    Ref<TextLabel> priceText;
};

/// Asks once more before the pass is bought, and buys it.
class ConfirmPurchasePopup : public UIPopup {
public:
    static void Describe(Fields<ConfirmPurchasePopup>& fields);

    void OnConfirmButtonClicked() override;
    void Close() { OnCloseButtonClicked(); }
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Close(); }

private:
    Task<> Purchase();
    TaskHandle buying;
};

/// Introduces the season once, and leads to its rewards.
class CheckoutPremiumPassUIPanel : public AnimatedPanel {
public:
    static constexpr const char* challengesHeadlineKey = "challenges.welcometotavrikseason";
    static void Describe(Fields<CheckoutPremiumPassUIPanel>& fields);

    void Checkout();
    /// Closing it so leaves it to come again.
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    void OnShow(const UiData& data) override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<TextLabel> headlineText;
    Ref<Button> checkoutButton;
};

enum class ChallengeAchievementScreenOrientation { Landscape, Portrait };

struct ChallengeCompleteUIPanelData : IUiData {
    ChallengeAchievementScreenOrientation Orientation = ChallengeAchievementScreenOrientation::Portrait;
};

/// Where the completion card and its XP bar sit in one orientation of the screen.
struct ChallengeCompleteGameAreaLayout {
    static void Describe(Fields<ChallengeCompleteGameAreaLayout>& fields);

    std::string name;
    ChallengeAchievementScreenOrientation ScreenOrientation = ChallengeAchievementScreenOrientation::Portrait;
    Vector2 PosXPosY;
    Vector2 WidthHeight;
    Vector2 AnchorMin;
    Vector2 AnchorMax;
    int NumberOfElements = 1;
    Vector2 PosXPosYExpBar;
    Vector2 WidthHeightExpBar;
};

/// Plays a card for each tier done, over the menu or a game, then lets the bar move and closes.
class ChallengeCompleteUIPanel : public UIPanel {
public:
    static void Describe(Fields<ChallengeCompleteUIPanel>& fields);
    /// Opens the panel, unless it is open already.
    static void OpenForCompletion();

    /// The first layout of that orientation, else the one before; none at all leaves the card where it is.
    void ApplyLayout(ChallengeAchievementScreenOrientation orientation);
    void Close();

    double animationLength = 0.4;
    double particleAnimationLength = 2;

private:
    void OnShow(const UiData& data) override;
    Task<> PlayCards();

    Ref<UiRect> rectTransform;
    Ref<UiRect> expBarRectTransform;
    std::vector<Ref<ChallengeProgressionCellView>> challengeProgressionCells;  ///< The first one shows the cards.
    std::vector<ChallengeCompleteGameAreaLayout> layouts;
    std::optional<ChallengeCompleteGameAreaLayout> currentLayout;
    Ref<ChallengesUIEntryPoint> challengesUIEntryPointProgressBar;
    /// The queue of tiers done, which the cards empty as they play.
    std::shared_ptr<ICompletedChallengesToDisplayDataStorage> completedChallengesDataStorage;
    ChallengeCompleteUIPanelData challengeCompleteUIPanelData;
    ChallengeAchievementScreenOrientation challengeAchievementScreenOrientation =
        ChallengeAchievementScreenOrientation::Portrait;
    TaskHandle playing;
};

}  // namespace tavrik

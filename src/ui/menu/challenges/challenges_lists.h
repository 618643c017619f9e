#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "challenges/challenges_service.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "ui/framework/cells/cell_view.h"
#include "ui/framework/selection/selectable_button.h"
#include "ui/framework/selection/selection_button_group.h"

namespace tavrik {

class Button;
class ClipPlayer;
class FlexibleUIColorScheme;
class Image;
class ParticleSystem;
class TextLabel;
class TimerText;
class UiRect;

/// The number on a level's disc.
class ChallengesLevelIconDisplay : public Component {
public:
    static void Describe(Fields<ChallengesLevelIconDisplay>& fields);
    void Initialize(int level);

private:
    Ref<TextLabel> levelText;
};

/// A ring filled by a count toward its target, with "3" and "/5" inside.
class ProgressBarRadial : public Component {
public:
    static void Describe(Fields<ProgressBarRadial>& fields);
    void SetData(int progress, int max);

private:
    Ref<TextLabel> progressCountText;
    Ref<TextLabel> maxCountText;
    Ref<Image> progressImageFill;
};

/// A tab of the season's screen: underlined and brighter while selected.
class ChallengesSelectableTabButton : public SelectableButton {
public:
    static void Describe(Fields<ChallengesSelectableTabButton>& fields);

    void SelectButton() override;
    void DeselectButton() override;
    void SetColors(Color selected, Color deselected);

private:
    Ref<Image> underline;
    Ref<TextLabel> text;
    Color selectedTextColor;
    Color deselectedTextColor;
};

/// The season screen's two tabs, the challenges and the rewards.
class ChallengesSelectableTabGroup : public SelectionButtonGroup {
public:
    static void Describe(Fields<ChallengesSelectableTabGroup>& fields);

    /// The rewards for any sub-state but the first, else the challenges.
    void SelectTabButton(int substate);

private:
    void OnWake() override;

    Color selectedTextColor;
    Color deselectedTextColor;
    Ref<ChallengesSelectableTabButton> challengesProgressButton;
    Ref<ChallengesSelectableTabButton> challengesRewardsButton;
    bool isGroupInitialized = false;
};

// The progress list.

enum class ChallengesScrollerDataType { DurationSeparator, ChallengeProgressElement };

class IChallengeProgressionScrollerData {
public:
    virtual ~IChallengeProgressionScrollerData() = default;
    virtual ChallengesScrollerDataType GetChallengesScrollerDataType() const = 0;
};

/// The header of a block: "Daily", "Weekly" or "Milestones".
struct ChallengesScrollerSeparatorDurationData : IChallengeProgressionScrollerData {
    explicit ChallengesScrollerSeparatorDurationData(::tavrik::ChallengeDurationType duration)
        : ChallengeDurationType(duration) {}
    ChallengesScrollerDataType GetChallengesScrollerDataType() const override {
        return ChallengesScrollerDataType::DurationSeparator;
    }
    ::tavrik::ChallengeDurationType ChallengeDurationType;
};

struct ChallengeProgressionScrollerData : IChallengeProgressionScrollerData {
    explicit ChallengeProgressionScrollerData(::tavrik::ChallengeProgressionData record)
        : ChallengeProgressionData(record) {}
    ChallengesScrollerDataType GetChallengesScrollerDataType() const override {
        return ChallengesScrollerDataType::ChallengeProgressElement;
    }
    ::tavrik::ChallengeProgressionData ChallengeProgressionData;
};

/// What a progress cell shows of a challenge: its tier, target and how far the user got.
struct ChallengeCellContent {
    std::string description;
    std::string tier;  ///< Empty for a challenge of one tier.
    int shown = 0;
    int target = 0;
    int xp = 0;
    bool completed = false;
};
ChallengeCellContent DescribeChallenge(const ChallengeConfigData& config, int progress, bool forceWasCompleted);

/// One challenge: its ring, what to do, its tier and its XP; tinted and checked once done.
class ChallengeProgressionCellView : public CellView {
public:
    static void Describe(Fields<ChallengeProgressionCellView>& fields);

    using CellView::SetData;
    /// A forced cell shows the tier as done, hidden until Animate reveals it.
    void SetData(const ChallengeProgressionData& record, bool forceWasCompleted);
    void Animate();
    /// The last card fades as its XP reaches the play page.
    void FadeOut();
    void SetVisible(bool visible);
    void SetAsFirstSibling();

private:
    Ref<UiRect> rectTransform;
    Ref<ProgressBarRadial> progressbarRadial;
    Ref<TextLabel> goalTierText;
    Ref<TextLabel> goalDescriptionText;
    Ref<TextLabel> xpRewardText;
    Ref<SceneObject> completedBackgroundObject;
    Ref<SceneObject> completedCircleCheckmarkObject;
    Ref<SceneObject> isVisibleObject;
    Ref<ClipPlayer> challengeCompleteAnimation;
};

/// A block's header, with the time left until its challenges change.
class ChallengesProgressionDurationSeparatorCellView : public CellView {
public:
    static constexpr const char* challengesDailyLocaId = "challenges.daily";
    static constexpr const char* subscriptionBillingCycleWeeklyLocaId = "subscription.billing_cycle.weekly";
    static constexpr const char* challengesMilestonesLocaId = "challenges.milestones";
    static void Describe(Fields<ChallengesProgressionDurationSeparatorCellView>& fields);

    using CellView::SetData;
    void SetData(ChallengeDurationType duration);

private:
    Ref<UiRect> rectTransform;
    Ref<TextLabel> durationText;
    Ref<TimerText> timerText;
};

/// Fills the progress list: a header for each block, then its challenges.
class ChallengesProgressTabScrollerController : public Component, public ListDataSource {
public:
    static void Describe(Fields<ChallengesProgressTabScrollerController>& fields);

    void Initialize(const ChallengesSeasonConfig& config) { challengesSeasonConfig = &config; }
    /// The entries anew, and the list at its top.
    void UpdateView();
    const std::vector<std::shared_ptr<IChallengeProgressionScrollerData>>& Entries() const {
        return challengeProgressionDataList;
    }

    int GetNumberOfCells() override { return static_cast<int>(challengeProgressionDataList.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDailyRefreshed(const DailyChallengesRefreshedEvent&) { UpdateView(); }
    void OnWeeklyRefreshed(const WeeklyChallengesRefreshedEvent&) { UpdateView(); }
    void BuildList();

    Ref<ChallengeProgressionCellView> challengeProgressionCellTemplate;
    Ref<ChallengesProgressionDurationSeparatorCellView> separatorCellTemplate;
    Ref<RecyclingList> challengesScroller;
    const ChallengesSeasonConfig* challengesSeasonConfig = nullptr;
    std::vector<std::shared_ptr<IChallengeProgressionScrollerData>> challengeProgressionDataList;
};

/// The challenges tab: the list, or nothing once the season is over.
class ChallengesProgressTab : public Component {
public:
    static void Describe(Fields<ChallengesProgressTab>& fields);

    void Initialize(const ChallengesSeasonConfig& config);
    void Show();
    void Hide();

private:
    Ref<ChallengesProgressTabScrollerController> challengesProgressTabScrollerController;
    Ref<SceneObject> challengesScrollView;
    Ref<SceneObject> seasonOverNotice;
};

// The rewards track.

/// One level of the track: its free and premium rewards, and whether it is reached. Empty for the headline row.
struct RewardsTabScrollerData {
    std::string id;
    std::optional<std::string> FreeItemSlug;
    std::optional<std::string> AdditionalFreeItemSlug;
    std::optional<std::string> FreeItemName;
    RarityType FreeItemRarity = RarityType::Basic;
    std::optional<std::string> PremiumItemSlug;
    std::optional<std::string> AdditionalPremiumItemSlug;
    std::optional<std::string> PremiumItemName;
    RarityType PremiumItemRarity = RarityType::Basic;
    float FillAmount = 0;
    bool IsLastElement = false;
    int CurrentUnlockedLevel = 0;
};

/// The entries of the track at that XP.
std::vector<RewardsTabScrollerData> BuildRewardsTabData(const SeasonalRewardsConfig& rewards, int seasonXp);

/// Claims the pieces of a slot: their slugs, the name, and whether they are premium.
using RewardUnlockCallback = std::function<void(std::vector<std::string>, std::string, bool)>;

/// One reward of a level: its picture on its rarity's colour, and whether it is claimed, to claim or locked.
class ChallengesRewardCellViewButton : public Component {
public:
    static constexpr const char* ClaimReward = "Highlight";
    static constexpr const char* DefaultReward = "Default";
    static void Describe(Fields<ChallengesRewardCellViewButton>& fields);

    void Initialize(bool premium, std::vector<std::string> slugs, std::string name, RarityType rarity, bool claimable,
                    bool claimed, RewardUnlockCallback callback);
    void Tap();
    bool IsClaimable() const { return isClaimable; }

private:
    Task<> LoadIcon(std::string slug, int generation);

    Ref<Image> itemIcon;
    Ref<Button> itemButton;
    Ref<SceneObject> loadingIcon;
    Ref<SceneObject> lockedState;
    Ref<SceneObject> passLockedState;
    Ref<SceneObject> claimedState;
    Ref<SceneObject> claimState;
    Ref<ClipPlayer> claimAnimation;
    Ref<TextLabel> nameText;
    std::vector<Ref<Image>> rarityImages;
    Ref<ParticleSystem> premiumRarityParticles;
    std::vector<std::string> itemSlugList;
    std::string itemName;
    bool isPremiumAsset = false;
    bool isClaimable = false;
    bool hasPurchasedPremiumPass = false;
    RewardUnlockCallback unlock;
    int iconGeneration = 0;  ///< A recycled slot drops the picture of the reward it showed before.
};

/// Claims the pieces of a row's slot: their slugs, the name, the row and whether they are premium.
using RewardRowUnlockCallback = std::function<void(std::vector<std::string>, std::string, int, bool)>;

/// A level's row: its two rewards and the stretch of the track up to it, with the level markers.
class ChallengesRewardCellView : public CellView {
public:
    static void Describe(Fields<ChallengesRewardCellView>& fields);

    using CellView::SetData;
    void SetData(int row, const RewardsTabScrollerData* entry, RewardRowUnlockCallback callback);
    /// Colours of the markers, in the order previous inner, inner, inner text, previous inner text.
    void LockedState();
    void DefaultState();
    void ClaimState();

private:
    void SetUpSlot(ChallengesRewardCellViewButton& slot, bool premium, const std::optional<std::string>& slug,
                   const std::optional<std::string>& additional, const std::optional<std::string>& name,
                   RarityType rarity);
    void SetColors(int previousInner, int inner, int innerText, int previousInnerText);

    Ref<SceneObject> iconContentBottom;
    Ref<SceneObject> iconContentTop;
    Ref<TextLabel> numberTextTop;
    Ref<TextLabel> numberTextBottom;
    Ref<Image> fill;
    Ref<Image> progress;
    Ref<FlexibleUIColorScheme> previousInnerIconColor;
    Ref<FlexibleUIColorScheme> innerIconColor;
    Ref<FlexibleUIColorScheme> previousInnerIconTextColor;
    Ref<FlexibleUIColorScheme> innerIconTextColor;
    Ref<ChallengesRewardCellViewButton> freeItemButton;
    Ref<ChallengesRewardCellViewButton> premiumItemButton;
    RewardsTabScrollerData rewardsData;
    RewardRowUnlockCallback unlock;
};

/// Fills the rewards list: a headline gap, then one row for each level.
class ChallengesRewardsTabScrollerController : public Component, public ListDataSource {
public:
    static constexpr float CellViewSizeHeadline = 120;
    static constexpr float CellViewSize = 225;
    static void Describe(Fields<ChallengesRewardsTabScrollerController>& fields);

    void LoadData(std::vector<RewardsTabScrollerData> entries, int level);
    /// Reloads, and brings the row before the user's level to the top.
    void UpdateView();
    /// Claims the rewards of one slot; each piece must be unlocked for the claim to count.
    Task<> Claim(std::vector<std::string> slugs, std::string name, int row, bool premium);

    int GetNumberOfCells() override { return static_cast<int>(dataList.size()); }
    float GetCellViewSize(int dataIndex) override { return dataIndex == 0 ? CellViewSizeHeadline : CellViewSize; }
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

private:
    void OnWake() override;
    Task<> ReloadAndJump();

    Ref<RecyclingList> scroller;
    Ref<ChallengesRewardCellView> rewardCellView;
    Ref<ChallengesRewardCellView> headlineCellView;
    std::vector<RewardsTabScrollerData> dataList;
    int currentUnlockedLevel = 1;
    TaskHandle jumping;
};

/// The rewards tab: the season's track, built anew each time it shows.
class ChallengesRewardsTab : public Component {
public:
    static void Describe(Fields<ChallengesRewardsTab>& fields);

    void Show();
    void Hide();
    void ReloadScroller();

private:
    Task<> BuildData();

    Ref<ChallengesRewardsTabScrollerController> challengesRewardsTabScrollerController;
    TaskHandle building;
};

}  // namespace tavrik

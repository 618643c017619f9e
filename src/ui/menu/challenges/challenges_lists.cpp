/*
 * Drives the two tabs of the seasonal challenges: the list of progress and the track of rewards.
 * Each tab turns the season's config and the player's state into a flat vector of entries, and a
 * recycling list asks for cells that are filled from them. Progress entries mix challenges with
 * duration headings; reward entries hold one level each, with a free and a premium slot. A tap on
 * a claimable slot passes through the row's callback to the track's controller, which unlocks the
 * items, marks them and refills the list. Cells are reused, so filling one has to reset whatever
 * an earlier use left behind.
 */
#include "ui/menu/challenges/challenges_lists.h"

#include <algorithm>
#include <stdexcept>

#include "assets/gameplay/items/x_custom_item.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/elements/custom_item_list.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "core/timing/async_utils.h"
#include "engine/animation/clip_player.h"
#include "engine/io/format.h"
#include "engine/render/effects/particle_system.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/recycling_list.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/styling/flexible_ui.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/challenges/challenges_ui.h"

namespace tavrik {
namespace {

/// A set without a reset time counts as expiring now.
DateTime ResetOrNow(const std::optional<SerializableDateTime>& reset) {
    return reset ? reset->Value() : DateTime::Now();
}

// Can be null, which the tabs treat as having no season to show.
ChallengesService* SeasonService() {
    return ChallengesService::Instance;
}

// A slug that the table does not know counts as unclaimed. That is also the answer for everything
// while the table is still empty, which is why BuildData waits for it.
bool IsClaimed(const std::string& slug) {
    const auto found = CustomItemList::GameItemsLookupTable.find(slug);
    return found != CustomItemList::GameItemsLookupTable.end() && found->second.unlocked;
}

// The part of the current level already earned: 150 of 600 XP gives 0.25. A level that needs no XP
// gives 0 instead of dividing by zero.
float Share(const SeasonalRewardsConfig::Level& level) {
    return level.xpToReach > 0 ? static_cast<float>(level.currentLevelProgression) / level.xpToReach : 0;
}

}  // namespace

TAVRIK_REGISTER(ChallengesLevelIconDisplay);
TAVRIK_REGISTER(ProgressBarRadial);
TAVRIK_REGISTER(ChallengesSelectableTabButton);
TAVRIK_REGISTER(ChallengesSelectableTabGroup);
TAVRIK_REGISTER(ChallengeProgressionCellView);
TAVRIK_REGISTER(ChallengesProgressionDurationSeparatorCellView);
TAVRIK_REGISTER(ChallengesProgressTabScrollerController);
TAVRIK_REGISTER(ChallengesProgressTab);
TAVRIK_REGISTER(ChallengesRewardCellViewButton);
TAVRIK_REGISTER(ChallengesRewardCellView);
TAVRIK_REGISTER(ChallengesRewardsTabScrollerController);
TAVRIK_REGISTER(ChallengesRewardsTab);

// Small parts.

void ChallengesLevelIconDisplay::Describe(Fields<ChallengesLevelIconDisplay>& fields) {
    fields.Required("levelText", &ChallengesLevelIconDisplay::levelText);
}

void ChallengesLevelIconDisplay::Initialize(int level) {
    levelText->SetPlainText(std::to_string(level));
}

void ProgressBarRadial::Describe(Fields<ProgressBarRadial>& fields) {
    fields.Required("progressCountText", &ProgressBarRadial::progressCountText);
    fields.Required("maxCountText", &ProgressBarRadial::maxCountText);
    fields.Required("progressImageFill", &ProgressBarRadial::progressImageFill);
}

// Progress is capped at the maximum, in the text as in the ring: 7 of 5 reads 5/5 with a full
// ring. A maximum of 0 leaves the ring empty.
void ProgressBarRadial::SetData(int progress, int max) {
    const int shown = std::min(progress, max);
    progressCountText->SetPlainText(std::to_string(shown));
    maxCountText->SetPlainText("/" + std::to_string(max));
    progressImageFill->fillAmount = max > 0 ? static_cast<float>(shown) / max : 0;
}

// Tabs.

void ChallengesSelectableTabButton::Describe(Fields<ChallengesSelectableTabButton>& fields) {
    fields.Base<SelectableButton>();
    fields.Required("underline", &ChallengesSelectableTabButton::underline);
    fields.Required("text", &ChallengesSelectableTabButton::text);
}

// Only stores the colours; the text takes them on at the next selection or deselection.
void ChallengesSelectableTabButton::SetColors(Color selected, Color deselected) {
    selectedTextColor = selected;
    deselectedTextColor = deselected;
}

void ChallengesSelectableTabButton::SelectButton() {
    SelectableButton::SelectButton();
    underline->sceneObject->SetActive(true);
    text->color = selectedTextColor;
}

void ChallengesSelectableTabButton::DeselectButton() {
    SelectableButton::DeselectButton();
    underline->sceneObject->SetActive(false);
    text->color = deselectedTextColor;
}

void ChallengesSelectableTabGroup::Describe(Fields<ChallengesSelectableTabGroup>& fields) {
    fields.Base<SelectionButtonGroup>();
    using Self = ChallengesSelectableTabGroup;
    fields.Add("selectedTextColor", &Self::selectedTextColor);
    fields.Add("deselectedTextColor", &Self::deselectedTextColor);
    fields.Required("challengesProgressButton", &Self::challengesProgressButton);
    fields.Required("challengesRewardsButton", &Self::challengesRewardsButton);
}

void ChallengesSelectableTabGroup::OnWake() {
    SelectionButtonGroup::OnWake();
    // The buttons must have their colours before the first selection, as nothing repaints them
    // afterwards by itself.
    challengesProgressButton->SetColors(selectedTextColor, deselectedTextColor);
    challengesRewardsButton->SetColors(selectedTextColor, deselectedTextColor);
}

// The group is initialised on the first call, before anything is selected. Substate 0 opens the
// progress tab, any other value the rewards.
void ChallengesSelectableTabGroup::SelectTabButton(int substate) {
    if (!std::exchange(isGroupInitialized, true)) {
        Init();
    }
    SelectButton(substate != 0 ? challengesRewardsButton.Get() : challengesProgressButton.Get());
}

// A challenge's cell.

ChallengeCellContent DescribeChallenge(const ChallengeConfigData& config, int progress, bool forceWasCompleted) {
    // Progress counts over the whole challenge, whereas a cell shows the current tier alone. With
    // goals at 10 and 30 and a progress of 14, the second tier is current: the target is 30 - 10 =
    // 20 and the cell shows 14 - 10 = 4.
    const auto tier = config.GetCurrentGoalTierData(progress);
    ChallengeCellContent content;
    content.xp = tier.goal.seasonXpReward;
    content.target = tier.goal.amountToReach - tier.previousGoalAmountToReach;
    // A target of exactly 1 picks the singular wording.
    content.description = Localize(ChallengesLocaUtil::GetChallengeLoca(content.target == 1, config.challengeGoalType),
                                   {{"0", std::to_string(content.target)}});
    const int within = progress - tier.previousGoalAmountToReach;
    // A forced completion shows a full ring whatever the progress, and progress past the goal is
    // held at the target.
    content.shown = forceWasCompleted || within > content.target ? content.target : within;
    const int tiers = static_cast<int>(config.goalTiers.size());
    // The tier index counts from one, so it equals the number of tiers on the last. Filling an
    // earlier tier does not complete the challenge.
    content.completed = forceWasCompleted || (tier.goalTierIndex == tiers && content.shown >= content.target);
    // With a single tier the text stays empty, and the cell hides its label on that account.
    if (tiers > 1) {
        content.tier =
            Localize("challenges.tier", {{"0", std::to_string(tier.goalTierIndex)}, {"1", std::to_string(tiers)}});
    }
    return content;
}

void ChallengeProgressionCellView::Describe(Fields<ChallengeProgressionCellView>& fields) {
    using Self = ChallengeProgressionCellView;
    fields.Add("rectTransform", &Self::rectTransform);
    fields.Required("progressbarRadial", &Self::progressbarRadial);
    fields.Required("goalTierText", &Self::goalTierText);
    fields.Required("goalDescriptionText", &Self::goalDescriptionText);
    fields.Required("xpRewardText", &Self::xpRewardText);
    fields.Required("completedBackgroundObject", &Self::completedBackgroundObject);
    fields.Required("completedCircleCheckmarkObject", &Self::completedCircleCheckmarkObject);
    fields.Required("isVisibleObject", &Self::isVisibleObject);
    fields.Add("challengeCompleteAnimation", &Self::challengeCompleteAnimation);
}

// Looks the challenge up in the active config at each fill, then lets DescribeChallenge work out
// the numbers and texts. With `forceWasCompleted` the cell is drawn as finished but starts out
// hidden, until Animate or SetVisible shows it.
void ChallengeProgressionCellView::SetData(const ChallengeProgressionData& record, bool forceWasCompleted) {
    const ChallengeConfigData* config =
        SeasonService()
            ? SeasonService()->GetActiveChallengesMasterConfig().GetChallengesSeasonConfig().Find(record.ChallengeId)
            : nullptr;
    // Without a service or a matching config the cell keeps its former contents. BuildList leaves
    // such records out of the list beforehand.
    if (!config) {
        return;
    }
    const ChallengeCellContent content = DescribeChallenge(*config, record.Progress, forceWasCompleted);
    xpRewardText->SetPlainText(Format("+{0} XP", content.xp));
    goalDescriptionText->SetPlainText(content.description);
    progressbarRadial->SetData(content.shown, content.target);
    goalTierText->SetPlainText(content.tier);
    goalTierText->sceneObject->SetActive(!content.tier.empty());
    completedBackgroundObject->SetActive(content.completed);
    completedCircleCheckmarkObject->SetActive(content.completed);
    isVisibleObject->SetActive(!forceWasCompleted);
}

// Reveals the cell even if there is no clip to play. A run still under way is stopped first, so
// that the animation starts afresh.
void ChallengeProgressionCellView::Animate() {
    isVisibleObject->SetActive(true);
    if (challengeCompleteAnimation) {
        challengeCompleteAnimation->Stop();
        challengeCompleteAnimation->Play("ChallengeComplete");
    }
}

void ChallengeProgressionCellView::FadeOut() {
    // A cell that is not showing has nothing to fade, so the clip is not started on it.
    if (challengeCompleteAnimation && isVisibleObject->IsActiveSelf()) {
        challengeCompleteAnimation->Play("ChallengeCompleteOut");
    }
}

void ChallengeProgressionCellView::SetVisible(bool visible) {
    isVisibleObject->SetActive(visible);
}

void ChallengeProgressionCellView::SetAsFirstSibling() {
    transform->SetSiblingIndex(0);
}

void ChallengesProgressionDurationSeparatorCellView::Describe(
    Fields<ChallengesProgressionDurationSeparatorCellView>& fields) {
    using Self = ChallengesProgressionDurationSeparatorCellView;
    fields.Add("rectTransform", &Self::rectTransform);
    fields.Required("durationText", &Self::durationText);
    fields.Required("timerText", &Self::timerText);
}

// Sets the heading and the countdown for one group of challenges. Daily and weekly groups count
// down to their stored reset times.
void ChallengesProgressionDurationSeparatorCellView::SetData(ChallengeDurationType duration) {
    const auto held = ReadOnlyDataStorage::Instance().Get<IChallengesSeasonProgressionDataStorage>();
    switch (duration) {
        case ChallengeDurationType::Daily:
            durationText->SetText(Localize(challengesDailyLocaId));
            timerText->Initialize(ResetOrNow(held->DailyResetDateTime()));
            return;
        case ChallengeDurationType::Weekly:
            durationText->SetText(Localize(subscriptionBillingCycleWeeklyLocaId));
            timerText->Initialize(ResetOrNow(held->WeeklyResetDateTime()));
            return;
        case ChallengeDurationType::Seasonal:
            durationText->SetText(Localize(challengesMilestonesLocaId));
            // Milestones last as long as the season, so their end comes from the config and not
            // from the stored progression.
            timerText->Initialize(SeasonService()->GetActiveChallengesMasterConfig().SeasonEndDate());
            return;
    }
    // A value outside the cases above throws, so a reused cell does not quietly keep another
    // group's heading.
    throw std::out_of_range("Not a challenge duration");
}

// The progress list.

void ChallengesProgressTabScrollerController::Describe(Fields<ChallengesProgressTabScrollerController>& fields) {
    using Self = ChallengesProgressTabScrollerController;
    fields.Required("challengeProgressionCellTemplate", &Self::challengeProgressionCellTemplate);
    fields.Required("separatorCellTemplate", &Self::separatorCellTemplate);
    fields.Required("challengesScroller", &Self::challengesScroller);
}

void ChallengesProgressTabScrollerController::OnWake() {
    challengesScroller->SetDataSource(this);
}

// Refreshes are heard only while the list is enabled. Whatever changes in the meantime is picked
// up by the UpdateView that the tab's Show calls.
void ChallengesProgressTabScrollerController::OnEnable() {
    MessageBroker& broker = MessageBroker::Instance();
    broker.Subscribe<DailyChallengesRefreshedEvent>({this, &ChallengesProgressTabScrollerController::OnDailyRefreshed});
    broker.Subscribe<WeeklyChallengesRefreshedEvent>(
        {this, &ChallengesProgressTabScrollerController::OnWeeklyRefreshed});
}

// Each pair of object and method has to match the one subscribed in OnEnable, or the disabled list
// would go on receiving events.
void ChallengesProgressTabScrollerController::OnDisable() {
    MessageBroker& broker = MessageBroker::Instance();
    broker.Unsubscribe<DailyChallengesRefreshedEvent>(
        {this, &ChallengesProgressTabScrollerController::OnDailyRefreshed});
    broker.Unsubscribe<WeeklyChallengesRefreshedEvent>(
        {this, &ChallengesProgressTabScrollerController::OnWeeklyRefreshed});
}

// Puts a heading before each run of records with the same duration: two daily records and a weekly
// one become heading, daily, daily, heading, weekly. Records are taken in stored order and not
// sorted, so they have to arrive grouped, or a heading would appear twice.
void ChallengesProgressTabScrollerController::BuildList() {
    challengeProgressionDataList.clear();
    // The old entries are already gone here, so without a service or a config the list is empty
    // and not outdated.
    if (!SeasonService() || !challengesSeasonConfig) {
        return;
    }
    const ChallengeProgressionData* previous = nullptr;
    std::optional<ChallengeDurationType> previousDuration;
    const auto held = ReadOnlyDataStorage::Instance().Get<IChallengesSeasonProgressionDataStorage>();
    for (const ChallengeProgressionData& record : held->ChallengesProgressionData()) {
        const ChallengeConfigData* config = challengesSeasonConfig->Find(record.ChallengeId);
        // A skipped record does not touch the remembered duration, so it neither adds a heading
        // nor splits a group.
        if (!config) {
            Logging::LogError("No challenge config with the id " + record.ChallengeId.challengeId);
            continue;
        }
        if (!previous || previousDuration != config->challengeDurationType) {
            challengeProgressionDataList.push_back(
                std::make_shared<ChallengesScrollerSeparatorDurationData>(config->challengeDurationType));
        }
        challengeProgressionDataList.push_back(std::make_shared<ChallengeProgressionScrollerData>(record));
        previous = &record;
        previousDuration = config->challengeDurationType;
    }
}

void ChallengesProgressTabScrollerController::UpdateView() {
    // The entries must be rebuilt before the reload, since the list reads its sizes and cells from
    // them.
    BuildList();
    challengesScroller->Reload(0);
}

// Heights are read from the two templates and not from live cells, so all entries of a kind are
// equally tall. A template without a rect counts as 0.
float ChallengesProgressTabScrollerController::GetCellViewSize(int dataIndex) {
    const bool separator = challengeProgressionDataList.at(dataIndex)->GetChallengesScrollerDataType() ==
                           ChallengesScrollerDataType::DurationSeparator;
    UiRect* rect = separator ? separatorCellTemplate->sceneObject->GetComponent<UiRect>().Get()
                             : challengeProgressionCellTemplate->sceneObject->GetComponent<UiRect>().Get();
    return rect ? rect->Height() : 0;
}

Ref<ListCell> ChallengesProgressTabScrollerController::GetCellView(RecyclingList& list, int dataIndex, int cellIndex) {
    const auto& entry = challengeProgressionDataList.at(dataIndex);
    // The type an entry reports decides the static_cast below, so each entry class must report its
    // own type. No run-time check backs this up.
    if (entry->GetChallengesScrollerDataType() == ChallengesScrollerDataType::ChallengeProgressElement) {
        const Ref<ChallengeProgressionCellView> cell = list.TakeCell(challengeProgressionCellTemplate);
        if (!cell) {
            Logging::LogError(
                Format("ChallengeProgressElement ChallengeProgressElement: hen getting the cell view the "
                       "data index was {0} cellIndex {1} type {2}",
                       dataIndex, cellIndex, "ChallengeProgressElement"));
            return cell;
        }
        cell->sceneObject->name = Format("Cell {0}", dataIndex);
        // Completion is not forced here, so the cell shows the recorded progress and is visible at
        // once.
        cell->SetData(static_cast<const ChallengeProgressionScrollerData&>(*entry).ChallengeProgressionData, false);
        return cell;
    }
    const Ref<ChallengesProgressionDurationSeparatorCellView> cell = list.TakeCell(separatorCellTemplate);
    if (!cell) {
        Logging::LogError(
            Format("DURATION SEPARATOR: hen getting the cell view the data index was {0} cellIndex {1} type {2}",
                   dataIndex, cellIndex, "DurationSeparator"));
        return cell;
    }
    cell->sceneObject->name = Format("Cell {0}", dataIndex);
    cell->SetData(static_cast<const ChallengesScrollerSeparatorDurationData&>(*entry).ChallengeDurationType);
    return cell;
}

void ChallengesProgressTab::Describe(Fields<ChallengesProgressTab>& fields) {
    fields.Required("challengesProgressTabScrollerController",
                    &ChallengesProgressTab::challengesProgressTabScrollerController);
    fields.Required("challengesScrollView", &ChallengesProgressTab::challengesScrollView);
    fields.Add("seasonOverNotice", &ChallengesProgressTab::seasonOverNotice);
}

void ChallengesProgressTab::Initialize(const ChallengesSeasonConfig& config) {
    challengesProgressTabScrollerController->Initialize(config);
}

void ChallengesProgressTab::Show() {
    // A missing service counts as a season that is over, so the notice is shown in place of the
    // list.
    const bool over = !SeasonService() || SeasonService()->GetActiveChallengesMasterConfig().IsSeasonOver();
    challengesScrollView->SetActive(!over);
    if (seasonOverNotice) {
        seasonOverNotice->SetActive(over);
    }
    sceneObject->SetActive(true);
    if (!over) {
        // Comes after the activation because the controller hands the list its data source in
        // OnWake, and the reload needs that source.
        challengesProgressTabScrollerController->UpdateView();
    }
}

void ChallengesProgressTab::Hide() {
    sceneObject->SetActive(false);
}

// The rewards track.

std::vector<RewardsTabScrollerData> BuildRewardsTabData(const SeasonalRewardsConfig& rewards, int seasonXp) {
    // The level reached is worked out once and copied into each entry, so a row can tell its own
    // state without asking its controller.
    const int level = rewards.GetLevel(seasonXp).level;
    // An unset reward becomes an empty optional, which later makes the row hide that slot.
    const auto slugOf = [](const SeasonRewardData& reward) {
        return reward.IsSet() ? std::optional(reward.rewardSlug) : std::nullopt;
    };
    std::vector<RewardsTabScrollerData> entries;
    for (size_t k = 0; k < rewards.rewardGoals.size(); ++k) {
        const RewardGoalData& goal = rewards.rewardGoals[k];
        RewardsTabScrollerData entry;
        entry.FreeItemSlug = slugOf(goal.freeRewardDataSlug);
        // The second reward adds only its slug. Name and rarity come from the main one, and
        // without a main reward SetUpSlot hides the slot altogether.
        if (goal.hasAdditionalFreeReward) {
            entry.AdditionalFreeItemSlug = slugOf(goal.additionalFreeReward);
        }
        if (entry.FreeItemSlug) {
            entry.FreeItemName = goal.freeRewardDataSlug.rewardName;
            entry.FreeItemRarity = goal.freeRewardDataSlug.rarity;
        }
        entry.PremiumItemSlug = slugOf(goal.premiumRewardDataSlug);
        if (goal.hasAdditionalPremiumReward) {
            entry.AdditionalPremiumItemSlug = slugOf(goal.additionalPremiumReward);
        }
        if (entry.PremiumItemSlug) {
            entry.PremiumItemName = goal.premiumRewardDataSlug.rewardName;
            entry.PremiumItemRarity = goal.premiumRewardDataSlug.rarity;
        }
        // Goals count from 0 here but rows from 1. At level 3 the goals 0, 1 and 2 are full, which
        // are the rows 1, 2 and 3.
        entry.FillAmount = static_cast<int>(k) < level ? 1.f : 0.f;
        entry.IsLastElement = k + 1 == rewards.rewardGoals.size();
        entry.CurrentUnlockedLevel = level;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void ChallengesRewardCellViewButton::Describe(Fields<ChallengesRewardCellViewButton>& fields) {
    using Self = ChallengesRewardCellViewButton;
    fields.Required("itemIcon", &Self::itemIcon);
    fields.Required("itemButton", &Self::itemButton);
    fields.Required("loadingIcon", &Self::loadingIcon);
    fields.Required("lockedState", &Self::lockedState);
    fields.Required("passLockedState", &Self::passLockedState);
    fields.Required("claimedState", &Self::claimedState);
    fields.Required("claimState", &Self::claimState);
    fields.Add("claimAnimation", &Self::claimAnimation);
    fields.Add("nameText", &Self::nameText);
    fields.Add("rarityImages", &Self::rarityImages);
    fields.Add("premiumRarityParticles", &Self::premiumRarityParticles);
    fields.Method("Tap", &Self::Tap);
}

// Sets up a slot from scratch, as its cell may have shown another reward before. The order of the
// blocks matters, because later ones override earlier ones: first the claimable look, then the
// lock for a missing pass, last the claimed state. `slugs` must not be empty, and its first entry
// supplies the picture.
void ChallengesRewardCellViewButton::Initialize(bool premium, std::vector<std::string> slugs, std::string name,
                                                RarityType rarity, bool claimable, bool claimed,
                                                RewardUnlockCallback callback) {
    isPremiumAsset = premium;
    isClaimable = claimable;
    // Tap switches the button off, so each refill has to switch it on again.
    itemButton->SetInteractable(true);
    // The reward is shown, and can be tapped, once its picture is in.
    loadingIcon->SetActive(true);
    itemButton->sceneObject->SetActive(false);
    claimedState->SetActive(claimed);
    lockedState->SetActive(!claimed);
    itemSlugList = std::move(slugs);
    itemName = std::move(name);
    unlock = std::move(callback);
    // Read once per fill and used again by Tap. A pass bought later takes effect here only when
    // the row is refilled.
    hasPurchasedPremiumPass = ChallengeUtils::HasPremiumPass();
    if (nameText) {
        nameText->SetPlainText(itemName);
    }
    // The pass's lock shows on a premium reward only while the pass is not bought.
    passLockedState->SetActive(false);
    if (!claimable) {
        claimState->SetActive(false);
        if (claimAnimation) {
            claimAnimation->Play(DefaultReward);
        }
    } else if (!premium || hasPurchasedPremiumPass) {
        claimState->SetActive(true);
        lockedState->SetActive(false);
        if (claimAnimation) {
            claimAnimation->Play(ClaimReward);
        }
    }
    if (premium && !hasPurchasedPremiumPass) {
        claimState->SetActive(false);
        lockedState->SetActive(true);
        passLockedState->SetActive(true);
    }
    // A claimed reward shows what it is, without the lock over it.
    if (claimed) {
        lockedState->SetActive(false);
    }
    // Raising the generation makes any picture still loading for the slot's former reward
    // outdated.
    LoadIcon(itemSlugList.front(), ++iconGeneration).IgnoreFailure();
    const Color color = X_CustomItem::GetRarityColor(rarity);
    for (const Ref<Image>& image : rarityImages) {
        if (image) {
            image->color = color;
        }
    }
    // The particles are tinted on premium slots alone, while the rarity images are tinted on both
    // kinds.
    if (premium && premiumRarityParticles) {
        premiumRarityParticles->startColor = color;
    }
}

// Takes the slug by value, as the coroutine outlives the call. After the wait it goes on only if
// the button still exists and no newer fill has raised the generation; otherwise a slow download
// could put the wrong picture on a reused cell.
Task<> ChallengesRewardCellViewButton::LoadIcon(std::string slug, int generation) {
    const Ref<ChallengesRewardCellViewButton> self(this);
    const auto texture = co_await RemoteTextureUtil::LoadItemIconResized(slug);
    // A picture that never comes leaves the slot loading.
    if (!self || generation != iconGeneration || !texture) {
        co_return;
    }
    loadingIcon->SetActive(false);
    itemButton->sceneObject->SetActive(true);
    itemIcon->sprite = Sprite(texture);
}

// Claims the reward if it can be claimed, and otherwise opens a preview of the first item. A
// premium reward without the pass therefore gets the preview too, even when its level is reached.
void ChallengesRewardCellViewButton::Tap() {
    if (itemSlugList.empty() || !itemButton->IsInteractable()) {
        return;
    }
    // Blocks a second tap while the first is handled. After a claim the button stays off until the
    // row is refilled, which Claim brings about once the unlocking has succeeded or failed; after
    // a preview the closing callback switches it on.
    itemButton->SetInteractable(false);
    if (isClaimable && (!isPremiumAsset || hasPurchasedPremiumPass)) {
        if (unlock) {
            unlock(itemSlugList, itemName, isPremiumAsset);
        }
        return;
    }
    // A local copy lets the closing callback hold the button alone and not this object.
    const Ref<Button> button = itemButton;
    UiManager::OpenPanel<ChallengesAvatarClothingPreviewUIPanel>(
        ChallengesItemPreviewUIData{.ItemSlug = itemSlugList.front(),
                                    .ItemName = itemName,
                                    .PremiumItem = isPremiumAsset,
                                    .HasPremiumPass = hasPurchasedPremiumPass},
        {button, [button] { button->SetInteractable(true); }}, UiLayer::Popup, true, true);
}

void ChallengesRewardCellView::Describe(Fields<ChallengesRewardCellView>& fields) {
    using Self = ChallengesRewardCellView;
    fields.Add("iconContentBottom", &Self::iconContentBottom);
    fields.Add("iconContentTop", &Self::iconContentTop);
    fields.Add("numberTextTop", &Self::numberTextTop);
    fields.Add("numberTextBottom", &Self::numberTextBottom);
    fields.Add("fill", &Self::fill);
    fields.Add("progress", &Self::progress);
    fields.Add("previousInnerIconColor", &Self::previousInnerIconColor);
    fields.Add("innerIconColor", &Self::innerIconColor);
    fields.Add("previousInnerIconTextColor", &Self::previousInnerIconTextColor);
    fields.Add("innerIconTextColor", &Self::innerIconTextColor);
    fields.Add("freeItemButton", &Self::freeItemButton);
    fields.Add("premiumItemButton", &Self::premiumItemButton);
}

// Fills the row for level `row`. The bar comes from the entry, except on the row in progress,
// where it is computed from the season's XP.
void ChallengesRewardCellView::SetData(int row, const RewardsTabScrollerData* entry, RewardRowUnlockCallback callback) {
    // The base keeps the index, which SetUpSlot reads back through DataIndex, so this precedes the
    // slots.
    CellView::SetData(row, {});
    // The headline row is an empty gap.
    if (row == 0 || !entry) {
        sceneObject->SetActive(false);
        return;
    }
    // Stored before the slots are set up, since SetUpSlot reads the fill amount from it.
    rewardsData = *entry;
    unlock = std::move(callback);
    const int current = entry->CurrentUnlockedLevel;
    float share = entry->FillAmount;
    // Only the row just after the reached level is partly filled. At level 3, rows 1 to 3 are
    // full, row 4 shows the share earned so far, and row 5 onwards is empty.
    if (row == current + 1 && SeasonService()) {
        share = Share(SeasonService()->GetActiveChallengesMasterConfig().GetSeasonalRewardsConfig().GetLevel(
            ChallengeUtils::SeasonXp()));
    }
    fill->fillAmount = share;
    if (progress) {
        progress->fillAmount = share;
    }
    SetUpSlot(*premiumItemButton, true, entry->PremiumItemSlug, entry->AdditionalPremiumItemSlug,
              entry->PremiumItemName, entry->PremiumItemRarity);
    SetUpSlot(*freeItemButton, false, entry->FreeItemSlug, entry->AdditionalFreeItemSlug, entry->FreeItemName,
              entry->FreeItemRarity);
    // A row lies between two level numbers: row 5 has 4 at its top and 5 at its bottom. The bottom
    // one is shown only on the last row, because elsewhere the next row's top shows the same
    // number. Row 1 shows neither, so no 0 appears.
    numberTextBottom->SetPlainText(std::to_string(row));
    numberTextTop->SetPlainText(std::to_string(row - 1));
    iconContentTop->SetActive(row != 1);
    iconContentBottom->SetActive(row != 1 && entry->IsLastElement);
    using Scheme = FlexibleUIColorScheme::ColorScheme;
    // The colours follow the number at the top of the row. At level 3, row 4 is still coloured as
    // reached, because its top number is 3, while row 5 is not.
    if (current < row - 1) {
        SetColors(static_cast<int>(Scheme::Primary), static_cast<int>(Scheme::Primary),
                  static_cast<int>(Scheme::DarkGrey2), static_cast<int>(Scheme::DarkGrey2));
    } else {
        DefaultState();
    }
}

// Prepares one side of the row and ties its tap to the row's callback. Whether the reward is
// claimed is judged by the main slug alone, even when a second one comes with it.
void ChallengesRewardCellView::SetUpSlot(ChallengesRewardCellViewButton& slot, bool premium,
                                         const std::optional<std::string>& slug,
                                         const std::optional<std::string>& additional,
                                         const std::optional<std::string>& name, RarityType rarity) {
    // A level without a reward on this side leaves a gap.
    slot.sceneObject->SetActive(slug.has_value());
    if (!slug) {
        return;
    }
    const bool claimed = IsClaimed(*slug);
    // Uses the entry's own fill, which is 1 only for reached levels, and not the partial share
    // drawn on the row in progress.
    const bool claimable = !claimed && rewardsData.FillAmount >= 1;
    std::vector<std::string> slugs{*slug};
    // The second item travels in the same list, so a single tap claims both.
    if (additional) {
        slugs.push_back(*additional);
    }
    const int row = DataIndex();
    const Ref<ChallengesRewardCellView> self(this);
    // The row number is copied into the callback because the cell may serve another row later. The
    // cell itself is held by a Ref and tested before use.
    slot.Initialize(premium, std::move(slugs), name.value_or(""), rarity, claimable, claimed,
                    [self, row](std::vector<std::string> slugs, std::string name, bool premium) {
                        if (self && self->unlock) {
                            self->unlock(std::move(slugs), std::move(name), row, premium);
                        }
                    });
}

// Mind the order of the arguments: the icons come previous first, the texts previous last. All
// four are plain ints, so a swap would still compile. Parts that the layout leaves out are
// skipped.
void ChallengesRewardCellView::SetColors(int previousInner, int inner, int innerText, int previousInnerText) {
    using Scheme = FlexibleUIColorScheme::ColorScheme;
    const std::pair<FlexibleUIColorScheme*, int> parts[] = {{previousInnerIconColor.Get(), previousInner},
                                                            {innerIconColor.Get(), inner},
                                                            {innerIconTextColor.Get(), innerText},
                                                            {previousInnerIconTextColor.Get(), previousInnerText}};
    for (const auto& [part, scheme] : parts) {
        if (part) {
            part->SetColorScheme(static_cast<Scheme>(scheme));
        }
    }
}

// Gives the same colours that SetData uses for rows whose top level is not reached yet.
void ChallengesRewardCellView::LockedState() {
    using Scheme = FlexibleUIColorScheme::ColorScheme;
    SetColors(static_cast<int>(Scheme::Primary), static_cast<int>(Scheme::Primary), static_cast<int>(Scheme::DarkGrey2),
              static_cast<int>(Scheme::DarkGrey2));
}

void ChallengesRewardCellView::DefaultState() {
    using Scheme = FlexibleUIColorScheme::ColorScheme;
    SetColors(static_cast<int>(Scheme::White), static_cast<int>(Scheme::White), static_cast<int>(Scheme::White),
              static_cast<int>(Scheme::White));
}

// Gives the two numbers opposite looks: the previous level has a white icon with primary text,
// this one a primary icon with white text.
void ChallengesRewardCellView::ClaimState() {
    using Scheme = FlexibleUIColorScheme::ColorScheme;
    SetColors(static_cast<int>(Scheme::White), static_cast<int>(Scheme::Primary), static_cast<int>(Scheme::White),
              static_cast<int>(Scheme::Primary));
}

void ChallengesRewardsTabScrollerController::Describe(Fields<ChallengesRewardsTabScrollerController>& fields) {
    using Self = ChallengesRewardsTabScrollerController;
    fields.Required("scroller", &Self::scroller);
    fields.Required("rewardCellView", &Self::rewardCellView);
    fields.Add("headlineCellView", &Self::headlineCellView);
}

void ChallengesRewardsTabScrollerController::OnWake() {
    scroller->SetDataSource(this);
}

void ChallengesRewardsTabScrollerController::LoadData(std::vector<RewardsTabScrollerData> entries, int level) {
    dataList.clear();
    // An empty entry for the headline takes index 0, so that from there on the index of an entry
    // equals its level.
    dataList.emplace_back();
    std::ranges::move(entries, std::back_inserter(dataList));
    currentUnlockedLevel = level;
    UpdateView();
}

void ChallengesRewardsTabScrollerController::UpdateView() {
    // Stops a jump still waiting from an earlier call, so that two runs do not compete for the
    // position.
    jumping.Stop();
    jumping = ReloadAndJump();
}

// The jump follows the reload two frames later. Another UpdateView within that time abandons this
// run and starts again.
Task<> ChallengesRewardsTabScrollerController::ReloadAndJump() {
    scroller->Reload(0);
    co_await NextFrame();
    co_await NextFrame();
    // A drag or glide under way would carry the list off the row it is sent to.
    if (scroller->IsScrolling()) {
        scroller->GetScrollView().StopMovement();
    }
    // Aims one row before the reached level, which keeps that row in context: level 3 jumps to
    // index 2. The lower bound keeps level 0 from giving a negative index.
    scroller->JumpTo(std::max(0, currentUnlockedLevel - 1));
}

// Without a headline template, index 0 takes an ordinary reward cell, which hides itself because
// it is given no entry. The callback holds the controller by a Ref, since a tap may come when it
// no longer exists.
Ref<ListCell> ChallengesRewardsTabScrollerController::GetCellView(RecyclingList& list, int dataIndex, int) {
    const Ref<ChallengesRewardCellView> cell =
        list.TakeCell(dataIndex == 0 && headlineCellView ? headlineCellView : rewardCellView);
    cell->sceneObject->name = dataIndex == 0 ? std::string("Headline") : Format("Level {0}", dataIndex);
    const Ref<ChallengesRewardsTabScrollerController> self(this);
    cell->SetData(dataIndex, dataIndex == 0 ? nullptr : &dataList.at(dataIndex),
                  [self](std::vector<std::string> slugs, std::string name, int row, bool premium) {
                      if (self) {
                          self->Claim(std::move(slugs), std::move(name), row, premium).IgnoreFailure();
                      }
                  });
    return cell;
}

// Unlocks the pieces one after another through the service, marks those that succeeded, then
// reports and refills the list. Its arguments are taken by value because they must last through
// the waits.
Task<> ChallengesRewardsTabScrollerController::Claim(std::vector<std::string> slugs, std::string name, int,
                                                     bool premium) {
    const Ref<ChallengesRewardsTabScrollerController> self(this);
    // The slot tested the pass when it was filled; this tests it again at the moment of claiming.
    if (premium && !ChallengeUtils::HasPremiumPass()) {
        Logging::LogError("Trying to unlock a premium pass avatar item when the pass is not unlocked.");
        co_return;
    }
    // Only a claim of which every piece was unlocked counts; only those pieces are marked.
    bool all = true;
    std::vector<std::string> unlocked;
    for (const std::string& slug : slugs) {
        // A failure does not end the loop. If the first of two pieces fails and the second
        // succeeds, the second is still marked, yet the claim as a whole is reported as failed.
        // The service is looked up anew on each pass, as it could have gone during a wait.
        if (SeasonService() && co_await SeasonService()->UnlockAvatarItem(slug)) {
            unlocked.push_back(slug);
        } else {
            all = false;
        }
    }
    // Has to happen before UpdateView, because the refilled slots learn from this table what is
    // claimed.
    for (const std::string& slug : unlocked) {
        if (CustomItemList::GameItemsLookupTable.contains(slug)) {
            CustomItemList::MarkUnlocked(slug);
        }
    }
    if (!all) {
        Logging::LogError(std::string(LoggingCategory::ChallengesSeasonPass) +
                          "Failed to unlock the avatar item, : " + name);
        UiManager::ShowAlert(Localize("challenges.claim_failed"));
        // The controller may have gone during the waits, so only the refill depends on it; the
        // alert is shown either way. The refill also makes the tapped button usable for another
        // try.
        if (self) {
            UpdateView();
        }
        co_return;
    }
    Logging::Log(
        std::string(LoggingCategory::ChallengesSeasonPass) + " Successfully unlocked the avatar item : " + name,
        LogLevel::Debug);
    // The panel presents the first item only, even if a second one was unlocked along with it.
    UiManager::OpenPanel<ChallengeItemUnlockedUIPanel>(
        ChallengesItemUnlockedUIData{.ItemSlug = slugs.front(), .ItemName = name, .IsPassPurchase = false},
        UiLayer::Popup);
    if (self) {
        UpdateView();
    }
    // Published only after a complete claim, and even if the controller is gone by then.
    MessageBroker::Instance().Publish(ChallengeRewardClaimedEvent{});
}

void ChallengesRewardsTab::Describe(Fields<ChallengesRewardsTab>& fields) {
    fields.Required("challengesRewardsTabScrollerController",
                    &ChallengesRewardsTab::challengesRewardsTabScrollerController);
}

void ChallengesRewardsTab::Show() {
    sceneObject->SetActive(true);
    // Ends a build still waiting from an earlier Show, so that the list is not loaded twice.
    building.Stop();
    building = BuildData();
}

void ChallengesRewardsTab::Hide() {
    // Without this, a build waiting for the item table would load the list after the tab was
    // hidden.
    building.Stop();
    sceneObject->SetActive(false);
}

// Refills the rows from the entries already held. Claimed items and the pass are read anew, but
// the reached level stays as it was until Show builds the data again.
void ChallengesRewardsTab::ReloadScroller() {
    if (sceneObject->IsActiveSelf()) {
        challengesRewardsTabScrollerController->UpdateView();
    }
}

Task<> ChallengesRewardsTab::BuildData() {
    if (!SeasonService()) {
        co_return;
    }
    const auto& rewards = SeasonService()->GetActiveChallengesMasterConfig().GetSeasonalRewardsConfig();
    const int xp = ChallengeUtils::SeasonXp();
    std::vector<RewardsTabScrollerData> entries = BuildRewardsTabData(rewards, xp);
    // The slots take their claimed state from the item table, so the list waits for it, up to a
    // limit. Filled too early, rewards already claimed would look as if they could be claimed
    // again.
    co_await AsyncUtils::WaitUntilWithTimeoutAsync(
        {}, [] { return CustomItemList::IsLoaded(); }, AsyncUtils::UsualPollDelayMs, 10000);
    // Uses the XP read before the wait, so that the level and the entries agree even if XP was
    // earned meanwhile.
    challengesRewardsTabScrollerController->LoadData(std::move(entries), rewards.GetLevel(xp).level);
}

}  // namespace tavrik

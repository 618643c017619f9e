/*
 * Shows recent kills as rows that fade in, stay and fade out on their own. RegisterKill gets a row
 * from TakeRow, fills and restarts it, then pushes out the rows beyond maxElements. The two
 * classes share a row's active flag: a row that has switched itself off is free for TakeRow to use
 * again, so rows are kept rather than destroyed. Orientation changes move the feed once Init has
 * subscribed it.
 */
#include "ui/game/hud/kill_feed_ui.h"

#include <algorithm>
#include "engine/templates/fields.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/gameplay/combat/x_faction.h"
#include "core/facades/x_asset_storage.h"
#include "engine/animation/tween.h"
#include "engine/io/text.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/play/faction_manager.h"
#include "multiplayer/names/x_player_name.h"
#include "ui/framework/orientation/orientation_handler.h"

namespace tavrik {

TAVRIK_REGISTER(KillFeedElement);

void KillFeedElement::Describe(Fields<KillFeedElement>& fields) {
    fields.Add("activeDuration", &KillFeedElement::activeDuration);
    fields.Add("fadeInSpeed", &KillFeedElement::fadeInSpeed);
    fields.Add("fadeOutSpeed", &KillFeedElement::fadeOutSpeed);
    fields.Add("maxPlayerNameLength", &KillFeedElement::maxPlayerNameLength);
    fields.Required("isPlayerBorder", &KillFeedElement::isPlayerBorder);
    fields.Required("killerNameText", &KillFeedElement::killerNameText);
    fields.Required("victimNameText", &KillFeedElement::victimNameText);
    fields.Required("canvasGroup", &KillFeedElement::canvasGroup);
}

// Stops the routines of an earlier showing before starting anew, as their fade could switch the
// row off midway. The newest row becomes the last sibling, though it stands first in
// killFeedElements.
void KillFeedElement::SetKillFeedElement(X_Asset& victim, X_Asset& killer) {
    sceneObject->SetActive(true);
    transform->SetAsLastSibling();
    ShowName(*killerNameText, killer);
    ShowName(*victimNameText, victim);
    isPlayerBorder->SetActive(killer.IsCurrentPlayerAsset());
    StopAllRoutines();
    StartRoutine(ShowForAWhile());
}

void KillFeedElement::ShowName(TextLabel& label, X_Asset& asset) const {
    const bool isNamed = asset.FactionAsset && asset.FactionAsset->PlayerName;
    label.SetPlainText(
        FirstCharacters(isNamed ? asset.FactionAsset->PlayerName->Nickname() : asset.Name, maxPlayerNameLength));
    // White also serves assets without a faction, which have no colour to look up.
    label.color = asset.IsCurrentPlayerAsset() || !asset.Faction
                      ? Color::White
                      : XAssetStorage::Factions().GetFactionColor(asset.Faction->Faction());
}

void KillFeedElement::HideKillFeedElement(bool forceHide) {
    if (forceHide) {
        sceneObject->SetActive(false);
    } else if (!IsHiding) {
        // Cuts short the fade-in or the wait. A row already fading is left alone, since a new fade
        // would start again from full alpha.
        StopAllRoutines();
        StartRoutine(FadeOut());
    }
}

// With the default values: 0.1 s to fade in, 4 s of waiting and 0.5 s to fade out, 4.6 s in all.
// The speeds are divisors, so they must be above zero.
Task<> KillFeedElement::ShowForAWhile() {
    IsHiding = false;
    co_await Tween(this, {.seconds = 1 / fadeInSpeed, .ease = Ease::Linear},
                   [this](float t) { canvasGroup->alpha = t; });
    co_await Seconds(activeDuration);
    co_await FadeOut();
}

Task<> KillFeedElement::FadeOut() {
    IsHiding = true;
    co_await Tween(this, {.seconds = 1 / fadeOutSpeed, .ease = Ease::Linear},
                   [this](float t) { canvasGroup->alpha = 1 - t; });
    IsHiding = false;
    sceneObject->SetActive(false);
}

TAVRIK_REGISTER(KillFeedUI);

void KillFeedUI::Describe(Fields<KillFeedUI>& fields) {
    fields.Required("killFeedElementPrefab", &KillFeedUI::killFeedElementPrefab);
    fields.Add("maxElements", &KillFeedUI::maxElements);
    fields.Add("anchorLandscape", &KillFeedUI::anchorLandscape);
    fields.Add("anchorPortrait", &KillFeedUI::anchorPortrait);
}

void KillFeedUI::Init() {
    // Removing first keeps a repeated Init from subscribing twice.
    OrientationHandler::Instance().Changed.RemoveAll(this);
    OrientationHandler::Instance().Changed.Add(this, &KillFeedUI::SetAnchors);
}

void KillFeedUI::SetAnchors() {
    GetComponent<UiRect>()->SetAnchoredPosition(OrientationHandler::Instance().IsPortrait() ? anchorPortrait
                                                                                            : anchorLandscape);
}

void KillFeedUI::RegisterKill(X_Asset* killer, X_Asset* victim) {
    sceneObject->SetActive(!isCovered);
    SetAnchors();
    TakeRow()->SetKillFeedElement(*Ref(victim), *Ref(killer));
    // With maxElements at 3, rows 0 to 2 stay, row 3 fades and any later row goes at once. Row 4
    // is therefore free at the next kill, and the list stops growing at five rows.
    for (int index = maxElements; index < std::ssize(killFeedElements); ++index) {
        if (killFeedElements[index]->sceneObject->IsActiveSelf()) {
            killFeedElements[index]->HideKillFeedElement(index > maxElements);
        }
    }
}

Ref<KillFeedElement> KillFeedUI::TakeRow() {
    // Reads the row's own flag, so rows under a covered, inactive feed still count as in use.
    const auto free =
        std::ranges::find_if(killFeedElements, [](KillFeedElement* row) { return !row->sceneObject->IsActiveSelf(); });
    // Copies the reference out, because the erase below invalidates the iterator. For a new row
    // that erase finds nothing.
    const Ref<KillFeedElement> row =
        free == killFeedElements.end() ? Instantiate(killFeedElementPrefab, transform) : *free;
    std::erase(killFeedElements, row);
    killFeedElements.insert(killFeedElements.begin(), row);
    return row;
}

void KillFeedUI::SetCovered(bool covered) {
    // Remembered so that a kill registered meanwhile does not bring the feed back.
    isCovered = covered;
    sceneObject->SetActive(!covered);
}

void KillFeedUI::ResetKillFeed() {
    for (KillFeedElement* row : killFeedElements) {
        row->HideKillFeedElement(true);
    }
}

}  // namespace tavrik

/*
 * Lets the editor switch an asset's defend-to-win rule on or off and set how long it must be held.
 * Reading the selected asset fills the switch, the timer field and the label, while writing the
 * switch changes the rule first and then refreshes the other two from it. Both items can also
 * capture the old values in an action that puts them back.
 */
#include "ui/editor/properties/widgets/win_when_defended_stats_item.h"

#include <algorithm>

#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "engine/templates/fields.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "ui/framework/text/rich_translation_text.h"

namespace tavrik {
namespace {

/// The seconds for which the asset must be defended.
class TimerStatsItem : public AssetFieldStatsItem {
public:
    static constexpr int minimumTimer = 10;

    TimerStatsItem() : AssetFieldStatsItem("menustats.defendtime") {}

private:
    bool Read(X_Asset& selected) override {
        const X_WinWhenDefended* rule = selected.WinWhenDefended;
        if (!rule || !rule->IsEnabled()) {
            return false;
        }
        // The cast drops the fraction, so a stored 12.7 shows as 12.
        SetupInputField(static_cast<int>(rule->DefendTimer()));
        return true;
    }
    // A typed 4 becomes 10, while 25 stays as it is.
    int Corrected(int typed) const override { return std::max(typed, minimumTimer); }
    void Write(X_Asset& edited, int seconds) const override {
        edited.WinWhenDefended->SetDefendTimer(static_cast<float>(seconds));
    }
    // Copies the seconds now, so a later Write cannot change what the action restores.
    AssetAction Remember(X_Asset& edited) const override {
        return [seconds = edited.WinWhenDefended->DefendTimer()](X_Asset& asset) {
            asset.WinWhenDefended->SetDefendTimer(seconds);
        };
    }
};

}  // namespace

TAVRIK_REGISTER(TimerStatsItem);
TAVRIK_REGISTER(WinWhenDefendedStatsItem);

void WinWhenDefendedStatsItem::Describe(Fields<WinWhenDefendedStatsItem>& fields) {
    fields.Base<StatsItem>();
    fields.Required("timerStatsItem", &WinWhenDefendedStatsItem::timerStatsItem);
    fields.Required("text", &WinWhenDefendedStatsItem::text);
}

bool WinWhenDefendedStatsItem::Read(X_Asset& selected) {
    if (!selected.WinWhenDefended) {
        return false;
    }
    SetupToggleSwitch(selected.WinWhenDefended->IsEnabled());
    timerStatsItem->Setup();
    SetVariableText();
    return true;
}

void WinWhenDefendedStatsItem::Write(X_Asset& edited, bool on) {
    const bool wasOn = edited.WinWhenDefended->IsEnabled();
    edited.WinWhenDefended->SetIsEnabled(on);
    // Has to follow SetIsEnabled, because the timer's Read refuses an asset whose rule is off and
    // the label reads the same flag.
    timerStatsItem->Setup();
    SetVariableText();
    // Writing the value the rule already has raises no event.
    if (on != wasOn) {
        isEnabledChanged(on);
    }
}

// Switching it on also gives a neutral asset a side.
AssetAction WinWhenDefendedStatsItem::Remember(X_Asset& edited) const {
    // An empty side is captured too and handed back as empty.
    const std::optional<Faction> side = edited.Faction ? edited.Faction->CustomFraction : std::nullopt;
    return [wasOn = edited.WinWhenDefended->IsEnabled(), side](X_Asset& asset) {
        asset.WinWhenDefended->SetIsEnabled(wasOn);
        if (asset.Faction) {
            asset.Faction->SetCustomFaction(side);
        }
    };
}

// Works from the current selection, not from an argument, so it can also be called after a change
// of team. Without a selection or a rule the text stays as it was.
void WinWhenDefendedStatsItem::SetVariableText() {
    const Ref<X_Asset> selected = SelectAndDrag::SelectedAsset;
    if (!selected || !selected->WinWhenDefended) {
        return;
    }
    if (selected->WinWhenDefended->IsEnabled()) {
        const std::string side = GameManager::Factions().GetLocalizedFactionName(FactionManager::FactionOf(*selected));
        text->SetText(WinWhenDefendedByLocaKey, LocalizationDataType::Default, {side});
    } else {
        text->SetText(WinWhenDefendedLocaKey);
    }
}

}  // namespace tavrik

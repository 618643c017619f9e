#pragma once

#include "ui/editor/properties/widgets/asset_stats_item.h"

namespace tavrik {

class RichTranslationText;

/// The switch of the rule that a side wins by defending the asset. The time to hold out shows while it is on.
class WinWhenDefendedStatsItem : public AssetSwitchStatsItem {
public:
    static constexpr const char* WinWhenDefendedLocaKey = LabelKeyOf(StatsItemsType::WinWhenDefended);
    static constexpr const char* WinWhenDefendedByLocaKey = "menustats.winwhendefendedby";

    WinWhenDefendedStatsItem() : AssetSwitchStatsItem(WinWhenDefendedLocaKey) {}

    static void Describe(Fields<WinWhenDefendedStatsItem>& fields);

    Event<bool> isEnabledChanged;

    /// While the rule is on, its label names the asset's side.
    void SetVariableText();

private:
    bool Read(X_Asset& selected) override;
    void Write(X_Asset& edited, bool on) override;
    AssetAction Remember(X_Asset& edited) const override;

    Ref<StatsItem> timerStatsItem;
    Ref<RichTranslationText> text;
};

}  // namespace tavrik

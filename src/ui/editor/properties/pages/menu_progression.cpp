/*
 * Provides the page for a character's progression: a switch, the points needed, and a multiplier
 * for each of several stats. UpdateMenu calls Setup on the widgets below the page. A widget's Read
 * fills it from the selected asset and returns false where it does not apply; Write stores an
 * edit, and Remember gives the step that takes it back. Except for the switch, the widgets apply
 * only while progression is on, so flipping the switch updates the whole page.
 */
#include "ui/editor/properties/pages/menu_progression.h"

#include <algorithm>

#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/combat/x_progression.h"
#include "core/messages/messages.h"
#include "engine/templates/fields.h"
#include "ui/editor/properties/widgets/asset_stats_item.h"
#include "ui/framework/values/sliding_toggle.h"

namespace tavrik {
namespace {

enum class ProgressionStatsType { Damage, Defense, Enabled, Health, Jump, MaxProgression, Scale, Speed };

// Keys stand in the enum's order: Health is 3 and gives "Maximum Health". A new type needs its key
// at the same place.
const char* LabelKeyOf(ProgressionStatsType type) {
    constexpr const char* Keys[] = {"Maximum Damage", "Maximum Defense", "Enable progression",
                                    "Maximum Health", "Maximum Jump",    "Points needed for maximum progression",
                                    "Maximum Size",   "Maximum Speed"};
    return Keys[static_cast<int>(type)];
}

X_Progression* ProgressionOf(X_Asset& asset) {
    return asset.CharacterAsset ? asset.CharacterAsset->Progression.Get() : nullptr;
}

// True also means that ProgressionOf is not null, which the Read methods below rely on.
bool Progresses(X_Asset& asset) {
    return ProgressionOf(asset) && ProgressionOf(asset)->IsEnabledProgression;
}

class EnableProgressionStatsItem : public AssetSwitchStatsItem {
public:
    EnableProgressionStatsItem() : AssetSwitchStatsItem(LabelKeyOf(ProgressionStatsType::Enabled)) {}

private:
    // Write and the undo share this, so an undo that turns progression back on publishes the event
    // too. Turning it off publishes nothing.
    static void Switch(X_Asset& asset, bool on) {
        ProgressionOf(asset)->IsEnabledProgression = on;
        if (on) {
            MessageBroker::Instance().Publish(AddProgressionEvent{});
        }
    }

    bool Read(X_Asset& selected) override {
        SetupToggleSwitch(Progresses(selected));
        // Asks whether there is a progression at all, not whether it is on, because the switch is
        // still needed to turn it on.
        return ProgressionOf(selected);
    }
    void Write(X_Asset& edited, bool on) override { Switch(edited, on); }
    AssetAction Remember(X_Asset& edited) const override {
        return [wasOn = Progresses(edited)](X_Asset& asset) { Switch(asset, wasOn); };
    }
    // The other widgets' Read depends on the switch, so the page is set up again after a change,
    // and in OnUndone after an undo.
    void Record(std::function<void()> undo) const override {
        AssetSwitchStatsItem::Record(std::move(undo));
        Page().UpdateMenu();
    }
    void OnUndone() override { Page().UpdateMenu(); }
    // Inactive parents count too, since an undo may run while the page is hidden.
    MenuProgression& Page() const { return *GetComponentInParent<MenuProgression>(Include::Inactive); }
};

/// The points at which it has grown in full.
class MaxProgressionStatsItem : public AssetFieldStatsItem {
public:
    MaxProgressionStatsItem() : AssetFieldStatsItem(LabelKeyOf(ProgressionStatsType::MaxProgression)) {}

private:
    static constexpr int Step = 10;
    static constexpr int Most = 1'000'000'000;

    bool Read(X_Asset& selected) override {
        if (!Progresses(selected)) {
            return false;
        }
        // Clamped while still a float, because converting a float beyond int's range is undefined.
        SetupInputField(
            Corrected(static_cast<int>(std::clamp<float>(ProgressionOf(selected)->MaxProgression, 0, Most))));
        return true;
    }
    // Clamps first, then rounds to the nearest ten with halves going up: 3 becomes 10, 14 gives 19
    // / 10 * 10 = 10, and 15 gives 20. At the maximum the added 5 still fits an int and the
    // division drops it again.
    int Corrected(int typed) const override { return (std::clamp(typed, Step, Most) + Step / 2) / Step * Step; }
    void Write(X_Asset& edited, int points) const override {
        ProgressionOf(edited)->MaxProgression = static_cast<float>(points);
    }
    AssetAction Remember(X_Asset& edited) const override {
        return Remembered(edited, ProgressionOf, &X_Progression::MaxProgression);
    }
};

/// How much one of the character's stats gains on the way to the top level.
class MultiplierStatsItem : public AssetNumberStatsItem {
protected:
    // A subclass supplies only the label, the multiplier, its range in the creator config and the
    // test for the stat. Reading, writing and undo work through these pointers to members.
    MultiplierStatsItem(ProgressionStatsType label, float X_Progression::* multiplier,
                        Range<float> CreatorConfig::* range, bool (*hasStat)(X_Asset&))
        : AssetNumberStatsItem(LabelKeyOf(label)), multiplier(multiplier), range(range), hasStat(hasStat) {}

    // Makes a plain function out of a member of the asset, so that it can be stored in hasStat.
    template <auto Part>
    static bool Has(X_Asset& asset) {
        return (asset.*Part).IsAlive();
    }

private:
    bool Read(X_Asset& selected) override {
        // Progression is tested first, so the multiplier can be read below without another null
        // test.
        if (!Progresses(selected) || !hasStat(selected)) {
            return false;
        }
        Show(GameConfigService::GetCreatorConfig().*range, ProgressionOf(selected)->*multiplier);
        return true;
    }
    void Write(X_Asset& edited, float shown) const override { ProgressionOf(edited)->*multiplier = shown; }
    AssetAction Remember(X_Asset& edited) const override { return Remembered(edited, ProgressionOf, multiplier); }

    float X_Progression::* multiplier;
    Range<float> CreatorConfig::* range;
    bool (*hasStat)(X_Asset&);
};

// The stats differ only in what they pass to the base, but each needs a type of its own to be
// registered below.
struct ScaleProgressionStatsItem : MultiplierStatsItem {
    ScaleProgressionStatsItem()
        : MultiplierStatsItem(ProgressionStatsType::Scale, &X_Progression::ScaleMultiplier,
                              &CreatorConfig::scaleProgression, Has<&X_Asset::Transform>) {}
};

struct HealthProgressionStatsItem : MultiplierStatsItem {
    HealthProgressionStatsItem()
        : MultiplierStatsItem(ProgressionStatsType::Health, &X_Progression::HealthMultiplier,
                              &CreatorConfig::healthProgression, Has<&X_Asset::Health>) {}
};

struct DamageProgressionStatsItem : MultiplierStatsItem {
    DamageProgressionStatsItem()
        : MultiplierStatsItem(ProgressionStatsType::Damage, &X_Progression::DamageMultiplier,
                              &CreatorConfig::damageProgression, Has<&X_Asset::Damage>) {}
};

struct SpeedProgressionStatsItem : MultiplierStatsItem {
    SpeedProgressionStatsItem()
        : MultiplierStatsItem(ProgressionStatsType::Speed, &X_Progression::SpeedMultiplier,
                              &CreatorConfig::speedProgression, Has<&X_Asset::Move>) {}
};

struct JumpProgressionStatsItem : MultiplierStatsItem {
    JumpProgressionStatsItem()
        : MultiplierStatsItem(ProgressionStatsType::Jump, &X_Progression::JumpMultiplier,
                              &CreatorConfig::jumpProgression, Has<&X_Asset::Jump>) {}
};

// Tests Health, as the health item does, so both apply to the same assets.
struct DefenseProgressionStatsItem : MultiplierStatsItem {
    DefenseProgressionStatsItem()
        : MultiplierStatsItem(ProgressionStatsType::Defense, &X_Progression::DefenseMultiplier,
                              &CreatorConfig::defenseProgression, Has<&X_Asset::Health>) {}
};

}  // namespace

TAVRIK_REGISTER(MenuProgression);
TAVRIK_REGISTER(EnableProgressionStatsItem);
TAVRIK_REGISTER(MaxProgressionStatsItem);
TAVRIK_REGISTER(ScaleProgressionStatsItem);
TAVRIK_REGISTER(HealthProgressionStatsItem);
TAVRIK_REGISTER(DamageProgressionStatsItem);
TAVRIK_REGISTER(SpeedProgressionStatsItem);
TAVRIK_REGISTER(JumpProgressionStatsItem);
TAVRIK_REGISTER(DefenseProgressionStatsItem);

void MenuProgression::Describe(Fields<MenuProgression>& fields) {
    fields.Required("disabledElement", &MenuProgression::disabledElement);
    fields.Required("enableToggle", &MenuProgression::enableToggle);
    fields.Method("SetAsEnable", &MenuProgression::SetAsEnable);
}

X_Progression* MenuProgression::GetCurrentProgression() {
    return SelectAndDrag::SelectedAsset ? ProgressionOf(*SelectAndDrag::SelectedAsset) : nullptr;
}

void MenuProgression::UpdateMenu() {
    if (!sceneObject->IsActiveInHierarchy()) {
        return;
    }
    if (const X_Progression* progression = GetCurrentProgression()) {
        disabledElement->SetActive(!progression->IsEnabledProgression);
    }
    // Inactive widgets are included, as one that is hidden now may apply to the asset selected
    // next.
    for (StatsItem* item : GetComponentsInChildren<StatsItem>(Include::Inactive)) {
        item->Setup();
    }
}

// Goes through the toggle and does not set IsEnabledProgression itself, as the undo and the event
// belong to the switch's widget.
void MenuProgression::SetAsEnable() {
    enableToggle->GetToggle().SetOn(true);
}

}  // namespace tavrik

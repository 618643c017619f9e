#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "assets/model/x_asset.h"
#include "core/config/game_configs.h"
#include "editor/selection/select_and_drag.h"
#include "engine/scene/scene_object.h"
#include "ui/editor/properties/property_undo.h"
#include "ui/editor/properties/widgets/stats_item.h"
#include "ui/editor/properties/widgets/stats_labels.h"

namespace tavrik {

/// A widget for a property of the selected asset. Its undo puts back what was stored, not what was shown, which may
/// have been scaled, rounded or cut to the slider's range.
template <class Widget>
class AssetStatsItem : public Widget {
public:
    void Setup() override {
        asset = SelectAndDrag::SelectedAsset;
        restore = nullptr;
        if (asset && !Read(*asset)) {
            asset = nullptr;
        }
        this->sceneObject->SetActive(asset.IsAlive());
    }

protected:
    explicit AssetStatsItem(const char* labelKey) : labelKey(labelKey) {}

    /// Sets the control up. False when the asset has no such property.
    virtual bool Read(X_Asset& selected) = 0;
    /// What puts back all that an edit may change.
    virtual AssetAction Remember(X_Asset& edited) const = 0;
    virtual void Record(std::function<void()> undo) const { RecordChange(labelKey, std::move(undo)); }
    virtual void OnUndone() { this->Refresh(); }

    /// The asset to write to, or null.
    X_Asset* BeginWrite() {
        if (asset && !restore) {
            restore = Remember(*asset);
        }
        return asset;
    }

    const char* labelKey;

private:
    void RegisterUndoCommand(float) override {
        if (asset && restore) {
            Record(ForAsset(*asset, [item = Ref(this), undo = std::exchange(restore, nullptr)](X_Asset& edited) {
                undo(edited);
                item->OnUndone();
            }));
        }
    }

    Ref<X_Asset> asset;
    AssetAction restore;  ///< From the first write of the current edit.
};

/// A number of the asset's, on a slider.
class AssetNumberStatsItem : public AssetStatsItem<StatsItemWithSliderAndInputField> {
public:
    void SetStat() override;

protected:
    using AssetStatsItem::AssetStatsItem;

    virtual void Write(X_Asset& edited, float shown) const = 0;
    /// For Read. The base value forms the range of a MultiplyBase widget.
    void Show(float baseValue, float value);
    template <class Number>
    void Show(const Range<Number>& range, float value) {
        SetMinMaxValues(static_cast<float>(range.Min), static_cast<float>(range.Max));
        Show(value, value);
    }
};

/// A flag of the asset's, on a switch.
class AssetSwitchStatsItem : public AssetStatsItem<StatsItem> {
public:
    void SetStat() override;

protected:
    using AssetStatsItem::AssetStatsItem;

    virtual void Write(X_Asset& edited, bool on) = 0;
};

/// A whole number of the asset's that is typed.
class AssetFieldStatsItem : public AssetStatsItem<StatsItem> {
public:
    void SetStat() override;

protected:
    using AssetStatsItem::AssetStatsItem;

    /// The nearest number that is allowed. What is no whole number comes as 0.
    virtual int Corrected(int typed) const = 0;
    virtual void Write(X_Asset& edited, int value) const = 0;
};

/// Null when the asset has no such power, or one that does not count.
template <class Power>
using PowerFinder = std::function<Power*(X_Asset&)>;

/// A number in which the creator overrides a power's template. A whole one is cut, not rounded.
template <class Power, class Number>
class CustomNumberStatsItem : public AssetNumberStatsItem {
protected:
    struct Property {
        StatsItemsType label;
        PowerFinder<Power> power;
        std::optional<Number> Power::* custom;
        std::function<float(Power&)> initial;
        Range<int> CreatorConfig::* range = nullptr;  ///< Without it, the layout gives the range.
    };

    explicit CustomNumberStatsItem(Property property)
        : AssetNumberStatsItem(LabelKeyOf(property.label)), property(std::move(property)) {}

    bool Read(X_Asset& selected) override {
        Power* power = property.power(selected);
        if (!power) {
            return false;
        }
        const float initial = property.initial(*power);
        const std::optional<Number>& custom = power->*property.custom;
        const float value = custom ? static_cast<float>(*custom) : initial;
        property.range ? Show(GameConfigService::GetCreatorConfig().*property.range, value) : Show(initial, value);
        return true;
    }
    void Write(X_Asset& edited, float shown) const override {
        if (Power* power = property.power(edited)) {
            power->*property.custom = static_cast<Number>(shown);
        }
    }
    AssetAction Remember(X_Asset& edited) const override { return Remembered(edited, property.power, property.custom); }

private:
    Property property;
};

/// A plain flag of a power.
template <class Power>
class FlagStatsItem : public AssetSwitchStatsItem {
protected:
    FlagStatsItem(StatsItemsType label, PowerFinder<Power> find, bool Power::* flag)
        : AssetSwitchStatsItem(LabelKeyOf(label)), find(std::move(find)), flag(flag) {}

    bool Read(X_Asset& selected) override {
        const Power* power = find(selected);
        if (power) {
            SetupToggleSwitch(power->*flag);
        }
        return power;
    }
    void Write(X_Asset& edited, bool on) override {
        if (Power* power = find(edited)) {
            power->*flag = on;
        }
    }
    AssetAction Remember(X_Asset& edited) const override { return Remembered(edited, find, flag); }

private:
    PowerFinder<Power> find;
    bool Power::* flag;
};

}  // namespace tavrik

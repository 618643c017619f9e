#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class StatsItem;

/// Hides its object unless the game is played alone.
class DisableInMultiplayer : public Component {
private:
    void OnEnable() override;
};

/// Sets up the property menu's item that says whether statistics are saved.
class MenuSaveSettings : public Component {
public:
    static void Describe(Fields<MenuSaveSettings>& fields);

    void UpdateMenu();

private:
    void OnWake() override { UpdateMenu(); }

    Ref<StatsItem> enableStatsItem;  ///< The first below it when empty.
};

/// For a button that opens the game's styles.
class StyleSwitch : public Component {
public:
    static void Describe(Fields<StyleSwitch>& fields);

    void SwitchStyle();
};

}  // namespace tavrik

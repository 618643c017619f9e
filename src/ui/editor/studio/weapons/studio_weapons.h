#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

class LoadOutManagerCreator;
class MenuLoadOut;
class MenuWeapons_HandSelect;
class MenuWeapons_WeaponButton;
class MenuWeapons_WeaponSelect;
class RichTranslationText;
class SceneObject;
class SelectableButton;
class TavrikDesktopButton;
class TextLabel;
struct LoadOutWeaponData;

/// Studio's weapons section: the weapons page, or for a playable character of a game with loadouts, the notice that
/// the loadouts decide its weapons, with the way to remove them.
class WeaponPanelController : public Component {
public:
    static void Describe(Fields<WeaponPanelController>& fields);

    void UpdateUI();
    void RemoveAllLoadOuts();
    static Ref<LoadOutManagerCreator> loadoutManagerCreator();
    /// Whether it shows the notice.
    bool ShowsWarning() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLoadOutChanged(const LoadOutWeaponData&) { UpdateUI(); }
    void RemoveAllLoadOutsNow();

    Ref<SceneObject> corePanel;
    Ref<SceneObject> warningPanel;
    Ref<MenuWeapons_WeaponSelect> weaponMenu;
    Ref<MenuLoadOut> loadOutMenu;
    Handler<const LoadOutWeaponData&> changed;
};

/// Studio's weapon chooser, beside its side panel: a click on a weapon shows it, with which hands it fits, and the
/// equip button puts it in the chosen hand, as one undo step.
class TavrikStudioChooseAssetPanelWeapon : public Component {
public:
    static void Describe(Fields<TavrikStudioChooseAssetPanelWeapon>& fields);

    /// Null, or anything but a weapon's button, hides what it showed.
    void UpdateUI(SelectableButton* button);
    void ResetUI() { UpdateUI(nullptr); }
    Ref<MenuWeapons_WeaponButton> CurrentWeaponButton() const { return currentWeaponButton; }

private:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void Equip();

    Ref<MenuWeapons_WeaponSelect> weaponSelect;
    Ref<RichTranslationText> weaponName;
    Ref<SceneObject> informationParent;
    Ref<TavrikDesktopButton> equipButton;
    Ref<MenuWeapons_HandSelect> handSelection;
    Ref<TextLabel> informationText;
    Ref<TextLabel> equipButtonText;
    Ref<MenuWeapons_WeaponButton> currentWeaponButton;
    std::string leftHandWeaponInformation;
    std::string rightHandWeaponInformation;
    std::string bothHandWeaponInformation;
    std::string equipOnLeftHandString;
    std::string equipOnRightHandString;
    std::string equipOnBothHandsString;
};

}  // namespace tavrik

/*
 * Shows a timed tip while the screen is upright, until a stored count reaches its limit. Waking
 * starts the routine, and Update ends it as soon as the screen is no longer in portrait.
 */
#include "ui/game/pause/landscape_tipp.h"

#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/io/preferences.h"
#include "engine/platform/screen.h"
#include "engine/templates/fields.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

constexpr int MostLandscapeTips = 5;
constexpr float SecondsBeforeTip = 5;
constexpr float SecondsOfTip = 7.5f;

}  // namespace

TAVRIK_REGISTER(LandscapeTipp);

void LandscapeTipp::Describe(Fields<LandscapeTipp>& fields) {
    fields.Required("panel", &LandscapeTipp::panel);
}

void LandscapeTipp::OnWake() {
    Gui::landscapeTipp = this;
    panel->SetActive(false);
    // The flag also stands for a used-up limit: a stored 4 allows one more tip, while 5 starts no
    // routine and lets the first Update switch the component off.
    didSwitchToLandscape = Preferences::GetInt(ShownCountKey) >= MostLandscapeTips;
    if (!didSwitchToLandscape) {
        routine = ShowTip();
    }
}

void LandscapeTipp::Update() {
    if (didSwitchToLandscape || !Screen::IsPortrait()) {
        OnChangedToLandscape();
    }
}

// At least ten seconds pass before the tip, five on each side of the wait for the tutorial.
Task<> LandscapeTipp::ShowTip() {
    co_await Until([] { return Gui::IsBuildMode() || Gui::SubState == GuiSubstate::PlayPlay; });
    co_await RealSeconds(SecondsBeforeTip);
    co_await Until([] { return !TavrikTutorialState::IsRunning; });
    co_await RealSeconds(SecondsBeforeTip);
    EnablePanel(true);
    TipHasBeenShown();
    co_await RealSeconds(SecondsOfTip);
    EnablePanel(false);
}

// Hiding always works, whereas showing is only a request.
void LandscapeTipp::EnablePanel(bool enable) {
    // It would lie over a property menu's choices.
    panel->SetActive(enable && !didSwitchToLandscape && Screen::IsPortrait() && !Gui::IsContextMenuOpen());
}

void LandscapeTipp::OnChangedToLandscape() {
    didSwitchToLandscape = true;
    routine.Stop();
    EnablePanel(false);
    SetEnabled(false);
}

void LandscapeTipp::TipHasBeenShown() {
    Preferences::SetInt(ShownCountKey, Preferences::GetInt(ShownCountKey) + 1);
}

}  // namespace tavrik

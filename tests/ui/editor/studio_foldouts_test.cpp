/*
 * Plays through the studio's side panel as a user would: it places and selects a banner, taps
 * section headers and switches, and reads back both the asset and the labels. The panel scrolls,
 * so a part is revealed before it is tapped. Frames are stepped between actions, since a tap's
 * effect is read only after the app has run on.
 */
#include <gtest/gtest.h>

#include "assets/gameplay/combat/x_faction.h"
#include "assets/gameplay/rules/x_win_when_defended.h"
#include "assets/model/x_asset.h"
#include "editor/selection/select_and_drag.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/ui_rect.h"
#include "engine/ui/text/text_label.h"
#include "game/play/faction_manager.h"
#include "game/play/game_manager.h"
#include "tests/editor/editor_journey.h"
#include "ui/editor/studio/foldouts.h"

namespace tavrik {
namespace {

class StudioFoldouts : public EditorJourney {
protected:
    // Dereferences the controller and the lookup unchecked, so call it only once the foldouts
    // exist and with a name that is in them.
    static Transform& Part(const std::string& name) {
        return *FoldoutsViewController::Instance()->transform->FindDescendant(name);
    }

    /// Scrolls the side panel to the part, and names it for a tap.
    std::string Reveal(const std::string& section, const std::string& name) {
        Transform& found = *Part(section).FindDescendant(name);
        // Needs a ScrollView among the part's parents and a UiRect on the part itself; both are
        // dereferenced.
        found.sceneObject->GetComponentInParent<ScrollView>()->Reveal(*found.sceneObject->GetComponent<UiRect>());
        // Runs a frame after scrolling, so the caller's tap comes after the new offset has been
        // set.
        app.Step();
        return section + "/" + name;
    }
};

// A banner has a team section while defending it wins: switching the rule off and on hides and shows the section
// without a new selection, and the victory text names the team chosen in it.
TEST_F(StudioFoldouts, ADefendedBannersVictoryTextNamesTheTeamChosenForIt) {
    const int banner = Put("x_banner", {0, 0, 6}).id;
    Screen::SetWindowSize(1280, 720);
    Edit(Edition::Studio);
    SelectAndDrag::SelectAsset(&Asset(banner));
    app.Wait(0.3);
    X_Asset& asset = Asset(banner);
    ASSERT_TRUE(asset.WinWhenDefended && asset.WinWhenDefended->IsEnabled());
    SceneObject& teams = *Part("TeamSection").sceneObject;
    EXPECT_TRUE(teams.IsActiveSelf());

    app.Tap(Reveal("DefendSection", "Header"));
    // The section gets time to unfold before its switch is revealed and tapped.
    app.Wait(0.3);
    app.Tap(Reveal("DefendSection", "Switch"));
    app.Step();
    EXPECT_FALSE(asset.WinWhenDefended->IsEnabled());
    EXPECT_FALSE(teams.IsActiveSelf()) << "No side to choose while defending does not win";
    app.Tap(Reveal("DefendSection", "Switch"));
    app.Step();
    EXPECT_TRUE(teams.IsActiveSelf());

    app.Tap(Reveal("TeamSection", "Header"));
    app.Wait(0.3);
    // Picks a side the banner does not have, Team1 for an Evil banner and Evil for any other, so
    // the final checks cannot pass on the starting state.
    const Faction other = asset.Faction->Faction() == Faction::Evil ? Faction::Team1 : Faction::Evil;
    const std::string name = GameManager::Factions().GetLocalizedFactionName(other);
    Transform& icons = *Part("TeamSection").FindDescendant("TeamIcons");
    for (Transform* icon : icons.Children()) {
        // Icons are matched by their localized text, the same name the tap below uses; inactive
        // ones are passed over.
        if (icon->sceneObject->IsActiveSelf() &&
            icon->sceneObject->GetComponentInChildren<TextLabel>()->Text() == name) {
            icon->sceneObject->GetComponentInParent<ScrollView>()->Reveal(*icon->sceneObject->GetComponent<UiRect>());
        }
    }
    app.Step();
    app.Tap(name);
    app.Step();
    EXPECT_EQ(asset.Faction->Faction(), other);
    const TextLabel& victory = *Part("DefendSection")
                                    .FindDescendant("Defended")
                                    ->FindDescendant("Label")
                                    ->sceneObject->GetComponent<TextLabel>();
    EXPECT_EQ(victory.Text(), name + " wins by defending it");
}

}  // namespace
}  // namespace tavrik

/*
 * Builds small menu templates and checks what their components do to them: hiding or disabling
 * content for guests, cleaning typed text, wrapping boxes into lines, and filling rows with game
 * cards. The card tests feed default-made games straight to the widgets, so only the number of
 * games matters.
 */
#include "ui/menu/shell/menu_widgets.h"

#include <gtest/gtest.h>

#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/text/text_label.h"
#include "tests/support/test_world.h"
#include "ui/menu/cards/game_cell_view.h"
#include "ui/menu/play/feed_rows.h"

namespace tavrik {

namespace {

TEST(MenuWidgets, GuestsGetAControlDisabledAndAnythingElseHidden) {
    InstantiateXml(R"(<Screen>
      <PrimaryButton name="Disabled"><LoggedInRestrictedContent restrictionType="Inactive"/></PrimaryButton>
      <Box name="NoControl"><LoggedInRestrictedContent restrictionType="Inactive"/></Box>
      <Box name="ForGuests"><NotLoggedInRestrictedContent/></Box>
    </Screen>)");
    EXPECT_FALSE(SceneObject::Find("Disabled")->GetComponent<Button>()->IsInteractable());
    // Without a button to disable, the same restriction hides the whole object, and Find then
    // comes back empty.
    EXPECT_FALSE(SceneObject::Find("NoControl"));
    EXPECT_TRUE(SceneObject::Find("ForGuests"));
}

TEST(MenuWidgets, AnAddressLosesItsCapitalsAndBlanks) {
    const auto field = InstantiateXml("<Screen><TextBox><RichEmailInputRestrict/></TextBox></Screen>")
                           ->GetComponentInChildren<InputField>();
    // Blanks at the start, in the middle and at the end, a tab among them, all go, also when code
    // sets the text.
    field->SetText(" Ada L@Example.org\t");
    EXPECT_EQ(field->Text(), "adal@example.org");
}

TEST(MenuWidgets, GenresWrapIntoLinesThatGiveTheGroupItsHeight) {
    InstantiateXml(R"(<Screen><GenreGridLayoutGroup name="Genres" width="220" padding="5" spacing="10 4">
      <Box name="A" size="100 30"/><Box name="B" size="100 30"/><Box name="C" size="50 30"/>
    </GenreGridLayoutGroup></Screen>)");
    const auto rect = [](const char* name) { return SceneObject::Find(name)->GetComponent<UiRect>(); };
    // The padding leaves 210 of the 220, and A, the gap and B take 100 + 10 + 100, so both just
    // fit on one line.
    EXPECT_EQ(rect("B")->AnchoredPosition() - rect("A")->AnchoredPosition(), Vector2(110, 0));
    // C starts a new line at the left. Positions are those of the centres, so it lies 50 - 25 = 25
    // to the left of A, and 30 + 4 = 34 lower.
    EXPECT_EQ(rect("C")->AnchoredPosition() - rect("A")->AnchoredPosition(), Vector2(-25, -34));
    // Two lines of 30, the gap of 4 and the padding of 5 above and below.
    EXPECT_EQ(rect("Genres")->Height(), 74);
}

TEST(MenuWidgets, ARowOfCardsIsAsTallAsItsListReckons) {
    for (const float width : {450.f, 600.f, 800.f}) {
        const auto screen = InstantiateXml(R"(<Overlay><GameCardRow anchor="topLeft"/></Overlay>)");
        const auto row = screen->GetComponentInChildren<GameCellView>();
        const int perRow = GameCellView::CardsPerRow(width);
        // The height comes from the static reckoning alone, before the row has any data; the card
        // must then fit it as a square with its caption.
        row->GetRect().SetSize({width, GameCellView::DesiredHeight(width, perRow)});
        row->SetData(std::vector<GameData>(1), 0, perRow);
        const auto card = SceneObject::Find("First")->GetComponent<UiRect>();
        EXPECT_NEAR(card->Height(), card->Width() + GameRowCellView::CaptionHeight, 0.5) << width;
        EXPECT_EQ(row->GetComponentsInChildren<Button>().size(), 1u) << "The empty places show nothing";
        // The next round looks up "First" by name, so this round's card must be gone by then.
        DestroyNow(screen.Get());
    }
}

TEST(MenuWidgets, ADesktopRowKeepsToItsLimitAndReusesItsCards) {
    const auto row = InstantiateXml(R"(<Screen><Row name="Cells">
      <StudioGamesViewController root="." parent="." queryLimit="4" cellViewTemplate="ui/menu/cards/game_card"
                                 seeAllViewTemplate="ui/menu/play/see_all_card"/>
    </Row></Screen>)")
                         ->GetComponentInChildren<StudioGamesViewController>();
    // Six games against a limit of four: the last two get no card.
    row->OnFetchedGames(std::vector<GameData>(6));
    EXPECT_EQ(row->GetComponentsInChildren<GameRowCellView>().size(), 4u);
    row->OnFetchedGames(std::vector<GameData>(2));
    EXPECT_EQ(row->GetComponentsInChildren<GameRowCellView>().size(), 2u);
    // The four cards and the one for seeing all are still there: the two cards not needed now are
    // hidden, not destroyed, and so aren't counted above.
    EXPECT_EQ(row->transform->ChildCount(), 5);
}

}  // namespace

}  // namespace tavrik

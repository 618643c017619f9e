/*
 * Plays through a game's page and the search as a user would, by taps, keys and the wheel, against
 * a running server. The tests that use the menu begin with OpenMenu, which also sets up the proxy,
 * so nothing may be asked of the proxy before it. A test then has the proxy refuse a named query,
 * acts on the page, and compares what shows with what the server has stored or with the number of
 * requests counted. The comment time test needs none of this and calls its function directly.
 */
#include "backend/graphql/queries.h"
#include "core/config/web_constants.h"
#include "engine/platform/desktop.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/ui_rect.h"
#include "game/scenes/async_scene_loader.h"
#include "game/scenes/scene_controller.h"
#include "savegames/drafts/drafts_metadata_controller.h"
#include "tests/journeys/game_pages_journey.h"
#include "ui/menu/game_page/comment_cells.h"
#include "ui/menu/game_page/game_screen.h"
#include "ui/menu/game_page/game_screen_cells.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

using GamePage = GamePagesJourney;
using GameSearch = GamePagesJourney;

// The body of a GraphQL failure: no data and one error. The tests send it with status 400. Where
// Answer gets a count as its last argument, later requests reach the server again, which lets a
// test check the failure first and the retry after it.
constexpr const char* Refusal = R"({"data": null, "errors": [{"message": "No."}]})";

TEST_F(GamePage, LikeIsStoredAndThePageReopensAfterPlaying) {
    OpenMenu();
    const GameData sample = SampleGame();
    OpenPageOf(sample);
    EXPECT_TRUE(app.IsVisible("ReportGame"));

    proxy->Answer("createGameLiked", 400, Refusal, 1);
    app.Tap("Like");
    app.Until("That didn't go through. Try again.");
    EXPECT_FALSE(app.IsVisible("Liked"));

    app.Tap("Like");
    // The refused request counts too, so 2 means the first tap's and this one's. The pause after
    // it gives the server time to store the like before Fetch reads the number.
    app.Until([&] { return proxy->Count("createGameLiked") == 2; });
    app.Wait(0.5);
    // The sample was read before either tap, so exactly one more like also shows that the refused
    // one was not stored.
    EXPECT_EQ(Fetch(sample.id).numberOfLikes, sample.numberOfLikes + 1);
    app.Tap("ShareGame");
    EXPECT_EQ(Clipboard::Text(), WebConstants::VoplaGamesURL() + sample.slug);

    app.Tap("PlayGame");
    AwaitRun();
    // Nothing opens the page again here. The return to the menu has to bring it back by itself,
    // with the like still showing.
    AsyncSceneLoader::BackToMenu();
    app.Until("Liked");
    app.Wait(2);
    app.Key("Escape");
    app.UntilGone("GameScreen");
    app.Until("Feed");
}

TEST_F(GamePage, ResultScreenSendsALike) {
    OpenMenu();
    const GameData sample = SampleGame();
    OpenPageOf(sample);
    app.Tap("PlayGame");
    AwaitRun();
    // The loading screens may go while parts of the level are still being built. Without this wait
    // the player could be put on the finish before it is there to notice him.
    app.Until([] { return !SceneController::IsAsyncInstantiationRunning; });
    // The place of the finish in the sample game's own level. It has to follow if that level is
    // changed.
    const Vector3 finishFlag{22.5f, 10.6f, 56};
    MovePlayerTo(finishFlag);
    app.Until("You win!");
    Choose("QuickLike");
    app.Wait(1);
    // Asks the server, so a button that only changed its look would not pass.
    EXPECT_TRUE(Fetch(sample.id).isGameLikedByUser);
}

TEST_F(GamePage, ShowsAndPlaysWithoutItsCoverAndTellsOfAMissingGame) {
    OpenMenu();
    const GameData own = Publish("Bare");
    // No count is given, unlike in the other tests. The page has to open and take a like without
    // knowing whether the user liked the game before.
    proxy->Answer("getGameLikedByUser", 400, Refusal);
    proxy->Inject("GET /ey", Fault::NotFound);  // The image service's addresses are JSON in base 64.
    OpenPageOf(own);
    EXPECT_TRUE(app.IsVisible("NoCover"));
    EXPECT_FALSE(app.IsVisible("ReportGame")) << "Nobody reports their own game";
    app.Tap("Like");
    app.Until([&] { return proxy->Count("createGameLiked") == 1; });
    app.Tap("PlayGame");
    AwaitRun();
    AsyncSceneLoader::BackToMenu();
    app.Until("PlayGame");

    // Only the id is filled in, and no game has it, so the page has nothing to show once the
    // server has been asked.
    GameData unknown;
    unknown.id = "nothing";
    OpenPageOf(unknown);
    EXPECT_TRUE(app.IsVisible("This game isn't available"));
}

TEST_F(GamePage, CommentsPageWithNoneMissingAndAFailedOneKeepsItsText) {
    OpenMenu();
    const GameData sample = SampleGame();
    // Posted through the queries, as forty rounds of typing would take long. Each post is awaited
    // before the next, which fixes the order: No. 40 is the newest and comes up first, No. 1 lies
    // at the far end.
    for (int number = 1; number <= 40; ++number) {
        Await(Queries::Instance()->PostMutation("createGameComment",
                                                {{"comment", "No. " + std::to_string(number)}, {"gameId", sample.id}}));
    }
    OpenPageOf(sample);
    ScrollTo("CommentsTab");
    app.Tap("CommentsTab");
    ScrollTo("No. 40");

    // Only the first attempt fails. The text is typed once, so the second attempt by SendComment
    // can succeed only if the form has kept it.
    proxy->Answer("createGameComment", 400, Refusal, 1);
    app.Tap("NewComment");
    app.Type("<b>Mine</b>");
    app.Key("Return");
    app.Until("Your comment wasn't sent. Try again.");
    EXPECT_FALSE(app.IsVisible("just now"));
    app.Tap("SendComment");
    app.Until("just now");
    // The tags have to show as they were typed, and not turn the text bold.
    EXPECT_TRUE(app.IsVisible("<b>Mine</b>"));

    // Goes from the newest to the oldest, down the list. ScrollTo fails the test for a number that
    // never shows, so a comment lost where two pages meet is found.
    for (int number = 40; number >= 1; --number) {
        ScrollTo("No. " + std::to_string(number));
    }
    // There are 41 comments with the one just sent, so four requests mean pages of more than ten
    // on average. A list that asked again on each turn of the wheel would go over this.
    EXPECT_LE(proxy->Count("listGameCommentsByGame"), 4);
}

TEST_F(GamePage, APostedCommentShowsBelowTheFormThatWasScrolledJustIntoView) {
    OpenMenu();
    const GameData sample = SampleGame();
    for (int number = 1; number <= 6; ++number) {
        Await(Queries::Instance()->PostMutation("createGameComment",
                                                {{"comment", "No. " + std::to_string(number)}, {"gameId", sample.id}}));
    }
    OpenPageOf(sample);
    ScrollTo("CommentsTab");
    app.Tap("CommentsTab");
    // The form comes up just above the bottom edge, and the comments below it are out of sight.
    ScrollTo("NewComment", -0.5f);
    // The test proves something only if the space below the form is out of sight at first, so it
    // ends here if the newest comment already shows.
    ASSERT_FALSE(app.IsVisible("No. 6"));
    app.Tap("NewComment");
    app.Type("Seen at once");
    app.Key("Return");
    app.Until("just now");
    EXPECT_TRUE(app.IsVisible("Seen at once"));
    // The list may move to bring the new comment into view, but not so far that the form leaves
    // the screen.
    EXPECT_TRUE(app.IsVisible("NewComment"));
}

TEST_F(GamePage, CommentsTabSaysWhenThereAreNoneButNotWhenTheyFailedToLoad) {
    OpenMenu();
    const GameData own = Publish("Quiet");
    // Two refusals: one for the page's own first request, one for the repeat when the tab is
    // tapped. The third request, after the change of tabs further down, gets the true and empty
    // list.
    proxy->Answer("listGameCommentsByGame", 400, Refusal, 2);
    OpenPageOf(own);
    ScrollTo("CommentsTab");
    app.Tap("CommentsTab");  // Asks again, as the first page failed.
    ScrollTo("NewComment");
    app.Wait(0.5);
    // A failed request does not tell whether there are comments, so the page must not claim that
    // there are none.
    EXPECT_FALSE(app.IsVisible("No comments yet"));

    app.Tap("SimilarTab");
    app.Tap("CommentsTab");
    ScrollTo("No comments yet");
    app.Tap("NewComment");
    app.Type("First!");
    app.Key("Return");
    app.Until("just now");
    EXPECT_FALSE(app.IsVisible("No comments yet"));
}

/// The picture in the page's own header: the list behind it has covers of its own.
Ref<Image> HeaderCover() {
    // The header may not be built yet. The loop then runs over an empty list and the result is
    // null, so a caller can ask again until the picture is there.
    const auto header = MainMenuUI::GameScreen()->GetComponentInChildren<GameScreenHeaderCellView>();
    for (const auto& image : header ? header->GetComponentsInChildren<Image>() : std::vector<Ref<Image>>{}) {
        if (image->sceneObject->name == "Cover") {
            return image;
        }
    }
    return {};
}

TEST_F(GamePage, ShowsTheWholeCoverInBothShapes) {
    OpenMenu();
    for (const Vector2 size : {Vector2{450, 800}, Vector2{800, 450}}) {
        Screen::SetWindowSize(static_cast<int>(size.x), static_cast<int>(size.y));
        app.Wait(0.5);
        OpenPageOf(SampleGame());
        Ref<Image> cover;
        // Keeps the picture it finds for the checks below. The texture is awaited as well, since
        // the picture can be there before its image has been loaded, and its size is needed next.
        app.Until([&] { return (cover = HeaderCover()) && cover->sprite.texture; });
        app.Wait(0.5);
        const Rect frame = cover->GetComponent<UiRect>()->ScreenRect();
        const Vector2 picture = cover->sprite.texture->Size();
        // Equal proportions mean that nothing is cropped or stretched. A picture of 800 by 600 has
        // 1.33; a frame of 400 by 300 matches it, while one of 400 by 320 has 1.25 and fails.
        EXPECT_NEAR(frame.width / frame.height, picture.x / picture.y, 0.02) << "at " << size.x << "x" << size.y;
        EXPECT_GE(frame.y, 0);
        EXPECT_LE(frame.Max().y, Screen::Height());
        app.Key("Escape");
        app.UntilGone("GameScreen");
    }
}

TEST_F(GamePage, PublishedCopyShowsItsOriginalInItsHistory) {
    OpenMenu();
    OpenPageOf(SampleGame());
    app.Tap("CopyGame");
    app.Until("Game saved to your drafts!");
    const auto drafts = DraftsMetaDataController::Instance().GetLocalUnpublishedDraftIds();
    // Ends the test unless the copy is the only draft, as the first id is used below. That id is
    // what ties the published game to the one it was copied from.
    ASSERT_EQ(drafts.size(), 1u);

    OpenPageOf(Publish("Higher Steps", drafts[0]));
    ScrollTo("OriginalCreator");
    app.Tap("History");
    app.Until("HistoryEntry");
    app.Wait(0.5);
    // The title of the original. The copy was published as "Higher Steps", so this text can't come
    // from its own title.
    EXPECT_TRUE(app.IsVisible("Sky Steps"));
    app.Key("Escape");
    app.UntilGone("GameHistory");
    EXPECT_TRUE(app.IsVisible("PlayGame"));
}

TEST_F(GamePage, OffersToShareAJustPublishedGameOnce) {
    OpenMenu();
    const GameData own = Publish("Fresh");
    // Has to be set before the page opens, which is when the offer is made. The second opening
    // leaves it as the page has left it, and so shows whether the offer was used up.
    MainMenuUI::GameScreen()->PendingSharePublishedGame = own;
    OpenPageOf(own);
    app.Until("SharePublishedPanel");
    app.Key("Escape");
    app.UntilGone("SharePublishedPanel");
    app.Wait(0.5);
    EXPECT_TRUE(app.IsVisible("PlayGame"));
    OpenPageOf(own);
    EXPECT_FALSE(app.IsVisible("SharePublishedPanel"));
}

TEST(CommentTime, RoundsToTheLargestUnitThatFits) {
    const DateTime now = DateTime::FromUnixSeconds(2'000'000'000);
    // Ages in seconds. A time ahead of the clock, as with -5, still counts as one second ago.
    // Halves go to the even number: 90 seconds are 1.5 minutes and give 2, and 150 are 2.5 and
    // give 2 as well. With months of thirty days, 40 days are 1.33 and give 1, while 45 are 1.5
    // and give 2.
    const std::pair<double, const char*> cases[] = {{-5, "1 second ago"},
                                                    {59, "59 seconds ago"},
                                                    {90, "2 minutes ago"},
                                                    {150, "2 minutes ago"},
                                                    {SecondsPerHour, "1 hour ago"},
                                                    {40 * SecondsPerDay, "1 month ago"},
                                                    {45 * SecondsPerDay, "2 months ago"},
                                                    {1100 * SecondsPerDay, "3 years ago"}};
    for (const auto& [age, text] : cases) {
        // The function takes the time of the comment as text, in Unix milliseconds, so the age is
        // taken off a fixed now. The result does not depend on the clock of the machine.
        EXPECT_EQ(UserCommentCellView::getTime(std::to_string(now.AddSeconds(-age).UnixMilliseconds()), now), text);
    }
}

TEST_F(GameSearch, PagesFiltersAndStartsAfresh) {
    OpenMenu();
    // Enough games that the oldest lies far down the list. With the newest first, Maze 26 leads
    // and Maze 1 is reached only by scrolling through what is loaded on the way.
    for (int number = 1; number <= 26; ++number) {
        Publish("Maze " + std::to_string(number));
    }
    app.Tap("Search");
    app.Type("maze");
    app.Key("Return");
    app.Tap("OpenFilters");
    app.Wait(0.3);
    app.Tap("Filters/Newest");
    app.Tap("ApplyFilters");
    app.Wait(1);
    app.Until("Maze 26");
    ScrollTo("Maze 1");

    app.Tap("OpenFilters");
    app.Wait(0.3);
    // Publish gives each game the genre of the sample, so this filter has to leave none of them.
    app.Tap("Racing");
    app.Tap("ApplyFilters");
    app.Until("No games found");

    app.Wait(0.5);
    app.Key("Escape");
    app.UntilGone("SearchScreen");
    app.Tap("Search");
    // The opening text shows that the old search is gone. The one typed next also shows that the
    // filter went with it, since Racing would hide Maze 7.
    app.Until("Find your next game");
    app.Type("maze 7");
    app.Key("Return");
    app.Until("Maze 7");
}

}  // namespace
}  // namespace tavrik

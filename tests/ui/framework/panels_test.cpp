/*
 * Checks how UiManager opens, replaces and closes panels on its layers, and how popups, toasts and
 * the loading screen answer input and time. Panels get callbacks that append words to one shared
 * list, so a test reads from it which callbacks ran, how often and in what order. The driver
 * advances the app between the actions.
 */
#include "catalogue/localization/main_localization_service.h"
#include "core/config/launch_options.h"
#include "core/messages/conditions.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "engine/ui/canvas.h"
#include "tests/core/running_game.h"
#include "tests/support/test_world.h"
#include "tools/drive/driver.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/framework/notifications/alert_notification_panel.h"
#include "ui/framework/notifications/generic_notification_panel.h"
#include "ui/framework/notifications/popup_confirm.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

namespace {

using testing::ElementsAre;

class PanelsTest : public testing::Test {
protected:
    PanelsTest() { Screen::SetWindowSize(450, 800); }

    Handler<> Note(std::string word) {
        return {&listener, [this, word] { heard.push_back(word); }};
    }
    // The title goes into both callbacks, so a question titled "a" leaves either "a confirmed" or
    // "a cancelled" in the list.
    GenericNotificationData Question(std::string title) {
        return {.TitleLocaKey = title,
                .ConfirmButtonLocaKey = "Ok",
                .ConfirmButtonCallback = Note(title + " confirmed"),
                .CancelButtonLocaKey = "Cancel",
                .CancelButtonCallback = Note(title + " cancelled")};
    }

    Driver app;
    Object listener;
    std::vector<std::string> heard;
};

TEST_F(PanelsTest, APanelIsMadeOnFirstUseAndReplacesTheOneOnItsLayer) {
    EXPECT_FALSE(FindComponent<PopupConfirm>(Include::Inactive));
    UiManager::OpenPanel<PopupConfirm>(Note("closed"), UiLayer::Popup);
    const Ref<PopupConfirm> first = UiManager::GetPanel<PopupConfirm>();
    ASSERT_TRUE(first && first->IsActive());
    EXPECT_EQ(first->GetCanvas()->sortOrder, 30);

    // Opening on an occupied layer closes the panel there, and that runs its close action.
    UiManager::OpenPanel<GenericNotificationPanel>(Question("a"), UiLayer::Popup);
    EXPECT_THAT(heard, ElementsAre("closed"));
    EXPECT_FALSE(UiManager::IsPanelOpen<PopupConfirm>());

    // The panel returns as the same instance on another layer. It is opened without a close action
    // this time, so "closed" must not be heard again when everything closes.
    UiManager::OpenPanel<PopupConfirm>(UiLayer::Overlay);
    EXPECT_EQ(UiManager::GetPanel<PopupConfirm>(), first);
    UiManager::CloseAllExcept({typeid(PopupConfirm)});
    EXPECT_EQ(UiManager::GetLayer(*first), UiLayer::Overlay);
    UiManager::CloseAll();
    EXPECT_FALSE(UiManager::HasOpenPanels());
    EXPECT_THAT(heard, ElementsAre("closed"));
}

TEST_F(PanelsTest, ClosingACoveredPanelLeavesTheLayerToTheOneOverIt) {
    UiManager::OpenPanel<PopupConfirm>(UiLayer::Popup);
    // The final false puts this panel over the first without closing it, so the close below hits a
    // panel that is no longer on top.
    UiManager::OpenPanel<GenericNotificationPanel>(Question("a"), {}, UiLayer::Popup, false);
    UiManager::ClosePanel<PopupConfirm>();
    EXPECT_TRUE(UiManager::IsPanelOpen<GenericNotificationPanel>());
}

// The close action opens the same panel again while it is being closed. Clearing the stored action
// after calling it would wipe out the new one, and "second" would never be heard.
TEST_F(PanelsTest, APanelReopenedByItsCloseActionKeepsTheNewAction) {
    UiManager::OpenPanel<PopupConfirm>(
        Handler<>{&listener, [this] { UiManager::OpenPanel<PopupConfirm>(Note("second"), UiLayer::Popup); }},
        UiLayer::Popup);
    UiManager::ClosePanel<PopupConfirm>();
    ASSERT_TRUE(UiManager::IsPanelOpen<PopupConfirm>());
    UiManager::ClosePanel<PopupConfirm>();
    EXPECT_THAT(heard, ElementsAre("second"));
    EXPECT_FALSE(UiManager::HasOpenPanels());
}

TEST_F(PanelsTest, APanelWithoutATemplateIsReportedAndChangesNothing) {
    class Homeless : public UIPanel {};
    UiManager::OpenPanel<PopupConfirm>(UiLayer::Popup);
    // Has to exist before the failing call in order to collect its message.
    ExpectedFailures failures;
    UiManager::OpenPanel<Homeless>(UiLayer::Popup);
    app.Step();
    EXPECT_THAT(failures.messages, ElementsAre(testing::HasSubstr("because it is not in the map")));
    // The missing template must be noticed before the layer's current panel is closed. Opening
    // reports the failure, whereas closing such a panel throws.
    EXPECT_TRUE(UiManager::IsPanelOpen<PopupConfirm>());
    EXPECT_THROW(UiManager::ClosePanel<Homeless>(), std::runtime_error);
}

TEST_F(PanelsTest, EscapeReachesTheUpperPopupFirstAndTheControlsRestMeanwhile) {
    RunningGame::Install();
    // The panel on the higher layer is opened first, so the expected order can come only from the
    // layers and not from which panel opened last.
    UiManager::OpenPanel<GenericNotificationPopup>(Question("upper"), UiLayer::Overlay);
    UiManager::OpenPanel<GenericNotificationPanel>(Question("lower"), UiLayer::Popup);
    for (int press = 0; press < 2; ++press) {
        // Controls stay blocked on both rounds, so closing the upper popup alone does not release
        // them.
        EXPECT_FALSE(ConditionHandler::Controls.IsAllowed());
        UiManager::GetActivePanelWithEscapeKeyEnabled()->ConsumeEscapeKey();
        app.Wait(0.5);
    }
    EXPECT_THAT(heard, ElementsAre("upper cancelled", "lower cancelled"));
    EXPECT_TRUE(ConditionHandler::Controls.IsAllowed());
}

TEST_F(PanelsTest, APopupIsAnsweredOnceAlsoInAPause) {
    // With the time scale at 0, the popup still has to appear, answer and disappear.
    Clock::SetTimeScale(0);
    UiManager::OpenPanel<GenericNotificationPanel>(Question("a"), UiLayer::Popup);
    app.Wait(0.5);
    // The position is taken once, so the second tap hits the same spot even when the button is
    // already on its way out.
    const Vector2 confirm = app.PointOn("Confirm");
    app.TapAt(confirm);
    app.TapAt(confirm);
    app.UntilGone("Confirm", 1);
    EXPECT_THAT(heard, ElementsAre("a confirmed"));
}

TEST_F(PanelsTest, ReturnConfirmsAPopupOnceInTheStudio) {
    // The edition is set before the panel opens, so that the panel runs as it does in the studio
    // from the start.
    LaunchOptions::Current().edition = Edition::Studio;
    UiManager::OpenPanel<GenericNotificationPanel>(Question("a"), UiLayer::Popup);
    app.Wait(0.5);
    app.Key("Return");
    app.Key("Return");
    app.UntilGone("Confirm", 1);
    EXPECT_THAT(heard, ElementsAre("a confirmed"));
}

TEST_F(PanelsTest, AToastStaysItsTimeAndASecondOneMeanwhileIsDropped) {
    UiManager::ShowAlert("First");
    app.Wait(1);
    UiManager::ShowShortAlert("Second");
    // Five seconds after it appeared the first toast is still up, and it must be gone within
    // another 0.6. A queued second toast would keep one on screen beyond that.
    app.Wait(4);
    EXPECT_TRUE(app.IsVisible("First"));
    app.UntilGone("Toast", 0.6);

    UiManager::ShowShortAlert("Third");
    // The short alert is held to a shorter time: visible after 2 seconds, gone by 2.6.
    app.Wait(2);
    EXPECT_TRUE(app.IsVisible("Third"));
    app.UntilGone("Toast", 0.6);
    EXPECT_FALSE(UiManager::HasOpenPanels());
}

TEST_F(PanelsTest, TheLoadingScreenWaitsForAnUprightScreenAndItsBarNeverGoesBack) {
    OrientationHandler::Instance().SetupLandscapeOrientation(true);
    app.Wait(0.1);
    UiManager::OpenPanel<LoadingScreen>(UiLayer::LoadingScreen);
    LoadingScreen::SetLoadingFill(0.4f);
    app.Wait(1);
    // The screen is open, but its text waits until the orientation is portrait.
    EXPECT_FALSE(app.IsVisible("Connecting"));

    OrientationHandler::Instance().SetupPortraitOrientation(true);
    app.Wait(1);
    EXPECT_TRUE(app.IsVisible("Connecting"));
    LoadingScreen::SetLoadingFill(0.2f);
    // A lower value is ignored, so the bar stays at 0.4 when 0.2 is set.
    EXPECT_EQ(LoadingScreen::LoadingFill, 0.4f);

    UiManager::ClosePanel<LoadingScreen>();
    // Closing does not hide the screen at once; it remains visible for a moment and is gone half a
    // second later.
    EXPECT_TRUE(LoadingScreen::IsVisible());
    app.Wait(0.5);
    EXPECT_FALSE(LoadingScreen::IsVisible());

    UiManager::OpenPanel<LoadingScreen>(LoadingUiData{.LoadingTextKey = "Loading"}, UiLayer::LoadingScreen);
    // The bar keeps its highest value only within one opening; opening again starts from 0.
    EXPECT_EQ(LoadingScreen::LoadingFill, 0);
    app.Until("Loading", 1);
}

}  // namespace

}  // namespace tavrik

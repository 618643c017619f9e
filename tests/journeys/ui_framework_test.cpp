/*
 * Journeys that start the app and follow what the screen says, then try out a model shown on the
 * interface. The start-up tests differ in what they pass to Start(): a fixed address, nothing, or
 * a proxy that stalls one request. The last test loads its model's bundle before it asks for the
 * render.
 */
#include "catalogue/bundles/tavrik_asset_bundles.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/clock.h"
#include "game/models/ui_3d_model_render_view_manager.h"
#include "game/models/ui_3d_model_rotation_handler.h"
#include "savegames/records/save_game.h"
#include "server/local_server.h"
#include "tests/journeys/journey.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/test_world.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {

namespace {

TEST_F(Journey, TheAppStartsThroughItsSplashAndSaysWhatItWaitsFor) {
    Start({.serverUrl = "http://127.0.0.1:1"});
    EXPECT_NEAR(Clock::Now(), 3, 0.2);
    app.Until("Authenticating...", 1);
    EXPECT_TRUE(app.IsVisible("Tavrik"));
}

TEST_F(Journey, AFreshStartNamesEachStepOnTheWayToTheMenu) {
    Start();
    for (const char* step : {"Authenticating...", "Configuration...", "Fetching game elements..."}) {
        app.Until(step, 5);
    }
    app.Until([] { return MainMenuUI::IsActive; });
    app.UntilGone("StartupCover");
    EXPECT_TRUE(app.IsVisible("PlayTab"));
}

TEST_F(Journey, AStalledConfigurationHoldsTheMenuBackForThreeTriesOfTenSeconds) {
    const server::LocalServer server({.dataFolder = JoinPath(DataFolder(), "server")});
    FaultProxy proxy(server.Port());
    proxy.Inject("config/v1", Fault::Stall);
    // Keeps the URL up to its last colon and appends the proxy's port, so that a URL ending in
    // :5000 ends in :6000 for a proxy on 6000, and the app's requests pass through it.
    Start({.serverUrl = server.Url().substr(0, server.Url().rfind(':') + 1) + std::to_string(proxy.Port())});
    app.Until("Configuration...", 10);
    const double asked = Clock::Now();
    app.Until([] { return MainMenuUI::IsActive; }, 40);
    // Each try waits 10 s of real time, which a loaded machine steps in somewhat less.
    EXPECT_GT(Clock::Now() - asked, 20);
    EXPECT_LT(Clock::Now() - asked, 32);
    EXPECT_EQ(proxy.Count("config/v1"), 3);
    proxy.Heal();
}

TEST_F(Journey, AModelInTheUiTurnsWithADragAndComesToRest) {
    Start();
    app.Until("PlayTab");
    Await(TavrikAssetBundles::LoadAllRequiredAssetBundles({PackItem::WithSlug("x_zombie1")}));
    InstantiateXml(R"(<Screen sortOrder="32767"><ModelView name="Model" grow="1"/></Screen>)");
    const auto stage = Ui3DModelRenderViewManager::Instance();
    stage->Render3DModel("x_zombie1", Ui3DModelRenderViewManager::RenderType::Environment, false);
    app.Wait(0.2);
    ASSERT_TRUE(Ui3DModelRenderViewManager::ShownPicture());

    // The signed turn about y in degrees during the wait. DeltaAngle takes the short way round, so
    // going from 1 to 359 counts as -2 and not 358.
    const auto turnIn = [&](double seconds) {
        const float before = stage->RotationHandler().Rotator().EulerAngles().y;
        app.Wait(seconds);
        return DeltaAngle(before, stage->RotationHandler().Rotator().EulerAngles().y);
    };
    const Vector2 middle = app.PointOn("Model");
    app.Drag(middle, middle + Vector2{150, 0});
    EXPECT_LT(turnIn(0.1), -1);
    app.Wait(3);
    // Exactly zero, since a model that still creeps has not come to rest.
    EXPECT_EQ(turnIn(0.1), 0);

    stage->DisableAll();
    EXPECT_FALSE(Ui3DModelRenderViewManager::ShownPicture());
}

}  // namespace

}  // namespace tavrik

#include <gtest/gtest.h>

#include "core/messages/conditions.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engagement/tutorials/contextual_tutorials_status_data_serializer.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "tests/journeys/game_journey.h"

namespace tavrik {
namespace {

class TutorialsJourney : public GameJourney {
protected:
    TutorialsJourney() {
        meetsTutorials = true;
        PutPlayer();
    }

    void AddCheckpointToBar() {
        app.Tap("CollectionButton");
        app.Until("Search");
        app.Tap("Search");
        app.Type("checkpoint");
        app.Until("x_checkpoint", 5);
        app.Tap("x_checkpoint");
        app.Tap("Confirm");
        app.UntilGone("Confirm");
        app.Until("InventoryBar/x_checkpoint", 15);
        app.Wait(0.5);
    }

    void DropCheckpoint() {
        app.Drag(app.PointOn("InventoryBar/x_checkpoint"), Screen::Size() * 0.5f, 0.8);
        app.Wait(1);
    }

    static bool IsCheckpointWatched() {
        return ReadFile(ContextualTutorialsStatusDataSerializer::FilePath())
                   .find(R"({"tutorial":"checkpoint","isTutorialCompleted":true})") != std::string::npos;
    }
};

TEST_F(TutorialsJourney, TheFirstDropOfACheckpointPlaysItsLessonOnceAndThePauseMenuListsAndReplaysThem) {
    RunInChild([&] {
        Build();
        const auto tutorials = ContextualTutorialsService::Instance();
        ASSERT_TRUE(tutorials);
        EXPECT_EQ(tutorials->GetNonWatchedContextualTutorialsCount(), 20);
        AddCheckpointToBar();
        EXPECT_TRUE(app.IsVisible("InventoryBar/x_checkpoint/Lesson"));
        DropCheckpoint();
        app.Until("GotIt", 5);
        EXPECT_TRUE(app.IsVisible("Checkpoints"));
        EXPECT_FALSE(ConditionHandler::MoveMap.IsAllowed());
        EXPECT_FALSE(ConditionHandler::EditorCamera.IsAllowed());
        EXPECT_FALSE(IsCheckpointWatched());

        app.Tap("GotIt");
        app.UntilGone("GotIt");
        EXPECT_TRUE(IsCheckpointWatched());
        EXPECT_EQ(tutorials->GetNonWatchedContextualTutorialsCount(), 19);
        EXPECT_TRUE(ConditionHandler::MoveMap.IsAllowed());
        EXPECT_FALSE(app.IsVisible("InventoryBar/x_checkpoint/Lesson"));

        DropCheckpoint();
        EXPECT_FALSE(app.IsVisible("GotIt"));
        // The asset menu's help button plays it again, and that changes nothing.
        const std::string watched = ReadFile(ContextualTutorialsStatusDataSerializer::FilePath());
        RemoveFile(ContextualTutorialsStatusDataSerializer::FilePath());
        app.Tap("OpenLesson");
        app.Until("GotIt", 5);
        app.Tap("GotIt");
        app.UntilGone("GotIt");
        EXPECT_FALSE(FileExists(ContextualTutorialsStatusDataSerializer::FilePath()));
        WriteFile(ContextualTutorialsStatusDataSerializer::FilePath(), watched);
        app.Tap("Close");
        app.Wait(0.5);
        EXPECT_TRUE(app.IsVisible("PauseEditor/LessonsBadge"));
        EXPECT_TRUE(app.IsVisible("19"));

        // The pause menu lists them all, the checkpoint ticked; another one plays from there and is ticked in turn.
        app.Tap("PauseEditor");
        app.Tap("Tutorials");
        app.Until("Cell 1");
        EXPECT_TRUE(app.IsVisible("Cell 1/Watched"));
        EXPECT_FALSE(app.IsVisible("Cell 0/Watched"));
        app.Tap("Cell 0");
        app.Until("GotIt", 5);
        app.Tap("GotIt");
        app.UntilGone("GotIt");
        EXPECT_TRUE(app.IsVisible("Cell 0/Watched"));
        EXPECT_EQ(tutorials->GetNonWatchedContextualTutorialsCount(), 18);
    });
    // The next run remembers it.
    Reopen();
    EXPECT_TRUE(ContextualTutorialsService::Instance()->IsTutorialCompleted(ContextualTutorialsEnum::Checkpoint));
    EXPECT_EQ(ContextualTutorialsService::Instance()->GetNonWatchedContextualTutorialsCount(), 18);
}

}  // namespace
}  // namespace tavrik

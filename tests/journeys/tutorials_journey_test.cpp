#include <gtest/gtest.h>

#include "core/messages/conditions.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engagement/tutorials/contextual_tutorials_status_data_serializer.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/toggle.h"
#include "tests/journeys/game_journey.h"
#include "ui/editor/library/asset_library_item.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/game/gui.h"
#include "ui/game/tutorial/tavrik_tutorial.h"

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
        SkipGuidedTutorial();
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

/// A new creator's first visit to the editor, with the guided tutorial.
class GuidedTutorialJourney : public GameJourney {
protected:
    GuidedTutorialJourney() {
        meetsTutorials = true;
        PutPlayer();
    }

    static TutorialStepsEnum Step() { return TavrikTutorial::Instance()->CurrentStep().tutorialStep; }

    void Welcome() {
        Build();
        app.Until("Let's go!", 10);
        EXPECT_TRUE(TavrikTutorialState::IsRunning);
        EXPECT_EQ(Step(), TutorialStepsEnum::Start);
        app.Tap("Let's go!");
        app.Until([] { return Step() == TutorialStepsEnum::OpenAssetsCollection; });
        app.Until("Open the library of everything you can place.");
    }

    void OpenCategories() {
        app.Tap("CollectionButton");
        app.Until([] { return Step() == TutorialStepsEnum::OpenAssetsCategoryDropdown; });
        app.Until("Open the list of categories.");
        app.Tap("Categories");
        app.Until([] { return Step() == TutorialStepsEnum::SelectCharactersCategory; });
        app.Until("Choose the characters.");
    }

    static bool BothPartsDone() {
        return TavrikTutorialState::IsEditorTutorialDone() && TavrikTutorialState::IsPlayTutorialDone();
    }
};

TEST_F(GuidedTutorialJourney, LeadsFromTheLibraryToTheFirstCharacterAndOnToTheBin) {
    RunInChild([&] {
        Welcome();
        // The dim takes taps; the map and the camera stand still.
        app.TapAt(Screen::Size() * 0.5f);
        app.Wait(0.5);
        EXPECT_EQ(Step(), TutorialStepsEnum::OpenAssetsCollection);
        EXPECT_FALSE(ConditionHandler::MoveMap.IsAllowed());
        EXPECT_FALSE(ConditionHandler::EditorCamera.IsAllowed());

        OpenCategories();
        // Only characters may be chosen of its neighbours; another category leads nowhere.
        const Ref<Dropdown> categories = Gui::MainAssetsLibraryPanel->CategoriesDropdown();
        for (std::size_t i = 0; i < categories->Options().size(); ++i) {
            const bool beside = categories->Options()[i].text == "Enemies" || categories->Options()[i].text == "All";
            EXPECT_EQ(categories->OptionToggles()[i]->IsInteractable(), !beside) << categories->Options()[i].text;
        }
        app.Tap("Characters");
        app.Until([] { return Step() == TutorialStepsEnum::SelectAsset; }, 15);
        app.Until("Pick this character.");
        const std::string first = Gui::MainAssetsLibraryPanel->FirstCollectionItem()->GameElement.slug;
        app.Tap(first);
        app.Until([] { return Step() == TutorialStepsEnum::AddElement; });
        app.Tap("Confirm");
        app.Until([] { return Step() == TutorialStepsEnum::AddAssetToScene; });
        app.Until("InventoryBar/" + first, 15);
        app.Wait(0.5);

        app.Press(app.PointOn("InventoryBar/" + first));
        app.Move(Screen::Size() * 0.5f);
        app.Until([] { return Step() == TutorialStepsEnum::DragAssetAroundScene; });
        app.Move(Screen::Size() * 0.45f);
        app.Release();
        app.Until([] { return Step() == TutorialStepsEnum::DeleteAssetFromScene; });
        app.Until("Drop it on the bin to delete it.");
        EXPECT_TRUE(ConditionHandler::MoveMap.IsAllowed());
        EXPECT_FALSE(BothPartsDone());
    });
}

TEST_F(GuidedTutorialJourney, ASkipAtTheCategoriesEndsItAtOnceAndForGood) {
    RunInChild([&] {
        Welcome();
        OpenCategories();
        app.Tap("SkipTutorial");
        app.Until("Do you really want to skip the tutorial?");
        app.Tap("OK");
        app.Until([] { return !TavrikTutorialState::IsRunning; });
        EXPECT_TRUE(BothPartsDone());
        EXPECT_FALSE(app.IsVisible("SkipTutorial"));
        // Choosing the characters afterwards leads nowhere.
        app.Tap("Categories");
        app.Tap("Characters");
        app.Wait(1);
        EXPECT_EQ(Step(), TutorialStepsEnum::End);
        // Once the library has closed, the map and the camera move again.
        app.Tap("CloseLibrary");
        app.UntilGone("CloseLibrary");
        EXPECT_TRUE(ConditionHandler::MoveMap.IsAllowed());
        EXPECT_TRUE(ConditionHandler::EditorCamera.IsAllowed());
    });
    Reopen();
    app.Wait(1);
    EXPECT_FALSE(app.IsVisible("Let's go!"));
    EXPECT_FALSE(TavrikTutorialState::IsRunning);
}

}  // namespace
}  // namespace tavrik

/*
 * Checks which contextual tutorials are offered, how their watched state is kept in a JSON file,
 * and when the editor and play tutorials count as done. A service is built from a configuration
 * and merges it with the file at once; later changes go to memory and to the file. Two services
 * may not exist at the same time, so tests that start several end the previous one first. Lessons
 * are shown through a static hook, which a test replaces to collect the screen data and the close
 * callbacks. The videos named by the shipped configuration are decoded as well.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/preferences/preference_constants.h"
#include "core/preferences/preference_utils.h"
#include "core/types/gui_state.h"
#include "engagement/tutorials/contextual_tutorials_config.h"
#include "engagement/tutorials/contextual_tutorials_service.h"
#include "engagement/tutorials/tavrik_tutorial_state.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/render/video/video_decoder.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

using enum ContextualTutorialsEnum;

class ContextualTutorials : public testing::Test {
protected:
    // The hook is static and the test's lambda captures its locals by reference, so it must not
    // outlive the test.
    ~ContextualTutorials() override { ContextualTutorialsService::openScreen = nullptr; }

    static std::string File() { return ContextualTutorialsStatusDataSerializer::FilePath(); }

    static std::shared_ptr<ContextualTutorialsConfig> Config(std::vector<ContextualTutorialsEnum> tutorials) {
        auto config = std::make_shared<ContextualTutorialsConfig>();
        for (const auto tutorial : tutorials) {
            config->contextualTutorials.push_back(
                {tutorial, "tutorials/" + ContextualTutorialWord(tutorial) + ".webm"});
        }
        return config;
    }

    std::unique_ptr<ContextualTutorialsService> Start(std::vector<ContextualTutorialsEnum> tutorials) {
        config = Config(std::move(tutorials));
        return std::make_unique<ContextualTutorialsService>(*config, std::make_shared<TavrikSerializer>());
    }

    std::shared_ptr<ContextualTutorialsConfig> config;
};

TEST_F(ContextualTutorials, TheShippedConfigurationOffersAllTwentyAndAFirstStartWritesThemUnwatched) {
    const auto shipped = ResourceSet::App().Load<ContextualTutorialsConfig>(ContextualTutorialsConfig::ResourceName);
    ASSERT_EQ(shipped->contextualTutorials.size(), 20u);
    ContextualTutorialsService service(*shipped, std::make_shared<TavrikSerializer>());
    EXPECT_EQ(service.GetNonWatchedContextualTutorialsCount(), 20);
    EXPECT_EQ(service.GetContextualTutorialsData(Checkpoint)->url, "tutorials/checkpoint.webm");
    const std::string text = ReadFile(File());
    EXPECT_TRUE(
        text.starts_with(R"([{"tutorial":"npc_behaviour","isTutorialCompleted":false},{"tutorial":"checkpoint",)"))
        << text;
    EXPECT_EQ(service.GetTutorialTitleLocalizationId(NpcBehaviour), "contextual_tutorial.npc_behaviour_title");
    EXPECT_EQ(service.GetTutorialDescriptionLocalizationId(MultiSelectBasic),
              "contextual_tutorial.multi_select_basic_description");
    // The first service is still alive here, and a second beside it is refused with a throw.
    EXPECT_THROW((ContextualTutorialsService{*shipped, std::make_shared<TavrikSerializer>()}), std::logic_error);
}

TEST(ContextualTutorialVideos, EachLessonHasASmallBakedVideoOfEightToTwelveSecondsThatDecodes) {
    const auto shipped = ResourceSet::App().Load<ContextualTutorialsConfig>(ContextualTutorialsConfig::ResourceName);
    for (const ContextualTutorialsConfigData& lesson : shipped->contextualTutorials) {
        SCOPED_TRACE(lesson.url);
        std::string bytes = ReadFile(JoinPath(ExecutableFolder(), "../baked/" + lesson.url));
        // The limit is 1 MiB (1,048,576 bytes); the size is read before the bytes are moved into
        // the decoder.
        EXPECT_LT(bytes.size(), 1u << 20);
        VideoDecoder decoder(std::move(bytes));
        const std::optional<VideoFrame> first = decoder.NextFrame(0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->width, 640);
        EXPECT_EQ(first->height, 360);
        // Four bytes per pixel without row padding: 640 x 360 x 4 = 921,600.
        EXPECT_EQ(first->bytes.size(), 640u * 360 * 4);
        EXPECT_NEAR(first->length, 1.0 / 24, 1e-3);
        double end = 0;
        // Asks for a frame every half second until none is left; the end of the last frame found
        // stands for the video's length.
        for (double time = 0.5; const std::optional<VideoFrame> frame = decoder.NextFrame(time); time += 0.5) {
            end = frame->time + frame->length;
        }
        EXPECT_GE(end, 8);
        EXPECT_LE(end, 12);
    }
}

TEST_F(ContextualTutorials, TheFileIsMergedWithTheConfigurationAtStart) {
    // The entry door_unlock is in the file but not configured, terrain is configured but not in
    // the file, and spawner has no flag. The merge drops the first, adds the second as unwatched
    // and reads the missing flag as false.
    WriteFile(File(), R"([{"tutorial":"door_unlock","isTutorialCompleted":true},)"
                      R"({"tutorial":"checkpoint","isTutorialCompleted":true},{"tutorial":"spawner"}])");
    const auto service = Start({Checkpoint, Terrain, Spawner});
    EXPECT_TRUE(service->IsTutorialCompleted(Checkpoint));
    EXPECT_FALSE(service->IsTutorialCompleted(Terrain));
    EXPECT_FALSE(service->IsTutorialCompleted(Spawner));
    // Neither configured nor anything at all: both count as watched.
    EXPECT_TRUE(service->IsTutorialCompleted(DoorUnlock));
    EXPECT_TRUE(service->IsTutorialCompleted(Default));
    EXPECT_EQ(service->GetNonWatchedContextualTutorialsCount(), 2);
    EXPECT_EQ(ReadFile(File()), R"([{"tutorial":"checkpoint","isTutorialCompleted":true},)"
                                R"({"tutorial":"terrain","isTutorialCompleted":false},)"
                                R"({"tutorial":"spawner","isTutorialCompleted":false}])");
}

TEST_F(ContextualTutorials, AnUnreadableFileCountsAsNothingWatchedAndIsLeftUntilTheNextChange) {
    // Three ways to be unreadable: no JSON, a tutorial name that does not exist, and an object
    // where a list is expected.
    for (const std::string text : {"not json", R"([{"tutorial":"flying_carpets","isTutorialCompleted":true}])",
                                   R"({"tutorial":"checkpoint"})"}) {
        WriteFile(File(), text);
        auto service = Start({Checkpoint, Terrain});
        EXPECT_EQ(service->GetNonWatchedContextualTutorialsCount(), 2) << text;
        // The start leaves the bad text in place, whereas after a readable file it writes the
        // merged list; only the update replaces it.
        EXPECT_EQ(ReadFile(File()), text);
        service->UpdateContextualTutorialStatus(Terrain, true, true);
        EXPECT_EQ(ReadFile(File()), R"([{"tutorial":"checkpoint","isTutorialCompleted":false},)"
                                    R"({"tutorial":"terrain","isTutorialCompleted":true}])");
    }
}

TEST_F(ContextualTutorials, AFailedWriteKeepsTheOldFileAndTheStateInMemory) {
    const auto service = Start({Checkpoint});
    const std::string before = ReadFile(File());
    const std::string folder = FolderOf(File());
    // 0500 takes away the right to create, rename or remove files in the folder, so the save
    // fails.
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    service->UpdateContextualTutorialStatus(Checkpoint, true, true);
    // Write permission comes back at once, so that later writes to the folder work again.
    chmod(folder.c_str(), 0700);
    // Root passes over the permission bits, so its write may succeed and the file proves nothing.
    if (getuid() != 0) {
        EXPECT_EQ(ReadFile(File()), before);
    }
    EXPECT_TRUE(service->IsTutorialCompleted(Checkpoint));
}

TEST_F(ContextualTutorials, PremiumItemsAreLeftOutUnderABlockedAgeGate) {
    Preferences::SetInt(TavrikPreferenceConstants::AgeGateCheckKey, static_cast<int>(AgeGateStatus::Blocked));
    {
        // The inner block ends this service before the next one starts, since two at once throw.
        const auto service = Start({Checkpoint, PremiumItems});
        EXPECT_EQ(service->GetContextualTutorialsData(PremiumItems), nullptr);
        EXPECT_EQ(service->GetNonWatchedContextualTutorialsCount(), 1);
        EXPECT_EQ(ReadFile(File()), R"([{"tutorial":"checkpoint","isTutorialCompleted":false}])");
    }
    // A gate that blocks later removes it at once.
    Preferences::SetInt(TavrikPreferenceConstants::AgeGateCheckKey, static_cast<int>(AgeGateStatus::NotValidated));
    RemoveFile(File());
    const auto service = Start({Checkpoint, PremiumItems});
    ASSERT_NE(service->GetContextualTutorialsData(PremiumItems), nullptr);
    Preferences::SetInt(TavrikPreferenceConstants::AgeGateCheckKey, static_cast<int>(AgeGateStatus::Blocked));
    // The status is stored before the update is announced, so that whatever handles it reads
    // Blocked.
    TavrikPreferenceUtils::OnAgeValidationStatusUpdated();
    EXPECT_EQ(service->GetContextualTutorialsData(PremiumItems), nullptr);
    EXPECT_EQ(ReadFile(File()), R"([{"tutorial":"checkpoint","isTutorialCompleted":false}])");
}

TEST_F(ContextualTutorials, ClosingAnUnwatchedLessonMarksItOnceAndAWatchedOneChangesNothing) {
    const auto service = Start({Checkpoint, Terrain});
    std::vector<std::function<void()>> closes;
    std::vector<ContextualTutorialsScreenData> opened;
    // Stands in for the screen: it keeps the data and the close callback, which the test calls
    // itself to play the part of a user closing the lesson.
    ContextualTutorialsService::openScreen = [&](ContextualTutorialsScreenData data, std::function<void()> onClose) {
        opened.push_back(std::move(data));
        closes.push_back(std::move(onClose));
    };
    int completions = 0;
    service->OnTutorialCompleted.Add(service.get(), [&] { ++completions; });

    service->DisplayContextualTutorial(service->GetContextualTutorialsData(Checkpoint));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].URL, "tutorials/checkpoint.webm");
    ASSERT_TRUE(closes[0]);
    closes[0]();
    EXPECT_TRUE(service->IsTutorialCompleted(Checkpoint));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(service->GetNonWatchedContextualTutorialsCount(), 1);
    EXPECT_NE(ReadFile(File()).find(R"("checkpoint","isTutorialCompleted":true)"), std::string::npos);

    // Watching it again writes nothing and tells no one.
    RemoveFile(File());
    service->DisplayContextualTutorial(service->GetContextualTutorialsData(Checkpoint));
    ASSERT_EQ(opened.size(), 2u);
    // A watched lesson is opened with an empty close callback, so closing it has nothing to run.
    EXPECT_FALSE(closes[1]);
    EXPECT_FALSE(FileExists(File()));
    EXPECT_EQ(completions, 1);
}

TEST(TutorialState, OnlyPublishOrTheEndFinishesAPartAndOnlyTheEditorFinishesBoth) {
    struct Case {
        TutorialStepsEnum step;
        GuiSubstate subState;
        bool editorDone;
        bool playDone;
    };
    // The flags are the expected editor and play results. Publish, or End in the editor, completes
    // both; End during play completes play alone; an earlier step completes neither, though the
    // tutorial stops running in all four cases.
    for (const Case& test : {Case{TutorialStepsEnum::CloseStyleMenu, GuiSubstate::EditorActive, false, false},
                             Case{TutorialStepsEnum::Publish, GuiSubstate::EditorVictory, true, true},
                             Case{TutorialStepsEnum::End, GuiSubstate::EditorActive, true, true},
                             Case{TutorialStepsEnum::End, GuiSubstate::PlayPlay, false, true}}) {
        // Cleared for each case, as a part marked done by the one before would still count.
        Preferences::DeleteAll();
        GuiPhase::SubState = test.subState;
        TavrikTutorialState::IsRunning = true;
        TavrikTutorialState::TutorialFinished(test.step);
        EXPECT_FALSE(TavrikTutorialState::IsRunning);
        EXPECT_EQ(TavrikTutorialState::IsEditorTutorialDone(), test.editorDone) << static_cast<int>(test.step);
        EXPECT_EQ(TavrikTutorialState::IsPlayTutorialDone(), test.playDone) << static_cast<int>(test.step);
    }
    // SubState is static, so it is set back for the tests that follow.
    GuiPhase::SubState = GuiSubstate::EditorBegin;
    EXPECT_EQ(TavrikTutorialState::StepSnakeCase(TutorialStepsEnum::SelectCharactersCategory),
              "select_characters_category");
    EXPECT_EQ(TavrikTutorialState::StepSnakeCase(TutorialStepsEnum::End), "end");
}

}  // namespace
}  // namespace tavrik

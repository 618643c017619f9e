/*
 * Types a conversation into the dialogue creator as a user would and compares it with the lines
 * stored on the asset. LinesOf reduces that data to pairs of speaker and text, so order, speaker
 * and content are checked together. A second test looks at the corners of the open creator.
 */
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_dialogue.h"
#include "engine/io/picture.h"
#include "savegames/save_game_controller.h"
#include "tests/editor/editor_journey.h"
#include "ui/game/dialogues/dialogue.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

using Lines = std::vector<std::pair<DialogueBubbleType, std::string>>;

// Gives an empty list both for an asset without a Dialogue part and for one whose part has no data
// yet.
Lines LinesOf(const X_Asset& asset) {
    Lines lines;
    if (asset.Dialogue && asset.Dialogue->DialogueData) {
        for (const DialogueBubbleData& line : asset.Dialogue->DialogueData->dialogueBubbleData) {
            lines.emplace_back(line.type, line.content);
        }
    }
    return lines;
}

constexpr auto Theirs = DialogueBubbleType::Other;
constexpr auto Mine = DialogueBubbleType::Player;

TEST_F(EditorJourney, ADialogueIsWrittenAsAChatAndAnEmptiedLineGoesUntilUndone) {
    const int other = Put("x_knight", {0, 0, 0}).id;
    Edit();
    Select(other);
    app.Tap("OpenDialogue");
    app.Until("DialogueDone");
    app.Wait(0.2);
    // Each line ends with an empty one of the other speaker's, typed into at once.
    for (const char* line : {"Halt.", "Hello.", "Go away."}) {
        app.Type(line);
        app.Key("Return");
        app.Wait(0.2);
    }
    EXPECT_EQ(LinesOf(Asset(other)), (Lines{{Theirs, "Halt."}, {Mine, "Hello."}, {Theirs, "Go away."}}));

    app.Tap("Hello.");
    app.Key("Ctrl+A");
    app.Key("Backspace");
    app.Key("Return");
    app.Wait(0.2);
    // The two lines left over are both Theirs. They stay separate and keep their speaker, and
    // nothing is merged or alternated anew.
    EXPECT_EQ(LinesOf(Asset(other)), (Lines{{Theirs, "Halt."}, {Theirs, "Go away."}}));
    app.Tap("DialogueDone");
    app.Wait(0.3);
    EXPECT_FALSE(Gui::DialogueCreator->IsShown());
    // One step back restores only the emptied line; the three typed lines remain.
    Undo();
    EXPECT_EQ(LinesOf(Asset(other)), (Lines{{Theirs, "Halt."}, {Mine, "Hello."}, {Theirs, "Go away."}}));
}

TEST_F(EditorJourney, TheDialogueCreatorCoversTheWorldToItsCorners) {
    const int other = Put("x_knight", {0, 0, 0}).id;
    Edit();
    Select(other);
    app.Tap("OpenDialogue");
    app.Until("DialogueDone");
    app.Wait(0.3);
    ExpectSquareCorners();
}

}  // namespace
}  // namespace tavrik

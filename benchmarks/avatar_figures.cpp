#include <string>

#include "app/start_up.h"
#include "backend/records/user_avatar.h"
#include "benchmarks/figure.h"
#include "engine/io/files.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/workers.h"
#include "game/scenes/async_scene_loader.h"
#include "multiplayer/avatars/avatar_switch.h"
#include "multiplayer/avatars/creator/avatar_save_controller.h"
#include "multiplayer/avatars/creator/character_creator.h"
#include "multiplayer/avatars/creator/characters.h"
#include "tools/drive/driver.h"
#include "tools/drive/returning_user.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/menu/shell/main_menu_ui.h"

namespace tavrik {
namespace {

/// The avatar creator's closing save without its upload: the whole character and the head rendered and encoded, and
/// the avatar's files written. Each round one save of the boy, in the creator opened once; the figure is the fastest,
/// as other programs only ever lengthen the processor's time: at load 23-27 the median of three runs was 130, 150 and
/// 193 ms, the fastest 126, 136 and 143. A whole process's saves stood apart from the next one's, its fastest 79-121 ms
/// in five runs in a row, so four processes side by side take seven rounds each: 82-89 ms in six runs in a row.
/// The four take their turns two side by side in each of two parts of the run, as the processes of one moment rise and
/// fall together and the machine's pace holds a level for tens of seconds (`parts`).
Rounds AvatarClose() {
    return InProcessesAtOnce(4, 4, []() -> Rounds {
        constexpr int Saves = 7;
        const std::string folder = CreateAppFolder();
        SetDataFolder(folder);
        PassFirstRun();
        StartApplication({.dataFolder = folder});
        Driver app;
        app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible(); }, 60);
        AsyncSceneLoader::OpenAvatarCreator();
        app.Until([] { return CharacterCreator::Characters && CharacterCreator::Characters->CharacterAsset; }, 60);
        app.Until([] { return !LoadingScreen::IsVisible(); }, 30);
        const auto save = [] {
            const Ref<CharacterCreator> creator = CharacterCreator::Instance;
            X_CharacterAsset& character = *CharacterCreator::Characters->CharacterAsset;
            const UserAvatar& avatar = *AvatarSwitch::Avatar;
            return MillisecondsOf([&] {
                const std::string whole = AvatarSaveController::GetAvatarScreenshotData(
                    character, *creator->AvatarCamera(), creator->MainCamera());
                const std::string head = AvatarSaveController::GetProfilePictureData(
                    avatar, *creator->ProfilePictureCamera(), creator->MainCamera());
                AvatarSaveController::SaveCharacterGzip(avatar, whole, head);
            });
        };
        const Rounds rounds = AfterWarmUp(Saves, save);
        CloseApp(folder);
        return rounds;
    });
}

/// The processor time from asking for the creator until its tab bar shows, the bundles in the device's cache: each
/// round one opening, after two untimed, the first of which downloaded them, of the openings that other programs
/// disturbed least, each after a close back to the menu. They only ever lengthen it, as they share the processor's
/// memory, so the figure is the fastest round of many. One process's openings stand apart from the next one's by up to
/// a fifth as a whole, and the fastest of two processes one after the other read 37 and 51 ms in two runs in a row, so
/// four processes side by side take four rounds each: 35.6-39.5 ms in six runs in a row, in half the time. While work
/// is in flight, each frame first waits, untimed, up to a sixtieth of a second for it, as the driver's stepped clock
/// does: stepped as fast as the main thread could go, the frames ran ahead of the bundles' threads, 26 to 308 of them
/// until the tab bar showed (each main-thread opening 201-202 million instructions under callgrind all the same), and
/// in two of some 150 runs 1,200 frames, twenty seconds of the app's clock, passed first and the figure failed. Now
/// it takes 26-32 frames; in 28 runs taking turns with 28 that ran ahead, at load 7-16, it read 30.4-35.3 ms against
/// 31.7-36.2, in as much time.
/// Now sixteen processes take them, two side by side in each of eight parts spread over the run, as the processes of
/// one moment rise and fall together and the machine's pace holds a level for tens of seconds (`parts`), and the figure
/// is their rounds' median, which follows the parts' levels less than the fastest of them does. On a machine whose
/// frames ran at under half the pace, where the sixteen read 17.8-18.2 ms in five quiet runs in a row, the bench
/// outgrew its five minutes: now eight take them, two in each of four parts. There their median followed how many
/// processes the host slowed, 17.5-27.7 ms over eighteen quiet runs and more than a tenth apart in six of twelve pairs
/// in a row, so the figure is the round a tenth of the way up of the 32 (`Summary::LowTenth`): 16.9-19.3, one pair
/// apart, 4.0% from run to run against 13.3%.
Rounds AvatarOpen() {
    constexpr int Processes = 8;
    const auto openings = []() -> Rounds {
        constexpr int Openings = 4;
        const std::string folder = CreateAppFolder();
        SetDataFolder(folder);
        PassFirstRun();
        StartApplication({.dataFolder = folder});
        Driver app;
        app.Until([] { return MainMenuUI::IsActive && !LoadingScreen::IsVisible(); }, 60);
        const auto open = [] {
            const auto isEditing = [] { return CharacterCreator::Instance && CharacterCreator::Instance->IsEditing(); };
            double total = MillisecondsOf([] {
                AsyncSceneLoader::OpenAvatarCreator();
                FrameLoop::Step();
            });
            for (int frame = 0; frame < 1200 && !isEditing(); ++frame) {
                if (PendingWork::Count() > 0) {
                    Workers::WaitForPosted(FrameLoop::UsualFrame);
                }
                total += MillisecondsOf([] { FrameLoop::Step(); });
            }
            if (!isEditing()) {
                throw std::runtime_error("the avatar creator did not open");
            }
            return total;
        };
        const auto close = [&app] {
            if (CharacterCreator::IsOpen()) {
                CharacterCreator::QuitCharacterCreator();
                app.Until([] { return !CharacterCreator::IsOpen() && MainMenuUI::IsActive; }, 30);
                app.Wait(0.5);
            }
        };
        for (int untimed = 0; untimed < 2; ++untimed) {
            close();
            open();
        }
        const Rounds rounds = Undisturbed(Openings, 3 * Openings / 2, open, close);
        close();
        CloseApp(folder);
        return rounds;
    };
    return InProcessesAtOnce(Processes, 2, openings);
}

const Figure avatarClose{"avatar_close_ms", &AvatarClose, Summary::Least, Order::Usual, Scratch::Disk, 2};
const Figure avatarOpen{"avatar_open_ms", &AvatarOpen, Summary::LowTenth, Order::Usual, Scratch::Memory, 4};

}  // namespace
}  // namespace tavrik

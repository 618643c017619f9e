/*
 * Builds the report as one line of JSON-like text behind a fixed prefix. The interface and game
 * sections appear only when there is something to tell; the app and device sections are always
 * there, so the braces are never empty.
 */
#include "app/low_memory_report.h"

#include "core/config/app_config.h"
#include "core/facades/tavrik_game_state.h"
#include "core/helpers/file_io.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/platform/device.h"
#include "engine/tasks/clock.h"
#include "game/play/game_manager.h"

namespace tavrik {

std::string LowMemoryReport() {
    std::vector<std::string> sections;
    if (TavrikGameState::IsInstalled()) {
        // Doubled braces print as single ones, and {0} and {1} are the values.
        sections.push_back(Format(R"("Gui": {{"State": "{0}", "SubState": "{1}"}})", TavrikGameState::State(),
                                  TavrikGameState::SubState()));
    }
    // A current game alone is not enough: it must also be active in the scene.
    if (const auto& game = GameManager::CurrentGame; game && GameManager::IsActiveInScene()) {
        sections.push_back(Format(R"("Game": {{"Slug": "{0}", "Id": "{1}"}})", game->slug, game->id));
    }
    sections.push_back(Format(R"("App": {{"SecondsSinceStartup": {0:F1}, "Version": "{1}"}})", Clock::UnscaledNow(),
                              AppConfig::Instance().version));
    const MemoryFigures memory = Device::Memory();
    // Total memory has no decimals and allocated memory has one: 512.34 MB is written as 512.3.
    sections.push_back(Format(R"("Device": {{"TotalMemoryMB": {0:F0}, "AllocatedMemoryMB": {1:F1}}})",
                              FileIO::BytesToMegabytes(memory.installed), FileIO::BytesToMegabytes(memory.allocated)));
    return "Low Memory! {" + Join(sections, ", ") + '}';
}

}  // namespace tavrik

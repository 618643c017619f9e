/*
 * Makes undo commands from a function and a localization key, and stacks those about one asset on
 * the controller. The description is localized once, at construction, so a later change of
 * language does not reach commands already stacked.
 */
#include "savegames/undo/undo_command.h"

#include <memory>

#include "catalogue/localization/main_localization_service.h"
#include "savegames/save_game_controller.h"

namespace tavrik {

GenericUndoCommand::GenericUndoCommand(std::function<void()> action, std::string_view descriptionKey,
                                       const TextParameters& parameters)
    : action(std::move(action)), description(Localize(descriptionKey, parameters)) {}

void AddAssetUndo(std::string_view descriptionKey, const std::string& assetName, std::function<void()> undo) {
    const std::vector<std::pair<std::string, std::string>> parameters{{UndoDescriptionConstants::AssetName, assetName}};
    SaveGameController::AddUndoCommand(
        std::make_shared<GenericUndoCommand>(std::move(undo), descriptionKey, parameters));
}

}  // namespace tavrik

#include "savegames/undo/undo_command.h"

#include "catalogue/localization/main_localization_service.h"

namespace tavrik {

GenericUndoCommand::GenericUndoCommand(std::function<void()> action, std::string_view descriptionKey,
                                       const TextParameters& parameters)
    : action(std::move(action)), description(Localize(descriptionKey, parameters)) {}

}  // namespace tavrik

/*
 * Undoes commands newest first and tells listeners which one is on top after each change.
 */
#include "savegames/undo/command_manager.h"

namespace tavrik {

void CommandManager::AddCommand(std::shared_ptr<IUndoCommand> command) {
    buffer.push_back(command);
    onAddOrRemoveCommand(command.get());
}

std::shared_ptr<IUndoCommand> CommandManager::Undo() {
    if (buffer.empty()) {
        return nullptr;
    }
    const std::shared_ptr<IUndoCommand> command = std::move(buffer.back());
    buffer.pop_back();
    // Already off the stack, so a command added meanwhile is not popped in its place.
    command->Undo();
    onAddOrRemoveCommand(buffer.empty() ? nullptr : buffer.back().get());
    onUndo(command.get());
    return command;
}

}  // namespace tavrik

#pragma once

#include <memory>
#include <vector>

#include "engine/object/event.h"
#include "savegames/undo/undo_command.h"

namespace tavrik {

/// The undo stack. The app's one is SaveGameController's.
class CommandManager {
public:
    void AddCommand(std::shared_ptr<IUndoCommand> command);
    /// Gives the undone command; null when there was none.
    std::shared_ptr<IUndoCommand> Undo();
    /// Raises nothing.
    void Clear() { buffer.clear(); }
    int CommandsStacked() const { return static_cast<int>(buffer.size()); }

    /// Gives the command that is now on top, or null.
    Event<IUndoCommand*>& AddOrRemoveCommand() { return onAddOrRemoveCommand; }
    Event<IUndoCommand*>& UndoCommand() { return onUndo; }

private:
    Event<IUndoCommand*> onAddOrRemoveCommand;
    Event<IUndoCommand*> onUndo;
    std::vector<std::shared_ptr<IUndoCommand>> buffer;
};

}  // namespace tavrik

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/object/event.h"
#include "engine/tasks/task.h"

namespace tavrik {

struct SaveGame;

struct ShareGameResponse {
    int ID = 0;
    std::string title;
    std::string description;
    std::string permalink;
};

/// Copies a published game into a new draft of the user's own.
namespace GameCopyUtil {

inline constexpr const char* CreateBranchGameMutation = "createGameBranch";

enum class CopyStatus {
    Undefined,
    Success,
    CopyingNotAllowed,
    GameCouldNotBeLoaded,
    GameCouldNotBeSaved,
    NetworkError,
    UnknownError
};

struct Result {
    GameCopyUtil::CopyStatus CopyStatus = CopyStatus::Undefined;
    std::shared_ptr<SaveGame> saveGame;  ///< The new draft's, after a success.
    std::optional<std::string> Error;

    bool HasError() const { return Error.has_value(); }
};

using ResultCallback = Handler<const Result&>;

/// Always ends with a result, which the callback gets too. Anything but a success leaves no file behind.
Task<Result> CopyGameBySlug(std::string gameSlug, ResultCallback callback = {});

}  // namespace GameCopyUtil

}  // namespace tavrik

#pragma once

#include <string>
#include <vector>

#include "engine/tasks/task.h"

namespace tavrik {

struct GameGenre {
    std::string Id;
    std::string Title;  ///< In the language that was selected when it arrived.
};

/// The genres by which games are filtered and published.
class GameGenreManager : public Object {
public:
    static GameGenreManager& Instance();

    /// Starts fetching them.
    void Init() { GetGenres(0); }
    /// Without any so far, it tries once more, and gives none if that fails too.
    Task<std::vector<GameGenre>> GetAllGenres();

private:
    /// One attempt, which starts the next when it fails.
    Task<> GetGenres(int retries);

    std::vector<GameGenre> allGenres;
};

}  // namespace tavrik

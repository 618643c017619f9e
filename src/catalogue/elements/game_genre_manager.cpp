/*
 * Loads the game genres from the backend and keeps them, titles already localized, for whoever
 * asks. An answer without genres leads to another query a second later.
 */
#include "catalogue/elements/game_genre_manager.h"

#include "backend/graphql/queries.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/object/immortal.h"

namespace tavrik {

GameGenreManager& GameGenreManager::Instance() {
    return Immortal<GameGenreManager>();
}

Task<std::vector<GameGenre>> GameGenreManager::GetAllGenres() {
    if (allGenres.empty()) {
        // This awaits a single attempt. GetGenres starts its next one without awaiting it, so
        // after a failure the list may still be empty here while the retries go on.
        co_await GetGenres(0);
    }
    co_return allGenres;
}

Task<> GameGenreManager::GetGenres(int retries) {
    constexpr int MaxQueryRetries = 3;
    co_await Until([] { return Queries::Instance().IsAlive(); });
    const GraphAnswer answer = co_await Queries::Instance()->PostQuery("getGameGenres");
    if (const GraphAnswer genres = answer.At("data.getGameGenres")) {
        allGenres.clear();
        for (const GraphAnswer& genre : genres.Items()) {
            allGenres.push_back(
                {genre.Find<std::string>("id").value_or(""), Localize(genre.Find<std::string>("title").value_or(""))});
        }
    } else if (retries >= MaxQueryRetries) {
        // Counting from 0, this is reached when the fourth query fails, with retries at 3.
        Logging::LogCrashReportException(Format("Could not load game genres after {0} retries.", MaxQueryRetries));
    } else {
        co_await RealSeconds(1);
        GetGenres(retries + 1);
    }
}

}  // namespace tavrik

#pragma once

#include "core/config/edition.h"
#include "savegames/records/save_game.h"
#include "tools/drive/driver.h"

namespace tavrik {

/// The real app in a data folder of its own, with a game that is put together for a measurement.
class BenchGame {
public:
    /// The game starts with a player who cannot be killed, at the origin.
    explicit BenchGame(Edition edition = Edition::Phone);
    ~BenchGame();

    SaveGameSceneAsset& Put(const std::string& slug, Vector3 position, std::vector<CustomValue> values = {});
    /// Scenery and pickups of twenty kinds around the player, about as dense as a village.
    void Furnish(int count);
    /// Enemies of five kinds in two rings around the player, 10 and 14 m away.
    void PutEnemies(int count);

    /// Writes the draft, for Open.
    void Store();
    /// Asks for the draft that Store wrote, as its card in the menu does.
    void StartOpening();
    /// Until all its assets exist.
    void Open();
    /// The rest of Open once the opening has started.
    void FinishOpening();
    /// A test play of the opened game, once it has settled.
    void Play();
    /// All of the above.
    void Run();
    /// The kinds of asset of a game of the player, that many enemies and that much furnishing.
    static std::vector<std::string> Kinds(int enemies, int furnishing);
    /// Whether test plays earlier in this run of the bench had every one of these kinds, so that the files that a game
    /// of them reads are in memory already.
    static bool PlayedBefore(const std::vector<std::string>& kinds);

    /// The main thread's time for each of that many frames.
    std::vector<double> Frames(int count);
    /// The same for that many of the frames that other programs disturbed least, of at most `most`.
    std::vector<double> UndisturbedFrames(int count, int most);

    Driver app;
    SaveGame game{"bench-game"};

private:
    std::string folder;
};

/// Starts the app on that data folder as a returning creator, and works it until its menu shows its feeds.
void StartToMenu(const std::string& folder, Driver& app);

/// Starts the app on that fresh data folder as a returning creator, until its menu has had nothing in flight for a
/// second, and shuts it down, closing its local server.
void StartAndClose(const std::string& folder);

}  // namespace tavrik

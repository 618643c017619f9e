#pragma once

#include <string>

#include "tests/journeys/game_journey.h"

namespace tavrik {

class X_Asset;

/// A draft with a player off to the side, and a creator's gestures on it. Points are a screenshot's pixels.
class EditorJourney : public GameJourney {
protected:
    /// Opens the draft with the camera 20 metres from the origin, looking down at it from the south.
    void Edit(Edition edition = Edition::Phone);
    /// The same without the player, for a draft with only what the test put in it.
    void EditWithoutPlayer(Edition edition = Edition::Phone);

    static X_Asset& Asset(int id);
    static Vector3 PlaceOf(int id);
    static Vector2 PointAt(Vector3 position);
    /// On the middle of its body.
    static Vector2 PointOf(int id);

    /// Taps it, and waits until another tap would not be a double one.
    void Select(int id);
    /// Moves the held pointer there evenly.
    void Glide(Vector2 to, double seconds = 0.3);
    /// Presses the asset, and carries it until its foot is over that place. The pointer stays down.
    void Carry(int id, Vector3 to, double seconds = 0.3);
    void Drop();
    void DropOnBin(int id);
    void DragHandle(const std::string& name, Vector2 travel);
    void Undo();

    static int UndoSteps();
    /// What a save would store of the assets and the player.
    static std::string SavedAssets();
};

}  // namespace tavrik

#pragma once

#include <string>

// The shipped sample games drawn as the web player's edition plays them, in a window without a GPU, 1280x720.
namespace tavrik {

/// The sample game that the figures play as the heaviest to draw: of those whose frame is within 15% of the slowest,
/// the one that draws the most triangles, as `sample_frame_ms` named it earlier in this run of the bench, or else by
/// one short measure of each in a process of its own.
std::string HeaviestSample();
/// Starts the app in this process, as a user who has passed the first run, and plays the game from its start; gives
/// the app's data folder, for the caller to remove after shutting the app down.
std::string PlaySampleInWindow(const std::string& slug);
/// Milliseconds a frame of what plays, by the wall clock over ten stepped and drawn frames.
double SampleFrameInWindow();

}  // namespace tavrik

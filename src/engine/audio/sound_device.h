#pragma once

namespace tavrik {

/// Makes sounds audible for as long as it exists. Only a program with a window makes one. On a machine that has no
/// sound output it stays closed, and everything plays on in silence.
class SoundDevice {
public:
    SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice();

    static bool IsOpen();
    /// Holds all output still, as while the window is minimised and no frames are stepped.
    static void SetPaused(bool paused);
};

}  // namespace tavrik

#pragma once

#include <string>
#include <vector>

namespace tavrik {

/// Another player's app: a driven one in a process of its own, with a data folder of its own, running its commands
/// (docs/driving.md) while the test goes on. Killed, if it still runs, when the test ends.
class OtherApp {
public:
    OtherApp(const std::vector<std::string>& options, const std::string& commands);
    ~OtherApp();

    /// True when it ran all its commands and quit; its output goes into the test's failure otherwise.
    bool Finished(double mostSeconds);
    /// Whether the process has ended and been reaped by `Finished`.
    bool Exited() const { return child == 0; }
    std::string Output() const;

private:
    int child = 0;
    std::string folder;
};

}  // namespace tavrik

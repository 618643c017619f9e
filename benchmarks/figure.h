#pragma once

#include <functional>

namespace tavrik {

/// One line of tavrik-bench: `const Figure start{"start_ms", &MeasureStart};` at file level. Each is measured in a
/// process of its own.
class Figure {
public:
    Figure(const char* name, double (*measure)());
};

/// For a figure that compares two runs of the app, which a process starts only once.
double InOwnProcess(const std::function<double()>& measure);

/// The processor time of this thread that the work takes, which other programs disturb least.
double MillisecondsOf(const std::function<void()>& work);

/// The processor time of the whole process so far, less that of the local server's threads, which stand for another
/// machine.
double AppProcessorMilliseconds();

}  // namespace tavrik

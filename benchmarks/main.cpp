#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "benchmarks/figure.h"
#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/scene/frame_loop.h"

namespace tavrik {
namespace {

using Figures = std::map<std::string, double (*)()>;

bool PrintFigure(const std::string& name) {
    bool failed = false;
    const FailureListener listener([&](const Failure&) { failed = true; });
    double value = 0;
    Guarded(nullptr, name, [&] {
        const auto figure = Immortal<Figures>().find(name);
        value = figure != Immortal<Figures>().end() ? figure->second() : throw std::invalid_argument("no such figure");
    });
    FrameLoop::ShutDown();
    if (!failed) {
        fmt::print("{} {:.3f}\n", name, value);
    }
    return !failed;
}

bool PrintInOwnProcess(const std::string& name) {
    const pid_t child = fork();
    if (child == 0) {
        std::exit(PrintFigure(name) ? 0 : 1);
    }
    int status = 1;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

Figure::Figure(const char* name, double (*measure)()) {
    Immortal<Figures>()[name] = measure;
}

double MillisecondsOf(const std::function<void()>& work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

}  // namespace tavrik

/// Prints "name value" for the figures named, or for all.
int main(int count, char** arguments) {
    std::vector<std::string> names(arguments + 1, arguments + count);
    if (names.empty()) {
        for (const auto& [name, measure] : tavrik::Immortal<tavrik::Figures>()) {
            names.push_back(name);
        }
    }
    bool succeeded = true;
    for (const std::string& name : names) {
        succeeded &= tavrik::PrintInOwnProcess(name);
    }
    return succeeded ? 0 : 1;
}

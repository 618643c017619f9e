#include <fmt/core.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "benchmarks/figure.h"
#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/scene/frame_loop.h"
#include "server/http/listener.h"

namespace tavrik {
namespace {

using Figures = std::map<std::string, double (*)()>;

bool PrintFigure(const std::string& name) {
    try {
        const auto figure = Immortal<Figures>().find(name);
        if (figure == Immortal<Figures>().end()) {
            throw std::invalid_argument("no such figure");
        }
        fmt::print("{} {:.3f}\n", name, InOwnProcess(figure->second));
        return true;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", name, error.what());
        return false;
    }
}

}  // namespace

Figure::Figure(const char* name, double (*measure)()) {
    Immortal<Figures>()[name] = measure;
}

double InOwnProcess(const std::function<double()>& measure) {
    auto* value =
        static_cast<double*>(mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The app's own log stays out of the figures.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        bool failed = false;
        {
            const FailureListener listener([&](const Failure&) { failed = true; });
            Guarded(nullptr, "the measurement", [&] { *value = measure(); });
            FrameLoop::ShutDown();
        }
        std::exit(failed ? 1 : 0);
    }
    int status = 1;
    if (child < 0 || waitpid(child, &status, 0) != child || status != 0) {
        throw std::runtime_error("the measurement failed");
    }
    return *value;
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

double AppProcessorMilliseconds() {
    const auto milliseconds = [](clockid_t clock) {
        timespec time{};
        clock_gettime(clock, &time);
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
    };
    double taken = milliseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream name(thread.path() / "comm");
        std::string line;
        if (std::getline(name, line) && line == server::ThreadName) {
            // The clock of another thread of this process, by its id, as the kernel numbers such clocks.
            const auto id = static_cast<clockid_t>(std::stoi(thread.path().filename().string()));
            taken -= milliseconds(static_cast<clockid_t>((~static_cast<unsigned>(id) << 3) | 6));
        }
    }
    return taken;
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
        succeeded &= tavrik::PrintFigure(name);
    }
    return succeeded ? 0 : 1;
}

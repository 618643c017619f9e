/*
 * Starts a second copy of the driver, whose commands, data and output lie in a numbered folder of
 * its own, and follows it by its process id. The constructor spawns it, `Finished` polls for its
 * end and reaps it, and the destructor kills and reaps one that still runs. A `child` of 0 means
 * that nothing is left to wait for, so an id is never signalled once it has been reaped.
 */
#include "tools/drive/other_app.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/io/files.h"

extern char** environ;

namespace tavrik {

OtherApp::OtherApp(const std::vector<std::string>& options, const std::string& commands) {
    static int count = 0;
    folder = JoinPath(DataFolder(), "other-app-" + std::to_string(++count));
    CreateFolder(folder);
    WriteFile(JoinPath(folder, "commands"), commands);

    std::vector<std::string> words{JoinPath(ExecutableFolder(), "tavrik-drive"), "--data", JoinPath(folder, "data")};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> arguments;
    // The pointers lead into the strings of `words`, so the list must be complete before they are
    // taken and must outlive the spawn.
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, JoinPath(folder, "commands").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, JoinPath(folder, "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the output is opened as 1, so that errors go into the same file.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t started = 0;
    const int failed = posix_spawn(&started, arguments[0], &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) {
        throw std::runtime_error("The other app did not start.");
    }
    child = started;
}

OtherApp::~OtherApp() {
    if (child != 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

bool OtherApp::Finished(double mostSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(mostSeconds);
    while (child != 0) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            child = 0;
            // A death by signal or a non-zero exit gives false, though `Exited` is true from here
            // on.
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        // Checked after the child is, so even a wait of 0 seconds looks once.
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string OtherApp::Output() const {
    return ReadFileIfExists(JoinPath(folder, "output")).value_or("");
}

}  // namespace tavrik

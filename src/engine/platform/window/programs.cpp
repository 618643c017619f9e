/*
 * Starts the desktop's helper programs as child processes and, for the file chooser, brings back
 * what the child printed. The chooser writes to a pipe that a thread of its own reads to the end,
 * and the answer is posted to the main thread, where the waiting task goes on. Each child that
 * starts is waited for on a detached thread, so that none stays behind as a zombie.
 */
#include "engine/platform/window/programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "engine/io/text.h"
#include "engine/tasks/workers.h"

namespace tavrik {
namespace {

/// The child keeps none of our files and sockets, apart from the output that it is given.
std::optional<pid_t> Spawn(std::vector<std::string> arguments, int output = STDOUT_FILENO) {
    // The pointers lead into arguments, which must stay unchanged until the spawn. The null
    // pointer marks the list's end.
    std::vector<char*> words;
    for (std::string& argument : arguments) {
        words.push_back(argument.data());
    }
    words.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child: output has to become its standard output before
    // all descriptors from 3 up are closed, output's own number among them.
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int error = posix_spawnp(&child, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(child) : std::nullopt;
}

std::optional<pid_t> SpawnFileChooser(const FileRequest& request, int output) {
    const std::string filter = request.patterns.empty() ? "*" : Join(request.patterns, " ");
    const auto child =
        Spawn({"zenity", "--file-selection", "--title=" + request.title, "--file-filter=" + filter}, output);
    return child ? child : Spawn({"kdialog", "--title", request.title, "--getopenfilename", ".", filter}, output);
}

std::optional<std::string> ReadChosenPath(pid_t chooser, int input) {
    std::string answer;
    char buffer[512];
    // Ends when no process holds the pipe's writing end any more, normally when the chooser exits.
    for (ssize_t count; (count = TEMP_FAILURE_RETRY(read(input, buffer, sizeof buffer))) > 0;) {
        answer.append(buffer, count);
    }
    close(input);
    int status = 0;
    TEMP_FAILURE_RETRY(waitpid(chooser, &status, 0));
    answer = TrimEnd(answer, "\n");
    // A chooser that was cancelled exits with another status than 0, which counts as no choice.
    return status == 0 && !answer.empty() ? std::optional(answer) : std::nullopt;
}

}  // namespace

bool StartProgram(std::vector<std::string> arguments) {
    const auto child = Spawn(std::move(arguments));
    if (child) {
        std::thread([child] { waitpid(*child, nullptr, 0); }).detach();
    }
    return child.has_value();
}

Task<std::optional<std::string>> RunFileChooser(FileRequest request) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("The file chooser could not be started.");
    }
    const auto chooser = SpawnFileChooser(request, ends[1]);
    // While our own copy of the writing end is open, the reader would never see the pipe's end.
    close(ends[1]);
    if (!chooser) {
        close(ends[0]);
        throw std::runtime_error("There is no file chooser. Install zenity or kdialog.");
    }

    // Not on a worker: quitting waits for those, and the user may leave the chooser open.
    TaskSource<std::optional<std::string>> choice;
    std::thread([choice = choice, chooser, input = ends[0]]() mutable {
        // The path is read while the lambda is being made, so the waiting happens on this thread
        // and only the finished answer goes to the main one.
        Workers::PostToMainThread(
            [choice = std::move(choice), path = ReadChosenPath(*chooser, input)] { choice.SetResult(path); });
    }).detach();
    co_return co_await choice.GetTask();
}

}  // namespace tavrik

/*
 * Starts a Chromium process and drives it by sending JSON commands down one pipe and reading JSON
 * back from another. The constructor spawns the browser, starts the reader thread and attaches to
 * the first page; the page methods below then go through `Call`, which writes a numbered command
 * and sleeps until the answer with that number arrives. `Read` runs on the reader thread, where it
 * files answers by number and hands other messages to `Note`, which keeps the console lines and
 * errors. The mutex guards what the two sides share: the last number, the answers, the end flag
 * and both lists.
 */
#include "tools/web/headless_browser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/io/io_error.h"

extern char** environ;

namespace tavrik {
namespace {

/// How long one call to the browser may take before it counts as hung.
constexpr auto CallTime = std::chrono::seconds(60);

// One `write` to a pipe may take only part of the bytes, so this goes on with the rest until none
// are left.
void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written <= 0) {
            throw std::runtime_error("The browser stopped reading its commands.");
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

/// A console entry's arguments as the console shows them.
std::string ConsoleText(const Json& arguments) {
    // Joins the arguments with single spaces. Strings go in without quotes and other plain values
    // as JSON, so `console.log("n", 3)` gives "n 3"; an argument without a value, such as an
    // object, shows its description or, failing that, its type.
    std::string text;
    for (const Json& argument : arguments) {
        text += text.empty() ? "" : " ";
        if (argument.contains("value")) {
            text += argument["value"].is_string() ? argument["value"].get<std::string>() : argument["value"].dump();
        } else {
            text += argument.value("description", argument.value("type", ""));
        }
    }
    return text;
}

// What a key event carries besides its code: the key's value, which is also its text when it is
// one character long, and the Windows virtual key code.
struct KeyNames {
    std::string key;
    int virtualCode = 0;
};

// Letters and digits are worked out from the code's last character, the others looked up. "KeyW"
// gives "w" with 87, the code of the capital, and "Digit5" gives "5" with 53. A code that fits
// neither form and is not in the table throws.
KeyNames NamesOf(const std::string& code) {
    if (code.size() == 4 && code.starts_with("Key")) {
        return {std::string(1, static_cast<char>(code[3] - 'A' + 'a')), code[3]};
    }
    if (code.size() == 6 && code.starts_with("Digit")) {
        return {std::string(1, code[5]), code[5]};
    }
    static const std::map<std::string, KeyNames> named{{"Space", {" ", 32}},
                                                       {"Enter", {"Enter", 13}},
                                                       {"Escape", {"Escape", 27}},
                                                       {"Tab", {"Tab", 9}},
                                                       {"ArrowUp", {"ArrowUp", 38}},
                                                       {"ArrowDown", {"ArrowDown", 40}},
                                                       {"ArrowLeft", {"ArrowLeft", 37}},
                                                       {"ArrowRight", {"ArrowRight", 39}}};
    const auto found = named.find(code);
    if (found == named.end()) {
        throw std::invalid_argument("No such key: " + code);
    }
    return found->second;
}

}  // namespace

std::string HeadlessBrowser::Executable() {
    // A variable that is set but empty counts as not set. A path given here is returned without a
    // look at whether it can run, so a wrong one only shows when the browser is started.
    if (const char* set = std::getenv("TAVRIK_CHROMIUM"); set && *set) {
        return set;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin";
    while (!folders.empty()) {
        // With "/usr/local/bin:/usr/bin" the first turn finds the colon at 14 and drops 15
        // characters, colon included. The last folder has no colon, so both `min` calls stop at
        // the end of the text and leave the view empty, which ends the loop.
        const size_t end = std::min(folders.find(':'), folders.size());
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(0, end)) / "chromium";
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return "";
}

HeadlessBrowser::HeadlessBrowser(Options options) : profile(CreateTemporaryFolder()) {
    const std::string program = Executable();
    if (program.empty()) {
        throw std::runtime_error("There is no chromium to run the page in.");
    }
    // WebGL on the system's own OpenGL driver, told below to draw on the processor as the window does without a GPU;
    // where the system has no such driver, the browser falls back to the software rasteriser that it carries. The
    // driver frees and takes again some hundred blocks of 80 KB a frame, which the browser's allocator would give back
    // to the system at once for the thread that feeds the driver to fault in again: a larger ring of empty spans keeps
    // them.
    std::vector<std::string> words{
        program,
        "--headless=new",
        "--remote-debugging-pipe",
        "--user-data-dir=" + profile,
        "--window-size=" + std::to_string(options.width) + "," + std::to_string(options.height),
        "--use-gl=angle",
        "--use-angle=gl-egl",
        "--ignore-gpu-blocklist",
        "--enable-unsafe-swiftshader",
        "--enable-features=PartitionAllocLargeEmptySlotSpanRing",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-extensions",
        "--disable-quic",
        "--disable-background-timer-throttling",
        "--disable-renderer-backgrounding",
        "--disable-backgrounding-occluded-windows",
        "--mute-audio",
        "about:blank"};
    // Put in before the last word, so that the address of the page to open stays at the end.
    if (options.unpaced) {
        words.insert(words.end() - 1, {"--disable-frame-rate-limit", "--disable-gpu-vsync"});
    }
    // Its sandbox will not run as root; a user's browser keeps it.
    if (geteuid() == 0) {
        // The program's path has to stay the first word, since it is what gets started below.
        words.insert(words.begin() + 1, "--no-sandbox");
    }
    // These pointers lead into the strings of `words`, so `words` must not change from here until
    // the browser is started. The null at the end marks the end of the list for `posix_spawn`.
    std::vector<char*> arguments;
    for (std::string& word : words) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    // In each pair, 0 is the end to read from and 1 the end to write to. This process keeps
    // `commands[1]` and `replies[0]`; the browser gets the other two.
    int commands[2];
    int replies[2];
    if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(replies, O_CLOEXEC) != 0) {
        throw std::runtime_error("No pipes for the browser.");
    }
    // Above the descriptors that the browser is given, so that none is one of them already.
    for (int* end : {&commands[0], &commands[1], &replies[0], &replies[1]}) {
        // Gives a copy on the lowest free descriptor from 10 up. Were `replies[1]` to be 3, for
        // example, putting the commands on 3 would overwrite it before it could be put on 4. The
        // copies close on exec too, so the browser is left with only its 3 and 4.
        const int moved = fcntl(*end, F_DUPFD_CLOEXEC, 10);
        close(*end);
        *end = moved;
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, JoinPath(profile, "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Errors go to the same file as the output, which `Call` quotes when the browser ends before
    // answering.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // The browser reads its commands on descriptor 3 and answers on 4.
    posix_spawn_file_actions_adddup2(&files, commands[0], 3);
    posix_spawn_file_actions_adddup2(&files, replies[1], 4);
    // In a process group of its own, so that its helper processes end with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose number is the child's own process id, which is what lets the
    // destructor signal the group as `-child`.
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> variables{"LIBGL_ALWAYS_SOFTWARE=1"};
    for (char** variable = environ; *variable; ++variable) {
        // An inherited setting is left out, so that the one put first is the only one the browser
        // finds.
        if (!std::string_view(*variable).starts_with("LIBGL_ALWAYS_SOFTWARE=")) {
            variables.emplace_back(*variable);
        }
    }
    // As with the arguments, taken only once `variables` is complete: a string added later could
    // move the others and leave these pointers dangling.
    std::vector<char*> environment;
    for (std::string& variable : variables) {
        environment.push_back(variable.data());
    }
    environment.push_back(nullptr);
    pid_t started = 0;
    const int failed = posix_spawn(&started, arguments[0], &files, &attributes, arguments.data(), environment.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    // The browser has its own copies of these ends. If this process kept `replies[1]` open, `Read`
    // would never see the end of the pipe when the browser goes, and the destructor would wait for
    // it forever.
    close(commands[0]);
    close(replies[1]);
    toBrowser = commands[1];
    fromBrowser = replies[0];
    if (failed != 0) {
        close(toBrowser);
        close(fromBrowser);
        throw std::runtime_error("The browser did not start: " + program);
    }
    child = started;
    // Has to run before the first `Call`, because only this thread takes in answers.
    reader = std::thread([this] { Read(); });

    // Sent to the browser itself rather than to a page, as there is no session to name until one
    // is attached.
    const Json targets = Call("Target.getTargets", Json::object(), false);
    for (const Json& target : targets["targetInfos"]) {
        if (target["type"] == "page") {
            session = Call("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}},
                           false)["sessionId"];
            break;
        }
    }
    if (session.empty()) {
        throw std::runtime_error("The browser opened no page.");
    }
    // The page gets the whole window, whatever the headless browser takes off it for its own bars.
    Call("Emulation.setDeviceMetricsOverride",
         {{"width", options.width}, {"height", options.height}, {"deviceScaleFactor", 1}, {"mobile", false}});
    // The browser reports page, console and log events only once each domain is enabled, so `Note`
    // has nothing to record before this.
    Call("Page.enable", Json::object());
    Call("Runtime.enable", Json::object());
    Call("Log.enable", Json::object());
}

HeadlessBrowser::~HeadlessBrowser() {
    if (child != 0) {
        // The minus sends the signal to the whole group, helpers included. `waitpid` then collects
        // the child, so that it does not stay behind as a zombie.
        kill(-child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(toBrowser);
    if (reader.joinable()) {
        // The reader stops when the browser's end of the pipe closes, which is why the kill comes
        // first. `fromBrowser` is closed only after the join, since the reader uses it until then.
        reader.join();
    }
    close(fromBrowser);
    // A helper that has not quite ended may still write into the profile while it goes.
    for (int tries = 1;; ++tries) {
        try {
            RemoveFolder(profile);
            break;
        } catch (const IoError&) {
            // After five failed tries, with 400 ms of waiting between them in all, the folder is
            // left where it is: an exception must not leave a destructor.
            if (tries == 5) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

// The number ties an answer to its command, so answers may come in any order and between events.
// The mutex is not held while the command is written, which leaves `Read` free to store what
// arrives meanwhile.
Json HeadlessBrowser::Call(const std::string& method, Json params, bool onPage) {
    int id = 0;
    {
        std::lock_guard lock(mutex);
        id = ++lastId;
    }
    Json message{{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (onPage) {
        message["sessionId"] = session;
    }
    // A zero byte ends each message on the pipe, in both directions. It cannot occur inside one,
    // as JSON text escapes it.
    WriteAll(toBrowser, message.dump() + '\0');

    std::unique_lock lock(mutex);
    // Wakes for this answer or for the end of the browser, whichever is first; false means that
    // `CallTime` passed with neither.
    if (!answered.wait_for(lock, CallTime, [&] { return ended || answers.contains(id); })) {
        throw std::runtime_error("The browser did not answer " + method + ".");
    }
    // Looks for the answer rather than at `ended`, so an answer that came just before the browser
    // ended still counts.
    if (!answers.contains(id)) {
        throw std::runtime_error("The browser ended during " + method + ": " +
                                 ReadFileIfExists(JoinPath(profile, "output")).value_or(""));
    }
    Json answer = std::move(answers[id]);
    // Taken out once read, so that the map does not grow with every command.
    answers.erase(id);
    if (answer.contains("error")) {
        throw std::runtime_error(method + " failed: " + answer["error"].dump());
    }
    return answer["result"];
}

// A read may bring part of a message or several at once. `pending` collects the bytes, each zero
// byte closes a message, and what follows the last one waits for the next read. With two whole
// messages and half a third, the inner loop runs twice and keeps the half.
void HeadlessBrowser::Read() {
    std::string pending;
    char buffer[65536];
    while (true) {
        const ssize_t count = read(fromBrowser, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        pending.append(buffer, static_cast<size_t>(count));
        size_t end = 0;
        while ((end = pending.find('\0')) != std::string::npos) {
            std::optional<Json> message = TryParseJson(std::string_view(pending).substr(0, end));
            // Only after the parse, which reads straight from `pending`.
            pending.erase(0, end + 1);
            if (!message) {
                continue;
            }
            std::lock_guard lock(mutex);
            // Answers carry the number of their command; events have none.
            if (message->contains("id") && (*message)["id"].is_number_integer()) {
                const int id = (*message)["id"].get<int>();
                answers[id] = std::move(*message);
                answered.notify_all();
            } else {
                Note(*message);
            }
        }
    }
    std::lock_guard lock(mutex);
    // Lets calls that are still waiting fail at once instead of sitting out their full `CallTime`.
    ended = true;
    answered.notify_all();
}

// Runs with the mutex already held by `Read`, so it must not lock it again, nor use `Log` or
// `Errors`, which do.
void HeadlessBrowser::Note(const Json& event) {
    const std::string method = event.value("method", "");
    const Json& params = event.contains("params") ? event["params"] : Json::object();
    if (method == "Runtime.consoleAPICalled") {
        const std::string type = params.value("type", "log");
        const std::string line = type + ": " + ConsoleText(params.value("args", Json::array()));
        log.push_back(line);
        // A failed `console.assert` counts as an error as well; warnings and the rest go to the
        // log alone.
        if (type == "error" || type == "assert") {
            errors.push_back(line);
        }
    } else if (method == "Runtime.exceptionThrown") {
        const Json& details = params["exceptionDetails"];
        const std::string line =
            "thrown: " +
            (details.contains("exception") ? details["exception"].value("description", "") : details.value("text", ""));
        log.push_back(line);
        errors.push_back(line);
    } else if (method == "Log.entryAdded") {
        const Json& entry = params["entry"];
        const std::string line =
            entry.value("level", "") + ": " + entry.value("text", "") + " " + entry.value("url", "");
        log.push_back(line);
        if (entry.value("level", "") == "error") {
            errors.push_back(line);
        }
    }
}

void HeadlessBrowser::Open(const std::string& url) {
    Call("Page.navigate", {{"url", url}});
}

// The result comes back as a JSON copy, not as a handle to something in the page. An expression
// with no value, such as `undefined`, gives null. A promise that takes longer than `CallTime` to
// settle makes `Call` throw.
Json HeadlessBrowser::Evaluate(const std::string& expression) {
    const Json result =
        Call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}});
    if (result.contains("exceptionDetails")) {
        const Json& details = result["exceptionDetails"];
        throw std::runtime_error("The page threw: " + (details.contains("exception")
                                                           ? details["exception"].value("description", "")
                                                           : details.value("text", "")));
    }
    return result["result"].value("value", Json());
}

// Evaluates before it looks at the clock, so even 0 seconds gives one try. An expression that
// throws ends the wait with that exception, and a slow evaluation can run past the deadline.
bool HeadlessBrowser::WaitFor(const std::string& expression, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        const Json value = Evaluate(expression);
        // Follows the script's own rule: false, 0, an empty string and null are falsy, while
        // objects and arrays are truthy even when empty.
        const bool truthy = value.is_boolean()  ? value.get<bool>()
                            : value.is_number() ? value.get<double>() != 0
                            : value.is_string() ? !value.get<std::string>().empty()
                                                : !value.is_null();
        if (truthy) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void HeadlessBrowser::Click(double x, double y) {
    // Moves the pointer there first, so that the page sees it arrive before the press, as with a
    // real mouse.
    Call("Input.dispatchMouseEvent", {{"type", "mouseMoved"}, {"x", x}, {"y", y}});
    for (const bool press : {true, false}) {
        Call("Input.dispatchMouseEvent", {{"type", press ? "mousePressed" : "mouseReleased"},
                                          {"x", x},
                                          {"y", y},
                                          {"button", "left"},
                                          {"buttons", press ? 1 : 0},
                                          {"clickCount", 1}});
    }
}

void HeadlessBrowser::Key(const std::string& code, bool down) {
    const KeyNames names = NamesOf(code);
    Json event{{"type", down ? "keyDown" : "keyUp"},
               {"code", code},
               {"key", names.key},
               {"windowsVirtualKeyCode", names.virtualCode}};
    // Only a press of a key that gives a character carries text: "KeyW" down types "w", while
    // "Enter", "ArrowUp" and any release type nothing.
    if (down && names.key.size() == 1) {
        event["text"] = names.key;
    }
    Call("Input.dispatchKeyEvent", event);
}

void HeadlessBrowser::Screenshot(const std::string& path) {
    const Json shot = Call("Page.captureScreenshot", {{"format", "png"}});
    // The picture comes as base64 inside the JSON answer and is decoded to the PNG's own bytes
    // before it is written.
    const std::optional<std::string> bytes = FromBase64(shot["data"].get<std::string>());
    if (!bytes) {
        throw std::runtime_error("The browser's screenshot could not be read.");
    }
    WriteFile(path, *bytes);
}

// Returns a copy made under the lock, since the reader thread may add lines at any moment.
std::vector<std::string> HeadlessBrowser::Log() const {
    std::lock_guard lock(mutex);
    return log;
}

std::vector<std::string> HeadlessBrowser::Errors() const {
    std::lock_guard lock(mutex);
    return errors;
}

}  // namespace tavrik

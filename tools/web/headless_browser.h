#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/json.h"

namespace tavrik {

/// A headless Chromium of the machine's, in a process of its own with an empty profile, driven over its debugging pipe:
/// it opens pages, runs script in them, presses keys and the mouse as a user does, and keeps what the page logged. It
/// draws WebGL on the processor: with the system's OpenGL driver in software, as the window does without a GPU, or
/// where there is none with the browser's own rasteriser. Ended, if it still runs, when this goes.
class HeadlessBrowser {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        /// Frames as soon as the page asks for them rather than at the display's 60 Hz, for timing a page's frames.
        bool unpaced = false;
    };

    /// The browser that the tests and the bench use: TAVRIK_CHROMIUM, or chromium on the path. Empty when there is
    /// none.
    static std::string Executable();

    /// Throws when the browser does not start or answer.
    explicit HeadlessBrowser(Options options);
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;
    ~HeadlessBrowser();

    /// Starts loading the address in the page and returns.
    void Open(const std::string& url);
    /// The value of a script expression in the page, a promise's once it settles. Throws with what the page threw.
    Json Evaluate(const std::string& expression);
    /// Evaluates the expression until it is truthy, at most that long in real time; false when it never was.
    bool WaitFor(const std::string& expression, double seconds);

    /// A press and release of the left button at a point of the page, in its pixels.
    void Click(double x, double y);
    /// A key by its place on the keyboard ("KeyW", "Space"), down or up.
    void Key(const std::string& code, bool down);
    void Screenshot(const std::string& path);

    /// A command of the browser's debugging protocol to the page ("Page.reload"), and its result. Throws on its error.
    Json Call(const std::string& method, Json params, bool onPage = true);

    /// What the page wrote to its console and what it threw, a line to each, in order.
    std::vector<std::string> Log() const;
    /// Of those, the errors: errors written, exceptions not caught and loads that failed.
    std::vector<std::string> Errors() const;

private:
    void Read();
    void Note(const Json& event);

    int child = 0;
    int toBrowser = -1;
    int fromBrowser = -1;
    std::string profile;
    std::string session;
    std::thread reader;

    mutable std::mutex mutex;
    std::condition_variable answered;
    int lastId = 0;
    bool ended = false;
    std::map<int, Json> answers;
    std::vector<std::string> log;
    std::vector<std::string> errors;
};

}  // namespace tavrik

/*
 * Drives the built page by evaluating script expressions in the browser and parsing the text they
 * return. ProbeCall builds those expressions, and the waits, the listing and the position reads go
 * through it. Until the page's runtime has run they yield an empty string, so a read made too
 * early finds nothing instead of calling into an unstarted module.
 */
#include "tools/web/player_page.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "engine/io/files.h"

namespace tavrik {
namespace {

/// A call of one of the page's listings, as a script expression; empty until the page's runtime has started.
std::string ProbeCall(const std::string& function, const std::string& argument = "") {
    // An empty argument means a call with no parameters; any other is dumped as JSON, so quotes
    // and backslashes in it stay inside the script literal.
    const std::string arguments = argument.empty() ? "[], []" : "['string'], [" + Json(argument).dump() + "]";
    return "(() => typeof Module === 'object' && Module.calledRun ? Module.ccall('" + function + "', 'string', " +
           arguments + ") : '')()";
}

}  // namespace

std::string PlayerPage::BuiltFolder() {
    const std::string folder = JoinPath(ExecutableFolder(), "../../build-web/bin");
    return FileExists(JoinPath(folder, "tavrik.html")) && FileExists(JoinPath(folder, "tavrik.wasm")) ? folder : "";
}

void PlayerPage::Open(const std::string& serverUrl, const std::string& slug) {
    browser.Open(serverUrl + "/play/?game=" + slug);
}

bool PlayerPage::Until(const std::string& target, double seconds) {
    // The quotes become part of the searched text: Play matches "Play" but not "Play again".
    return browser.WaitFor(ProbeCall("TavrikList") + ".includes(" + Json("\"" + target + "\"").dump() + ")", seconds);
}

void PlayerPage::Tap(const std::string& target) {
    if (!browser.WaitFor(ProbeCall("TavrikReach", target), 5)) {
        throw std::runtime_error("Nothing reaches \"" + target + "\" on the page:\n" + List());
    }
    const std::string point = browser.Evaluate(ProbeCall("TavrikReach", target)).get<std::string>();
    const double ratio = browser.Evaluate("window.devicePixelRatio").get<double>();
    double x = 0;
    double y = 0;
    if (std::sscanf(point.c_str(), "%lf %lf", &x, &y) != 2) {
        throw std::runtime_error("The page gave no point for \"" + target + "\": " + point);
    }
    // The point is divided by the device pixel ratio: 300 at ratio 2 clicks at 150.
    browser.Click(x / ratio, y / ratio);
}

void PlayerPage::HoldKey(const std::string& code, double seconds) {
    browser.Key(code, true);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    browser.Key(code, false);
}

std::string PlayerPage::List() {
    return browser.Evaluate(ProbeCall("TavrikList")).get<std::string>();
}

std::optional<Vector3> PlayerPage::Player() {
    const std::string text = browser.Evaluate(ProbeCall("TavrikPlayer")).get<std::string>();
    Vector3 at;
    // Empty text makes sscanf return EOF, which also ends here.
    if (std::sscanf(text.c_str(), "%f %f %f", &at.x, &at.y, &at.z) != 3) {
        return std::nullopt;
    }
    return at;
}

std::vector<Vector3> PlayerPage::Others() {
    const std::string text = browser.Evaluate(ProbeCall("TavrikOthers")).get<std::string>();
    std::vector<Vector3> others;
    for (std::size_t start = 0; start < text.size();) {
        // The clamp handles a last line without a newline: "1 2 3\n4 5 6" ends at 5, then 11, and
        // start 12 stops the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        Vector3 at;
        if (std::sscanf(text.substr(start, end - start).c_str(), "%f %f %f", &at.x, &at.y, &at.z) == 3) {
            others.push_back(at);
        }
        start = end + 1;
    }
    return others;
}

}  // namespace tavrik

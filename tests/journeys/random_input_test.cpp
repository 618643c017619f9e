#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "tests/journeys/journey.h"

namespace tavrik {
namespace {

/// A control that the driver lists as reachable.
struct Reachable {
    std::string name;
    Vector2 corner;
    Vector2 size;
};

std::vector<Reachable> ReachableControls(const std::string& listing) {
    static const std::regex line(R"re(^\w+ "([^"]*)" at (-?\d+) (-?\d+) size (\d+)x(\d+)(.*)$)re");
    std::vector<Reachable> controls;
    std::size_t start = 0;
    while (start < listing.size()) {
        std::size_t end = listing.find('\n', start);
        end = end == std::string::npos ? listing.size() : end;
        const std::string text = listing.substr(start, end - start);
        std::smatch parts;
        if (std::regex_match(text, parts, line) && !parts[6].str().ends_with(" disabled")) {
            controls.push_back(
                {parts[1], {std::stof(parts[2]), std::stof(parts[3])}, {std::stof(parts[4]), std::stof(parts[5])}});
        }
        start = end + 1;
    }
    return controls;
}

/// "CloseSettings" and "close_settings" are "close" and "settings": "x_snowpine" has no "no" in it.
std::vector<std::string> WordsOf(const std::string& name) {
    std::vector<std::string> words;
    bool isAfterLowerCase = false;
    for (const char letter : name) {
        if (!std::isalnum(static_cast<unsigned char>(letter))) {
            isAfterLowerCase = false;
            words.emplace_back();
            continue;
        }
        if (words.empty() || (isAfterLowerCase && std::isupper(static_cast<unsigned char>(letter)))) {
            words.emplace_back();
        }
        words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        isAfterLowerCase = !std::isupper(static_cast<unsigned char>(letter));
    }
    return words;
}

int NumberIn(const char* variable, int otherwise) {
    const char* text = std::getenv(variable);
    return text ? std::atoi(text) : otherwise;
}

/// Random taps, drags, keys and waits through the menu, the editor and test play. The app must report no failure, and
/// from wherever they lead a user must find the way back to the menu. TAVRIK_ENDURANCE=40 makes it that many times as
/// long, and TAVRIK_SEED changes its chances.
class RandomInput : public Journey {
protected:
    std::mt19937 random{static_cast<unsigned>(NumberIn("TAVRIK_SEED", 1))};

    float Between(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    bool Chance(float share) { return Between(0, 1) < share; }

    Vector2 PointIn(Vector2 corner, Vector2 size) {
        return {Between(corner.x + 2, corner.x + std::max(size.x - 2, 3.f)),
                Between(corner.y + 2, corner.y + std::max(size.y - 2, 3.f))};
    }

    Vector2 AnyPoint() { return PointIn({0, 0}, Screen::Size()); }

    /// With TAVRIK_INPUT_LOG set, each input goes to standard error, so that a finding can be followed.
    static void Note(const std::string& what) {
        if (std::getenv("TAVRIK_INPUT_LOG")) {
            std::fprintf(stderr, "INPUT %s\n", what.c_str());
        }
    }

    void OneInput() {
        static const char* const Keys[] = {"Escape", "Return", "Space", "Ctrl+Z", "Q", "F", "Backspace", "Tab"};
        const float roll = Between(0, 1);
        if (roll < 0.4f) {
            const std::vector<Reachable> controls = ReachableControls(app.List());
            if (!controls.empty()) {
                const Reachable& control = controls[random() % controls.size()];
                const Vector2 at = PointIn(control.corner, control.size);
                Note(fmt::format("tap {} at {} {}", control.name, at.x, at.y));
                app.TapAt(at);
            }
        } else if (roll < 0.55f) {
            const Vector2 at = AnyPoint();
            Note(fmt::format("tap at {} {}", at.x, at.y));
            app.TapAt(at);
        } else if (roll < 0.72f) {
            const Vector2 from = AnyPoint(), to = AnyPoint();
            const float time = Between(0.05f, 0.8f);
            Note(fmt::format("drag {} {} to {} {} in {}", from.x, from.y, to.x, to.y, time));
            app.Drag(from, to, time);
        } else if (roll < 0.8f) {
            Note("key W");
            app.Key("W", Between(0.1f, 1.5f));
        } else if (roll < 0.88f) {
            const char* key = Keys[random() % std::size(Keys)];
            Note(std::string("key ") + key);
            app.Key(key);
        } else if (roll < 0.91f) {
            const std::string text =
                fmt::format("{}{}{}", char('a' + random() % 26), char('a' + random() % 26), random() % 100);
            Note("type " + text);
            app.Type(text);
        } else {
            const float seconds = Between(0.1f, 2.5f);
            Note(fmt::format("wait {}", seconds));
            app.Wait(seconds);
        }
    }

    /// Taps what closes, cancels or leaves, or presses Escape, until the tab bar can be reached again. On the phone
    /// the back key leaves a lesson's card in the editor open, and "Got it" closes it.
    void FindTheWayBack(int round) {
        static const char* const Exits[] = {"close", "back", "cancel", "dismiss", "no",    "ok",    "done", "skip",
                                            "quit",  "exit", "leave",  "stop",    "pause", "later", "home", "got"};
        for (int attempt = 0; attempt < 40; ++attempt) {
            const std::vector<Reachable> controls = ReachableControls(app.List());
            if (std::ranges::find(controls, std::string("PlayTab"), &Reachable::name) != controls.end()) {
                app.Tap("PlayTab");
                return;
            }
            const Reachable* exit = nullptr;
            for (const char* word : Exits) {
                for (const Reachable& control : controls) {
                    const std::vector<std::string> words = WordsOf(control.name);
                    if (!exit && std::ranges::count(words, word) > 0 && std::ranges::count(words, "resume") == 0) {
                        exit = &control;
                    }
                }
            }
            if (exit && attempt % 3 != 2) {
                Note("back: tap " + exit->name);
                app.TapAt(exit->corner + exit->size / 2);
            } else {
                app.Key("Escape");
            }
            app.Wait(1);
        }
        // Beside the test, as its data folder goes with it.
        app.Shot(fmt::format("random-input-stuck-{}.png", NumberIn("TAVRIK_SEED", 1)));
        FAIL() << "No way back to the menu after round " << round << " of seed " << NumberIn("TAVRIK_SEED", 1)
               << ". The screen:\n"
               << app.List();
    }
};

TEST_F(RandomInput, NoInputCrashesTheAppOrLeavesAScreenWithoutAWayOut) {
    constexpr int Round = 50;
    const int rounds = 4 * NumberIn("TAVRIK_ENDURANCE", 1);
    Start();
    app.Until("PlayTab");
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        for (int input = 0; input < Round; ++input) {
            try {
                OneInput();
            } catch (const DriverError&) {
                // A target that moved away or a field that closed is the user's miss, not the app's fault.
            }
        }
        FindTheWayBack(round);
    }
}

}  // namespace
}  // namespace tavrik

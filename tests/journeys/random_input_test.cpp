#include <fmt/core.h>

#include <algorithm>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/io/files.h"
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

    void OneInput() {
        static const char* const Keys[] = {"Escape", "Return", "Space", "Ctrl+Z", "Q", "F", "Backspace", "Tab"};
        const float roll = Between(0, 1);
        if (roll < 0.4f) {
            const std::vector<Reachable> controls = ReachableControls(app.List());
            if (!controls.empty()) {
                const Reachable& control = controls[random() % controls.size()];
                app.TapAt(PointIn(control.corner, control.size));
            }
        } else if (roll < 0.55f) {
            app.TapAt(AnyPoint());
        } else if (roll < 0.72f) {
            app.Drag(AnyPoint(), AnyPoint(), Between(0.05f, 0.8f));
        } else if (roll < 0.8f) {
            app.Key("W", Between(0.1f, 1.5f));
        } else if (roll < 0.88f) {
            app.Key(Keys[random() % std::size(Keys)]);
        } else if (roll < 0.91f) {
            app.Type(fmt::format("{}{}{}", char('a' + random() % 26), char('a' + random() % 26), random() % 100));
        } else {
            app.Wait(Between(0.1f, 2.5f));
        }
    }

    /// Taps what closes, cancels or leaves, or presses Escape, until the tab bar can be reached again.
    void FindTheWayBack(int round) {
        static const char* const Exits[] = {"close", "back", "cancel", "dismiss", "no",    "ok",    "done", "skip",
                                            "quit",  "exit", "leave",  "stop",    "pause", "later", "home"};
        for (int attempt = 0; attempt < 40; ++attempt) {
            const std::vector<Reachable> controls = ReachableControls(app.List());
            if (std::ranges::find(controls, std::string("PlayTab"), &Reachable::name) != controls.end()) {
                app.Tap("PlayTab");
                return;
            }
            const Reachable* exit = nullptr;
            for (const char* word : Exits) {
                for (const Reachable& control : controls) {
                    std::string name = control.name;
                    std::ranges::transform(name, name.begin(), [](char letter) { return std::tolower(letter); });
                    if (!exit && name.find(word) != std::string::npos && name.find("resume") == std::string::npos) {
                        exit = &control;
                    }
                }
            }
            if (exit && attempt % 3 != 2) {
                app.TapAt(exit->corner + exit->size / 2);
            } else {
                app.Key("Escape");
            }
            app.Wait(1);
        }
        app.Shot(DataFolder() + "/stuck.png");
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

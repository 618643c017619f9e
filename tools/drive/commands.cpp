/*
 * Runs a script of one-line commands against a Driver. RunCommands reads and numbers the lines,
 * and RunLine splits each into a name and words, finds the name in the Commands table, checks the
 * number of words and calls the entry's function with an Invocation. That function reads its
 * numbers and points from the words and works the driver or the platform, writing any result to
 * the output. A failure travels up as an exception, gains its line number in RunCommands and ends
 * the run.
 */
#include "tools/drive/commands.h"

#include <chrono>
#include <iomanip>
#include <sstream>
#include <thread>

#include "engine/io/files.h"
#include "engine/io/text.h"
#include "engine/platform/host.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/links.h"
#include "engine/platform/notifications.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame_loop.h"

namespace tavrik {
namespace {

/// One line of a script, taken apart.
struct Invocation {
    Driver& driver;
    std::ostream& output;
    // Keeps quotes and inner spacing as written, which words does not.
    std::string rest;  ///< All after the command's name.
    std::vector<std::string> words;

    // The word must exist: the table's fewest guarantees that for required arguments, and NumberOr
    // checks for optional ones.
    double Number(std::size_t index) const {
        const auto number = ParseDouble(words[index]);
        return number ? *number : throw DriverError("\"" + words[index] + "\" is not a number.");
    }
    // The fallback stands in for a missing word only; one that is there but is no number still
    // throws.
    double NumberOr(std::size_t index, double fallback) const {
        return index < words.size() ? Number(index) : fallback;
    }
    // Reads two words, so in a drag Point(0) is the start and Point(2) the end.
    Vector2 Point(std::size_t index) const {
        return {static_cast<float>(Number(index)), static_cast<float>(Number(index + 1))};
    }
};

// Both fewest and most are inclusive and leave out the name. The function is a plain pointer, so a
// lambda in the table cannot capture anything.
struct Command {
    std::string_view name;
    std::string_view arguments;
    std::size_t fewest;
    std::size_t most;
    void (*run)(const Invocation&);
};

// The number of words decides: one is a target, two are coordinates. An unquoted target of two
// words is therefore read as a point and fails as not a number.
void TapTargetOrPoint(const Invocation& call) {
    if (call.words.size() == 1) {
        call.driver.Tap(call.words[0]);
    } else {
        call.driver.TapAt(call.Point(0));
    }
}

// A single word loses its quotes, so "a b" in quotes types a b. With several words the line is
// typed as it stands, with its spacing and any quotes.
void TypeRestOfLine(const Invocation& call) {
    call.driver.Type(call.words.size() == 1 ? call.words[0] : call.rest);
}

/// As a link that the system hands to the running app; a frame passes for it to be taken.
void ActivateLink(const Invocation& call) {
    Links::Activate(call.words[0]);
    call.driver.Step();
}

/// The notifications scheduled, then those that came due in this run.
void ListNotifications(const Invocation& call) {
    const auto line = [&](const char* state, const LocalNotifications::Notification& notification) {
        call.output << state << ' ' << notification.id << " at " << notification.deliveryTime.ToIso() << " \""
                    << notification.title << "\": " << notification.body << '\n';
    };
    for (const LocalNotifications::Notification& notification : LocalNotifications::Pending()) {
        line("pending", notification);
    }
    for (const LocalNotifications::Notification& notification : HeadlessHost::Get().deliveredNotifications) {
        line("delivered", notification);
    }
}

/// The window takes that shape, as a phone does when it is turned, and the layout settles.
void TurnWindow(const Invocation& call) {
    Screen::SetWindowSize(static_cast<int>(call.Number(0)), static_cast<int>(call.Number(1)));
    call.driver.Wait(0.5);
}

/// Minimised for that long: no frame runs, as on a phone that the user has left, and then it comes back.
void Minimise(const Invocation& call) {
    Lifecycle::SetPaused(true);
    // Real time, unlike the wait command, whose seconds are counted in frames.
    std::this_thread::sleep_for(std::chrono::duration<double>(call.Number(0)));
    Lifecycle::SetPaused(false);
    call.driver.Step();
}

/// Says that it waits, then steps until the file exists: a test's word to go on, at a point that it has seen the app
/// reach. Its frames keep to the wall clock, so that the app's clock stays with the other apps' meanwhile.
void AwaitFile(const Invocation& call) {
    using std::chrono::steady_clock;
    // The flush matters: RunCommands flushes only after the command is over, and whoever is to
    // create the file may be waiting for this line.
    call.output << "awaiting " << call.words[0] << std::endl;
    const auto frame =
        std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(FrameLoop::UsualFrame));
    // Measured by the wall clock, not in frames as the driver's own limits are.
    const auto deadline =
        steady_clock::now() + std::chrono::duration_cast<steady_clock::duration>(
                                  std::chrono::duration<double>(call.NumberOr(1, Driver::UsualLimit)));
    while (!FileExists(call.words[0])) {
        const auto start = steady_clock::now();
        if (start > deadline) {
            throw DriverError("It did not come.");
        }
        call.driver.Step();
        // Sleeps for what is left of the frame. A step of 5 ms waits about 12 ms more, and one
        // longer than a frame does not wait.
        std::this_thread::sleep_until(start + frame);
    }
}

// The help lists the commands in this order. A most of npos sets no upper limit, as typed text may
// have any number of words.
constexpr Command Commands[] = {
    {"wait", "SECONDS", 1, 1, [](auto& call) { call.driver.Wait(call.Number(0)); }},
    {"until", "TARGET [SECONDS]", 1, 2,
     [](auto& call) { call.driver.Until(call.words[0], call.NumberOr(1, Driver::UsualLimit)); }},
    {"tap", "TARGET | X Y", 1, 2, &TapTargetOrPoint},
    {"drag", "X1 Y1 X2 Y2 [SECONDS]", 4, 5,
     [](auto& call) { call.driver.Drag(call.Point(0), call.Point(2), call.NumberOr(4, Driver::UsualDrag)); }},
    {"press", "X Y", 2, 2, [](auto& call) { call.driver.Press(call.Point(0)); }},
    {"move", "X Y", 2, 2, [](auto& call) { call.driver.Move(call.Point(0)); }},
    {"release", "", 0, 0, [](auto& call) { call.driver.Release(); }},
    {"wheel", "X Y NOTCHES", 3, 3,
     [](auto& call) { call.driver.TurnWheel(call.Point(0), static_cast<float>(call.Number(2))); }},
    {"key", "NAME [SECONDS]", 1, 2, [](auto& call) { call.driver.Key(call.words[0], call.NumberOr(1, 0)); }},
    {"type", "TEXT", 1, std::string::npos, &TypeRestOfLine},
    {"list", "", 0, 0, [](auto& call) { call.output << call.driver.List(); }},
    {"assets", "", 0, 0, [](auto& call) { call.output << call.driver.Assets(); }},
    {"links", "", 0, 0, [](auto& call) { call.output << call.driver.Links(); }},
    {"link", "URL", 1, 1, &ActivateLink},
    {"notifications", "", 0, 0, &ListNotifications},
    {"inspect", "TARGET", 1, 1, [](auto& call) { call.output << call.driver.Inspect(call.words[0]); }},
    {"shot", "FILE", 1, 1, [](auto& call) { call.driver.Shot(call.words[0]); }},
    {"turn", "WIDTH HEIGHT", 2, 2, &TurnWindow},
    {"pause", "SECONDS", 1, 1, &Minimise},
    {"await", "FILE [SECONDS]", 1, 2, &AwaitFile},
    {"realtime", "", 0, 0, [](auto& call) { call.driver.keepsToRealTime = true; }}};

// Trimmed because a command without arguments would otherwise end in a space.
std::string UsageOf(const Command& command) {
    return Trim(std::string(command.name) + " " + std::string(command.arguments));
}

// The line must come trimmed, since the rest is cut off by the length of the name, counted from
// the first character.
void RunLine(Driver& driver, const std::string& line, std::ostream& output) {
    std::istringstream stream(line);
    std::string name;
    stream >> name;
    Invocation call{driver, output, TrimStart(line.substr(name.size()))};
    // A quoted run is read as one word without its quotes: tap "Log in" gives the single word Log
    // in.
    for (std::string word; stream >> std::quoted(word);) {
        call.words.push_back(word);
    }

    for (const Command& command : Commands) {
        if (command.name == name) {
            if (call.words.size() < command.fewest || call.words.size() > command.most) {
                throw DriverError("Write it as: " + UsageOf(command) + ". A target with spaces goes in quotes.");
            }
            return command.run(call);
        }
    }
    throw DriverError("There is no such command. The commands are:\n" + CommandHelp());
}

}  // namespace

void RunCommands(Driver& driver, std::istream& lines, std::ostream& output) {
    int number = 0;
    // Quitting is tested before reading, so the lines after a command that quits the app are left
    // unread.
    for (std::string line; !Lifecycle::IsQuitRequested() && std::getline(lines, line);) {
        // Blank lines and comments count too, so that the number in an error matches the script.
        ++number;
        line = Trim(line);
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        try {
            RunLine(driver, line, output);
        } catch (const std::exception& error) {
            // Some messages end with a listing and its line break, hence the trimming.
            throw DriverError("Line " + std::to_string(number) + ", " + line + ": " + TrimEnd(error.what()));
        }
        // Lets a reader that follows the output see each result before the next command runs.
        output.flush();
    }
}

std::string CommandHelp() {
    std::string help;
    for (const Command& command : Commands) {
        help += "  " + UsageOf(command) + "\n";
    }
    return help;
}

}  // namespace tavrik

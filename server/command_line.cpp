/*
 * Turns the arguments into settings and plain words, then prints the help, serves until a signal
 * comes, or runs one administration subcommand. The Subcommands table feeds both the usage text
 * and the dispatch, so a new row is enough to add a command to both. A handler gets its operands,
 * streams and Administration in an Invocation. Errors travel as exceptions up to RunCommandLine,
 * which alone turns them into messages and exit codes.
 */
#include "server/command_line.h"

#include <fmt/format.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iostream>

#include "engine/io/files.h"
#include "engine/io/text.h"
#include "server/administration.h"
#include "server/local_server.h"

namespace tavrik::server {
namespace {

constexpr int DefaultPort = 8640;

// Marks a mistake in the command line, as against work that failed. It is a std::exception too, so
// RunCommandLine must catch it before the general case, or it would give 1 without the usage text.
class UsageError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Starts with the defaults, which ParseCommandLine overwrites option by option. What is no option
// lands in words: the subcommand first, then its operands.
struct CommandLine {
    ServerSettings settings{.dataFolder = JoinPath(DataFolder(), "server"), .port = DefaultPort};
    std::vector<std::string> words;
    bool wantsHelp = false;
};

// Holds references to objects of its caller, so it must not outlive the handler's run.
struct Invocation {
    Administration& admin;
    std::vector<std::string> operands;
    std::istream& input;
    std::ostream& output;

    // Index 0 is the first operand, not the subcommand's name. The index is not checked:
    // RunSubcommand has made sure of the required operands, but a handler must look at the size
    // before it reads an optional one.
    const std::string& operator[](size_t index) const { return operands[index]; }
    void Print(const std::string& line) const { output << line << '\n'; }
};

struct Subcommand {
    const char* name;
    // Not only for the reader: RunSubcommand splits this at the spaces to learn how many operands
    // to expect, and takes a word that starts with '[' as optional. An operand's name must
    // therefore hold no space.
    const char* operands;
    const char* meaning;
    // A plain function pointer, so a lambda in the table can capture nothing.
    void (*run)(const Invocation&);
};

// Never an argument, which other users of the machine could read.
std::string ReadPassword(const Invocation& call) {
    termios terminal{};
    // The prompt and the silence are only for a terminal. With a pipe, a file or another stream as
    // input, the line is read just as it comes.
    const bool isTerminal = &call.input == &std::cin && tcgetattr(STDIN_FILENO, &terminal) == 0;
    if (isTerminal) {
        call.output << "Password: " << std::flush;
        termios silent = terminal;
        // ECHONL still shows the newline, so that what is printed next starts on a line of its
        // own.
        silent.c_lflag = (silent.c_lflag & ~ECHO) | ECHONL;
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string password;
    std::getline(call.input, password);
    if (isTerminal) {
        // The setting belongs to the terminal and not to this process, so without this the user's
        // shell would go on without echo.
        tcsetattr(STDIN_FILENO, TCSANOW, &terminal);
    }
    return password;
}

void PrintComments(const Invocation& call) {
    for (const std::string& line : call.admin.ListComments(call[0])) {
        call.Print(line);
    }
}

void GrantCoins(const Invocation& call) {
    const std::optional<int> coins = ParseInt(call[1]);
    // Only the number of operands tells whether the third was given; when it was, it must be
    // exactly "earned", so that a misspelling does not quietly grant the other kind of coins.
    const bool isEarned = call.operands.size() > 2;
    if (!coins || (isEarned && call[2] != "earned")) {
        throw UsageError("Expected: coins USER N [earned]");
    }
    call.Print(std::to_string(call.admin.GrantCoins(call[0], *coins, isEarned)));
}

void BarSpending(const Invocation& call) {
    // Both words are checked, since the comparison below would take a misspelt "yes" for "no" and
    // let the user spend.
    if (call[1] != "yes" && call[1] != "no") {
        throw UsageError("Expected: bar-spending USER yes|no");
    }
    call.admin.BarSpending(call[0], call[1] == "yes");
}

void SetAdFill(const Invocation& call) {
    if (call[0] != "on" && call[0] != "off") {
        throw UsageError("Expected: ad-fill on|off");
    }
    call.admin.SetAdFill(call[0] == "on");
}

void SetAdCap(const Invocation& call) {
    const std::optional<int> limit = ParseInt(call[1]);
    // Left out, the time is 1440 minutes, which is a day. A third operand that is no number leaves
    // this empty and is refused below, instead of falling back to the day.
    const std::optional<int> minutes = call.operands.size() > 2 ? ParseInt(call[2]) : std::optional<int>(1440);
    if (!limit || !minutes) {
        throw UsageError("Expected: ad-cap PLACEMENT N [MINUTES]");
    }
    call.admin.SetAdCap(call[0], *limit, *minutes);
}

void PrintEvents(const Invocation& call) {
    for (const ReceivedEvent& event : call.admin.AnalyticsEvents()) {
        // The format {:?} quotes and escapes the two names, so that a line break in one cannot
        // split the event's line there.
        call.Print(fmt::format("{:?} {:?} {}", event.sink, event.name, event.parameters));
    }
}

void PrintCrashReports(const Invocation& call) {
    for (const ReceivedCrashReport& report : call.admin.CrashReports()) {
        // The message is escaped to stay on the first line, while the log is printed as it came,
        // so only its first line gets the indent.
        call.Print(fmt::format("{:?} {:?}\n    {}", report.userId, report.message, report.log));
    }
}

// Optional operands must come last in a row, as operands are known by their position and only
// their number is checked. What they hold is up to the handler or to Administration.
constexpr Subcommand Subcommands[] = {
    {"create-account", "EMAIL USERNAME", "make an e-mail account; reads its password from standard input",
     [](const Invocation& call) { call.Print(call.admin.CreateAccount(call[0], ReadPassword(call), call[1])); }},
    {"suspend", "USER REASON", "keep a user out", [](const Invocation& call) { call.admin.Suspend(call[0], call[1]); }},
    {"unsuspend", "USER", "let them in again", [](const Invocation& call) { call.admin.LiftSuspension(call[0]); }},
    {"remove-game", "GAME REASON", "remove a game, with a notice to its owner",
     [](const Invocation& call) { call.Print(call.admin.RemoveGame(call[0], call[1])); }},
    {"change-game", "GAME FIELD TEXT REASON", "replace its title or description, with a notice",
     [](const Invocation& call) { call.Print(call.admin.ChangeGame(call[0], call[1], call[2], call[3])); }},
    {"comments", "GAME", "list a game's comments with their ids", PrintComments},
    {"remove-comment", "ID REASON", "remove a comment, with a notice",
     [](const Invocation& call) { call.Print(call.admin.RemoveComment(call[0], call[1])); }},
    {"rename-user", "USER USERNAME REASON", "replace a username, with a notice",
     [](const Invocation& call) { call.Print(call.admin.ReplaceUsername(call[0], call[1], call[2])); }},
    {"terms-version", "NUMBER", "set the version of the terms that users must have accepted",
     [](const Invocation& call) { call.admin.SetTermsVersion(ParseInt(call[0]).value_or(0)); }},
    {"coins", "USER N [earned]", "give a user N coins (or take them back when negative); earned ones can be paid out",
     GrantCoins},
    {"kyc", "USER STATUS", "set a user's identity check: Accepted, Denied, Processing, NotSubmitted...",
     [](const Invocation& call) { call.admin.SetVerification(call[0], call[1]); }},
    {"bar-spending", "USER yes|no", "bar a user from spending coins, or let them again", BarSpending},
    {"ad-fill", "on|off", "whether the ads stand-in has an ad for each load", SetAdFill},
    {"ad-cap", "PLACEMENT N [MINUTES]",
     "hand each user at most N ads of a placement in MINUTES (a day when left out); 0 lifts the cap", SetAdCap},
    {"ads", "", "list the ad loads, with what each was told",
     [](const Invocation& call) {
         for (const std::string& line : call.admin.AdLoads()) {
             call.Print(line);
         }
     }},
    {"events", "", "list the analytics events received", PrintEvents},
    {"attribution", "", "list the attribution stand-in's launches, installations and events",
     [](const Invocation& call) {
         for (const std::string& line : call.admin.AttributionRecords()) {
             call.Print(line);
         }
     }},
    {"crashes", "", "list the crash reports received", PrintCrashReports},
};

std::string Usage() {
    std::string usage = fmt::format(
        "Usage:\n"
        "  tavrik-server [--port N] [--data DIR] [--listen ADDRESS]\n"
        "      serve until interrupted; by default on 127.0.0.1:{}, with the data of the app's own server\n"
        "  tavrik-server [--data DIR] SUBCOMMAND\n\n"
        "Subcommands (a USER is an id or a username, a GAME an id or a slug):\n",
        DefaultPort);
    for (const Subcommand& command : Subcommands) {
        // Name and operands are joined before they are padded, so that the meanings line up:
        // "ad-cap PLACEMENT N [MINUTES]" has 28 characters and gets 8 spaces.
        usage += fmt::format("  {:<36}{}\n", fmt::format("{} {}", command.name, command.operands), command.meaning);
    }
    return usage;
}

int ParsePort(const std::string& text) {
    // Text that is no number becomes -1, so the range check refuses it with the same message.
    const int port = ParseInt(text).value_or(-1);
    if (port < 0 || port > 65535) {
        throw UsageError("The port must be a number from 0 to 65535.");
    }
    return port;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        const std::string& word = *next;
        // Moves the loop's own iterator, so that the value is not read again as a word: in "--port
        // 9000 ads", the loop goes on at "ads". The reference word stays with the option, so the
        // error still names it. An empty value counts as missing.
        const auto value = [&] {
            if (++next == arguments.end() || next->empty()) {
                throw UsageError(word + " needs a value.");
            }
            return *next;
        };
        if (word == "--help" || word == "-h") {
            line.wantsHelp = true;
        } else if (word == "--port") {
            line.settings.port = ParsePort(value());
        } else if (word == "--data") {
            line.settings.dataFolder = value();
        } else if (word == "--listen") {
            line.settings.address = value();
        } else if (word.starts_with("--")) {
            throw UsageError("Unknown option: " + word);
        } else {
            // A single dash makes no option, apart from -h, so "coins USER -5" keeps its -5 as an
            // operand.
            line.words.push_back(word);
        }
    }
    return line;
}

// Holds the calling thread until SIGINT or SIGTERM arrives. The server is a local, so it is
// destroyed on the way out.
void ServeUntilInterrupted(const ServerSettings& settings, std::ostream& output) {
    // Blocked before the server's threads start, so that they inherit the mask and only this one hears the signal.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const LocalServer server(settings);
    // The endl flushes, since this thread now sleeps for as long as the server runs, and a reader
    // at a pipe would not see the address.
    output << "Serving " << settings.dataFolder << " at " << server.Url() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
}

// Needs at least one word, as front() does; RunCommandLine serves instead when there is none.
void RunSubcommand(const CommandLine& line, std::istream& input, std::ostream& output) {
    for (const Subcommand& command : Subcommands) {
        if (line.words.front() != command.name) {
            continue;
        }
        const std::vector<std::string> operands = Split(command.operands, " ", EmptyPieces::Skip);
        const size_t optional =
            std::ranges::count_if(operands, [](const std::string& word) { return word.starts_with('['); });
        // The 1 is the subcommand's own name. For "USER N [earned]" there are 3 operands, 1 of
        // them optional, so 3 or 4 words are accepted.
        if (line.words.size() > 1 + operands.size() || line.words.size() < 1 + operands.size() - optional) {
            throw UsageError(fmt::format("Expected: {} {}", command.name, command.operands));
        }
        // Made only once the name and the number of operands are right, so that such a mistake
        // ends before the data folder is used.
        Administration admin(line.settings.dataFolder);
        command.run({admin, {line.words.begin() + 1, line.words.end()}, input, output});
        return;
    }
    throw UsageError("Unknown subcommand: " + line.words.front());
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::istream& input, std::ostream& output,
                   std::ostream& errors) {
    try {
        const CommandLine line = ParseCommandLine(arguments);
        // Help goes before everything else that was parsed, so "coins --help" prints the usage and
        // does not complain about operands.
        if (line.wantsHelp) {
            output << Usage();
        } else if (line.words.empty()) {
            ServeUntilInterrupted(line.settings, output);
        } else {
            RunSubcommand(line, input, output);
        }
        return 0;
    } catch (const UsageError& error) {
        errors << error.what() << "\n\n" << Usage();
        return 2;
    } catch (const std::exception& error) {
        errors << error.what() << '\n';
        return 1;
    }
}

}  // namespace tavrik::server

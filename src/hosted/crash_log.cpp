/*
 * Keeps the last log lines in memory, writes lines and failures to a local file, and sends new
 * failures with those lines to the crash service. The file path is the switch: until Start sets
 * it, Log only fills the memory and Report returns at once.
 */
#include "hosted/crash_log.h"

#include <cstdio>
#include <deque>
#include <set>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/text.h"
#include "engine/object/failure.h"
#include "engine/object/immortal.h"
#include "engine/tasks/workers.h"
#include "hosted/hosted_call.h"

namespace tavrik {
namespace {

constexpr size_t KeptCrashLines = 40;
constexpr size_t MaxReportsInARun = 100;
constexpr int MaxCrashLineLength = 1000;
constexpr std::int64_t MaxCrashFileBytes = 1 << 20;

struct CrashLogState {
    std::string file;
    std::string rootUrl;
    std::string userId;
    std::deque<std::string> lastLines;
    std::set<std::string> reported;
    std::optional<FailureListener> engineFailures;
};

void AppendToCrashFile(const std::string& file, const std::string& line) {
    try {
        // Tested before the append, so the file can pass 1,048,576 bytes by its last entry before
        // it is moved aside.
        if (FileExists(file) && FileSize(file) > MaxCrashFileBytes) {
            MoveFile(file, file + ".old");
        }
        AppendToFile(file, DateTime::Now().ToIso() + " " + line + "\n");
    } catch (const IoError& error) {
        // Reporting this as a failure would lead back here.
        std::fprintf(stderr, "%s\n", error.what());
    }
}

}  // namespace

void CrashLog::Start(std::string folder, std::string rootUrl) {
    auto& log = Immortal<CrashLogState>();
    log.file = JoinPath(folder, FileName);
    log.rootUrl = std::move(rootUrl);
    log.engineFailures.emplace([](const Failure& failure) { Report(failure.place + ": " + failure.message); });
}

void CrashLog::SetUserId(std::string userId) {
    Immortal<CrashLogState>().userId = std::move(userId);
}

void CrashLog::Log(std::string_view message) {
    auto& log = Immortal<CrashLogState>();
    log.lastLines.push_back(FirstCharacters(message, MaxCrashLineLength));
    // The 41st line pushes out the oldest one. The new line stays at the back, where the file
    // write below reads it.
    if (log.lastLines.size() > KeptCrashLines) {
        log.lastLines.pop_front();
    }
    if (!log.file.empty()) {
        AppendToCrashFile(log.file, log.lastLines.back());
    }
}

void CrashLog::Report(std::string_view message) {
    auto& log = Immortal<CrashLogState>();
    const std::string text = FirstCharacters(message, MaxCrashLineLength);
    // The insert comes last, so a message refused before Start or over the limit is not marked as
    // reported. Texts that differ only beyond the first 1000 characters count as the same.
    if (log.file.empty() || log.reported.size() >= MaxReportsInARun || !log.reported.insert(text).second) {
        return;
    }
    AppendToCrashFile(log.file, "FAILURE " + text);
    // A failure can be reported from the midst of anything, so the request starts at a quieter moment. If it does not
    // arrive, the file still has the report.
    Workers::PostToMainThread([url = log.rootUrl + "crash/v1/reports",
                               report = JsonText({{"userId", log.userId}, {"message", text}, {"log", log.lastLines}})] {
        // Both captures were made when the failure was reported, so lines logged since then are
        // not in them.
        CallHostedService("POST", url, report).IgnoreFailure();
    });
}

}  // namespace tavrik

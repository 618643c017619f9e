/*
 * Brings an output folder up to date by running only the jobs whose inputs, baker version or files
 * on disk call for it. The sources become a list of jobs, each with a name, a text that stands for
 * its inputs and a function that makes files. A ledger in the output folder keeps each job's
 * fingerprint and files from run to run. Files of vanished jobs go first, then stale jobs run on
 * several threads, and the tables come last because they need the hashes of the other output.
 */
#include "tools/bake/oven.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "engine/io/files.h"
#include "engine/io/hash.h"
#include "engine/io/record.h"
#include "tools/bake/flag_recipe.h"
#include "tools/bake/games/game_recipe.h"
#include "tools/bake/library/bundle.h"
#include "tools/bake/library/tables.h"
#include "tools/bake/video/video_recipe.h"

namespace tavrik::bake {
namespace {

constexpr const char* LedgerFile = "ledger.json";
// Stands for no source, so it is missing from the list that `KeepOnly` gets and has to be spared
// there by name.
constexpr const char* TablesJob = "the library's tables";

/// What a job last made, and from what.
struct LedgerEntry {
    // Empty from the start of a job until it succeeds. That equals no hash, so a failed job is
    // tried again next time.
    std::string fingerprint;
    std::map<std::string, std::string> outputs;  ///< Hashes by path.
    TAVRIK_RECORD(fingerprint, outputs)
};

using Ledger = std::map<std::string, LedgerEntry>;

struct Job {
    std::string name;
    std::string inputs;
    std::function<Files()> run;
};

/// 128 bits, in hexadecimal.
std::string ShortHash(std::string_view bytes) {
    return ToHex(Sha256(bytes).substr(0, 16));
}

// The jobs' functions hold references into `sources` and `assets`, so both must outlive the jobs.
std::vector<Job> SourceJobs(const Sources& sources, const std::vector<Asset>& assets) {
    std::vector<Job> jobs;
    std::set<std::string> bundled;
    for (const Asset& asset : assets) {
        Job job{asset.path, sources.Fingerprint(asset.path), [&] { return BakeAsset(asset, sources); }};
        for (const std::string& path : asset.companions) {
            job.inputs += sources.Fingerprint(path);
            bundled.insert(path);
        }
        // Only whether the base exists counts here, not its bytes.
        job.inputs += sources.files.contains("assets/bases/" + asset.base + ".xml") ? "based" : "";
        for (const std::string& slug : asset.iconWearing) {
            if (const std::string path = AssetPathOf(sources, slug); !path.empty()) {
                job.inputs += sources.Fingerprint(path);
            }
        }
        jobs.push_back(job);
    }
    for (const auto& [path, recipe] : sources.recipes) {
        // A companion is already part of its asset's job, so it isn't cooked on its own as well.
        if (Sources::IsRecipe(path) && !bundled.contains(path)) {
            jobs.push_back({path, sources.Fingerprint(path), [&] { return Files{sources.Cook(path)}; }});
        } else if (path.ends_with(".flags")) {
            jobs.push_back({path, sources.Fingerprint(path), [&] { return PaintFlags(recipe, sources.cookbook); }});
        } else if (path.ends_with(".game")) {
            jobs.push_back(
                {path, GameFingerprint(path, sources, assets), [&] { return BakeGame(path, sources, assets); }});
        } else if (path.ends_with(".video")) {
            jobs.push_back(
                {path, GameFingerprint(path, sources, assets), [&] { return BakeVideo(path, sources, assets); }});
        }
    }
    return jobs;
}

class Oven {
public:
    Oven(std::string folder, std::string version) : folder(std::move(folder)), version(std::move(version)) {
        try {
            ReadJsonText(ReadFileIfExists(PathOf(LedgerFile)).value_or("{}"), ledger);
        } catch (const JsonError&) {
            // Without its ledger everything is simply baked again.
            ledger.clear();
        }
    }

    /// Removes the files of every job but these.
    void KeepOnly(const std::vector<Job>& jobs) {
        // Has to come before `Run`: if a renamed source still makes the same file, removing the
        // old job's outputs afterwards would delete the new one.
        const size_t removed = std::erase_if(ledger, [&](const auto& entry) {
            const bool isGone = entry.first != TablesJob && std::ranges::count(jobs, entry.first, &Job::name) == 0;
            if (isGone) {
                RemoveOutputs(entry.second);
            }
            return isGone;
        });
        if (removed > 0) {
            SaveLedger();
        }
    }

    void Run(std::vector<Job> jobs) {
        std::erase_if(jobs, [&](const Job& job) { return IsFresh(job); });
        if (jobs.empty()) {
            return;
        }
        // A run that is cut short must not leave a half-written file looking fresh.
        for (const Job& job : jobs) {
            // This also creates the entries of new jobs, so that the threads find theirs with `at`
            // and don't change the map itself.
            ledger[job.name].fingerprint.clear();
        }
        SaveLedger();
        const std::vector<std::string> errors = RunSideBySide(jobs);
        SaveLedger();
        // Jobs that stumble over the same fault, as in a shared recipe, give the same message,
        // which is listed once.
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (errors[i].empty()) {
                result.baked.push_back(jobs[i].name);
            } else if (std::ranges::count(result.errors, errors[i]) == 0) {
                result.errors.push_back(errors[i]);
            }
        }
    }

    std::map<std::string, std::string> HashesOf(const std::vector<Job>& jobs) const {
        std::map<std::string, std::string> hashes;
        for (const Job& job : jobs) {
            hashes.insert(ledger.at(job.name).outputs.begin(), ledger.at(job.name).outputs.end());
        }
        return hashes;
    }

    BakeResult result;

private:
    std::string PathOf(const std::string& output) const { return JoinPath(folder, output); }
    std::string FingerprintOf(const Job& job) const { return ShortHash(version + job.inputs); }
    void SaveLedger() const { WriteFile(PathOf(LedgerFile), ToJsonText(ledger)); }

    // A missing output makes its job stale, but an edited one doesn't, as only its existence is
    // checked.
    bool IsFresh(const Job& job) const {
        const auto found = ledger.find(job.name);
        return found != ledger.end() && found->second.fingerprint == FingerprintOf(job) &&
               std::ranges::all_of(found->second.outputs,
                                   [&](const auto& output) { return FileExists(PathOf(output.first)); });
    }

    void RemoveOutputs(const LedgerEntry& entry) const {
        for (const auto& [path, hash] : entry.outputs) {
            RemoveFile(PathOf(path));
        }
    }

    /// Gives each job's error; none where it succeeded.
    std::vector<std::string> RunSideBySide(const std::vector<Job>& jobs) {
        std::vector<std::string> errors(jobs.size());
        // Each worker draws the next index until none is left. So a job runs once, and its slot in
        // `errors` and its ledger entry have a single writer and need no lock.
        std::atomic<size_t> next = 0;
        const auto work = [&] {
            for (size_t i = next++; i < jobs.size(); i = next++) {
                try {
                    RunOne(jobs[i], ledger.at(jobs[i].name));
                } catch (const std::exception& error) {
                    errors[i] = error.what();
                }
            }
        };
        // An unknown core count is given as 0 and becomes 1 thread; 16 cores and 3 jobs give 3.
        // `jobs` must not be empty, or the upper limit would lie below the lower one.
        std::vector<std::thread> workers(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, jobs.size()));
        std::ranges::generate(workers, [&] { return std::thread(work); });
        std::ranges::for_each(workers, &std::thread::join);
        return errors;
    }

    // The order matters. The job runs before anything is removed, so one that throws keeps its
    // former files and their list. The fingerprint is set last, so a failed write leaves the job
    // stale.
    void RunOne(const Job& job, LedgerEntry& entry) const {
        const Files files = job.run();
        RemoveOutputs(entry);
        entry.outputs.clear();
        for (const auto& [path, bytes] : files) {
            entry.outputs[path] = ShortHash(bytes);
            // Flushing a thousand files one by one would take longer than baking them.
            CreateFolder(FolderOf(PathOf(path)));
            // The ledger may not know of this file, as after the ledger was lost, and appending
            // would then add to its old bytes.
            RemoveFile(PathOf(path));
            AppendToFile(PathOf(path), bytes);
        }
        entry.fingerprint = FingerprintOf(job);
    }

    std::string folder;
    std::string version;
    Ledger ledger;
};

}  // namespace

BakeResult Bake(const std::string& contentFolder, const std::string& outputFolder, const std::string& bakerVersion) {
    // Reading the content and listing the jobs comes before the oven, so a fault thrown here
    // leaves the output folder untouched.
    const Sources sources(contentFolder);
    const std::vector<Asset> assets = FindAssets(sources);
    const std::vector<Job> jobs = SourceJobs(sources, assets);

    Oven oven(outputFolder, bakerVersion);
    oven.KeepOnly(jobs);
    oven.Run(jobs);
    // After an error some files may be old or absent, so the former tables stay until all jobs
    // succeed.
    if (oven.result.errors.empty()) {
        std::string inputs;
        for (const auto& [path, bytes] : sources.files) {
            inputs += path.ends_with(".catalogue") || path == SeasonFile ? bytes : "";
        }
        // A change to any job's inputs also changes these, so the tables don't keep outdated
        // hashes.
        for (const Job& job : jobs) {
            inputs += job.inputs;
        }
        oven.Run({{TablesJob, inputs, [&] { return BakeTables(assets, sources, oven.HashesOf(jobs)); }}});
    }
    return oven.result;
}

}  // namespace tavrik::bake

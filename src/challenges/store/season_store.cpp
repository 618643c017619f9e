/*
 * Keeps a season's challenge progress in memory and in JSON files, redraws the daily and weekly
 * sets when they expire, and turns completed tiers into XP requests. The writer loads the files,
 * binds the storage for others to read and then builds the expiry controller, which calls back
 * into the writer to draw sets. A count passes through UpdateChallengeProgress, UpdateOne and
 * Complete, which saves a pending entry before Grant asks the server for the XP. The list of
 * records and its lookup by position are separate, so the lookup has to be rebuilt after the list
 * changes.
 */
#include "challenges/store/season_store.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/accounts/authenticator.h"
#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "core/messages/messages.h"
#include "engine/io/files.h"
#include "engine/io/format.h"
#include "engine/io/json.h"

namespace tavrik {
namespace {

std::string Prefixed(std::string_view text) {
    return std::string(LoggingCategory::ChallengesSeasonPass) + std::string(text);
}

// No date becomes a JSON null, which ReadDate turns back into no date.
Json DateJson(const std::optional<SerializableDateTime>& time) {
    return time ? Json{{"DateTime", ChallengesProgressionDataSerializer::LocalIso(time->Value())}} : Json();
}

std::optional<SerializableDateTime> ReadDate(const Json& json) {
    if (json.is_null()) {
        return std::nullopt;
    }
    const auto parsed = DateTime::Parse(json.at("DateTime").get<std::string>());
    // Throwing makes the whole load fail. Returning no date instead would make the set count as
    // expired.
    if (!parsed) {
        throw std::runtime_error("the date " + json.at("DateTime").get<std::string>() + " cannot be read");
    }
    return SerializableDateTime::From(*parsed);
}

// The progression file and the pending file both nest the id this way, as in
// {"ChallengeId":{"challengeId":"run"},"Progress":3}, so ReadRecord has to change along with it.
Json RecordJson(const ChallengeProgressionData& record) {
    return {{"ChallengeId", {{"challengeId", record.ChallengeId.challengeId}}}, {"Progress", record.Progress}};
}

ChallengeProgressionData ReadRecord(const Json& json) {
    return {{json.at("ChallengeId").at("challengeId").get<std::string>()}, json.at("Progress").get<int>()};
}

/// Writes the whole file beside and moves it in place, so that a crash leaves the old one or the new one.
bool WriteWhole(const std::string& relative, const std::string& text) {
    try {
        // The folder may be absent, on a first run or after DeleteAllChallengeProgression, so it
        // is asked for ahead of each write.
        CreateFolder(JoinPath(DataFolder(), ChallengesProgressionDataSerializer::DirectoryPath));
        const std::string path = JoinPath(DataFolder(), relative);
        WriteFile(path + ".new", text);
        MoveFile(path + ".new", path);
        return true;
    } catch (const std::exception& error) {
        Logging::LogError(Prefixed("The challenges progression could not be written: ") + error.what());
        return false;
    }
}

}  // namespace

// The store.

ChallengeProgressionData* ChallengesSeasonProgressionDataStorage::Find(const ChallengeId& id) {
    // The result points into the vector, so an insert or erase can leave it dangling. The stored
    // position is right only if SyncCollections has run since the list last changed.
    const auto found = challengesProgressionDataDict.find(id);
    return found == challengesProgressionDataDict.end() ? nullptr : &challengesProgressionData[found->second];
}

// Inserting or erasing shifts the records behind that place, so all positions are worked out
// afresh. If an id occurs twice, emplace keeps the first position.
void ChallengesSeasonProgressionDataStorage::SyncCollections() {
    challengesProgressionDataDict.clear();
    for (size_t i = 0; i < challengesProgressionData.size(); ++i) {
        challengesProgressionDataDict.emplace(challengesProgressionData[i].ChallengeId, i);
    }
}

// Changes memory alone; the file keeps the record until the next save.
void ChallengesSeasonProgressionDataStorage::RemoveChallenge(const ChallengeId& id) {
    std::erase_if(challengesProgressionData, [&](const auto& record) { return record.ChallengeId == id; });
    SyncCollections();
}

// The file.

std::string ChallengesProgressionDataSerializer::LocalIso(DateTime time) {
    const CalendarTime local = time.Calendar(TimeZone::Local);
    // The second modulo keeps the fraction positive for times before the epoch: -1 gives 999999,
    // not -1. Multiplied by ten below, 234567 microseconds print as the seven digits 2345670.
    const std::int64_t micros = ((time.microseconds % 1'000'000) + 1'000'000) % 1'000'000;
    const int offset = local.utcOffsetSeconds;
    // The sign is printed on its own, so the hours and minutes come from the absolute offset:
    // -12600 seconds are 210 minutes, written as -03:30.
    const int offsetMinutes = std::abs(offset) / 60;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", local.year, local.month, local.day,
                       local.hour, local.minute, local.second, micros * 10, offset < 0 ? '-' : '+', offsetMinutes / 60,
                       offsetMinutes % 60);
}

std::string ChallengesProgressionDataSerializer::ToText(const ChallengesSeasonProgressionDataStorage& storage,
                                                        const ITavrikSerializer& json) {
    Json records = Json::array();
    for (const auto& record : storage.challengesProgressionData) {
        records.push_back(RecordJson(record));
    }
    // The members in this order, on one line.
    Json file = Json::object();
    file["ChallengesProgressionData"] = std::move(records);
    file["DailyResetDateTime"] = DateJson(storage.dailyResetDateTime);
    file["WeeklyResetDateTime"] = DateJson(storage.weeklyResetDateTime);
    return json.SerializeObject(file);
}

// Fills the list and the dates but not the lookup, so the caller must run SyncCollections before
// it uses Find or the dictionary.
ChallengesSeasonProgressionDataStorage ChallengesProgressionDataSerializer::FromText(std::string_view text,
                                                                                     const ITavrikSerializer& reader) {
    const Json json = reader.DeserializeObject<Json>(text);
    ChallengesSeasonProgressionDataStorage storage;
    for (const Json& record : json.at("ChallengesProgressionData")) {
        storage.challengesProgressionData.push_back(ReadRecord(record));
    }
    // A missing date reads as null and so as no date, which the expiry check takes as expired. A
    // missing list of records, by contrast, throws above.
    storage.dailyResetDateTime = ReadDate(json.value("DailyResetDateTime", Json()));
    storage.weeklyResetDateTime = ReadDate(json.value("WeeklyResetDateTime", Json()));
    return storage;
}

std::optional<ChallengesSeasonProgressionDataStorage>
ChallengesProgressionDataSerializer::LoadChallengesSeasonProgressionFromDevice() const {
    const std::string path = JoinPath(DataFolder(), Format(ConfigFilePath, seasonName));
    try {
        const auto text = ReadFileIfExists(path);
        if (!text) {
            Logging::Log(Format("{0}: There was no progression found -> Need to create new progression data.",
                                LoggingCategory::ChallengesSeasonPass),
                         LogLevel::Debug);
            // The writer treats this like the failed read below: it starts an empty storage and
            // draws both sets.
            return std::nullopt;
        }
        return FromText(*text, *tavrikSerializer);
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(
            std::string("Error when parsing ChallengesSeasonProgressionDataStorage file: ") + error.what());
        return std::nullopt;
    }
}

bool ChallengesProgressionDataSerializer::SaveChallengesProgression(
    const ChallengesSeasonProgressionDataStorage& storage) const {
    return WriteWhole(Format(ConfigFilePath, seasonName), ToText(storage, *tavrikSerializer));
}

// Reads entry by entry, so if one is malformed, those before it are still returned. A missing file
// gives an empty list.
std::vector<PendingSeasonXp> ChallengesProgressionDataSerializer::LoadPending() const {
    std::vector<PendingSeasonXp> entries;
    try {
        const auto text = ReadFileIfExists(JoinPath(DataFolder(), Format(PendingFilePath, seasonName)));
        if (text) {
            for (const Json& entry : tavrikSerializer->DeserializeObject<Json>(*text)) {
                entries.push_back({ReadRecord(entry.at("Record")),
                                   static_cast<ChallengeDurationType>(entry.at("Duration").get<int>()),
                                   entry.at("Xp").get<int>(), entry.at("Key").get<std::string>()});
            }
        }
    } catch (const std::exception& error) {
        Logging::LogCrashReportException(std::string("Error when parsing the pending season XP file: ") + error.what());
    }
    return entries;
}

// Replaces the whole file, so an empty list clears what was stored. The duration is stored as its
// number, so renumbering the enum would change the meaning of entries already on devices.
bool ChallengesProgressionDataSerializer::SavePending(const std::vector<PendingSeasonXp>& entries) const {
    Json list = Json::array();
    for (const auto& entry : entries) {
        list.push_back({{"Record", RecordJson(entry.record)},
                        {"Duration", static_cast<int>(entry.duration)},
                        {"Xp", entry.xp},
                        {"Key", entry.key}});
    }
    return WriteWhole(Format(PendingFilePath, seasonName), tavrikSerializer->SerializeObject(list));
}

// Takes the progression and pending files of all seasons with it. A live writer keeps its state in
// memory, and its next save creates the folder again.
void ChallengesProgressionDataSerializer::DeleteAllChallengeProgression() {
    RemoveFolder(JoinPath(DataFolder(), DirectoryPath));
}

// Expiry.

ChallengesExpirationController::ChallengesExpirationController(ChallengesSeasonDataWriter& writer,
                                                               const ActiveChallengesSeasonMasterConfig& season)
    : writer(writer),
      storage(ReadOnlyDataStorage::Instance().Get<IChallengesSeasonProgressionDataStorage>()),
      season(season),
      source(std::make_unique<CancellationSource>()) {
    // Runs inside the writer's constructor, after the writer has bound the storage read above.
    // Sets that expired while the app was closed are replaced before the first wait is worked out
    // from their dates.
    CheckForExpiredChallenges();
    RefreshChallengeExpiryPolling(true);
}

// A poll may still be waiting; its cancelled token makes it return before it touches this object
// or the writer.
ChallengesExpirationController::~ChallengesExpirationController() {
    source->Cancel();
}

// A set without a reset date counts as expired, and so does one whose reset is exactly now.
bool ChallengesExpirationController::AreDailyChallengesExpired() const {
    const auto& reset = storage->DailyResetDateTime();
    return !reset || DateTime::Now() >= reset->Value();
}

bool ChallengesExpirationController::AreWeeklyChallengesExpired() const {
    const auto& reset = storage->WeeklyResetDateTime();
    return !reset || DateTime::Now() >= reset->Value();
}

// Draws with initialising set to true, which skips the writer's own save, event and restart of
// polling. At start-up the writer's expiration pointer is still null, so the restart would fail.
// One save then covers both sets.
void ChallengesExpirationController::CheckForExpiredChallenges() {
    bool replaced = false;
    if (AreDailyChallengesExpired()) {
        writer.GetNewDailyChallenges(true);
        replaced = true;
    }
    if (AreWeeklyChallengesExpired()) {
        writer.GetNewWeeklyChallenges(true);
        replaced = true;
    }
    if (replaced) {
        writer.SaveData();
    }
}

int ChallengesExpirationController::NextWaitSeconds() const {
    // An empty optional sorts before a date, so a missing daily date is picked ahead of a weekly
    // one and gives the shortest wait. Equal dates pick the weekly set.
    const bool daily = storage->DailyResetDateTime() < storage->WeeklyResetDateTime();
    const auto& reset = daily ? storage->DailyResetDateTime() : storage->WeeklyResetDateTime();
    const double left = reset ? reset->Value() - DateTime::Now() : 0;
    // The cast drops the fraction, and the added second moves the wake-up past the reset: 90.7
    // seconds left give 91, where 90 would wake too early. A reset already 5 seconds past gives 1.
    return std::max(0, static_cast<int>(left)) + 1;
}

void ChallengesExpirationController::RefreshChallengeExpiryPolling(bool initialising) {
    if (season.IsSeasonOver()) {
        return;
    }
    if (!initialising) {
        // Leaves a single poll active, since the one started for the old dates ends at its token
        // check. When a poll itself has drawn a set, this cancels its own token, but it is already
        // past that check and simply finishes.
        source->Cancel();
    }
    source = std::make_unique<CancellationSource>();
    Poll(source->Token()).IgnoreFailure();
}

Task<> ChallengesExpirationController::Poll(CancellationToken token) {
    // Chosen before the wait, by the same comparison as in NextWaitSeconds, so that the set tested
    // afterwards is the one waited for.
    const bool daily = storage->DailyResetDateTime() < storage->WeeklyResetDateTime();
    const int wait = NextWaitSeconds();
    Logging::Log(Format("Started polling for challenges with a wait time of: {0}", wait), LogLevel::Debug);
    co_await Seconds(wait, token);
    if (token.IsCancelled()) {
        co_return;
    }
    if (daily) {
        if (AreDailyChallengesExpired()) {
            // Passing false makes the writer restart polling, which is how one poll leads to the
            // next. If both sets expire together, the weekly one is drawn first, and the following
            // poll draws the daily one about a second later.
            writer.GetNewDailyChallenges(false);
        } else {
            Logging::LogError(Prefixed("The DAILY challenges poll wait finished but the challenges were not expired "));
        }
    } else if (AreWeeklyChallengesExpired()) {
        writer.GetNewWeeklyChallenges(false);
    } else {
        Logging::LogError(Prefixed("The WEEKLY challenges poll wait finished but the challenges were not expired "));
    }
}

// The writer.

ChallengesSeasonDataWriter::ChallengesSeasonDataWriter(IChallengesRequestHandler& requests,
                                                       ActiveChallengesSeasonMasterConfig& season,
                                                       std::shared_ptr<const ITavrikSerializer> tavrikSerializer)
    : requests(requests), season(season), serializer(std::move(tavrikSerializer), season.SeasonName()) {
    // Must come before the progression is loaded, because that step calls SaveData, which writes
    // the pending list too. Loaded later, the stored entries would already have been overwritten
    // by an empty list.
    pending = serializer.LoadPending();
    LoadChallengeProgressionData();
    // Needs the storage to be bound already, and may draw sets through this writer while it is
    // being built.
    expiration = std::make_unique<ChallengesExpirationController>(*this, season);
    ResendPending();
}

// Grant tasks share this flag and test it after each wait, so they stop before using members that
// are gone.
ChallengesSeasonDataWriter::~ChallengesSeasonDataWriter() {
    *alive = false;
}

void ChallengesSeasonDataWriter::LoadChallengeProgressionData() {
    if (auto loaded = serializer.LoadChallengesSeasonProgressionFromDevice()) {
        storage = std::make_shared<ChallengesSeasonProgressionDataStorage>(std::move(*loaded));
        storage->SyncCollections();
    } else {
        Logging::Log(Format("{0} We didn't find any challenges season progression - Creating",
                            LoggingCategory::ChallengesSeasonPass),
                     LogLevel::Debug);
        storage = std::make_shared<ChallengesSeasonProgressionDataStorage>();
        // Daily goes first because the weekly draw places its records behind the daily ones. Both
        // pass true, as the controller does not exist yet and the save follows below.
        GetNewDailyChallenges(true);
        GetNewWeeklyChallenges(true);
    }
    // Seasonal challenges have no reset: those held keep their progress, and any the config has
    // gained are appended behind the other sets. The list itself is searched, as the lookup does
    // not follow these appends until the end.
    for (const auto& record : season.GetChallengesSeasonConfig().GetNewChallenges(ChallengeDurationType::Seasonal)) {
        if (std::ranges::none_of(storage->challengesProgressionData,
                                 [&](const auto& held) { return held.ChallengeId == record.ChallengeId; })) {
            storage->challengesProgressionData.push_back(record);
            Logging::Log(Prefixed("The SEASONAL challenge was added : ") + record.ChallengeId.challengeId,
                         LogLevel::Debug);
        }
    }
    SaveData();
    storage->SyncCollections();
    // The screens and the expiry read these without a reference to the writer.
    WritableDataStorage::Instance().Bind<IChallengesSeasonProgressionDataStorage>(storage);
    WritableDataStorage::Instance().Bind<ICompletedChallengesToDisplayDataStorage>(completed);
}

void ChallengesSeasonDataWriter::RemoveByDuration(ChallengeDurationType duration) {
    auto& list = storage->challengesProgressionData;
    // Walks from the back, so an erase moves only records already visited. The test comes before
    // the decrement, so three records are visited as 2, 1, 0 and an empty list is skipped.
    for (size_t i = list.size(); i-- > 0;) {
        const auto* config = season.GetChallengesSeasonConfig().Find(list[i].ChallengeId);
        if (!config) {
            Logging::LogError(Prefixed("The challenge was not contained inside the challenge config map when trying to "
                                       "remove it, ChallengeId: ") +
                              list[i].ChallengeId.challengeId);
            // A record without a config has no known duration, so it goes whichever set is being
            // replaced.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (config->challengeDurationType == duration) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    storage->SyncCollections();
}

void ChallengesSeasonDataWriter::GetNewDailyChallenges(bool initialising) {
    RemoveByDuration(ChallengeDurationType::Daily);
    const auto drawn = season.GetChallengesSeasonConfig().GetNewChallenges(ChallengeDurationType::Daily);
    auto& list = storage->challengesProgressionData;
    list.insert(list.begin(), drawn.begin(), drawn.end());
    for (const auto& record : drawn) {
        Logging::Log(Prefixed("The DAILY challenge was added : ") + record.ChallengeId.challengeId, LogLevel::Debug);
    }
    // Counted from the moment of the draw, not from the old reset date.
    storage->dailyResetDateTime =
        SerializableDateTime::From(DateTime::Now().AddSeconds(season.TimeInSecondsForDailyChallengeReset()));
    storage->SyncCollections();
    if (!initialising) {
        // A set drawn while the app runs is kept at once, so that a crash does not draw another.
        SaveData();
        MessageBroker::Instance().Publish(DailyChallengesRefreshedEvent{});
        // The running poll still waits for the old date, so it is replaced by one that reads the
        // date just set.
        expiration->RefreshChallengeExpiryPolling(false);
    }
}

void ChallengesSeasonDataWriter::GetNewWeeklyChallenges(bool initialising) {
    RemoveByDuration(ChallengeDurationType::Weekly);
    const auto drawn = season.GetChallengesSeasonConfig().GetNewChallenges(ChallengeDurationType::Weekly);
    auto& list = storage->challengesProgressionData;
    // With three daily challenges configured, the weekly ones start at index 3, ahead of the
    // seasonal ones. The minimum keeps the position inside a shorter list: with one record held,
    // they go to the end.
    const auto at = std::min(list.size(), static_cast<size_t>(season.GetChallengesSeasonConfig().dailyChallengeCount));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), drawn.begin(), drawn.end());
    for (const auto& record : drawn) {
        Logging::Log(Prefixed("The WEEKLY challenge was added : ") + record.ChallengeId.challengeId, LogLevel::Debug);
    }
    storage->weeklyResetDateTime =
        SerializableDateTime::From(DateTime::Now().AddSeconds(season.TimeInSecondsForWeeklyChallengeRest()));
    storage->SyncCollections();
    if (!initialising) {
        SaveData();
        MessageBroker::Instance().Publish(WeeklyChallengesRefreshedEvent{});
        expiration->RefreshChallengeExpiryPolling(false);
    }
}

void ChallengesSeasonDataWriter::UpdateChallengeProgress(ChallengeGoalType goal, int count) {
    if (season.IsSeasonOver() || TavrikProduct::IsStudio()) {
        return;
    }
    // Comes before the matching, so that a count arriving after a reset goes to the new set and
    // not to the expired one.
    expiration->CheckForExpiredChallenges();
    std::vector<const ChallengeConfigData*> matching;
    for (const auto& [id, config] : season.GetChallengesSeasonConfig().ChallengeConfigMap()) {
        // UpdateOne uses the pointer from Find without a null test, so only challenges the user
        // holds may be passed on.
        if (config->challengeGoalType == goal && storage->ChallengesProgressionDataDict().contains(id)) {
            matching.push_back(config);
        }
    }
    for (const auto* config : matching) {
        UpdateOne(*config, count);
    }
}

void ChallengesSeasonDataWriter::UpdateOne(const ChallengeConfigData& config, int count) {
    ChallengeProgressionData* record = storage->Find(config.challengeId);
    const int p0 = record->Progress;
    const auto t0 = config.GetCurrentGoalTierData(p0);
    const int p1 = p0 + count;
    const auto t1 = config.GetCurrentGoalTierData(p1);
    // A negative count that would fall back to an earlier tier is ignored, which keeps completed
    // tiers from being earned again.
    if (t1.goalTierIndex < t0.goalTierIndex) {
        return;
    }
    // The goal was met before this count, so no tier is completed again. With a last goal of 30,
    // going from 34 to 36 just stores 36, while dropping from 34 to 29 is not stored.
    if (p0 >= t1.goal.amountToReach) {
        if (p1 >= t1.goal.amountToReach) {
            record->Progress = p1;
        }
        return;
    }
    // Set before the loop because Complete saves the storage. Otherwise the file could hold the
    // pending XP beside the old progress, and the tier would be completed again after a restart.
    // If no tier is crossed, the new count stays in memory until the next save.
    record->Progress = p1;
    // Every tier that this count crossed is completed, in order, each with its own XP and card.
    const int tierCount = static_cast<int>(config.goalTiers.size());
    // Tier indexes start at 1, hence the minus one below. With goals of 10, 20 and 30, going from
    // 8 in tier 1 to 23 completes tiers 1 and 2, with shown values 9 and 19, and stops at 30.
    for (int tier = t0.goalTierIndex; tier <= tierCount; ++tier) {
        const ChallengeGoalData& goal = config.goalTiers[tier - 1];
        if (p1 < goal.amountToReach) {
            break;
        }
        // A record from which the completion card finds this tier again.
        const int shown = tier < tierCount ? goal.amountToReach - 1 : p1;
        Complete(config, tier, goal, {config.challengeId, std::max(shown, 0)});
    }
}

void ChallengesSeasonDataWriter::Complete(const ChallengeConfigData& config, int tierIndex,
                                          const ChallengeGoalData& goal, ChallengeProgressionData record) {
    // The key includes the time as well as the id and tier, because a challenge can be drawn and
    // completed again later. The duration is copied, so the event can still be sent after the set
    // has been replaced.
    PendingSeasonXp entry{record, config.challengeDurationType, goal.seasonXpReward,
                          fmt::format("{}#{}#{}", config.challengeId.challengeId, tierIndex,
                                      DateTime::Now().microseconds + completions++)};
    Logging::Log(fmt::format("{}CHALLENGE COMPLETED : {} Tier completed: {} XP Reward: {} Count to reach: {}",
                             LoggingCategory::ChallengesSeasonPass, config.challengeId.challengeId, tierIndex,
                             goal.seasonXpReward, goal.amountToReach),
                 LogLevel::Debug);
    // Kept before the request, so that neither a crash nor a dead server pays it twice or loses it.
    pending.push_back(entry);
    SaveData();
    Grant(std::move(entry)).IgnoreFailure();
}

void ChallengesSeasonDataWriter::ResendPending() {
    for (const auto& entry : pending) {
        // Entries already queued or being sent are left out; what remains are those loaded at
        // start-up or whose request failed.
        if (std::ranges::count(inFlight, entry.key) == 0) {
            Grant(entry).IgnoreFailure();
        }
    }
}

Task<> ChallengesSeasonDataWriter::Grant(PendingSeasonXp entry) {
    // A second task with the same key would ask the server for the same XP twice.
    if (std::ranges::count(inFlight, entry.key) != 0) {
        co_return;
    }
    // The list doubles as the queue: a task joins at the back and sends once its key has reached
    // the front.
    inFlight.push_back(entry.key);
    // A copy of the pointer keeps the flag readable after the writer is destroyed. The wait below
    // tests it before touching inFlight for the same reason.
    const std::shared_ptr<bool> living = alive;
    // One request at a time, in the order the tiers were done: each answer is the user's new total, so a late answer
    // to an earlier request would otherwise put the total back, and the cards would play out of order.
    co_await Until([this, living, key = entry.key] { return !*living || inFlight.front() == key; });
    if (!*living) {
        co_return;
    }
    const auto answer = co_await requests.AddChallengeSeasonProgression(entry.xp);
    if (!*living) {
        co_return;
    }
    // Done on failure as well, or the tasks behind would wait for this key forever. A failed entry
    // stays in pending, to be sent again after a later success or at the next start.
    std::erase(inFlight, entry.key);
    if (!answer.success) {
        Logging::LogError(Prefixed("The api call to add season progression failed, not updating the data!"));
        co_return;
    }
    auto& progression = Authenticator::CurrentUser.challengeSeasonProgression;
    if (!progression) {
        progression = ChallengeSeasonProgression{.progression = 0, .passUnlocked = false};
    }
    // The answer replaces the total and is not added to it: with 100 held and 50 granted, the
    // server's 150 is stored as it is.
    progression->progression = answer.total;
    std::erase_if(pending, [&](const auto& held) { return held.key == entry.key; });
    if (!serializer.SavePending(pending)) {
        failedWrite = true;
    }
    // Queued before the event goes out, so that a listener already finds the card's record.
    completed->CompletedChallenges().push_back(entry.record);
    MessageBroker::Instance().Publish(ChallengeCompletedEvent{.DurationType = entry.duration});
    // The server answers again: whatever waits from before goes now.
    ResendPending();
}

void ChallengesSeasonDataWriter::SaveData() {
    Logging::Log(Prefixed(" Saving the challenge progression storage.."), LogLevel::Debug);
    const bool stored = serializer.SaveChallengesProgression(*storage);
    // Saved into its own variable, so the pending file is written even if the first write failed.
    const bool pendingStored = serializer.SavePending(pending);
    failedWrite = !stored || !pendingStored;
}

}  // namespace tavrik

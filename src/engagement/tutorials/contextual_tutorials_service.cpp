/*
 * Keeps a table of the lessons on offer, built from the configuration and merged with the saved
 * completion flags. Showing a lesson remembers its record and opens the screen through a hook;
 * closing it marks the record, saves the table and then tells the listeners. A change of the age
 * check can drop a lesson and also saves. Each save writes the whole table, so a lesson that is
 * not in it loses its saved state.
 */
#include "engagement/tutorials/contextual_tutorials_service.h"

#include <algorithm>
#include <stdexcept>

#include "core/config/edition.h"
#include "engagement/analytics/analytics_events.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engagement/tutorials/contextual_tutorials_config.h"
#include "engine/io/enum_names.h"
#include "engine/io/format.h"

namespace tavrik {

ContextualTutorialsService::ContextualTutorialsService(
    const ContextualTutorialsConfig& config, std::shared_ptr<const ITavrikSerializer> tavrikSerializer,
    std::unique_ptr<IContextualTutorialsStatusDataSerializer> serializer) {
    // Checked before anything is assigned, so a refused second service leaves the first one in
    // place.
    if (instance) {
        throw std::logic_error("There is already an instance of ContextualTutorialsService");
    }
    instance = this;
    contextualTutorialsStatusDataSerializer =
        serializer ? std::move(serializer)
                   : std::make_unique<ContextualTutorialsStatusDataSerializer>(std::move(tavrikSerializer));

    // Must be read before the writes below, which would replace the saved flags with the table's.
    const auto saved = contextualTutorialsStatusDataSerializer->LoadContextualTutorialsStatus();
    const bool blocked = TavrikPreferenceUtils::GetAgeValidationStatus() == AgeGateStatus::Blocked;
    for (const ContextualTutorialsConfigData& configured : config.contextualTutorials) {
        // Left out of the table altogether, so lookups treat this lesson as not on offer and it
        // counts as completed.
        if (configured.tutorial == ContextualTutorialsEnum::PremiumItems && blocked) {
            continue;
        }
        // A lesson named twice keeps its first entry.
        if (GetContextualTutorialsData(configured.tutorial)) {
            continue;
        }
        auto record = std::make_shared<ContextualTutorialsData>();
        record->tutorial = configured.tutorial;
        record->url = configured.url;
        if (saved) {
            const auto match = std::ranges::find(*saved, configured.tutorial, &ContextualTutorialsData::tutorial);
            if (match != saved->end()) {
                record->isTutorialCompleted = match->isTutorialCompleted;
                // The file serializer neither stores nor reads a url, so with it the configured
                // one stays. Only another serializer can override it here.
                if (!match->url.empty()) {
                    record->url = match->url;
                }
            }
        }
        table.push_back(std::move(record));
    }
    // A file that could not be read is left alone until the next change replaces it.
    if (saved) {
        // Writes at once, so that the file matches the configuration: new lessons are added and
        // removed ones disappear. With both lists empty there is nothing to bring in line.
        if (!saved->empty() || !table.empty()) {
            contextualTutorialsStatusDataSerializer->InitializeSave(StatusList(), true);
        }
    } else {
        contextualTutorialsStatusDataSerializer->InitializeSave(StatusList(), false);
    }
    // Subscribed last, when the table and the serializer that the handler uses are ready.
    TavrikPreferenceUtils::AgeValidationStatusUpdated().Add(this,
                                                            &ContextualTutorialsService::OnAgeValidationStatusUpdated);
}

ContextualTutorialsService::~ContextualTutorialsService() {
    TavrikPreferenceUtils::AgeValidationStatusUpdated().RemoveAll(this);
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

bool ContextualTutorialsService::IsTutorialCompleted(ContextualTutorialsEnum tutorial) const {
    const auto record = GetContextualTutorialsData(tutorial);
    return !record || record->tutorial == ContextualTutorialsEnum::Default || record->isTutorialCompleted;
}

// A lesson that is not on offer is ignored, though `forceSave` still writes the table. Without
// `forceSave` the change stays in memory until some later save.
void ContextualTutorialsService::UpdateContextualTutorialStatus(ContextualTutorialsEnum tutorial, bool isCompleted,
                                                                bool forceSave) {
    if (const auto record = GetContextualTutorialsData(tutorial)) {
        record->isTutorialCompleted = isCompleted;
    }
    if (forceSave) {
        Save();
    }
}

std::shared_ptr<ContextualTutorialsData> ContextualTutorialsService::GetContextualTutorialsData(
    ContextualTutorialsEnum tutorial) const {
    // Hands out the table's own record, not a copy, so a change made through it shows up in the
    // table and in the next save.
    const auto match = std::ranges::find_if(table, [&](const auto& record) { return record->tutorial == tutorial; });
    return match == table.end() ? nullptr : *match;
}

int ContextualTutorialsService::GetNonWatchedContextualTutorialsCount() const {
    return static_cast<int>(
        std::ranges::count_if(table, [](const auto& record) { return !record->isTutorialCompleted; }));
}

void ContextualTutorialsService::DisplayContextualTutorial(
    const std::shared_ptr<ContextualTutorialsData>& record,
    std::function<void(ContextualTutorialsEnum, bool)> onComplete) {
    if (TavrikProduct::IsStudio() || !record) {
        return;
    }
    // A lesson already completed gets no close handler, so watching it again neither saves nor
    // raises the completion event. `onComplete` is handed to the screen either way.
    const bool wasCompleted = IsTutorialCompleted(record->tutorial);
    currentContextualTutorial = record;
    if (!openScreen) {
        return;
    }
    std::function<void()> onClose;
    if (!wasCompleted) {
        // The screen may outlive the service, so the handler holds a `Ref` and does nothing once
        // the service is gone.
        onClose = [self = Ref<ContextualTutorialsService>(this)] {
            if (self) {
                self->OnCloseTutorial();
            }
        };
    }
    openScreen({.Tutorial = record->tutorial, .URL = record->url, .OnTutorialCompleteAction = std::move(onComplete)},
               std::move(onClose));
}

void ContextualTutorialsService::OnCloseTutorial() {
    if (!currentContextualTutorial) {
        return;
    }
    const ContextualTutorialsEnum tutorial = currentContextualTutorial->tutorial;
    // Marked and saved before anyone is told, so that markers and listeners asking for the status
    // already see the lesson completed.
    UpdateContextualTutorialStatus(tutorial, true, true);
    if (updateGuiContextualTutorial) {
        updateGuiContextualTutorial(tutorial);
    }
    // The age check may have dropped this record from the table while its screen was open. The
    // update above then finds nothing, and this line still marks the held record.
    currentContextualTutorial->isTutorialCompleted = true;
    OnTutorialCompleted();
    TavrikAnalytics::LogEvent(TavrikAnalyticsEvents::TutorialCompleted(EnumName(tutorial)));
}

std::string ContextualTutorialsService::GetTutorialTitleLocalizationId(ContextualTutorialsEnum tutorial) {
    // `NpcBehaviour` gives "contextual_tutorial.npc_behaviour_title".
    return Format(TutorialTitleFormatted, ContextualTutorialWord(tutorial));
}

std::string ContextualTutorialsService::GetTutorialDescriptionLocalizationId(ContextualTutorialsEnum tutorial) {
    return Format(TutorialDescriptionFormatted, ContextualTutorialWord(tutorial));
}

void ContextualTutorialsService::OnAgeValidationStatusUpdated(AgeGateStatus status) {
    if (status == AgeGateStatus::Blocked && !table.empty()) {
        // Only removes: a later status other than `Blocked` does not bring the lesson back, which
        // takes a newly made service.
        std::erase_if(table,
                      [](const auto& record) { return record->tutorial == ContextualTutorialsEnum::PremiumItems; });
    }
    Save();
}

ContextualTutorialsStatusList ContextualTutorialsService::StatusList() const {
    ContextualTutorialsStatusList list;
    for (const auto& record : table) {
        list.push_back(*record);
    }
    return list;
}

void ContextualTutorialsService::Save() {
    contextualTutorialsStatusDataSerializer->SaveContextualTutorialsStatus(StatusList());
}

}  // namespace tavrik

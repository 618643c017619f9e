#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/preferences/preference_utils.h"
#include "engagement/tutorials/contextual_tutorials_status_data_serializer.h"
#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace tavrik {

class ContextualTutorialsConfig;

/// What the lesson's screen is opened with.
struct ContextualTutorialsScreenData {
    ContextualTutorialsEnum Tutorial = ContextualTutorialsEnum::Default;
    std::string URL;
    /// Told the lesson and that it was completed, when the screen closes.
    std::function<void(ContextualTutorialsEnum, bool)> OnTutorialCompleteAction;
};

/// The short video lessons offered where a feature is met: which were watched, opening one, and telling the markers.
/// Made once, after sign-in, by the app.
class ContextualTutorialsService : public Object {
public:
    static constexpr const char* TutorialTitleFormatted = "contextual_tutorial.{0}_title";
    static constexpr const char* TutorialDescriptionFormatted = "contextual_tutorial.{0}_description";

    /// Throws when there is one already. Without a serializer it keeps the status file of the data folder.
    ContextualTutorialsService(const ContextualTutorialsConfig& config,
                               std::shared_ptr<const ITavrikSerializer> tavrikSerializer,
                               std::unique_ptr<IContextualTutorialsStatusDataSerializer> serializer = nullptr);
    ~ContextualTutorialsService() override;

    /// Empty until the app has made it.
    static Ref<ContextualTutorialsService> Instance() { return instance; }

    /// Also true for `Default` and for a lesson that is not on offer.
    bool IsTutorialCompleted(ContextualTutorialsEnum tutorial) const;
    void UpdateContextualTutorialStatus(ContextualTutorialsEnum tutorial, bool isCompleted, bool forceSave);
    /// None for a lesson that is not on offer.
    std::shared_ptr<ContextualTutorialsData> GetContextualTutorialsData(ContextualTutorialsEnum tutorial) const;
    int GetNonWatchedContextualTutorialsCount() const;
    /// Opens the lesson's screen, except in Studio. Closing it marks a lesson that was not yet completed.
    void DisplayContextualTutorial(const std::shared_ptr<ContextualTutorialsData>& record,
                                   std::function<void(ContextualTutorialsEnum, bool)> onComplete = nullptr);
    static std::string GetTutorialTitleLocalizationId(ContextualTutorialsEnum tutorial);
    static std::string GetTutorialDescriptionLocalizationId(ContextualTutorialsEnum tutorial);

    /// The lessons on offer, in the configuration's order.
    const std::vector<std::shared_ptr<ContextualTutorialsData>>& ContextualTutorialsDataDictionary() const {
        return table;
    }
    std::shared_ptr<ContextualTutorialsData> CurrentContextualTutorial() const { return currentContextualTutorial; }

    Event<> OnTutorialCompleted;

    // What the screens above fill in. The first opens the lesson's screen on the overlay layer and runs `onClose`, when
    // given, once it has closed; the second refreshes the editor's markers of a lesson.
    static inline std::function<void(ContextualTutorialsScreenData data, std::function<void()> onClose)> openScreen;
    static inline std::function<void(ContextualTutorialsEnum)> updateGuiContextualTutorial;

private:
    void OnCloseTutorial();
    void OnAgeValidationStatusUpdated(AgeGateStatus status);
    ContextualTutorialsStatusList StatusList() const;
    void Save();

    static inline Ref<ContextualTutorialsService> instance;

    std::unique_ptr<IContextualTutorialsStatusDataSerializer> contextualTutorialsStatusDataSerializer;
    std::vector<std::shared_ptr<ContextualTutorialsData>> table;
    std::shared_ptr<ContextualTutorialsData> currentContextualTutorial;
};

}  // namespace tavrik

#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tavrik {

/// Asks for a review after the first game published and the third played. It wakes in the bootstrap scene and stays.
class InAppReviewHandler : public Component {
public:
    static void Describe(Fields<InAppReviewHandler>& fields);

    static inline Ref<InAppReviewHandler> Instance;

    /// Once the app is reviewed, the counts read 0 and no longer change.
    int NumberOfGamesCreated() const;
    void SetNumberOfGamesCreated(int count);
    int NumberOfGamesPlayed() const;
    void SetNumberOfGamesPlayed(int count);
    static bool IsGameReviewed();

    bool IsGameReviewPopupReady() const { return IsCreationQuestionDue() || IsPlayQuestionDue(); }
    /// Asks, if a question is due.
    void CheckGameReviewStatus();

private:
    void OnWake() override;
    void OnDisable() override;
    bool IsCreationQuestionDue() const;
    bool IsPlayQuestionDue() const;
    void Review();

    std::string reviewPageURL;  ///< Where the store that hands out this build takes reviews.
    bool gamesCreationReviewChecked = false;
    bool gamesPlayedReviewChecked = false;
    bool isGameReviewed = false;
};

}  // namespace tavrik

#pragma once

#include <string>
#include <vector>

#include "catalogue/elements/game_element.h"
#include "core/timing/countdown_timer.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class BaseAssetsLibraryPanel;
class Button;
class InputField;

/// Studio's search field of the library: it searches the catalogue's tags once the typing has paused, for three
/// letters or more, and hands the results to the library a page at a time as it is scrolled. On the phone the field's
/// AssetLibrarySearch does the work, and this one stays off.
class GameElementSearch : public Component, public SelectListener, public DeselectListener {
public:
    static void Describe(Fields<GameElementSearch>& fields);

    static constexpr int SearchLimit = 20;
    float searchDelay = 0.5f;
    Ref<InputField> inputField;
    Ref<Button> clearSearch;
    Ref<BaseAssetsLibraryPanel> library;  ///< The one that it sits in.

    /// Whether it is in charge of its field: only in Studio.
    bool IsActiveSearch() const { return isActiveSearch; }
    const std::string& SearchTerm() const { return searchTerm; }
    void Search(const std::string& text);
    void StartSearch();
    void ClearSearch();
    void ResetSearch();
    /// The catalogue's elements of those slugs, in their order; those that it lacks are logged and left out.
    static std::vector<GameElement> SearchAssets(const std::vector<std::string>& slugs);
    /// The next page of the term's results; false when no term is searched.
    bool NextPage();

    void OnSelect() override;
    void OnDeselect() override;

private:
    void OnWake() override;
    void OnDisable() override { OnDeselect(); }
    void OnDestroy() override;
    void Update() override;
    void RunSearch();

    std::vector<GameElement> cachedSearchResultsList;
    std::string searchTerm;
    CountdownTimer startSearchCountdown;
    int searchOffset = 0;
    bool isNewSearch = false;
    bool isActiveSearch = false;
};

}  // namespace tavrik

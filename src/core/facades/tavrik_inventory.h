#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/facades/facade.h"

namespace tavrik {

struct PackItem;

/// The editor's bar of assets to place, as the game sees it. Without a bar in the scene the questions have no answer
/// and ClearSelection does nothing; Setup and the loading need the bar. The app installs it as it starts, so that every
/// program that links the game has it.
class TavrikInventory : public Facade<TavrikInventory> {
public:
    /// What the bar shows of one entry.
    struct Entry {
        std::string Slug;
        std::string Title;
        bool IsEngineOwned = false;
    };

    class IImplementation {
    public:
        virtual ~IImplementation() = default;

        virtual bool Exists() = 0;
        /// None until the bar has been set up.
        virtual std::optional<std::vector<Entry>> Entries() = 0;
        virtual std::optional<std::string> SelectedSlug() = 0;
        virtual void ClearSelection() = 0;
        /// Fills the bar with these entries.
        virtual void Setup(const std::vector<PackItem>& items) = 0;
        /// A spinner in the bar for each of that many assets being loaded, with the library closed meanwhile.
        virtual void StartLoading(int count) = 0;
        /// The bar set up with these entries in place of the spinners.
        virtual void FinishLoading(const std::vector<PackItem>& items) = 0;
    };

    static bool Exists() { return Installed().Exists(); }
    static std::optional<std::vector<Entry>> Entries() { return Installed().Entries(); }
    static std::optional<std::string> SelectedSlug() { return Installed().SelectedSlug(); }
    static void ClearSelection() { Installed().ClearSelection(); }
    static void Setup(const std::vector<PackItem>& items) { Installed().Setup(items); }
    static void StartLoading(int count) { Installed().StartLoading(count); }
    static void FinishLoading(const std::vector<PackItem>& items) { Installed().FinishLoading(items); }
};

}  // namespace tavrik

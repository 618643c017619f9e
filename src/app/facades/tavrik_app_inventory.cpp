/*
 * Answers the core's inventory calls from the editor's bar, the single Inventory instance. The
 * queries and ClearSelection cope with a missing bar, while Setup, StartLoading and FinishLoading
 * use the instance at once and so need one. A load runs in two steps: StartLoading shows
 * placeholders, and FinishLoading swaps them for the items.
 */
#include <memory>

#include "catalogue/bundles/pack_item.h"
#include "core/facades/tavrik_inventory.h"
#include "ui/editor/inventory/inventory.h"
#include "ui/editor/inventory/inventory_item.h"
#include "ui/editor/library/main_assets_library_panel.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

class TavrikAppInventory : public TavrikInventory::IImplementation {
public:
    bool Exists() override { return Inventory::Instance().IsAlive(); }
    std::optional<std::vector<TavrikInventory::Entry>> Entries() override {
        const Ref<Inventory> bar = Inventory::Instance();
        // A bar that is missing or not set up gives nullopt, which a caller can tell from a bar
        // that is set up but empty: that one gives an empty list.
        if (!bar || !bar->IsSetUp()) {
            return std::nullopt;
        }
        std::vector<TavrikInventory::Entry> entries;
        for (const InventoryItem* entry : bar->Items()) {
            entries.push_back({entry->Slug, entry->Element.title, entry->Element.isEngineOwned});
        }
        return entries;
    }
    std::optional<std::string> SelectedSlug() override {
        if (const Ref<Inventory> bar = Inventory::Instance(); bar && bar->SelectedItem()) {
            return bar->SelectedItem()->Slug;
        }
        return std::nullopt;
    }
    void ClearSelection() override {
        if (const Ref<Inventory> bar = Inventory::Instance()) {
            bar->SetSelectedItem(nullptr);
        }
    }
    void Setup(const std::vector<PackItem>& items) override { Inventory::Instance()->SetupAssetInventory(items); }
    void StartLoading(int count) override {
        Inventory& bar = *Inventory::Instance();
        // A count of 0 adds no spinner, yet the bar is still refreshed and the library panel still
        // closed.
        for (int each = 0; each < count; ++each) {
            bar.AddLoadingSpinner();
        }
        bar.RefreshInventory();
        Gui::MainAssetsLibraryPanel->OnClose();
    }
    void FinishLoading(const std::vector<PackItem>& items) override {
        Inventory& bar = *Inventory::Instance();
        bar.SetupAssetInventory(items);
        bar.RemoveLoadingSpinners();
        // Refreshed last, after both changes, so that the bar is refreshed once for the finished
        // contents.
        bar.RefreshInventory();
    }
};

// The game reaches the editor's bar in every program that links the app, its tests too.
[[maybe_unused]] const bool inventoryInstalled = [] {
    TavrikInventory::Initialize(std::make_unique<TavrikAppInventory>());
    return true;
}();

}  // namespace
}  // namespace tavrik

#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/elements/game_element.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "engine/ui/events/pointer_listeners.h"
#include "savegames/records/trade_properties.h"
#include "ui/editor/library/base_assets_library_panel.h"

// What the gate, price and loot pages share: the chosen items with their amounts, the steps that change them, a tile
// for each, and the pickers that choose them.
namespace tavrik {

class Button;
class Image;
class TextLabel;
class X_Asset;

/// The chosen items of one record, by slug. It reads and writes the record's own list, so a step made while the page
/// showed one asset still acts on that record after the page has moved on.
class ISelectedResourceItemsRepository {
public:
    virtual ~ISelectedResourceItemsRepository() = default;

    /// A slug that it holds already is not added again. Without a probability, a drop's item takes the repository's
    /// initial one.
    virtual void Add(const std::string& slug, int initialAmount, std::optional<int> probability = {}) = 0;
    virtual void Remove(const std::string& slug) = 0;
    virtual void Increment(const std::string& slug) = 0;
    virtual void Decrement(const std::string& slug) = 0;
    /// 0 when the slug is not chosen.
    virtual int Get(const std::string& slug) const = 0;
    /// The drop's chance of a chosen item, in percent; 100 for lists that have none.
    virtual int GetProbability(const std::string&) const { return 100; }
    virtual void ChangeProbability(const std::string&, int) {}
};

/// The chosen items of a drop, each with its chance in percent.
class ISelectedDropLootItemsRepository : public ISelectedResourceItemsRepository {
public:
    void ChangeProbability(const std::string& slug, int probability) override = 0;
    int GetProbability(const std::string& slug) const override = 0;
};

/// Over a list of ResourceItemData or LootResourceItemData that `list` finds; nothing happens once it finds none.
template <class Item, class Interface = ISelectedResourceItemsRepository>
class SelectedItemsRepository : public Interface {
public:
    using ListFinder = std::function<std::vector<Item>*()>;

    explicit SelectedItemsRepository(ListFinder list, int initialProbability = 100)
        : list(std::move(list)), initialProbability(initialProbability) {}

    void Add(const std::string& slug, int initialAmount, std::optional<int> probability = {}) override {
        if (std::vector<Item>* items = list(); items && !Find(slug)) {
            Item item;
            item.itemSlug = slug;
            item.amount = initialAmount;
            if constexpr (requires { item.probability; }) {
                item.probability = probability.value_or(initialProbability);
            }
            items->push_back(std::move(item));
        }
    }
    void Remove(const std::string& slug) override {
        if (std::vector<Item>* items = list()) {
            std::erase_if(*items, [&](const Item& item) { return item.itemSlug == slug; });
        }
    }
    void Increment(const std::string& slug) override {
        if (Item* item = Find(slug)) {
            ++item->amount;
        }
    }
    void Decrement(const std::string& slug) override {
        if (Item* item = Find(slug)) {
            --item->amount;
        }
    }
    int Get(const std::string& slug) const override {
        const Item* item = Find(slug);
        return item ? item->amount : 0;
    }
    int GetProbability(const std::string& slug) const override {
        if constexpr (requires(Item item) { item.probability; }) {
            const Item* item = Find(slug);
            return item ? item->probability : 100;
        }
        return 100;
    }
    void ChangeProbability(const std::string& slug, int probability) override {
        if constexpr (requires(Item item) { item.probability; }) {
            if (Item* item = Find(slug)) {
                item->probability = probability;
            }
        }
    }

private:
    Item* Find(const std::string& slug) const {
        std::vector<Item>* items = list();
        if (!items) {
            return nullptr;
        }
        const auto found = std::ranges::find(*items, slug, &Item::itemSlug);
        return found == items->end() ? nullptr : &*found;
    }

    ListFinder list;
    int initialProbability;
};

/// A saved list that names a slug twice reads as one item: the amounts summed, at most 100.
template <class Item>
void MergeRepeatedSlugs(std::vector<Item>& items) {
    std::vector<Item> merged;
    for (Item& item : items) {
        const auto found = std::ranges::find(merged, item.itemSlug, &Item::itemSlug);
        if (found == merged.end()) {
            merged.push_back(std::move(item));
        } else {
            found->amount = std::min(found->amount + item.amount, 100);
        }
    }
    items = std::move(merged);
}

class AddSelectedResourceItemAction {
public:
    explicit AddSelectedResourceItemAction(std::shared_ptr<ISelectedResourceItemsRepository> repository)
        : repository(std::move(repository)) {}

    Event<const GameElement&> OnAddItem;

    /// Nothing for a slug already chosen.
    void Execute(const GameElement& element, int initialAmount);
    void Undo(const GameElement& element) { repository->Remove(element.slug); }

private:
    std::shared_ptr<ISelectedResourceItemsRepository> repository;
};

class IncrementSelectedResourceItemAction {
public:
    static constexpr int MaxAmount = 100;

    explicit IncrementSelectedResourceItemAction(std::shared_ptr<ISelectedResourceItemsRepository> repository)
        : repository(std::move(repository)) {}

    Event<const std::pair<GameElement, int>&> OnSelectedItemAmountIncremented;

    /// True when the amount changed.
    bool Execute(const GameElement& element);

private:
    std::shared_ptr<ISelectedResourceItemsRepository> repository;
};

class DecrementSelectedResourceItemAction {
public:
    static constexpr int MinAmount = 1;

    explicit DecrementSelectedResourceItemAction(std::shared_ptr<ISelectedResourceItemsRepository> repository)
        : repository(std::move(repository)) {}

    Event<const std::pair<GameElement, int>&> OnSelectedItemAmountDecremented;

    bool Execute(const GameElement& element);

private:
    std::shared_ptr<ISelectedResourceItemsRepository> repository;
};

/// What a deleted item was, so that its undo gives it back whole.
struct RemovedResourceItem {
    GameElement element;
    int amount = 1;
    int probability = 100;
};

class DeleteSelectedResourceItemAction {
public:
    explicit DeleteSelectedResourceItemAction(std::shared_ptr<ISelectedResourceItemsRepository> repository)
        : repository(std::move(repository)) {}

    Event<const RemovedResourceItem&> OnDeleteItem;

    void Execute(const GameElement& element);
    void Undo(const RemovedResourceItem& item) { repository->Add(item.element.slug, item.amount, item.probability); }

private:
    std::shared_ptr<ISelectedResourceItemsRepository> repository;
};

/// Hands the picker's whole chosen set back.
class LoadResourceAssetsFromLibraryAction : public ILoadAssetsAction {
public:
    LoadResourceAssetsFromLibraryAction(std::shared_ptr<IAssetsRepository> assetsRepository,
                                        Event<const std::vector<GameElement>&>& onLoadAssets)
        : assetsRepository(std::move(assetsRepository)), onLoadAssets(onLoadAssets) {}

    void Execute() override { onLoadAssets(assetsRepository->Get()); }

private:
    std::shared_ptr<IAssetsRepository> assetsRepository;
    Event<const std::vector<GameElement>&>& onLoadAssets;
};

/// Switches a record on or off. It finds the record anew each time, as the asset may have been made anew.
class ToggleManuallyEnableAction {
public:
    explicit ToggleManuallyEnableAction(std::function<IManuallyEnabledProperty*()> property)
        : manuallyEnabledProperty(std::move(property)) {}

    void Execute(bool active) { Set(active); }
    void Undo(bool active) { Set(!active); }

private:
    void Set(bool active) {
        if (IManuallyEnabledProperty* property = manuallyEnabledProperty()) {
            property->isManuallyEnabled = active;
        }
    }

    std::function<IManuallyEnabledProperty*()> manuallyEnabledProperty;
};

/// The tile of one chosen item: its icon, its amount, a plus, a minus and a delete.
class ResourceItem : public Component, public PointerEnterListener, public PointerExitListener {
public:
    static void Describe(Fields<ResourceItem>& fields);

    tavrik::GameElement GameElement;

    void Initialize(const tavrik::GameElement& element, int amount,
                    std::shared_ptr<IncrementSelectedResourceItemAction> increment,
                    std::shared_ptr<DecrementSelectedResourceItemAction> decrement,
                    std::shared_ptr<DeleteSelectedResourceItemAction> remove);
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

    void Increment();
    void Decrement();
    void Delete();
    std::string Amount() const;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnAmountChanged(const std::pair<tavrik::GameElement, int>& change);
    void Unsubscribe();

    Ref<Button> deleteButton;
    Ref<Image> elementImage;
    Ref<Button> incrementButton;
    Ref<Button> decrementButton;
    Ref<TextLabel> counterText;
    bool onlyShowDeleteOnHover = false;

    std::shared_ptr<IncrementSelectedResourceItemAction> incrementSelectedResourceItemAction;
    std::shared_ptr<DecrementSelectedResourceItemAction> decrementSelectedResourceItemAction;
    std::shared_ptr<DeleteSelectedResourceItemAction> deleteSelectedResourceItemAction;
};

/// The library narrowed to what can be traded or dropped, opened with the selected asset's items ticked. Confirming
/// (Studio: every tap) hands back the whole chosen set.
class ResourceAssetsLibraryPanel : public BaseAssetsLibraryPanel {
public:
    static void Describe(Fields<ResourceAssetsLibraryPanel>& fields);

    ResourceAssetsLibraryPanel();

    Event<const std::vector<GameElement>&> OnLoadAssets;
    /// True as it opens, false as it closes: while it is open its page shows only it.
    Event<bool> OnShown;

    Task<> Open() override;
    void Close() override;

protected:
    /// The selected asset's items; null when it has none of this kind.
    virtual std::optional<std::vector<std::string>> ItemsOf(X_Asset& asset) const = 0;

    Task<bool> Initialize() override;
    Task<Page> FetchPage() override;
    std::shared_ptr<ISelectAssetAction> GetSelectAssetAction(std::shared_ptr<IAssetsRepository> repository) override;
    std::shared_ptr<ISearchAssetsAction> GetSearchAssetsAction() override;
    std::shared_ptr<IAssetsRepository> GetLoadedAssetsRepository() override;
    std::unique_ptr<ILoadAssetsAction> GetLoadAssetsAction(std::shared_ptr<IAssetsRepository> repository) override;

    bool resetsCategoryOnInitialize = true;
};

class DropLootAssetsLibraryPanel : public ResourceAssetsLibraryPanel {
public:
    static void Describe(Fields<DropLootAssetsLibraryPanel>& fields);
    DropLootAssetsLibraryPanel() { resetsCategoryOnInitialize = false; }

protected:
    std::optional<std::vector<std::string>> ItemsOf(X_Asset& asset) const override;
    std::unique_ptr<IAssetCategoryProvider> GetCategoryProvider() override;
    bool ShowsElement(const GameElement& element) const override;
};

class ExchangeAssetsLibraryPanel : public ResourceAssetsLibraryPanel {
public:
    static void Describe(Fields<ExchangeAssetsLibraryPanel>& fields);

protected:
    std::optional<std::vector<std::string>> ItemsOf(X_Asset& asset) const override;
    std::unique_ptr<IAssetCategoryProvider> GetCategoryProvider() override;
};

/// Reads the selected door's or portal's own gate.
class GateUnlockAssetsLibraryPanel : public ResourceAssetsLibraryPanel {
public:
    static void Describe(Fields<GateUnlockAssetsLibraryPanel>& fields);

protected:
    std::optional<std::vector<std::string>> ItemsOf(X_Asset& asset) const override;
    std::unique_ptr<IAssetCategoryProvider> GetCategoryProvider() override;
};

}  // namespace tavrik

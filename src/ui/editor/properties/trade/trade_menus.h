#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tasks/task.h"
#include "ui/editor/properties/trade/resource_items.h"

// The asset menu's pages that price a gate or a pickup and choose what an asset drops.
namespace tavrik {

class Button;
class Image;
class InputField;
class StatsItemGroup;
class TextLabel;
class Toggle;
class X_Asset;
class ChangeLootProbabilityAction;

/// Finds a record of the asset with that id anew each time, so that a step still reaches it after a test play.
template <class Record>
using RecordFinder = std::function<Record*()>;

/// A gate's required items, in its own record.
class SelectedGateItemsRepository : public SelectedItemsRepository<ResourceItemData> {
public:
    using SelectedItemsRepository::SelectedItemsRepository;
};

/// A pickup's price in items, in its own record.
class SelectedExchangeItemsRepository : public SelectedItemsRepository<ResourceItemData> {
public:
    using SelectedItemsRepository::SelectedItemsRepository;
};

/// What an asset drops, in its own record; an added item takes the initial probability.
class SelectedDropLootItemsRepository
    : public SelectedItemsRepository<LootResourceItemData, ISelectedDropLootItemsRepository> {
public:
    using SelectedItemsRepository::SelectedItemsRepository;
};

/// Whether the copies an asset drops go straight to the inventory.
class ToggleAddToInventoryAction {
public:
    explicit ToggleAddToInventoryAction(RecordFinder<LootProperties> lootProperties)
        : lootProperties(std::move(lootProperties)) {}

    void Execute(bool active) const;
    void Undo(bool active) const;

private:
    RecordFinder<LootProperties> lootProperties;
};

/// The payment part of a gate or a price: points, and coins or a rewarded ad. Every change goes straight into the
/// record, with an undo step.
class SharedMenuMonetization : public Component {
public:
    static constexpr int DefaultExchangeCoins = 1;
    static constexpr int MaxDigits = 6;

    static void Describe(Fields<SharedMenuMonetization>& fields);

    void Initialize(RecordFinder<ITradableProperties> record);
    bool ShowsRecord(const ITradableProperties* record) const { return properties && properties() == record; }

    void OnToggleMonetizationOptions(bool active);
    void OnToggleAdElements(bool active);
    void OnToggleCoinElements(bool active);
    void OnCoinsChanged(const std::string& text);
    void OnAddCoinsUndoCommand(const std::string& text);
    void OnPointsChanged(const std::string& text);
    void OnAddPointsUndoCommand(const std::string& text);
    /// A price being typed keeps the editor's controls and the deleting of assets still.
    void OnSelect(const std::string& text);
    void OnDeselect(const std::string& text);

protected:
    virtual const char* PropertyChangedKey() const = 0;
    void OnWake() override;
    void OnDisable() override;
    virtual void InternalInitialize(ITradableProperties& record);
    /// Unparseable and negative text are 0.
    static int Parse(const std::string& text);
    /// Each price edit goes into the record through these.
    virtual void ChangeCoins(ITradableProperties& record, int value);
    virtual void ChangePoints(ITradableProperties& record, int value);
    virtual void ChangeIsAd(ITradableProperties& record, bool value);
    void Push(std::function<void(ITradableProperties&)> undo);
    /// Sets the price and shows it; `typed` is the field's text when the value was parsed from it.
    void InternalOnCoinsChanged(int value, const std::string& typed = {});
    void InternalOnPointsChanged(int value, const std::string& typed = {});
    static void ShowParsed(InputField& field, const std::string& typed, int value);

    Ref<Toggle> monetizeToggle;
    Ref<SceneObject> monetizeContent;
    Ref<InputField> pointsInputField;
    Ref<SceneObject> coinsContent;
    Ref<InputField> coinsInputField;
    Ref<Toggle> coinsToggle;
    Ref<Toggle> adToggle;
    Ref<SceneObject> adDescription;

    RecordFinder<ITradableProperties> properties;
    int lastCoinsValue = 0;
    int lastPointsValue = 0;
    bool focusBlocks = false;
};

class IndividualUnlockTooltip;

class NewMenuGateMonetization : public SharedMenuMonetization {
public:
    static void Describe(Fields<NewMenuGateMonetization>& fields);

    void OnIndividualUnlockChanged(bool active);
    void OnConsumeResourcesChanged(bool active);

protected:
    const char* PropertyChangedKey() const override;
    void OnWake() override;
    void InternalInitialize(ITradableProperties& record) override;

private:
    Ref<Toggle> individualUnlock;
    Ref<Toggle> consumeResources;
    Ref<IndividualUnlockTooltip> tooltip;
};

class NewMenuExchangeMonetization : public SharedMenuMonetization {
public:
    static void Describe(Fields<NewMenuExchangeMonetization>& fields);

protected:
    const char* PropertyChangedKey() const override;
};

/// A page of chosen items: the on/off switch, a tile for each item, the add button that opens the picker, and the
/// page's own settings beside them. Every showing builds its steps anew over the selected asset's record.
class ResourceItemsMenu : public Component {
public:
    static void Describe(Fields<ResourceItemsMenu>& fields);

    void EnableFeature();
    void OpenElementSelectionPanel();
    /// The picker's whole chosen set.
    void LoadElements(const std::vector<GameElement>& elements);
    /// Every item goes, each with its undo step.
    void DeleteAllItems();

    const std::vector<Ref<ResourceItem>>& Tiles() const { return currentSelectedItems; }
    Ref<ResourceAssetsLibraryPanel> Picker() const { return assetsLibraryPanel; }

protected:
    struct Keys {
        const char* changed;
        const char* add;
        const char* remove;
    };

    /// False when the asset has nothing of this page.
    virtual bool Binds(X_Asset& asset) const = 0;
    virtual IManuallyEnabledProperty* RecordOf(X_Asset& asset) const = 0;
    virtual bool IsActive(X_Asset& asset) const = 0;
    virtual std::shared_ptr<ISelectedResourceItemsRepository> MakeRepository(int assetId) const = 0;
    /// The slugs, in the record's order.
    virtual std::vector<std::string> ItemSlugs(X_Asset& asset) const = 0;
    virtual void InitializeSettings(int assetId) = 0;
    virtual Keys UndoKeys() const = 0;
    const std::shared_ptr<ISelectedResourceItemsRepository>& Repository() const { return resourceItemsRepository; }
    virtual void OnHidden(X_Asset&) {}
    /// Both editions, and between the cells rather than around them.
    virtual bool SizesCellsBySpacing() const { return false; }
    virtual bool MarksItemsInPicker() const { return false; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<X_Asset> bound;

private:
    void Initialize();
    void LoadItems(X_Asset& asset);
    void InternalOnItemAdded(const GameElement& element);
    void OnItemAdded(const GameElement& element);
    void OnItemDeleted(const RemovedResourceItem& item);
    void OnFeatureStatusChanged(bool enabled);
    void InternalOnFeatureStatusChanged(bool enabled);
    void OnPickerShown(bool shown);
    void RefreshStatsItemGroup();
    void DestroyTiles();
    void FixGridSize();
    Task<> SizeGridNextFrame();

    Ref<Toggle> featureStatusToggle;
    Ref<Button> enableFeatureButton;
    std::vector<Ref<SceneObject>> objectsToDisable;
    Ref<SceneObject> disabledFeatureLayout;
    Ref<ResourceItem> resourceItemPrefab;
    Ref<UiRect> resourceItemParent;
    Ref<Button> addResourceItemButton;
    Ref<ResourceAssetsLibraryPanel> assetsLibraryPanel;

    std::shared_ptr<ISelectedResourceItemsRepository> resourceItemsRepository;
    std::shared_ptr<AddSelectedResourceItemAction> addSelectedResourceItemAction;
    std::shared_ptr<DeleteSelectedResourceItemAction> deleteSelectedResourceItemAction;
    std::shared_ptr<IncrementSelectedResourceItemAction> incrementSelectedResourceItemAction;
    std::shared_ptr<DecrementSelectedResourceItemAction> decrementSelectedResourceItemAction;
    std::shared_ptr<ToggleManuallyEnableAction> toggleManuallyEnableAction;
    std::vector<Ref<ResourceItem>> currentSelectedItems;
    /// Studio's switch of the same items, beside the menu.
    Ref<StatsItemGroup> assetsStatsItemGroup;
    TaskHandle gridSizing;
};

/// A door's or a portal's gate: the items a player must hold, and its payment.
class NewMenuGate : public ResourceItemsMenu {
public:
    static void Describe(Fields<NewMenuGate>& fields);

protected:
    bool Binds(X_Asset& asset) const override;
    IManuallyEnabledProperty* RecordOf(X_Asset& asset) const override;
    bool IsActive(X_Asset& asset) const override;
    std::shared_ptr<ISelectedResourceItemsRepository> MakeRepository(int assetId) const override;
    std::vector<std::string> ItemSlugs(X_Asset& asset) const override;
    void InitializeSettings(int assetId) override;
    Keys UndoKeys() const override;
    /// The door or portal is left as its gate says.
    void OnHidden(X_Asset& asset) override;

private:
    Ref<NewMenuGateMonetization> monetization;
};

/// A pickup's price in items and payment.
class NewMenuExchange : public ResourceItemsMenu {
public:
    static constexpr int ColumnCount = 3;
    static void Describe(Fields<NewMenuExchange>& fields);

protected:
    bool Binds(X_Asset& asset) const override;
    IManuallyEnabledProperty* RecordOf(X_Asset& asset) const override;
    bool IsActive(X_Asset& asset) const override;
    std::shared_ptr<ISelectedResourceItemsRepository> MakeRepository(int assetId) const override;
    std::vector<std::string> ItemSlugs(X_Asset& asset) const override;
    void InitializeSettings(int assetId) override;
    Keys UndoKeys() const override;
    void OnHidden(X_Asset& asset) override;
    bool SizesCellsBySpacing() const override { return true; }
    bool MarksItemsInPicker() const override { return true; }

private:
    Ref<NewMenuExchangeMonetization> monetization;
};

/// What an asset drops when it dies, and whether the copies go to the inventory.
class NewMenuDropLoot : public ResourceItemsMenu {
public:
    static constexpr int InitialProbability = 100;
    static void Describe(Fields<NewMenuDropLoot>& fields);

    void OnCanAddToInventoryChanged(bool active);

protected:
    void OnWake() override;
    bool Binds(X_Asset& asset) const override;
    IManuallyEnabledProperty* RecordOf(X_Asset& asset) const override;
    bool IsActive(X_Asset& asset) const override;
    std::shared_ptr<ISelectedResourceItemsRepository> MakeRepository(int assetId) const override;
    std::vector<std::string> ItemSlugs(X_Asset& asset) const override;
    void InitializeSettings(int assetId) override;
    Keys UndoKeys() const override;

private:
    Ref<Toggle> canAddToInventory;
    int boundId = 0;
    std::shared_ptr<ChangeLootProbabilityAction> changeLootProbabilityAction;
    std::shared_ptr<ToggleAddToInventoryAction> toggleAddToInventoryAction;
};

/// Changes a drop's chance of one item; no control of the page offers it yet.
class ChangeLootProbabilityAction {
public:
    static constexpr int MinAmount = 1;
    static constexpr int MaxAmount = 100;

    explicit ChangeLootProbabilityAction(std::shared_ptr<ISelectedDropLootItemsRepository> repository)
        : repository(std::move(repository)) {}

    Event<const std::pair<std::string, int>&> OnSelectedItemProbabilityChanged;

    void Execute(const GameElement& element, int probability);

private:
    std::shared_ptr<ISelectedDropLootItemsRepository> repository;
};

/// Shows one exchange item's icon. No page places it yet.
class ItemSettings : public Component {
public:
    static void Describe(Fields<ItemSettings>& fields);

    /// Nothing for an empty slug; an icon that does not load leaves the picture as it was.
    virtual void SetInputItemVisual(const std::string& slug);
    /// Shows the picture's texture; the element is not read.
    virtual void SetInputItem(const Ref<Image>& image, const GameElement& element);
    /// For kinds of item that show something of their own at first.
    virtual void InitDefaultCollectionItem() {}

protected:
    Ref<Image> inputItemIcon;
    Ref<X_Asset> selectedAsset;

private:
    Task<> LoadRemoteTexture(std::string slug);

    TaskHandle loading;
};

/// The coin price of a premium pickup, written as it is typed. A price being typed is saved with the game.
class MenuPremium : public Component {
public:
    static void Describe(Fields<MenuPremium>& fields);

    void OnCoinsChanged(const std::string& text);

private:
    void OnWake() override;
    void OnEnable() override;

    Ref<InputField> coinsInputField;
    Ref<X_Asset> selectedItem;
};

}  // namespace tavrik

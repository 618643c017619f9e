/*
 * Edits what a gate or a pickup's price asks for and what a loot drop holds, along with the coins,
 * points or ad that go with the first two. When shown, an item page binds to the selected asset,
 * builds a repository and its actions over that asset's record, and makes a tile for each item the
 * element cache knows. The picker's choices go through those actions, whose add and delete events
 * come back to update the tiles and push undo steps. Records are looked up again by asset id at
 * each use, so a late undo still finds its own. Controls are filled silently, since a loud change
 * would count as an edit.
 */
#include "ui/editor/properties/trade/trade_menus.h"

#include <charconv>

#include "assets/gameplay/combat/x_drop_loot.h"
#include "assets/gameplay/pickups/x_get_picked_up.h"
#include "assets/model/asset_roles.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "backend/pictures/remote_texture_loader.h"
#include "catalogue/elements/game_element_cache.h"
#include "core/config/edition.h"
#include "core/messages/conditions.h"
#include "editor/selection/select_and_drag.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/grid_layout.h"
#include "engine/ui/text/text_label.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "ui/editor/properties/widgets/stats_item_group.h"
#include "ui/framework/orientation/orientation_handler.h"
#include "ui/studio/studio_popups.h"

namespace tavrik {

TAVRIK_REGISTER(NewMenuGateMonetization);
TAVRIK_REGISTER(NewMenuExchangeMonetization);
TAVRIK_REGISTER(NewMenuGate);
TAVRIK_REGISTER(NewMenuExchange);
TAVRIK_REGISTER(NewMenuDropLoot);
TAVRIK_REGISTER(MenuPremium);
TAVRIK_REGISTER(ItemSettings);

namespace {

void Push(std::function<void()> undo, const char* key,
          const std::vector<std::pair<std::string, std::string>>& params = {}) {
    SaveGameController::AddUndoCommand(std::make_shared<GenericUndoCommand>(std::move(undo), key, params));
}

// Some layout parts are optional, so null is passed over here rather than at the call sites.
void Show(SceneObject* object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

X_Asset* AssetOf(int id) {
    return X_Assets::GetAssetById(id).Get();
}

// The gate still belongs to the asset. Null stands for no asset, an asset without a Lockable part,
// or a part without a gate. Finders call this anew at each use, so undo steps never hold the
// pointer itself.
LockableProperties* GateOf(X_Asset* asset) {
    return asset && asset->Lockable ? asset->Lockable->LockableProperties.get() : nullptr;
}

NewExchangeProperties* PriceOf(X_Asset* asset) {
    return asset && asset->GetPickedUp ? asset->GetPickedUp->NewPickupExchangeProperties.get() : nullptr;
}

// The loot is a member of DropLoot, held by value, so an asset with that part has a record; the
// gate and the price are pointers and may be null even when their part is there.
LootProperties* LootOf(X_Asset* asset) {
    return asset && asset->DropLoot ? &asset->DropLoot->LootProperties : nullptr;
}

template <class Item>
std::vector<std::string> SlugsOf(std::vector<Item>& items) {
    // This changes the saved list itself, so that one slug means one tile. Entries of 60 and 70
    // for the same slug become one of min(130, 100) = 100, in the place of the first, with no undo
    // step.
    MergeRepeatedSlugs(items);
    std::vector<std::string> slugs;
    std::ranges::transform(items, std::back_inserter(slugs), &Item::itemSlug);
    return slugs;
}

// Fills the asset_name parameter in the descriptions of add and remove steps.
std::vector<std::pair<std::string, std::string>> Named(const GameElement& element) {
    return {{"asset_name", element.title}};
}

}  // namespace

// The payment part.

void SharedMenuMonetization::Describe(Fields<SharedMenuMonetization>& fields) {
    using Self = SharedMenuMonetization;
    fields.Required("monetizeToggle", &Self::monetizeToggle);
    fields.Required("monetizeContent", &Self::monetizeContent);
    fields.Required("pointsInputField", &Self::pointsInputField);
    fields.Required("coinsContent", &Self::coinsContent);
    fields.Required("coinsInputField", &Self::coinsInputField);
    fields.Required("coinsToggle", &Self::coinsToggle);
    fields.Required("adToggle", &Self::adToggle);
    fields.Add("adDescription", &Self::adDescription);
}

void SharedMenuMonetization::OnWake() {
    monetizeToggle->onValueChanged.Add(this, &SharedMenuMonetization::OnToggleMonetizationOptions);
    pointsInputField->onEndEdit.Add(this, &SharedMenuMonetization::OnAddPointsUndoCommand);
    pointsInputField->onValueChanged.Add(this, &SharedMenuMonetization::OnPointsChanged);
    coinsInputField->onEndEdit.Add(this, &SharedMenuMonetization::OnAddCoinsUndoCommand);
    coinsInputField->onValueChanged.Add(this, &SharedMenuMonetization::OnCoinsChanged);
    coinsToggle->onValueChanged.Add(this, &SharedMenuMonetization::OnToggleCoinElements);
    adToggle->onValueChanged.Add(this, &SharedMenuMonetization::OnToggleAdElements);
    for (InputField* field : {pointsInputField.Get(), coinsInputField.Get()}) {
        field->characterLimit = MaxDigits;
        field->onSelect.Add(this, &SharedMenuMonetization::OnSelect);
        field->onDeselect.Add(this, &SharedMenuMonetization::OnDeselect);
    }
}

// A page hidden while a field has the focus may get no deselect, so the blocks are let go here.
// The flag keeps it from allowing what this page did not block.
void SharedMenuMonetization::OnDisable() {
    if (focusBlocks) {
        OnDeselect({});
    }
}

// Typing a number must not steer the editor or delete the asset. The blocks are made under this
// component's id, and OnDeselect has to allow them under the same one.
void SharedMenuMonetization::OnSelect(const std::string&) {
    focusBlocks = true;
    ConditionHandler::Controls.Block(InstanceId());
    ConditionHandler::AssetDeletion.Block(InstanceId());
}

void SharedMenuMonetization::OnDeselect(const std::string&) {
    focusBlocks = false;
    ConditionHandler::Controls.Allow(InstanceId());
    ConditionHandler::AssetDeletion.Allow(InstanceId());
}

// The finder is kept even if it finds nothing now; the controls then stay as they were. The last
// values come from the record, so the first finished edit is compared with this record and not
// with the one shown before.
void SharedMenuMonetization::Initialize(RecordFinder<ITradableProperties> record) {
    properties = std::move(record);
    if (ITradableProperties* terms = properties()) {
        lastCoinsValue = terms->coinsAmount;
        lastPointsValue = terms->pointsAmount;
        InternalInitialize(*terms);
    }
}

void SharedMenuMonetization::InternalInitialize(ITradableProperties& record) {
    // Points do not count as payment here: a record with 0 coins, no ad and 50 points shows the
    // switch off and its content hidden.
    const bool paying = record.coinsAmount != 0 || record.isAd;
    monetizeToggle->SetOnSilently(paying);
    monetizeToggle->FinishSlide();
    Show(monetizeContent, paying);
    // One group: choosing the ad is leaving coins.
    adToggle->SetOnSilently(paying && record.isAd);
    Show(adDescription, paying && record.isAd);
    coinsToggle->SetOnSilently(!record.isAd);
    Show(coinsContent, !record.isAd);
    coinsInputField->SetTextSilently(std::to_string(record.coinsAmount));
    pointsInputField->SetTextSilently(std::to_string(record.pointsAmount));
}

// The whole text has to be a number that fits an int and is not negative, or the result is 0: "12"
// gives 12, while "", "12a", "-3" and a number too large give 0.
int SharedMenuMonetization::Parse(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error != std::errc() || end != text.data() + text.size() || value < 0 ? 0 : value;
}

// The step looks for the record when it runs and does nothing if there is none. It has its own
// copy of the finder, so a later Initialize for another asset does not redirect it.
void SharedMenuMonetization::Push(std::function<void(ITradableProperties&)> undo) {
    // Qualified because this member hides the free function of the same name.
    tavrik::Push(
        [record = properties, undo = std::move(undo)] {
            if (ITradableProperties* terms = record()) {
                undo(*terms);
            }
        },
        PropertyChangedKey());
}

void SharedMenuMonetization::ChangeCoins(ITradableProperties& record, int value) {
    record.coinsAmount = value;
}

void SharedMenuMonetization::ChangePoints(ITradableProperties& record, int value) {
    record.pointsAmount = value;
}

void SharedMenuMonetization::ChangeIsAd(ITradableProperties& record, bool value) {
    record.isAd = value;
}

// Writes the record at each change of the text, without an undo step; OnAddCoinsUndoCommand pushes
// one when the edit ends. The finder is empty until Initialize, and calling an empty std::function
// throws, hence the check.
void SharedMenuMonetization::InternalOnCoinsChanged(int value, const std::string& typed) {
    if (ITradableProperties* terms = properties ? properties() : nullptr) {
        ChangeCoins(*terms, value);
    }
    ShowParsed(*coinsInputField, typed, value);
}

void SharedMenuMonetization::InternalOnPointsChanged(int value, const std::string& typed) {
    if (ITradableProperties* terms = properties ? properties() : nullptr) {
        ChangePoints(*terms, value);
    }
    ShowParsed(*pointsInputField, typed, value);
}

void SharedMenuMonetization::ShowParsed(InputField& field, const std::string& typed, int value) {
    // A lone minus stays while it is typed, so that "-3" ends as 0 rather than as 3.
    if (typed != "-") {
        // Set silently, or writing the field from its own onValueChanged would call the handler
        // again. This also tidies the text: "007" becomes "7".
        field.SetTextSilently(std::to_string(value));
    }
}

void SharedMenuMonetization::OnToggleMonetizationOptions(bool active) {
    ITradableProperties* terms = properties ? properties() : nullptr;
    if (!terms) {
        return;
    }
    // Switching it off is one step that brings back the coins and the ad as they were.
    if (!active) {
        // The values are captured before the lines below clear them: from 25 coins and no ad, the
        // undo writes back 25 and false.
        Push([coins = terms->coinsAmount, ad = terms->isAd](ITradableProperties& record) {
            record.coinsAmount = coins;
            record.isAd = ad;
        });
        // The flag has to be cleared before the coins toggle is turned on. That turns the ad
        // toggle off, and OnToggleAdElements then finds the record already agreeing and pushes no
        // second step.
        ChangeIsAd(*terms, false);
        InternalOnCoinsChanged(0);
        lastCoinsValue = 0;
        coinsToggle->SetOn(true);
    } else if (terms->coinsAmount == 0 && !terms->isAd) {
        // InternalInitialize reads the switch from the record, so switching on with nothing asked
        // for writes a starting price; with 0 coins and no ad the page would show the switch off
        // when next opened.
        InternalOnCoinsChanged(DefaultExchangeCoins);
    }
    Show(monetizeContent, active);
}

void SharedMenuMonetization::OnToggleAdElements(bool active) {
    ITradableProperties* terms = properties ? properties() : nullptr;
    // The record already agrees when the toggle only follows another change, such as payment being
    // switched off. The description is then brought in line and no step is pushed.
    if (!terms || terms->isAd == active) {
        Show(adDescription, active);
        return;
    }
    // Choosing the ad sets the coins to 0, so the step carries the last finished amount as well.
    // From 25 coins, choosing the ad leaves 0 and true; the undo gives 25 and false.
    Push([this, wasAd = !active, coins = lastCoinsValue](ITradableProperties& record) {
        ChangeCoins(record, coins);
        ChangeIsAd(record, wasAd);
        lastCoinsValue = coins;
    });
    Show(adDescription, active);
    ChangeIsAd(*terms, active);
    if (active) {
        InternalOnCoinsChanged(0);
    }
}

void SharedMenuMonetization::OnToggleCoinElements(bool active) {
    Show(coinsContent, active);
}

void SharedMenuMonetization::OnCoinsChanged(const std::string& text) {
    InternalOnCoinsChanged(Parse(text), text);
}

void SharedMenuMonetization::OnAddCoinsUndoCommand(const std::string&) {
    ITradableProperties* terms = properties ? properties() : nullptr;
    if (terms) {
        // The field may still show a lone minus while the record holds 0, so the end of the edit
        // puts the record's number back.
        coinsInputField->SetTextSilently(std::to_string(terms->coinsAmount));
    }
    // Leaving the field with the amount it started from makes no step.
    if (!terms || terms->coinsAmount == lastCoinsValue) {
        return;
    }
    // One step covers the whole edit, however many keystrokes wrote to the record. Going from 5 to
    // 12 pushes a step that writes 5, and the last value then becomes 12. The undo moves the last
    // value back too, so the next edit is compared with 5.
    Push([this, coins = lastCoinsValue](ITradableProperties& record) {
        ChangeCoins(record, coins);
        lastCoinsValue = coins;
    });
    lastCoinsValue = terms->coinsAmount;
}

void SharedMenuMonetization::OnPointsChanged(const std::string& text) {
    InternalOnPointsChanged(Parse(text), text);
}

// Works as the coins do but with its own last value, so undoing a change of points leaves the
// coins alone.
void SharedMenuMonetization::OnAddPointsUndoCommand(const std::string&) {
    ITradableProperties* terms = properties ? properties() : nullptr;
    if (terms) {
        pointsInputField->SetTextSilently(std::to_string(terms->pointsAmount));
    }
    if (!terms || terms->pointsAmount == lastPointsValue) {
        return;
    }
    Push([this, points = lastPointsValue](ITradableProperties& record) {
        ChangePoints(record, points);
        lastPointsValue = points;
    });
    lastPointsValue = terms->pointsAmount;
}

void NewMenuGateMonetization::Describe(Fields<NewMenuGateMonetization>& fields) {
    fields.Base<SharedMenuMonetization>();
    fields.Required("individualUnlock", &NewMenuGateMonetization::individualUnlock);
    fields.Required("consumeResources", &NewMenuGateMonetization::consumeResources);
    fields.Add("tooltip", &NewMenuGateMonetization::tooltip);
}

// The shared part labels its undo steps with this key, so coins and points edited on this page
// read as gate changes.
const char* NewMenuGateMonetization::PropertyChangedKey() const {
    return UndoDescriptionConstants::GateChanged;
}

void NewMenuGateMonetization::OnWake() {
    SharedMenuMonetization::OnWake();
    individualUnlock->onValueChanged.Add(this, &NewMenuGateMonetization::OnIndividualUnlockChanged);
    consumeResources->onValueChanged.Add(this, &NewMenuGateMonetization::OnConsumeResourcesChanged);
}

void NewMenuGateMonetization::InternalInitialize(ITradableProperties& record) {
    SharedMenuMonetization::InternalInitialize(record);
    // The shared part knows only the terms of trade. The two switches need the gate itself, and a
    // record of another kind leaves them untouched.
    if (auto* gate = dynamic_cast<LockableProperties*>(&record)) {
        individualUnlock->SetOnSilently(gate->individualUnlock);
        consumeResources->SetOnSilently(gate->consumeResources);
        individualUnlock->FinishSlide();
        consumeResources->FinishSlide();
        if (tooltip && TavrikProduct::IsStudio()) {
            tooltip->Init(gate->individualUnlock);
        }
    }
}

namespace {

// An undo shows the switch as the gate has it again, where the page still shows that gate.
template <bool LockableProperties::* Flag>
void SwitchGate(const Ref<NewMenuGateMonetization>& page, const RecordFinder<ITradableProperties>& find, bool active) {
    auto* gate = find ? dynamic_cast<LockableProperties*>(find()) : nullptr;
    // A switch that already matches the gate makes no undo step.
    if (!gate || gate->*Flag == active) {
        return;
    }
    gate->*Flag = active;
    // The step keeps the finder and not the gate pointer, which may not outlive the asset. After a
    // change from false to true, active is true and the undo writes false.
    Push(
        [page, find, active] {
            auto* record = dynamic_cast<LockableProperties*>(find());
            if (!record) {
                return;
            }
            record->*Flag = !active;
            // By then the page may be gone or may show another gate. Initialize fills the switches
            // silently, so showing the undone value pushes no new step.
            if (page && page->ShowsRecord(record)) {
                page->Initialize(find);
            }
        },
        UndoDescriptionConstants::GateChanged);
}

}  // namespace

void NewMenuGateMonetization::OnIndividualUnlockChanged(bool active) {
    SwitchGate<&LockableProperties::individualUnlock>(Ref(this), properties, active);
}

void NewMenuGateMonetization::OnConsumeResourcesChanged(bool active) {
    SwitchGate<&LockableProperties::consumeResources>(Ref(this), properties, active);
}

void NewMenuExchangeMonetization::Describe(Fields<NewMenuExchangeMonetization>& fields) {
    fields.Base<SharedMenuMonetization>();
}

const char* NewMenuExchangeMonetization::PropertyChangedKey() const {
    return UndoDescriptionConstants::ExchangeChanged;
}

// The pages of items.

void ResourceItemsMenu::Describe(Fields<ResourceItemsMenu>& fields) {
    using Self = ResourceItemsMenu;
    fields.Required("featureStatusToggle", &Self::featureStatusToggle);
    // This button and the two entries below may be left out of a layout: OnWake checks the button,
    // and Show passes over a null object.
    fields.Add("enableFeatureButton", &Self::enableFeatureButton);
    fields.Add("objectsToDisable", &Self::objectsToDisable);
    fields.Add("disabledFeatureLayout", &Self::disabledFeatureLayout);
    fields.Required("resourceItemPrefab", &Self::resourceItemPrefab);
    fields.Required("resourceItemParent", &Self::resourceItemParent);
    fields.Required("addResourceItemButton", &Self::addResourceItemButton);
    fields.Required("assetsLibraryPanel", &Self::assetsLibraryPanel);
}

void ResourceItemsMenu::OnWake() {
    // Closed before the handlers below are added, so this first close does not reach
    // OnPickerShown.
    assetsLibraryPanel->Close();
    addResourceItemButton->onClick.Add(this, &ResourceItemsMenu::OpenElementSelectionPanel);
    assetsLibraryPanel->OnLoadAssets.Add(this, &ResourceItemsMenu::LoadElements);
    assetsLibraryPanel->OnShown.Add(this, &ResourceItemsMenu::OnPickerShown);
    featureStatusToggle->onValueChanged.Add(this, &ResourceItemsMenu::OnFeatureStatusChanged);
    if (enableFeatureButton) {
        enableFeatureButton->onClick.Add(this, &ResourceItemsMenu::EnableFeature);
    }
}

void ResourceItemsMenu::OnDestroy() {
    OrientationHandler::Instance().Changed.RemoveAll(this);
}

void ResourceItemsMenu::OnEnable() {
    X_Asset* asset = SelectAndDrag::SelectedAsset.Get();
    if (!asset || !Binds(*asset)) {
        // Unbound before the page hides itself, so that OnDisable does not call OnHidden for the
        // asset shown before.
        bound = nullptr;
        sceneObject->SetActive(false);
        return;
    }
    bound = asset;
    // The id is captured rather than the pointer, as the asset may be made anew and a late undo
    // has to find the current one.
    const int id = asset->id;
    toggleManuallyEnableAction =
        std::make_shared<ToggleManuallyEnableAction>([this, id]() -> IManuallyEnabledProperty* {
            X_Asset* found = AssetOf(id);
            return found ? RecordOf(*found) : nullptr;
        });
    const bool active = IsActive(*asset);
    // A loud change would run OnFeatureStatusChanged, which writes the record and pushes an undo
    // step merely for opening the page.
    featureStatusToggle->SetOnSilently(active);
    featureStatusToggle->FinishSlide();
    InternalOnFeatureStatusChanged(active);
    // Has to come before LoadItems, whose tiles are given the repository's amounts and the actions
    // made here.
    Initialize();
    LoadItems(*asset);
    assetsLibraryPanel->Close();
    // OnDisable removes this again; otherwise each showing of the page would add one more handler.
    OrientationHandler::Instance().Changed.Add(this, [this](ScreenOrientation) { FixGridSize(); });
    FixGridSize();
}

void ResourceItemsMenu::OnDisable() {
    OrientationHandler::Instance().Changed.RemoveAll(this);
    // A sizing that still waits for its frame is dropped along with the page.
    gridSizing.Stop();
    if (bound) {
        OnHidden(*bound);
    }
}

// Only the tiles go. The record and the undo history stay as they are, unlike in DeleteAllItems.
void ResourceItemsMenu::DestroyTiles() {
    for (ResourceItem* tile : currentSelectedItems) {
        if (tile) {
            DestroyNow(tile->sceneObject);
        }
    }
    currentSelectedItems.clear();
}

// Needs bound to be set. The actions are made anew for each binding, while earlier undo steps
// share ownership of the old ones, which go on acting on the record they were made for.
void ResourceItemsMenu::Initialize() {
    DestroyTiles();
    const int id = bound->id;
    resourceItemsRepository = MakeRepository(id);
    addSelectedResourceItemAction = std::make_shared<AddSelectedResourceItemAction>(resourceItemsRepository);
    addSelectedResourceItemAction->OnAddItem.Add(this, &ResourceItemsMenu::OnItemAdded);
    deleteSelectedResourceItemAction = std::make_shared<DeleteSelectedResourceItemAction>(resourceItemsRepository);
    deleteSelectedResourceItemAction->OnDeleteItem.Add(this, &ResourceItemsMenu::OnItemDeleted);
    incrementSelectedResourceItemAction =
        std::make_shared<IncrementSelectedResourceItemAction>(resourceItemsRepository);
    decrementSelectedResourceItemAction =
        std::make_shared<DecrementSelectedResourceItemAction>(resourceItemsRepository);
    // Called once the repository exists, as the loot page builds its probability action on it.
    InitializeSettings(id);
    if (TavrikProduct::IsStudio() && transform->Parent()) {
        // Searched from the parent down, so a group beside this page is found as well.
        assetsStatsItemGroup = transform->Parent()->sceneObject->GetComponentInChildren<StatsItemGroup>();
    }
    RefreshStatsItemGroup();
}

void ResourceItemsMenu::RefreshStatsItemGroup() {
    if (assetsStatsItemGroup) {
        assetsStatsItemGroup->Refresh();
    }
}

void ResourceItemsMenu::LoadItems(X_Asset& asset) {
    if (MarksItemsInPicker()) {
        assetsLibraryPanel->LoadedAssetsRepository->Clear();
    }
    for (const std::string& slug : ItemSlugs(asset)) {
        // A slug the cache does not know gets no tile and no tick but stays in the record.
        // LoadElements deletes by tile, so confirming a choice in the picker leaves such an item
        // alone.
        if (const GameElement* element = GameElementCache::Instance()->GetCachedGameElement(slug)) {
            // The item is already in the record, so this makes just the tile; OnItemAdded would
            // push an undo step too.
            InternalOnItemAdded(*element);
            if (MarksItemsInPicker()) {
                assetsLibraryPanel->LoadedAssetsRepository->Add(*element);
            }
        }
    }
}

void ResourceItemsMenu::InternalOnItemAdded(const GameElement& element) {
    // The amount is read from the record, so the item has to be there before its tile is made, or
    // the tile would start at 0.
    const int amount = resourceItemsRepository->Get(element.slug);
    const Ref<ResourceItem> tile = Instantiate(resourceItemPrefab, resourceItemParent->transform);
    tile->sceneObject->SetActive(true);
    tile->Initialize(element, amount, incrementSelectedResourceItemAction, decrementSelectedResourceItemAction,
                     deleteSelectedResourceItemAction);
    currentSelectedItems.push_back(tile);
    // Each new tile would otherwise push the add button away from its edge, so it is moved back
    // every time: first in Studio, last elsewhere.
    if (TavrikProduct::IsStudio()) {
        addResourceItemButton->transform->SetAsFirstSibling();
    } else {
        addResourceItemButton->transform->SetAsLastSibling();
    }
}

// Takes the whole chosen set and applies only the difference. With tiles for wood and stone and a
// set of stone and iron, wood is deleted, iron is added with amount 1, and stone keeps its amount.
void ResourceItemsMenu::LoadElements(const std::vector<GameElement>& elements) {
    // Runs backwards because each delete comes back through OnItemDeleted, which erases from this
    // list. The check inside covers a list that has shrunk by more than one.
    for (std::ptrdiff_t index = std::ssize(currentSelectedItems) - 1; index >= 0; --index) {
        if (index >= std::ssize(currentSelectedItems)) {
            continue;
        }
        // A copy, since deleting the item destroys the tile that holds the original.
        const GameElement element = currentSelectedItems[index]->GameElement;
        if (std::ranges::find(elements, element.slug, &GameElement::slug) == elements.end()) {
            deleteSelectedResourceItemAction->Execute(element);
        }
    }
    for (const GameElement& element : elements) {
        const bool hasTile = std::ranges::any_of(
            currentSelectedItems, [&](const ResourceItem* tile) { return tile->GameElement.slug == element.slug; });
        if (!hasTile) {
            addSelectedResourceItemAction->Execute(element, 1);
        }
    }
}

void ResourceItemsMenu::OnItemAdded(const GameElement& element) {
    InternalOnItemAdded(element);
    // The step shares ownership of the action, and through it the repository, so it still reaches
    // this record after the page has bound to another asset.
    Push([add = addSelectedResourceItemAction, element] { add->Undo(element); }, UndoKeys().add, Named(element));
    RefreshStatsItemGroup();
}

void ResourceItemsMenu::OnItemDeleted(const RemovedResourceItem& item) {
    const auto tile = std::ranges::find(currentSelectedItems, item.element.slug,
                                        [](const ResourceItem* each) { return each->GameElement.slug; });
    // An item without a tile has nothing to take off the page, but its undo step is pushed all the
    // same.
    if (tile != currentSelectedItems.end()) {
        DestroyNow((*tile)->sceneObject);
        currentSelectedItems.erase(tile);
        // The picker's tick goes too; otherwise the next confirmed set would bring the item back.
        assetsLibraryPanel->DeselectElement(item.element);
    }
    // The item comes back whole, as it was, into the record it was taken from.
    Push([remove = deleteSelectedResourceItemAction, item] { remove->Undo(item); }, UndoKeys().remove,
         Named(item.element));
    RefreshStatsItemGroup();
}

void ResourceItemsMenu::EnableFeature() {
    // Deliberately not the silent setter: OnFeatureStatusChanged has to write the record and push
    // the step, as if the switch itself had been used.
    featureStatusToggle->SetOn(true);
}

void ResourceItemsMenu::OpenElementSelectionPanel() {
    assetsLibraryPanel->Open();
}

void ResourceItemsMenu::OnFeatureStatusChanged(bool enabled) {
    InternalOnFeatureStatusChanged(enabled);
    // There is no action until the page has been bound once; until then only the layout follows
    // the switch.
    if (!toggleManuallyEnableAction) {
        return;
    }
    toggleManuallyEnableAction->Execute(enabled);
    // Undo is given the value that was set and writes its opposite: after switching on, Undo(true)
    // writes false.
    Push([toggle = toggleManuallyEnableAction, enabled] { toggle->Undo(enabled); }, UndoKeys().changed);
    if (!enabled) {
        assetsLibraryPanel->Close();
    }
}

void ResourceItemsMenu::InternalOnFeatureStatusChanged(bool enabled) {
    for (SceneObject* object : objectsToDisable) {
        Show(object, enabled);
    }
    Show(disabledFeatureLayout, !enabled);
    FixGridSize();
}

// While the picker is open, the switch and both layouts are hidden, whether the feature is on or
// off.
void ResourceItemsMenu::OnPickerShown(bool shown) {
    Show(featureStatusToggle->transform->Parent()->sceneObject, !shown);
    if (shown) {
        for (SceneObject* object : objectsToDisable) {
            Show(object, false);
        }
        Show(disabledFeatureLayout, false);
    } else {
        // The layout is chosen from the switch as it stands now, not from what was visible before,
        // so a feature switched off in the meantime comes back with its disabled layout.
        InternalOnFeatureStatusChanged(featureStatusToggle->IsOn());
    }
}

void ResourceItemsMenu::DeleteAllItems() {
    if (deleteSelectedResourceItemAction) {
        // Walks a copy, as each delete also deselects the item in the picker and may change the
        // set behind it.
        const std::vector<GameElement> chosen = assetsLibraryPanel->LoadedAssetsRepository->Get();
        for (const GameElement& element : chosen) {
            deleteSelectedResourceItemAction->Execute(element);
        }
        // Takes the tiles that the picker's set did not cover, again from a copy because
        // OnItemDeleted erases from the list.
        for (ResourceItem* tile : std::vector<Ref<ResourceItem>>(currentSelectedItems)) {
            deleteSelectedResourceItemAction->Execute(tile->GameElement);
        }
    }
    assetsLibraryPanel->Close();
    DestroyTiles();
}

void ResourceItemsMenu::FixGridSize() {
    // In Studio the cells keep the size their layout gives them, unless the page sizes them by
    // spacing.
    if (!SizesCellsBySpacing() && TavrikProduct::IsStudio()) {
        return;
    }
    // A hidden page is not sized; OnEnable asks again when it is shown. Stopping the earlier task
    // leaves at most one waiting, so the latest request counts.
    if (IsActiveAndEnabled()) {
        gridSizing.Stop();
        gridSizing = SizeGridNextFrame();
    }
}

Task<> ResourceItemsMenu::SizeGridNextFrame() {
    // After a change of layout or orientation the parent's width may not be settled until the next
    // frame.
    co_await NextFrame();
    GridLayout* grid = resourceItemParent->sceneObject->GetComponent<GridLayout>().Get();
    if (!grid) {
        co_return;
    }
    const float width = resourceItemParent->LocalRect().width;
    // By spacing, the two gaps in a row are taken off before the width is divided among the
    // columns. Otherwise a width of 330 gives 330 / 3 - 15 = 95. The cells are square.
    const float side =
        SizesCellsBySpacing() ? (width - 2 * grid->Spacing().x) / NewMenuExchange::ColumnCount : width / 3 - 15;
    grid->SetCellSize({side, side});
}

// The gate.

void NewMenuGate::Describe(Fields<NewMenuGate>& fields) {
    fields.Base<ResourceItemsMenu>();
    fields.Required("monetization", &NewMenuGate::monetization);
}

// IsActive and ItemSlugs use the gate without a null check and rely on OnEnable having asked this
// first.
bool NewMenuGate::Binds(X_Asset& asset) const {
    return GateOf(&asset) != nullptr;
}

IManuallyEnabledProperty* NewMenuGate::RecordOf(X_Asset& asset) const {
    return GateOf(&asset);
}

bool NewMenuGate::IsActive(X_Asset& asset) const {
    return GateOf(&asset)->IsActive();
}

std::shared_ptr<ISelectedResourceItemsRepository> NewMenuGate::MakeRepository(int assetId) const {
    return std::make_shared<SelectedGateItemsRepository>([assetId]() -> std::vector<ResourceItemData>* {
        LockableProperties* gate = GateOf(AssetOf(assetId));
        return gate ? &gate->exchangeItems : nullptr;
    });
}

std::vector<std::string> NewMenuGate::ItemSlugs(X_Asset& asset) const {
    return SlugsOf(GateOf(&asset)->exchangeItems);
}

void NewMenuGate::InitializeSettings(int assetId) {
    monetization->Initialize([assetId]() -> ITradableProperties* { return GateOf(AssetOf(assetId)); });
}

ResourceItemsMenu::Keys NewMenuGate::UndoKeys() const {
    return {UndoDescriptionConstants::GateChanged, "undo.description.gate.add", "undo.description.gate.remove"};
}

// Brings the asset's lock in line with its gate as the page hides, so switching the gate on or off
// there takes effect. The gate is checked again, as it may have gone while the page was open.
void NewMenuGate::OnHidden(X_Asset& asset) {
    if (asset.Lockable && asset.Lockable->LockableProperties) {
        if (asset.Lockable->LockableProperties->IsActive()) {
            asset.Lockable->Lock();
        } else {
            asset.Lockable->Unlock();
        }
    }
}

// The price.

void NewMenuExchange::Describe(Fields<NewMenuExchange>& fields) {
    fields.Base<ResourceItemsMenu>();
    fields.Required("monetization", &NewMenuExchange::monetization);
}

bool NewMenuExchange::Binds(X_Asset& asset) const {
    // A premium price in force has its own menu.
    const auto& premium = asset.GetPickedUp ? asset.GetPickedUp->PremiumExchangeProperties : nullptr;
    return PriceOf(&asset) != nullptr && !(premium && premium->IsActive());
}

IManuallyEnabledProperty* NewMenuExchange::RecordOf(X_Asset& asset) const {
    return PriceOf(&asset);
}

bool NewMenuExchange::IsActive(X_Asset& asset) const {
    return PriceOf(&asset)->IsActive();
}

std::shared_ptr<ISelectedResourceItemsRepository> NewMenuExchange::MakeRepository(int assetId) const {
    return std::make_shared<SelectedExchangeItemsRepository>([assetId]() -> std::vector<ResourceItemData>* {
        NewExchangeProperties* price = PriceOf(AssetOf(assetId));
        return price ? &price->exchangeItems : nullptr;
    });
}

std::vector<std::string> NewMenuExchange::ItemSlugs(X_Asset& asset) const {
    return SlugsOf(PriceOf(&asset)->exchangeItems);
}

void NewMenuExchange::InitializeSettings(int assetId) {
    monetization->Initialize([assetId]() -> ITradableProperties* { return PriceOf(AssetOf(assetId)); });
}

ResourceItemsMenu::Keys NewMenuExchange::UndoKeys() const {
    return {UndoDescriptionConstants::ExchangeChanged, "undo.description.exchange.add",
            "undo.description.exchange.remove"};
}

void NewMenuExchange::OnHidden(X_Asset&) {
    Picker()->Close();
}

// The loot.

void NewMenuDropLoot::Describe(Fields<NewMenuDropLoot>& fields) {
    fields.Base<ResourceItemsMenu>();
    fields.Required("canAddToInventory", &NewMenuDropLoot::canAddToInventory);
}

void NewMenuDropLoot::OnWake() {
    ResourceItemsMenu::OnWake();
    canAddToInventory->onValueChanged.Add(this, &NewMenuDropLoot::OnCanAddToInventoryChanged);
}

bool NewMenuDropLoot::Binds(X_Asset& asset) const {
    return LootOf(&asset) != nullptr;
}

IManuallyEnabledProperty* NewMenuDropLoot::RecordOf(X_Asset& asset) const {
    return LootOf(&asset);
}

bool NewMenuDropLoot::IsActive(X_Asset& asset) const {
    return LootOf(&asset)->IsActive();
}

std::shared_ptr<ISelectedResourceItemsRepository> NewMenuDropLoot::MakeRepository(int assetId) const {
    // The initial probability goes to items added without a chance of their own. Undoing a delete
    // passes the old chance instead, so that one comes back unchanged.
    return std::make_shared<SelectedDropLootItemsRepository>(
        [assetId]() -> std::vector<LootResourceItemData>* {
            LootProperties* loot = LootOf(AssetOf(assetId));
            return loot ? &loot->lootItems : nullptr;
        },
        InitialProbability);
}

std::vector<std::string> NewMenuDropLoot::ItemSlugs(X_Asset& asset) const {
    return SlugsOf(LootOf(&asset)->lootItems);
}

void NewMenuDropLoot::InitializeSettings(int assetId) {
    boundId = assetId;
    // The cast is not checked at run time. It holds because MakeRepository builds exactly this
    // type and Initialize stores the result before it calls this method.
    changeLootProbabilityAction = std::make_shared<ChangeLootProbabilityAction>(
        std::static_pointer_cast<SelectedDropLootItemsRepository>(Repository()));
    toggleAddToInventoryAction = std::make_shared<ToggleAddToInventoryAction>(
        [assetId]() -> LootProperties* { return LootOf(AssetOf(assetId)); });
    if (LootProperties* loot = LootOf(AssetOf(assetId))) {
        canAddToInventory->SetOnSilently(loot->canAddToInventory);
        canAddToInventory->FinishSlide();
    }
}

ResourceItemsMenu::Keys NewMenuDropLoot::UndoKeys() const {
    return {UndoDescriptionConstants::DropChanged, UndoDescriptionConstants::DropAdd,
            UndoDescriptionConstants::DropRemove};
}

void NewMenuDropLoot::OnCanAddToInventoryChanged(bool active) {
    // With no action or no loot record nothing would be written, so no undo step is pushed either.
    if (!toggleAddToInventoryAction || !LootOf(AssetOf(boundId))) {
        return;
    }
    toggleAddToInventoryAction->Execute(active);
    Push([action = toggleAddToInventoryAction, active] { action->Undo(active); },
         UndoDescriptionConstants::DropChanged);
}

void ToggleAddToInventoryAction::Execute(bool active) const {
    if (LootProperties* record = lootProperties()) {
        record->canAddToInventory = active;
    }
}

// Takes the value that Execute was given, not the one to restore: Undo(true) writes false.
void ToggleAddToInventoryAction::Undo(bool active) const {
    if (LootProperties* record = lootProperties()) {
        record->canAddToInventory = !active;
    }
}

void ChangeLootProbabilityAction::Execute(const GameElement& element, int probability) {
    // A chance outside the limits is refused rather than clamped, and listeners hear nothing. Both
    // limits themselves are accepted.
    if (probability < MinAmount || probability > MaxAmount) {
        return;
    }
    repository->ChangeProbability(element.slug, probability);
    OnSelectedItemProbabilityChanged({element.slug, probability});
}

// The premium price.

void MenuPremium::Describe(Fields<MenuPremium>& fields) {
    fields.Required("coinsInputField", &MenuPremium::coinsInputField);
}

void MenuPremium::OnWake() {
    coinsInputField->characterLimit = SharedMenuMonetization::MaxDigits;
    coinsInputField->onValueChanged.Add(this, &MenuPremium::OnCoinsChanged);
}

void MenuPremium::OnEnable() {
    X_Asset* asset = SelectAndDrag::SelectedAsset.Get();
    const GameElement* element =
        asset && asset->GetPickedUp ? GameElementCache::Instance()->GetCachedGameElement(asset->slug) : nullptr;
    // An element missing from the cache counts as not premium. The selected item is cleared as
    // well, so OnCoinsChanged cannot write to the asset shown before.
    if (!element || !element->isPremium) {
        selectedItem = nullptr;
        sceneObject->SetActive(false);
        return;
    }
    selectedItem = asset;
    if (const auto& premium = asset->GetPickedUp->PremiumExchangeProperties) {
        coinsInputField->SetTextSilently(std::to_string(premium->coinsAmount));
    }
}

void MenuPremium::OnCoinsChanged(const std::string& text) {
    int value = 1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars can stop early with a value already set, as with 12 from "12a", so the fallback
    // is written again here. Empty text and a number too large for an int end as 1 too.
    if (error != std::errc() || end != text.data() + text.size()) {
        value = 1;
    }
    coinsInputField->SetTextSilently(std::to_string(value));
    // The asset or its premium price may have gone since the page was shown, so the whole chain is
    // checked at each change.
    if (selectedItem && selectedItem->GetPickedUp && selectedItem->GetPickedUp->PremiumExchangeProperties) {
        selectedItem->GetPickedUp->PremiumExchangeProperties->coinsAmount = value;
        // No undo step records it, so the save is asked for here.
        SaveGameController::RegisterEdit();
        SaveGameController::StartSaveRoutine();
    }
}

void ItemSettings::Describe(Fields<ItemSettings>& fields) {
    fields.Required("inputItemIcon", &ItemSettings::inputItemIcon);
    fields.Add("selectedAsset", &ItemSettings::selectedAsset);
}

void ItemSettings::SetInputItemVisual(const std::string& slug) {
    // An empty slug starts no load and leaves the present icon as it is.
    if (!slug.empty()) {
        loading = LoadRemoteTexture(slug);
    }
}

// The slug is taken by value because the coroutine goes on after its caller has returned, when a
// reference could be dangling.
Task<> ItemSettings::LoadRemoteTexture(std::string slug) {
    const std::shared_ptr<Texture> texture = co_await RemoteTextureUtil::LoadGameElementIcon(slug, ImageSizes::Small);
    // The load may bring no texture, and the icon may be gone by the time it ends; in either case
    // nothing is changed.
    if (texture && inputItemIcon) {
        inputItemIcon->sprite = Sprite(texture);
        inputItemIcon->SetEnabled(true);
    }
}

// Uses the texture the given image already shows, so there is no load to wait for; the element
// itself is not needed.
void ItemSettings::SetInputItem(const Ref<Image>& image, const GameElement&) {
    if (image && inputItemIcon) {
        inputItemIcon->sprite = Sprite(image->sprite.texture);
        inputItemIcon->SetEnabled(true);
    }
}

}  // namespace tavrik

/*
 * Defines what the undo stack holds: a command that reverses one edit and can describe itself.
 * Most edits need no class of their own, as GenericUndoCommand wraps a function, and AddAssetUndo
 * builds one and stacks it in a single call. The constants below are the texts handed to
 * localization.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrik {

/// Reverses one edit.
class IUndoCommand {
public:
    // Lets a command be destroyed through a pointer to this interface.
    virtual ~IUndoCommand() = default;

    // CommandManager calls this after popping the command, then passes the same command to its
    // undo listeners and its caller. The description must therefore still work after the undo.
    virtual void Undo() = 0;
    /// What the undo button shows, already localized.
    virtual std::string GetDescriptionKey() const = 0;
};

/// The action stays on the stack while assets come and go, so it captures Refs and values.
class GenericUndoCommand : public IUndoCommand {
public:
    // The key and parameters are used up here, and only the finished text is kept. The parameters
    // are pairs of a name and its value.
    GenericUndoCommand(std::function<void()> action, std::string_view descriptionKey,
                       const std::vector<std::pair<std::string, std::string>>& parameters = {});

    // The action must not be empty, as calling an empty std::function throws
    // std::bad_function_call.
    void Undo() override { action(); }
    // Gives the localized text rather than the key, so callers must not localize it again.
    std::string GetDescriptionKey() const override { return description; }

private:
    // Undo passes it nothing, so whatever it needs to restore the earlier state has to be captured
    // in it.
    std::function<void()> action;
    std::string description;
};

/// Puts a step on the undo stack, whose description names an asset.
void AddAssetUndo(std::string_view descriptionKey, const std::string& assetName, std::function<void()> undo);

/// The keys of the descriptions, and the names of their parameters.
namespace UndoDescriptionConstants {

// These texts are looked up at run time, so the compiler does not notice a mistyped one. A
// constant can be renamed freely, but a changed text needs the same change in the translations.
inline constexpr const char* Changed = "undo.description.changed";
inline constexpr const char* RemoveAll = "undo.description.removeall";
inline constexpr const char* Moved = "undo.description.moved";
inline constexpr const char* Rotated = "undo.description.rotated";
inline constexpr const char* Scaled = "undo.description.scaled";
inline constexpr const char* Added = "undo.description.added";
inline constexpr const char* Deleted = "undo.description.deleted";
inline constexpr const char* MultiSelected = "undo.description.multi.selected";
inline constexpr const char* MultiDeselected = "undo.description.multi.deselected";
inline constexpr const char* MultiMoved = "undo.description.multi.moved";
inline constexpr const char* MultiScaled = "undo.description.multi.scaled";
inline constexpr const char* MultiRotated = "undo.description.multi.rotated";
inline constexpr const char* MultiCopied = "undo.description.multi.copied";
inline constexpr const char* MultiDeleted = "undo.description.multi.deleted";
inline constexpr const char* Copied = "undo.description.copied";
inline constexpr const char* SetPlayable = "undo.description.setplayable";
inline constexpr const char* SpawnerAdd = "undo.description.spawner.add";
inline constexpr const char* Set = "undo.description.set";
inline constexpr const char* DropChanged = "undo.description.drop.changed";
inline constexpr const char* DropAdd = "undo.description.drop.add";
inline constexpr const char* DropRemove = "undo.description.drop.remove";
inline constexpr const char* ExchangeSelected = "undo.description.exchange.selected";
inline constexpr const char* ExchangeChanged = "undo.description.exchange.changed";
inline constexpr const char* ExchangeAdd = "undo.description.exchange.add";
inline constexpr const char* ExchangeRemove = "undo.description.exchange.remove";
inline constexpr const char* GateSelected = "undo.description.gate.selected";
inline constexpr const char* GateChanged = "undo.description.gate.changed";
inline constexpr const char* GateAdd = "undo.description.gate.add";
inline constexpr const char* GateRemove = "undo.description.gate.remove";
inline constexpr const char* TerrainBrush = "undo.description.terrain.brush";
inline constexpr const char* Terrain = "undo.description.terrain";
// The texts say dirtpath where the constants say Path, so a search for one does not find the
// other.
inline constexpr const char* PathWidth = "undo.description.dirtpath.width";
inline constexpr const char* PathAdd = "undo.description.dirtpath.add";
inline constexpr const char* PathRemoved = "undo.description.dirtpath.removed";
inline constexpr const char* PathMoved = "undo.description.dirtpath.moved";
inline constexpr const char* DialogAdd = "undo.description.dialog.add";
inline constexpr const char* DialogRemove = "undo.description.dialog.removed";
inline constexpr const char* EquipmentEquip = "undo.description.equipment.equip";
inline constexpr const char* EquipmentUnequip = "undo.description.dialog.equipment.unequip";
inline constexpr const char* BehaviourChanged = "undo.description.behaviour.changed";
inline constexpr const char* TextAssetChanged = "undo.description.textasset.changed";
inline constexpr const char* UndoResetSingleSelected = "undo.description.reset_single_asset";
inline constexpr const char* UndoResetMultiSelected = "undo.description.reset_multiple_assets";
// A parameter name, not a description. For an asset called Oak, AddAssetUndo passes the pair
// asset_name and Oak along with the description's key.
inline constexpr const char* AssetName = "asset_name";
inline constexpr const char* PropertyName = "property_name";
// Neither this nor Points begins with undo.description, so a search for that prefix misses them.
inline constexpr const char* Coins = "currency.coins";
inline constexpr const char* Points = "Points";

}  // namespace UndoDescriptionConstants

}  // namespace tavrik

#pragma once

#include "engine/math/quaternion.h"
#include "savegames/records/graph_records.h"
#include "savegames/records/trade_properties.h"

namespace tavrik {

/// One customised property of an asset. X_Asset has the typed ways to read and write them.
struct CustomValue {
    std::string Name;
    std::string Value;
    TAVRIK_RECORD(Name, Value)
};

struct SaveGameAsset {
    int id = 0;
    std::string name;
    std::string assetName;
    std::string slug;
    std::vector<CustomValue> customValues;
    TAVRIK_RECORD(id, name, assetName, slug, customValues)
};

struct SaveGameEquipmentHolder {
    std::vector<int> savedStackedItems;  ///< Asset ids, in stack order.
    TAVRIK_RECORD(savedStackedItems)
};

enum class DialogueBubbleType { Other, Player };

struct DialogueBubbleData {
    DialogueBubbleType type = DialogueBubbleType::Other;
    std::string content;
    TAVRIK_RECORD(type, content)
};

struct DialogueData {
    using BubbleType = DialogueBubbleType;

    std::vector<DialogueBubbleData> dialogueBubbleData;
    bool HasDialogueBeenRead = false;  ///< Set when it starts in play; not stored, and cleared by a snapshot's restore.
    TAVRIK_RECORD(dialogueBubbleData)
};

/// One placed asset.
struct SaveGameSceneAsset : SaveGameAsset {
    Vector3 scale;
    Vector3 targetScale;
    Vector3 createdScale;
    bool isDead = false;  ///< Only carried over from the old format.
    bool isPlayable = false;
    int activeControlsIndex = 0;
    int activeSkinIndex = 0;
    float minY = 0;  ///< The lowest it may be dragged.
    std::vector<SaveGameEquipmentHolder> savedEquipmentHolders;
    std::vector<SaveGameSceneAsset> savedCompositeChildren;
    DialogueData dialogueData;
    Vector3 position;
    Quaternion rotation{0, 0, 0, 0};
    ExchangeProperties exchangeProperties;
    ExchangeProperties unlockExchangeProperties;
    NewExchangeProperties newExchangeProperties;
    LockableProperties lockableProperties;
    PremiumExchangeProperties premiumExchangeProperties;
    GraphGuid Guid;
    std::vector<VariableToSceneObjectReference> SceneObjectVariableReferences;
    TAVRIK_DERIVED_RECORD(SaveGameAsset, scale, targetScale, createdScale, isDead, isPlayable, activeControlsIndex,
                          activeSkinIndex, minY, savedEquipmentHolders, savedCompositeChildren, dialogueData, position,
                          rotation, exchangeProperties, unlockExchangeProperties, newExchangeProperties,
                          lockableProperties, premiumExchangeProperties, Guid, SceneObjectVariableReferences)
};

enum class PremiumAssetType { Weapon, Consumable, Gate };

/// Something that a player bought, in a play save.
struct SaveGamePurchasedAsset : SaveGameAsset {
    PremiumAssetType premiumAssetType = PremiumAssetType::Weapon;
    TAVRIK_DERIVED_RECORD(SaveGameAsset, premiumAssetType)
};

}  // namespace tavrik

#pragma once

#include "assets/model/asset_roles.h"
#include "engine/scene/component.h"

namespace tavrik {

class ScriptController;
class X_AI;
class X_Item;

/// One part of what an asset does or shows. It hears of the game by deriving from roles (asset_roles.h), and is updated
/// by deriving from IUpdate, ILateUpdate or IFixedUpdate, for as long as it is enabled.
///
/// The asset initialises its powers while it wakes, so Init may come before the power's own OnWake and OnEnable.
class X_Power : public Component, public IInit {
public:
    /// An override returns at once when IsInit is set, and otherwise calls this first.
    void Init() override;

    Ref<X_Item> Item;
    Ref<X_Asset> Asset;  ///< Empty when the item is not an asset.
    Ref<X_AI> AI;
    Ref<ScriptController> ParentScriptController;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tavrik

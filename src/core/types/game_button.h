#pragma once

namespace tavrik {

/// What the user asks for, whichever device says it.
enum class GameButton {
    Jump,
    Attack,
    Mount,
    CreatorClone,
    CreatorDelete,
    CreatorRandomize,
    TakeScreenshot,
    OpenPauseMenu,
    Escape,
    PublishSingleplayer,
    PublishMultiplayer,
    CreatorMultiselect,
    ShowHideControls,
    LockUnlockMouse,
    StopPlayModeDraft,
    SendToMobile,
    OpenPublishMenu
};

enum class GameAxis { LookHorizontal, LookVertical, MoveHorizontal, MoveVertical };

}  // namespace tavrik

#pragma once

#include "ui/framework/buttons/tavrik_button.h"

namespace tavrik {

/// Saves the draft and starts publishing it.
class ShareSceneButton : public TavrikButton {
public:
    /// A copy of another game needs more edits than this.
    static constexpr int EditCountLimit = 10;

    void OnClick() override;

private:
    static Task<> ProceedShare();
};

/// Takes a picture during a test play, to be chosen as the cover.
class TakeScreenshotButton : public TavrikButton {
public:
    void OnClick() override;
};

}  // namespace tavrik

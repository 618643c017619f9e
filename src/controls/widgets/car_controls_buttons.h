#pragma once

#include "ui/framework/buttons/tavrik_button.h"

namespace tavrik {

/// A button of a car's on-screen controls. A press starts its long-press timer as any button's does.
class CarControlsButton : public TavrikButton {};
class CarControlsButtonLeft : public CarControlsButton {};
class CarControlsButtonRight : public CarControlsButton {};

}  // namespace tavrik

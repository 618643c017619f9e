/*
 * Registers the car's button types, which differ by type and not behaviour.
 */
#include "controls/widgets/car_controls_buttons.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(CarControlsButton);
TAVRIK_REGISTER(CarControlsButtonLeft);
TAVRIK_REGISTER(CarControlsButtonRight);

}  // namespace tavrik

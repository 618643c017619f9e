/*
 * Registers a component whose handlers all do nothing until a subclass overrides them.
 */
#include "ui/framework/widgets/draggable.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Draggable);

}  // namespace tavrik

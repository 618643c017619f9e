/*
 * Lets a template replace the two default icons, under the names wow and oops.
 */
#include "ui/framework/styling/sprites.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(Sprites);

void Sprites::Describe(Fields<Sprites>& fields) {
    fields.Add("wow", &Sprites::wow);
    fields.Add("oops", &Sprites::oops);
}

}  // namespace tavrik

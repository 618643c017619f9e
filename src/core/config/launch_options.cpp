/*
 * Supplies the run's shared LaunchOptions, which Immortal holds.
 */
#include "core/config/launch_options.h"

#include "engine/object/immortal.h"

namespace tavrik {

LaunchOptions& LaunchOptions::Current() {
    return Immortal<LaunchOptions>();
}

}  // namespace tavrik

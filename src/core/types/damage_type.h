#pragma once

namespace tavrik {

enum class DamageType { Undefined, Normal, Headshot };

}  // namespace tavrik

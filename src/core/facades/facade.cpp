/*
 * Turns the use of an empty facade into a std::logic_error naming the facade's type.
 */
#include "core/facades/facade.h"

#include <stdexcept>

#include "engine/object/object.h"

namespace tavrik {

void detail::ThrowNotInstalled(const std::type_info& facade) {
    throw std::logic_error(TypeName(facade) + " was used before its implementation was installed");
}

}  // namespace tavrik

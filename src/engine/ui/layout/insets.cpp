/*
 * Reads insets from one to four numbers, filling the sides left out from those given, and writes
 * all four.
 */
#include "engine/ui/layout/insets.h"

#include <fmt/core.h>

#include "engine/templates/field_reader.h"
#include "engine/templates/fields.h"

namespace tavrik {

void FieldCodec<Insets>::Read(Insets& value, const FieldReader& reader) {
    const std::vector<float> sides = reader.Numbers(1, 4);
    value.top = sides[0];
    value.right = sides.size() > 1 ? sides[1] : value.top;
    value.bottom = sides.size() > 2 ? sides[2] : value.top;
    // The right side is settled by now, so "8 4" gives 4 here too.
    value.left = sides.size() > 3 ? sides[3] : value.right;
}

std::string FieldCodec<Insets>::ToText(const Insets& value) {
    return fmt::format("{} {} {} {}", value.top, value.right, value.bottom, value.left);
}

}  // namespace tavrik

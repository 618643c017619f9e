// What a clip's tracks can move in the UI.

#include <bit>

#include "engine/animation/animation_clip.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphics/image.h"

namespace tavrik {
namespace {

// A track's value travels as a Vector4 whatever the property holds; here x carries it, and the
// other parts are ignored on writing.
const AnimatedProperty alphaProperty{
    "alpha", &AnimatedProperty::On<CanvasGroup>,
    [](Component& on) { return Vector4{static_cast<CanvasGroup&>(on).alpha}; },
    [](Component& on, Vector4 value) { static_cast<CanvasGroup&>(on).alpha = value.x; }};

// The bits are taken over as they are, so the parts follow the order of Color's members. bit_cast
// compiles only while both types have the same size and are trivially copyable.
const AnimatedProperty colorProperty{
    "color", &AnimatedProperty::On<Graphic>,
    [](Component& on) { return std::bit_cast<Vector4>(static_cast<Graphic&>(on).color); },
    [](Component& on, Vector4 value) { static_cast<Graphic&>(on).color = std::bit_cast<Color>(value); }};

const AnimatedProperty fillAmountProperty{
    "fillAmount", &AnimatedProperty::On<Image>,
    [](Component& on) { return Vector4{static_cast<Image&>(on).fillAmount}; },
    [](Component& on, Vector4 value) { static_cast<Image&>(on).fillAmount = value.x; }};

// Goes through UiRect's methods and not a field; z and w are ignored on writing.
const AnimatedProperty offsetProperty{
    "offset", &AnimatedProperty::On<UiRect>,
    [](Component& on) {
        const Vector2 position = static_cast<UiRect&>(on).AnchoredPosition();
        return Vector4{position.x, position.y};
    },
    [](Component& on, Vector4 value) { static_cast<UiRect&>(on).SetAnchoredPosition({value.x, value.y}); }};

}  // namespace
}  // namespace tavrik

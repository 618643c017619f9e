#pragma once

#include "engine/scene/component.h"
#include "engine/ui/graphics/sprite.h"

namespace tavrik {

/// The two pictures that the game scene's dialogs share.
class Sprites : public Component {
public:
    static void Describe(Fields<Sprites>& fields);

    static inline Ref<Sprites> Instance;

    Sprite wow = Sprite::Icon("celebration");
    Sprite oops = Sprite::Icon("sentiment_dissatisfied");

    void Init() { Instance = this; }
};

}  // namespace tavrik

#pragma once

#include "engine/render/shader_values.h"
#include "engine/templates/field_codec.h"

namespace tavrik {

/// Written as "_Color = #FF0000; _Alpha = 0.5; _MainTex = textures/grass.png". It adds to the values already there.
template <>
struct FieldCodec<ShaderValues> {
    static void Read(ShaderValues& values, const FieldReader& reader);
};

}  // namespace tavrik

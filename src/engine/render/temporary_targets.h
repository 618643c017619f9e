#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace tavrik {

/// Off-screen targets for passes that draw from one into another, such as a blur that goes back and forth between two.
/// A target is lent until nobody holds it any more, and then lent again to whoever asks for one of that size and
/// format; one that nobody has asked for in a while is let go. What it holds when it is lent is left over from before.
namespace TemporaryTargets {

std::shared_ptr<Texture> Take(int width, int height, PixelFormat format = PixelFormat::Rgba);
/// How many are kept, lent or not.
int KeptCount();

}  // namespace TemporaryTargets
}  // namespace tavrik

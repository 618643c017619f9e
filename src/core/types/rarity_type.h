#pragma once

namespace tavrik {

/// How rare an avatar piece is. The numbers are stored.
enum class RarityType { Basic, Common, Rare, Epic, Legendary };

}  // namespace tavrik

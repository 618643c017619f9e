/*
 * Gives buffs their kinds, numbered from 0 in the order listed.
 */
#pragma once

namespace tavrik {

enum class BuffType { Attack, Defense, Speed, Jump, HP, Scale };

}  // namespace tavrik

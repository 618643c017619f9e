#pragma once

#include <cstdint>

namespace tavrik {

/// The bytes that this process's heap has handed out and not yet had back, counted as each block goes and comes, so
/// that reading it costs the same however the heap lies (the C library's own figure walks every free block of the
/// heap). -1 where the heap is not counted: under a sanitizer, whose allocator keeps the heap, and in the page.
std::int64_t CountedHeapBytes();

}  // namespace tavrik

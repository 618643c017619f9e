#pragma once

#include <cstdint>

/// The process's heap, whichever allocator the build links (docs/architecture.md, "The heap").
namespace tavrik::Heap {

/// Bytes handed out and not yet freed.
std::int64_t Allocated();
/// Gives the system back now the pages of freed memory that the allocator or this thread's cache still holds.
void Release();

}  // namespace tavrik::Heap

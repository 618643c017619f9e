/*
 * Hands out memory by moving a pointer through blocks and frees all blocks together when the user
 * count reaches zero. The count starts at 1 for the holder and grows with each allocation and
 * Retain, so each needs exactly one matching Deallocate or Release. PlaceObject and FreeObject add
 * a hidden arena pointer behind an object, which tells at release where its memory came from.
 */
#include "engine/graphs/node_arena.h"

#include <algorithm>
#include <cstdint>

namespace tavrik {
namespace {

/// Blocks are taken with this alignment, which covers every member of a node.
constexpr std::size_t BlockAlignment = 64;
// Caps the doubling only; a single larger request still gets a block that fits it.
constexpr std::size_t LargestBlock = std::size_t{1} << 20;

// Rounds up to where a pointer may stand: with 8-byte pointers, 20 bytes put it at 24.
std::size_t TrailerAt(std::size_t bytes) {
    return (bytes + alignof(NodeArena*) - 1) / alignof(NodeArena*) * alignof(NodeArena*);
}

}  // namespace

void* NodeArena::PlaceObject(NodeArena* arena, std::size_t bytes, std::size_t alignment) {
    // The pointer goes behind the object so that the object's own start keeps its alignment. A
    // null one marks heap memory.
    const std::size_t at = TrailerAt(bytes);
    const std::size_t size = at + sizeof(NodeArena*);
    void* memory = arena ? arena->Allocate(size, alignment) : ::operator new(size, std::align_val_t{alignment});
    *reinterpret_cast<NodeArena**>(static_cast<std::byte*>(memory) + at) = arena;
    return memory;
}

void NodeArena::FreeObject(void* pointer, std::size_t bytes, std::size_t alignment) {
    if (!pointer) {
        return;
    }
    // Found only if `bytes` is the size given to PlaceObject.
    NodeArena* arena = *reinterpret_cast<NodeArena**>(static_cast<std::byte*>(pointer) + TrailerAt(bytes));
    if (arena) {
        arena->Deallocate();
    } else {
        ::operator delete(pointer, std::align_val_t{alignment});
    }
}

NodeArena* NodeArena::Make(std::size_t firstBlock) {
    return new NodeArena(std::max<std::size_t>(firstBlock, 1024));
}

void* NodeArena::Allocate(std::size_t bytes, std::size_t alignment) {
    alignment = std::max<std::size_t>(alignment, alignof(std::max_align_t));
    const auto place = [&]() -> std::byte* {
        if (!at) {
            return nullptr;
        }
        const auto address = reinterpret_cast<std::uintptr_t>(at);
        // With alignment 16, an address ending in 0x24 moves 12 bytes to 0x30; the outer remainder
        // makes an aligned one move 0.
        std::byte* aligned = at + ((alignment - address % alignment) % alignment);
        return aligned + bytes <= end ? aligned : nullptr;
    };
    std::byte* placed = place();
    if (!placed) {
        // The added alignment covers the worst padding, so the second place() cannot fail. What
        // was left of the old block stays unused.
        const std::size_t size = std::max(nextBlock, bytes + alignment);
        nextBlock = std::min(nextBlock * 2, LargestBlock);
        auto* block = static_cast<std::byte*>(::operator new[](size, std::align_val_t{BlockAlignment}));
        blocks.push_back(block);
        at = block;
        end = block + size;
        placed = place();
    }
    at = placed + bytes;
    ++users;
    return placed;
}

// Frees the blocks without running destructors; the objects placed in them must have been
// destroyed by their owners.
NodeArena::~NodeArena() {
    for (std::byte* block : blocks) {
        ::operator delete[](block, std::align_val_t{BlockAlignment});
    }
}

void NodeArena::Drop() {
    // The arena may be gone after this, so callers must not touch it again.
    if (--users == 0) {
        delete this;
    }
}

}  // namespace tavrik

#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace tavrik {

/// Memory for one module's nodes and what they hold, taken in order from a few large blocks, so that a tick reads
/// neighbouring lines of a few pages rather than lines strewn over the heap. Nothing is given back piece by piece: the
/// blocks go once the module has let go of the arena and the last thing placed in it is gone.
class NodeArena {
public:
    /// An arena that the caller holds until it calls Release.
    static NodeArena* Make(std::size_t firstBlock);
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    void* Allocate(std::size_t bytes, std::size_t alignment);
    /// Where the next allocation would begin, if it fits in the current block.
    const std::byte* Next() const { return at; }
    void Deallocate() { Drop(); }
    /// The holder lets go.
    void Release() { Drop(); }
    /// Another holder, until it calls Release.
    void Retain() { ++users; }
    /// The next block that the arena takes is of that size, or of what it must hold.
    void SizeNextBlock(std::size_t bytes) { nextBlock = std::max<std::size_t>(bytes, 1024); }

    /// Memory for an object that must find its way back: in the arena, or on the heap without one. The arena's pointer
    /// follows the object, so that FreeObject, given the same size and alignment, finds it.
    static void* PlaceObject(NodeArena* arena, std::size_t bytes, std::size_t alignment);
    static void FreeObject(void* pointer, std::size_t bytes, std::size_t alignment);

    /// While a module builds its nodes, on this thread: what a node and its vectors are made in. Null otherwise.
    static NodeArena* Current() { return current; }

    /// Makes the arena the current one for as long as it lives.
    class Building {
    public:
        explicit Building(NodeArena* arena) : before(current) { current = arena; }
        ~Building() { current = before; }
        Building(const Building&) = delete;
        Building& operator=(const Building&) = delete;

    private:
        NodeArena* before;
    };

private:
    explicit NodeArena(std::size_t firstBlock) : nextBlock(firstBlock) {}
    ~NodeArena();
    void Drop();

    std::vector<std::byte*> blocks;
    std::byte* at = nullptr;
    std::byte* end = nullptr;
    std::size_t nextBlock;
    /// The holder and everything placed.
    std::size_t users = 1;
    static inline thread_local NodeArena* current = nullptr;
};

/// For a vector of a node or module: in the arena that was current when the vector was made, else on the heap.
template <class T>
class NodeAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    NodeAllocator() : arena(NodeArena::Current()) {}
    explicit NodeAllocator(NodeArena* arena) : arena(arena) {}
    template <class U>
    NodeAllocator(const NodeAllocator<U>& other) : arena(other.Arena()) {}

    T* allocate(std::size_t count) {
        if (!arena) {
            return std::allocator<T>().allocate(count);
        }
        return static_cast<T*>(arena->Allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* pointer, std::size_t count) {
        if (!arena) {
            std::allocator<T>().deallocate(pointer, count);
        } else {
            arena->Deallocate();
        }
    }
    /// A copy of a vector is made where copies are made at that time.
    NodeAllocator select_on_container_copy_construction() const { return {}; }

    NodeArena* Arena() const { return arena; }
    template <class U>
    bool operator==(const NodeAllocator<U>& other) const {
        return arena == other.Arena();
    }

private:
    NodeArena* arena;
};

template <class T>
using NodeVector = std::vector<T, NodeAllocator<T>>;

}  // namespace tavrik

#pragma once

#include <atomic>

#if defined(__GLIBC__)
extern "C" void* __curbrk;  // The C library's end of its heap, exported.
#endif

namespace tavrik {

/// Puts the main thread's heap on transparent huge pages where the machine gives them only to memory that asks for
/// them, its usual setting, as the C library's allocator does not ask. Much of a frame's and an opening's time is the
/// wait for memory, and on pages of 2 MB the processor finds a page's address far more often in its own cache: a
/// fight's frames took about a quarter less time.
///
/// The allocator's setting is read only as a program starts, so this starts the program again in its own process with
/// the setting given, and the new start goes on from the top of `main`. There it restores the environment as it was,
/// so that the programs that the app starts (a browser, a file chooser) get none of it; our own programs ask for it at
/// their own start. A start where the setting was given by hand keeps it, and one where the machine gives huge pages to
/// all memory or to none, under the sanitizers or under valgrind, goes on as it is.
///
/// Early in `main`, before a thread starts or a file is written; the page does nothing. Starting again takes about as
/// long as the program's own start (a tenth of a second here), so a start that may end at once does that first.
///
/// The C library of 2.36 reads the machine's setting into a buffer that it does not end before it compares it, and so
/// takes the setting for one that it does not know unless the stack held a zero just past it at the first allocation:
/// the app's and the bench's first allocations do not find one. Where the heap's mapping carries no advice once the
/// program has started again, the heap's growth is advised here instead (`AdviseHeapGrowth`).
void KeepHeapOnHugePages(char** argv);

/// Where the C library's heap ends as far as `AdviseHeapGrowth` has seen, so that a caller can tell with one load
/// whether it has grown since.
extern std::atomic<void*> heapSeenUpTo;

/// The C library's own end of its heap.
inline void* HeapEnd() {
#if defined(__GLIBC__)
    return __curbrk;
#else
    return nullptr;
#endif
}

/// Whether the heap's mapping asks for huge pages, by the C library's advice or `AdviseHeapGrowth`'s.
bool IsHeapAdvised();

/// Asks for huge pages for what the heap grew by since it was last seen, once `KeepHeapOnHugePages` has found that the
/// C library does not: for `new` to call after it took a block, where the heap's end moved.
void AdviseHeapGrowth();

/// Puts the program's own machine code on transparent huge pages. The code of a frame spreads over much of its 12 MB,
/// and mapped from the file it takes 3,000 small pages, too many for the processor to keep their addresses in its
/// cache: its code waits for the page table as its data did.
///
/// It copies the code into memory that asks for huge pages and moves that memory over the code's own addresses, so
/// that every address and pointer stays as it was; the link aligns the code on huge pages for that. A profiler that
/// joins the program while it runs then finds the code in no file and names none of its functions (one that started
/// it, and a debugger, still do): given `TAVRIK_CODE_ON_HUGE_PAGES=0`, the program keeps its code mapped from the
/// file. Nothing happens where the machine gives no huge pages or none came, under the sanitizers or valgrind, or in
/// the page.
///
/// Early in `main`, before a thread starts: after `KeepHeapOnHugePages`, so that a start that starts again does it
/// once. It costs a few milliseconds.
void KeepCodeOnHugePages();

/// Whether the program's code is on huge pages.
bool IsCodeOnHugePages();

/// Whether the program runs under valgrind, whose allocator stands in for the C library's, and which a program that
/// starts itself again leaves behind.
bool UnderValgrind();

/// Whether this is the start that `KeepHeapOnHugePages` began, which must not do again what the first did before it.
bool IsStartedAgainForHugePages();

}  // namespace tavrik

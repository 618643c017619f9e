#pragma once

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
void KeepHeapOnHugePages(char** argv);

/// Whether this is the start that `KeepHeapOnHugePages` began, which must not do again what the first did before it.
bool IsStartedAgainForHugePages();

}  // namespace tavrik

/*
 * Checks the engine's platform services against a headless host, real files, child processes and
 * the C library's heap. Many of these services keep their state in static members or in the
 * process environment, so a test sets what it relies on before it calls them. Work that ends later
 * is awaited, or finished through the workers, before its outcome is read. The memory tests read a
 * counter, allocate in one particular way, and compare the counter again after the block is
 * released, also across threads and a fork.
 */
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "engine/net/http.h"
#include "engine/platform/browser.h"
#include "engine/platform/desktop.h"
#include "engine/platform/device.h"
#include "engine/platform/lifecycle.h"
#include "engine/platform/screen.h"
#include "engine/platform/token_store.h"
#include "engine/platform/window/programs.h"
#include "engine/platform/window/window.h"
#include "engine/tasks/workers.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(Screen, TurnsTheWindowOrLetterboxesOneThatWillNotTurn) {
    Screen::AllowShapes(ScreenShapes::Landscape);
    StepFrames();
    EXPECT_EQ(Screen::Viewport(), (Rect{0, 0, 800, 450}));

    // Letterboxing starts here: the window stays 800 by 450, and a 9:16 picture of full height is
    // 253.1 wide. Centred, it spans 273.4 to 526.6, which widened to whole pixels gives x 273 and
    // width 254.
    HeadlessHost::Get().canTurnWindow = false;
    Screen::AllowShapes(ScreenShapes::Portrait);
    StepFrames();
    EXPECT_TRUE(Screen::IsPortrait());
    EXPECT_EQ(Screen::Viewport(), (Rect{273, 0, 254, 450}));
    // A square window has no orientation of its own, so the allowed shape has to decide.
    Screen::SetWindowSize(600, 600);
    EXPECT_TRUE(Screen::IsPortrait());

    HeadlessHost::Get().canTurnWindow = true;
    Screen::SetWindowSize(500, 900);
    Screen::AllowShapes(ScreenShapes::Any);
    // With both shapes allowed, the request alone turns the 500 by 900 window, whose sides change
    // places.
    Screen::RequestOrientation(ScreenOrientation::LandscapeRight);
    StepFrames();
    EXPECT_EQ(Screen::Viewport(), (Rect{0, 0, 900, 500}));
}

TEST(Screen, AWindowThatKeepsItsShapeIsLetterboxedAndNeverTurned) {
    Screen::SetWindowSize(1280, 720);
    // KeepShape outranks both calls that follow: the window is neither turned nor given a portrait
    // picture.
    Screen::KeepShape(ScreenShapes::Landscape);
    Screen::AllowShapes(ScreenShapes::Portrait);
    Screen::RequestOrientation(ScreenOrientation::Portrait);
    StepFrames();
    EXPECT_EQ(Screen::Viewport(), (Rect{0, 0, 1280, 720}));

    // A landscape picture fitted to the width of 1024 is 1024 * 9 / 16 = 576 high, which leaves
    // (1200 - 576) / 2 = 312 above and below it.
    Screen::SetWindowSize(1024, 1200);
    StepFrames();
    EXPECT_EQ(Screen::WindowSize(), (Vector2{1024, 1200}));
    EXPECT_EQ(Screen::Viewport(), (Rect{0, 312, 1024, 576}));

    // Once the shape is no longer kept, the same 1024 by 1200 window may be turned to suit the
    // allowed landscape.
    Screen::KeepShape(ScreenShapes::Any);
    Screen::AllowShapes(ScreenShapes::Landscape);
    StepFrames();
    EXPECT_EQ(Screen::Viewport(), (Rect{0, 0, 1200, 1024}));
    Screen::AllowShapes(ScreenShapes::Any);
}

TEST(Lifecycle, WhatIsSavedOnQuittingReachesTheDisk) {
    const Ref<SceneObject> editor = SceneObject::Create("Editor");
    const std::string draft = JoinPath(DataFolder(), "draft");
    // The handler leaves work behind on two paths, a preference that is set and a file written by
    // a worker. The worker's lambda copies the path because it may still run after the handler has
    // returned.
    Lifecycle::Quitting().Add(editor, [draft] {
        Preferences::SetInt("sessions", 3);
        RunOnWorker([draft] { WriteFile(draft, "castle"); });
    });
    Lifecycle::ShutDown();

    EXPECT_FALSE(editor);
    EXPECT_EQ(ReadFile(draft), "castle");
    // Reloading drops what is held in memory; without it the 3 would not show that anything had
    // been stored.
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("sessions"), 3);
}

TEST(Desktop, OpensOnlyWebAndMailLinks) {
    // The list covers other schemes, a bare path, something that reads like a command-line option,
    // a web link with a line break inside, and no link at all.
    for (const char* url : {"file:///etc/passwd", "/bin/sh", "--help", "javascript:alert(1)", "https://a\nb", ""}) {
        EXPECT_FALSE(OpenLink(url)) << url;
    }
    // The scheme is matched whatever its case, and shell characters in the query do not make a
    // link unacceptable.
    EXPECT_TRUE(OpenLink("HTTPS://example.test/?a=1&b=$(x)"));
    EXPECT_TRUE(OpenLink("mailto:help@example.test"));
    // Two opened links for eight attempts: the refused ones did not reach the host.
    EXPECT_EQ(HeadlessHost::Get().openedLinks.size(), 2u);
}

TEST(Desktop, TheFileChooserGetsItsArgumentsAsTheyStand) {
    // The search path now holds nothing but the data folder, so no chooser installed on the
    // machine can be found and the first attempt must throw.
    setenv("PATH", DataFolder().c_str(), 1);
    const FileRequest request{"A cover; $(reboot)", {"*.png", "*.jpg"}};
    EXPECT_THROW(Await(RunFileChooser(request)), std::runtime_error);

    const PendingWork keepsRealTime;
    const std::string chooser = JoinPath(DataFolder(), "zenity");
    // The script prints its second and third arguments with a bar between them. A title that had
    // passed through a shell would come back changed or split, and the patterns must arrive joined
    // in one argument. The line break added by echo is not part of the result.
    WriteFile(chooser, "#!/bin/sh\necho \"$2|$3\"\n");
    chmod(chooser.c_str(), 0700);
    EXPECT_EQ(Await(RunFileChooser(request)), "--title=A cover; $(reboot)|--file-filter=*.png *.jpg");

    // A chooser that runs but reports failure counts as nothing chosen, unlike one that cannot be
    // started, which throws.
    WriteFile(chooser, "#!/bin/sh\nexit 1\n");
    // Set again so that the outcome does not rest on WriteFile keeping the mode of a file it
    // overwrites.
    chmod(chooser.c_str(), 0700);
    EXPECT_EQ(Await(RunFileChooser(request)), std::nullopt);
}

TEST(Desktop, WithoutADisplayTheWindowSaysHowToGoOn) {
    EXPECT_THAT([] { Window("Tavrik", 450, 800); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("./run drive")));
}

TEST(Browser, HearsOnlyTheReturnAddress) {
    const std::string address = Browser::ReturnAddress();
    const auto abandoned = Browser::Visit("https://example.test/first");
    const auto visit = Browser::Visit("https://example.test/sign-in");
    // A second visit ends the first at once with an empty result, so whoever awaited it is not
    // left hanging.
    EXPECT_FALSE(abandoned.Result());

    // Cutting the address at its last slash and adding another name reaches the same server under
    // a path that was not handed out. The visit must go on as if nothing had come.
    Await(Http::Send({.url = address.substr(0, address.rfind('/')) + "/guess?code=forged"}));
    EXPECT_TRUE(visit.IsRunning());
    EXPECT_EQ(Await(Http::Send({.url = address + "/done?code=a%20b&state=7"})).statusCode, 200);
    const auto message = Await(visit);
    ASSERT_TRUE(message);
    // The path is what follows the return address, without its slash, and %20 in an argument is
    // decoded to a space.
    EXPECT_EQ(message->path, "done");
    EXPECT_EQ(message->arguments, (std::map<std::string, std::string>{{"code", "a b"}, {"state", "7"}}));

    EXPECT_FALSE(Browser::Visit("file:///etc/passwd").Result());
}

TEST(TokenStore, KeepsSecretsInAPrivateFileWhereNoKeyringAnswers) {
    const std::string file = JoinPath(DataFolder(), "tokens.json");
    // Contents that cannot be parsed must not keep the store from opening and taking new tokens.
    WriteFile(file, "{damaged");
    TokenStore::Open(file, TokenStore::Keyring::Avoid);
    TokenStore::Write("kept", "1");
    TokenStore::Write("erased", "2");

    // These are written while the store still loads, and must neither be undone by it nor undo it.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    // Opened again with the keyring wanted but its bus unreachable, so the store has to fall back
    // to the file.
    TokenStore::Open(file, TokenStore::Keyring::Use);
    TokenStore::Erase("erased");
    TokenStore::Write("added", "3");
    // Loading and saving must have ended before the file is opened again, or the reads below could
    // meet a half-finished state.
    Workers::Finish();

    TokenStore::Open(file, TokenStore::Keyring::Avoid);
    EXPECT_EQ(Await(TokenStore::Read("kept")), "1");
    // An erased token reads as empty text rather than as an error.
    EXPECT_EQ(Await(TokenStore::Read("erased")), "");
    EXPECT_EQ(Await(TokenStore::Read("added")), "3");
    struct stat status{};
    stat(file.c_str(), &status);
    // The mask strips the file type from the mode and leaves the permissions: reading and writing
    // for the owner, nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(Device, NamesTheUsersLanguage) {
    // Territory and encoding are ignored, the first entry of a list wins, and the C locale stands
    // for English.
    for (const auto& [locale, name] :
         {std::pair{"de_CH.UTF-8", "German"}, {"ar:en", "Arabic"}, {"C.UTF-8", "English"}}) {
        setenv("LANGUAGE", locale, 1);
        EXPECT_EQ(Device::LanguageName(), name);
    }
}

/// Keeps the compiler from leaving out a block that nothing reads.
void* Kept(void* block) {
    // The empty assembly takes the pointer as input and claims to touch memory, so the compiler
    // must really have allocated the block by this point.
    asm volatile("" : : "r"(block) : "memory");
    return block;
}

// Blocks of 4 MiB are measured with a tolerance of 1 MiB: a block left out of the figure fails the
// test, while small allocations made elsewhere in the process do not.
TEST(Device, TheHeapsFigureFollowsEachBlockAsItIsAllocatedAndFreed) {
    constexpr std::size_t Size = 4 << 20;
    const auto aligned = [] {
        void* block = nullptr;
        return posix_memalign(&block, 64, Size) == 0 ? block : nullptr;
    };
    struct Way {
        const char* name;
        std::function<void*()> allocate;
        // Applies to the rows that name no release of their own; a block from operator new has to
        // go back through operator delete.
        void (*release)(void*) = &std::free;
    };
    const Way ways[] = {
        {"malloc", [] { return std::malloc(Size); }},
        {"calloc", [] { return std::calloc(Size / 8, 8); }},
        {"realloc", [] { return std::realloc(Kept(std::malloc(16)), Size); }},
        {"posix_memalign", aligned},
        {"aligned_alloc", [] { return std::aligned_alloc(4096, Size); }},
        {"operator new", [] { return ::operator new(Size); }, [](void* block) { ::operator delete(block); }},
    };
    for (const auto& [name, allocate, release] : ways) {
        SCOPED_TRACE(name);
        // Read anew for each way, so that small leftovers of earlier rounds do not add up.
        const std::int64_t before = Device::AllocatedMemory();
        void* block = Kept(allocate());
        ASSERT_NE(block, nullptr);
        const std::int64_t held = Device::AllocatedMemory() - before;
        EXPECT_GE(held, static_cast<std::int64_t>(Size));
        EXPECT_LT(held, static_cast<std::int64_t>(Size) + (1 << 20));
        release(block);
        EXPECT_LT(std::abs(Device::AllocatedMemory() - before), 1 << 20);
    }

    // Shrunk to nothing, a block is freed; freed on another thread, it leaves the figure where it was.
    std::int64_t before = Device::AllocatedMemory();
    // glibc frees the block and returns null when the new size is zero, so there is nothing left
    // to release here.
    EXPECT_EQ(std::realloc(Kept(std::malloc(Size)), 0), nullptr);
    EXPECT_LT(std::abs(Device::AllocatedMemory() - before), 1 << 20);
    void* block = Kept(std::malloc(Size));
    std::thread([block] { std::free(block); }).join();
    EXPECT_LT(std::abs(Device::AllocatedMemory() - before), 1 << 20);
    EXPECT_EQ(Device::Memory().allocated / (1 << 20), Device::AllocatedMemory() / (1 << 20));
}

}  // namespace
}  // namespace tavrik

namespace tavrik {
namespace {

// Unlike the heap's figure, this one is compared without tolerance after release, so each form of
// new has to take off exactly what it added. The rows pair every allocation with a matching
// delete, since the sized, aligned and nothrow forms are separate functions that can be replaced
// separately.
TEST(Device, WhatIsHeldThroughNewComesBackExactlyWhereItWas) {
    constexpr std::size_t Size = 1000;
    constexpr std::align_val_t Align{256};
    struct Way {
        const char* name;
        void* (*allocate)();
        void (*release)(void*);
    };
    const Way ways[] = {
        {"new, sized delete", [] { return ::operator new(Size); }, [](void* b) { ::operator delete(b, Size); }},
        {"new, delete", [] { return ::operator new(Size); }, [](void* b) { ::operator delete(b); }},
        {"new[], delete[]", [] { return ::operator new[](Size); }, [](void* b) { ::operator delete[](b); }},
        {"new[], sized delete[]", [] { return ::operator new[](Size); }, [](void* b) { ::operator delete[](b, Size); }},
        {"nothrow new", [] { return ::operator new(Size, std::nothrow); },
         [](void* b) { ::operator delete(b, std::nothrow); }},
        {"nothrow new[]", [] { return ::operator new[](Size, std::nothrow); },
         [](void* b) { ::operator delete[](b, std::nothrow); }},
        {"aligned new", [] { return ::operator new(Size, Align); }, [](void* b) { ::operator delete(b, Align); }},
        {"aligned new, sized delete", [] { return ::operator new(Size, Align); },
         [](void* b) { ::operator delete(b, Size, Align); }},
        {"aligned new[]", [] { return ::operator new[](Size, Align); },
         [](void* b) { ::operator delete[](b, Size, Align); }},
        {"aligned nothrow new", [] { return ::operator new(Size, Align, std::nothrow); },
         [](void* b) { ::operator delete(b, Align, std::nothrow); }},
        {"aligned nothrow new[]", [] { return ::operator new[](Size, Align, std::nothrow); },
         [](void* b) { ::operator delete[](b, Align, std::nothrow); }},
        {"new of nothing", [] { return ::operator new(0); }, [](void* b) { ::operator delete(b, std::size_t{0}); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const std::int64_t before = Device::HeldThroughNew();
        void* block = Kept(way.allocate());
        ASSERT_NE(block, nullptr);
        // The row's name switches the check on, so a new aligned row must begin with this word.
        if (std::string_view(way.name).starts_with("aligned")) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::size_t>(Align), 0U);
        }
        const std::int64_t held = Device::HeldThroughNew() - before;
        // What counts is the size malloc really set aside, which may exceed the 1000 bytes asked
        // for.
        EXPECT_EQ(held, static_cast<std::int64_t>(malloc_usable_size(block)));
        // Asking for zero bytes still yields a block of its own, which must count for something.
        EXPECT_GE(held, way.name == std::string_view("new of nothing") ? 1 : static_cast<std::int64_t>(Size));
        EXPECT_LT(held, static_cast<std::int64_t>(Size) + 4096);
        way.release(block);
        EXPECT_EQ(Device::HeldThroughNew(), before);
    }

    // Taken on one thread and given back on another, in both directions, and by a thread that has ended since.
    const std::int64_t before = Device::HeldThroughNew();
    // 2000 characters do not fit inside the string object, so two blocks are taken: the object and
    // its text.
    auto* here = new std::string(2000, 'x');
    std::thread([here] { delete here; }).join();
    EXPECT_EQ(Device::HeldThroughNew(), before);
    std::string* there = nullptr;
    std::thread([&there] { there = new std::string(3000, 'y'); }).join();
    // More than 3000, because the string object counts as well as its text, although the thread
    // that took them has ended.
    EXPECT_GT(Device::HeldThroughNew(), before + 3000);
    delete there;
    EXPECT_EQ(Device::HeldThroughNew(), before);
}

TEST(Device, AForkedProcessCountsWhatItsNewThreadsHoldThroughNew) {
    // Threads that live on in this process, and not in the forked one, where their thread storage is handed to the
    // forked process's next threads.
    std::mutex mutex;
    std::condition_variable ended;
    bool ends = false;
    int holding = 0;
    std::vector<std::thread> lingering;
    for (int i = 0; i < 8; ++i) {
        // The locals are captured by reference, which holds because the threads are joined before
        // the test returns.
        lingering.emplace_back([&] {
            const auto block = std::make_unique<std::int64_t[]>(64);
            std::unique_lock lock(mutex);
            ++holding;
            ended.notify_all();
            ended.wait(lock, [&] { return ends; });
        });
    }
    {
        // Every lingering thread holds its block before the count is read: one taken between the read and the fork
        // would count in the forked process as held from before.
        std::unique_lock lock(mutex);
        ended.wait(lock, [&] { return holding == 8; });
    }
    const std::int64_t before = Device::HeldThroughNew();
    // Only the calling thread goes on in the child; the eight blocks stay counted there although
    // their threads do not exist.
    const pid_t child = fork();
    if (child == 0) {
        // Stage 1 says that the new thread holds its block, stage 2 that it may let go. The child
        // uses this instead of the mutex and condition, which were copied while threads absent
        // here were waiting on them.
        std::atomic<int> stage = 0;
        std::thread fresh([&] {
            const auto block = std::make_unique<std::int64_t[]>(64);
            stage = 1;
            while (stage != 2) {
                std::this_thread::yield();
            }
        });
        while (stage != 1) {
            std::this_thread::yield();
        }
        const std::int64_t during = Device::HeldThroughNew();
        stage = 2;
        fresh.join();
        // The verdict travels as the exit code, since an expectation failing in the child would
        // not reach the parent. _exit also skips destructors: the copied vector still holds
        // joinable threads, and destroying those would end the process with an error.
        _exit(during > before && Device::HeldThroughNew() == before ? 0 : 1);
    }
    {
        const std::lock_guard lock(mutex);
        ends = true;
    }
    ended.notify_all();
    for (std::thread& thread : lingering) {
        thread.join();
    }
    int status = 0;
    // Waits up to 1000 * 10 ms, about ten seconds. A non-zero answer means that the child has
    // ended and its status is stored.
    for (int waited = 0; waited < 1000 && waitpid(child, &status, WNOHANG) == 0; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Zero means still running. If the loop already collected the child, this call returns -1 and
    // leaves the status as it was.
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        // Collects the killed child so that it does not remain as a zombie.
        waitpid(child, &status, 0);
        FAIL() << "the forked process never finished counting";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace tavrik

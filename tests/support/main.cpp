#include <cstdlib>

#include "engine/io/files.h"
#include "engine/math/random.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

/// Gives each test an empty data folder and the same chances, and clears the world after it.
class Isolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        folder = CreateTemporaryFolder();
        SetDataFolder(folder);
        Random::Seed(1);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        FrameLoop::ShutDown();
        RemoveFolder(folder);
    }

    std::string folder;
};

}  // namespace
}  // namespace tavrik

/// The font library keeps its pointers as offsets, which the leak checker cannot follow, and the software GL driver
/// keeps a block of its own for the process's life.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:swrast_dri\n";
}

int main(int argc, char** argv) {
    for (const char* desktop : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) {
        unsetenv(desktop);
    }
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new tavrik::Isolation);
    const tavrik::FailureListener unexpected([](const tavrik::Failure& failure) {
        if (!tavrik::ExpectedFailures::AreExpected()) {
            ADD_FAILURE() << "Unexpected failure in " << failure.place << ": " << failure.message;
        }
    });
    return RUN_ALL_TESTS();
}

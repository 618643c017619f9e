/*
 * Drives the frame loop by hand for tests, by a count of frames, by seconds or until a condition
 * holds, and builds scene objects from template text kept in memory. A count shared by the process
 * tells whether an object that expects failures is alive.
 */
#include "tests/support/test_world.h"

#include "engine/scene/frame_loop.h"
#include "engine/tasks/workers.h"
#include "engine/templates/instantiate.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

int expectationCount = 0;

}  // namespace

void StepFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        FrameLoop::Step();
    }
}

void StepSeconds(double seconds) {
    StepFrames(RoundToInt(seconds / FrameLoop::UsualFrame));
}

bool StepUntil(const std::function<bool()>& condition, double mostSeconds) {
    // The condition is tested before each step, so one that already holds costs no frame, even
    // with a limit of 0.
    for (double elapsed = 0; !condition(); elapsed += FrameLoop::UsualFrame) {
        if (elapsed >= mostSeconds) {
            return false;
        }
        if (PendingWork::Count() > 0) {
            Workers::WaitForPosted(FrameLoop::UsualFrame);
        }
        FrameLoop::Step();
    }
    return true;
}

Ref<SceneObject> InstantiateXml(const std::string& xml, std::map<std::string, std::string> otherFiles) {
    // Replaces an entry of the same name in otherFiles.
    otherFiles["test.xml"] = xml;
    return Instantiate(ResourceSet::FromFiles("test", std::move(otherFiles))->LoadTemplate("test"));
}

ExpectedFailures::ExpectedFailures()
    : listener([this](const Failure& failure) { messages.push_back(failure.place + ": " + failure.message); }) {
    ++expectationCount;
}

ExpectedFailures::~ExpectedFailures() {
    --expectationCount;
}

bool ExpectedFailures::AreExpected() {
    return expectationCount > 0;
}

}  // namespace tavrik

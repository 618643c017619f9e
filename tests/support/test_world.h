#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/failure.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/task.h"

// Every test has a process and an empty data folder of its own, and fails on a reported failure that it did not expect.
namespace tavrik {

void StepFrames(int count = 1);
/// In frames of a sixtieth of a second.
void StepSeconds(double seconds);
/// Steps until the condition holds, and gives whether it did. While work is in flight on another thread, the clock goes
/// no faster than real time.
bool StepUntil(const std::function<bool()>& condition, double mostSeconds = 30);

/// Steps until the task is done, and gives its result or throws its failure.
template <class T>
T Await(Task<T> task, double mostSeconds = 30) {
    if (!StepUntil([&] { return task.IsDone(); }, mostSeconds)) {
        throw std::runtime_error("The task did not end in time");
    }
    return task.Result();
}

/// Makes the objects that this template text describes. It may use the app's templates and the other files given.
Ref<SceneObject> InstantiateXml(const std::string& xml, std::map<std::string, std::string> otherFiles = {});

/// While it exists, reported failures are collected here instead of failing the test.
class ExpectedFailures {
public:
    ExpectedFailures();
    ~ExpectedFailures();

    static bool AreExpected();

    std::vector<std::string> messages;  ///< Each as "place: message".

private:
    FailureListener listener;
};

}  // namespace tavrik

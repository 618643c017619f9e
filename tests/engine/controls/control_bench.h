#pragma once

#include "engine/platform/device.h"
#include "tests/support/test_world.h"
#include "tools/drive/driver.h"

namespace tavrik {

/// Puts widgets of the kit on a handheld's screen, where a point is a pixel, and works them through the driver.
class ControlBench : public testing::Test {
protected:
    ControlBench() { Device::SetType(DeviceType::Handheld); }

    void Show(const std::string& widgets) {
        root = InstantiateXml("<Overlay>" + widgets + "</Overlay>");
        driver.Step();
    }

    template <class T>
    Ref<T> Get(std::string_view name) const {
        return root->transform->FindDescendant(name)->GetComponent<T>();
    }

    /// Notes each raising of the event under that word.
    template <class... Args>
    void Log(Event<Args...>& event, std::string word) {
        event.Add(root, [this, word] { log += word + " "; });
    }

    std::string TakeLog() { return std::exchange(log, ""); }

    Driver driver;
    Ref<SceneObject> root;
    std::string log;
};

}  // namespace tavrik

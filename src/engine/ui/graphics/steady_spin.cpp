#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

/// Turns a busy sign clockwise, also while the game is paused.
class SteadySpin : public Component {
public:
    static void Describe(Fields<SteadySpin>& fields) { fields.Add("degreesPerSecond", &SteadySpin::degreesPerSecond); }

private:
    void Update() override {
        transform->Rotate(Quaternion::Euler({0, 0, -degreesPerSecond * Clock::UnscaledDeltaTime()}));
    }

    float degreesPerSecond = 400;
};

TAVRIK_REGISTER(SteadySpin);

}  // namespace tavrik

#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace tavrik {

/// Judges the age that the user states, and stores the result on the device.
class AgeGateService : public Object {
public:
    static constexpr int DefaultMinPlayerAge = 16;

    AgeGateService();
    /// Empty until the user is authenticated.
    static Ref<AgeGateService> Instance() { return instance; }

    bool AgeCheckCompleted = false;
    int MinimumAge = DefaultMinPlayerAge;  ///< The chosen country's.

    void AgeGateCheckComplete(int age);
    /// Someone under age is signed out of their account.
    static void SetAgeGateStatus(bool isValidAge);

private:
    static inline Ref<AgeGateService> instance;
};

}  // namespace tavrik

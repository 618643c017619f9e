#pragma once

#include <string>

#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// Checks a sign-up form, and raises one of its two events.
class AuthValidation : public Object {
public:
    static constexpr int MinPasswordLength = 8;

    Task<> ValidateSignupForm(std::string email, std::string password);

    Event<> OnValidateSignupForm;
    /// Gives the message to show.
    Event<const std::string&> OnValidateSignupFormError;

private:
    void Refuse(const char* textKey);
};

}  // namespace tavrik

#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace tavrik {

class Object;

/// Something that went wrong and that the app survived.
struct Failure {
    std::string place;
    std::string message;
};

/// Writes to standard error and tells the listeners. Tests and the driver fail on it.
void ReportFailure(std::string_view place, std::string_view message);
/// The place is the step, after the owner's name when there is an owner.
void ReportFailure(const Object* owner, std::string_view step, std::string_view message);

/// Hears every reported failure for as long as it exists.
class FailureListener {
public:
    explicit FailureListener(std::function<void(const Failure&)> listener);
    FailureListener(const FailureListener&) = delete;
    FailureListener& operator=(const FailureListener&) = delete;
    ~FailureListener();

private:
    friend void ReportFailure(std::string_view, std::string_view);

    std::function<void(const Failure&)> listener;
};

/// An exception boundary: a failure of the call is reported, and the caller goes on. Gives whether the call succeeded.
template <class Call>
bool Guarded(const Object* owner, std::string_view step, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        ReportFailure(owner, step, error.what());
        return false;
    }
}

}  // namespace tavrik

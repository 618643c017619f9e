#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/math/vector.h"

namespace tavrik {

struct Picture;

/// A step that could not be done.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Works the app as a user would, through real input, on a stepped clock and without a window. Points are a
/// screenshot's pixels, from the top left. A target is a visible text, an object's name, or the end of its path
/// ("Settings/Close").
class Driver {
public:
    static constexpr double UsualLimit = 30;
    static constexpr double UsualDrag = 0.3;

    /// While a request or a job is in flight, time passes no faster than it really does. A test that has stalled a
    /// request turns this off to reach the time-out.
    bool waitsForWork = true;
    /// In a room, a frame is as long as the real time since the last one began (a sixtieth at least, a third of a
    /// second at most), as a window's is: for journeys that time two apps against each other by the wall clock, which
    /// a stepped clock falls behind where frames take long.
    bool keepsToRealTime = false;

    void Step();
    void Wait(double seconds);
    void Until(const std::string& target, double mostSeconds = UsualLimit);
    void UntilGone(const std::string& target, double mostSeconds = UsualLimit);
    void Until(const std::function<bool()>& condition, double mostSeconds = UsualLimit);
    /// As Until, but no frame is shorter than a sixtieth of a second by the wall clock: for work that does not count
    /// as in flight, as the drawing of a picture that is read back later, which a processor that draws does on threads
    /// of its own. Quick frames would outrun it many times over.
    void UntilAtRealPace(const std::function<bool()>& condition, double mostSeconds = UsualLimit);
    bool IsVisible(const std::string& target) const;
    /// Where a finger would reach it. A target that is still moving or covered gets a second to settle.
    Vector2 PointOn(const std::string& target);

    void Tap(const std::string& target);
    void TapAt(Vector2 point);
    void Drag(Vector2 from, Vector2 to, double seconds = UsualDrag);
    void Press(Vector2 point);
    void Move(Vector2 point);
    void Release();
    /// Positive is away from the user.
    void TurnWheel(Vector2 point, float notches);

    /// One key or several together, as "W" or "Ctrl+Z".
    void Key(const std::string& names, double seconds = 0);
    void Type(const std::string& text);

    std::string List() const;
    std::string Assets() const;
    /// The pages opened in the browser, oldest first, one to a line.
    std::string Links() const;
    std::string Inspect(const std::string& target) const;
    Picture TakePicture() const;
    void Shot(const std::string& file) const;

private:
    bool StepUntil(const std::function<bool()>& condition, double mostSeconds, bool atRealPace = false);

    /// When the last step began, and whether the clock was then held to real time.
    std::chrono::steady_clock::time_point lastStep;
    bool wasHeld = false;
};

}  // namespace tavrik

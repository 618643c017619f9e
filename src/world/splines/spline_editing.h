#pragma once

namespace tavrik {

class X_Spline;

/// The scene's spline editor, as the spline powers see it. The editor sets Current while it is enabled.
class ISplineEditing {
public:
    static inline ISplineEditing* Current = nullptr;
    static constexpr int DefaultSubdivision = 6;

    virtual ~ISplineEditing() = default;
    /// Nothing when it is registered already.
    virtual void RegisterSpline(X_Spline& spline, bool renderPolyline) = 0;
    virtual void UnregisterSpline(X_Spline& spline) = 0;
    /// Points to each segment of every spline's strip.
    virtual int Subdivision() const = 0;

    static int CurrentSubdivision() { return Current ? Current->Subdivision() : DefaultSubdivision; }
};

}  // namespace tavrik

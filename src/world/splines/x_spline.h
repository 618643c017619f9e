#pragma once

#include "assets/model/x_power.h"
#include "world/splines/simple_spline.h"

namespace tavrik {

/// Gives its asset a path of knots, saved as the custom value "SimpleSpline". It always has a knot: a change that
/// leaves none removes the asset.
class X_Spline : public X_Power, public IRemove, public ICustomizableValues {
public:
    static void Describe(Fields<X_Spline>& fields);
    static constexpr const char* CustomValueName = "SimpleSpline";

    SimpleSpline& Spline() { return spline; }
    const SimpleSpline& Spline() const { return spline; }
    bool DrawSplinePath = true;
    int LastActiveHandleIndex = 0;

    /// In local space, rebuilt after a change. It stays the power's own.
    const Polyline3& GetPolyline3();
    void UpdatePolyline();

    void Init() override;
    void OnRemove() final { Dispose(); }
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    virtual void OnSplineLoaded() {}
    virtual void OnSplineChanged(SimpleSpline& changed);
    /// Leaves the editor; a later enabling of the asset brings it back.
    virtual void Dispose();
    bool IsDisposed() const { return disposed; }

protected:
    void OnEnable() override;
    /// Joins the editor again after a dispose, as a pooled asset does when it comes back.
    virtual void Revive();

    Polyline3 m_Polyline;
    bool m_SplineDirty = true;
    bool disposed = false;

private:
    SimpleSpline spline;
};

}  // namespace tavrik

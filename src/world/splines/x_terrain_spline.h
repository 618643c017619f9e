#pragma once

#include <memory>

#include "core/timing/update_roles.h"
#include "world/splines/x_spline.h"

namespace tavrik {

class Texture;

/// A dirt path: its spline painted into the ground as a band of its width with soft edges. A change is painted once it
/// has been quiet a moment, and only around the stretch that changed.
class X_TerrainSpline : public X_Spline, public IUpdate, public IDrag {
public:
    static void Describe(Fields<X_TerrainSpline>& fields);
    static constexpr const char* WidthValueName = "SplineWidth";
    static constexpr float DefaultWidth = 3;

    std::shared_ptr<Texture> TextureOverride;
    float SplineWidth = DefaultWidth;
    float MinSplineWidth = 0.5f;
    float MaxSplineWidth = 12;
    float SplineBlendLength = 1;
    float UpdateDelay = 0.1f;

    void Init() override;
    void SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) override;
    void LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) override;
    void OnSplineLoaded() override;
    void OnSplineChanged(SimpleSpline& changed) override;
    void Dispose() override;
    void UpdateMe() override;
    void OnStartDragging() override { m_BeingDragged = true; }
    void OnStopDragging() override { m_BeingDragged = false; }

    void SetDirty();
    /// One step of a width drag, without undo; the drag records one step when it ends.
    void InternalModifySplineWidth(float delta);
    /// Sets the width and repaints.
    void SetWidth(float width);
    /// With an undo step that goes back to the width before.
    void ModifySplineWidth(float delta);
    /// One undo step for a change of width that began at that width; none when the width is the same.
    void RecordWidthUndo(float before);

    int PolyLineCount() const { return m_Polyline2.Count(); }
    const Polyline2& GetPolyLine() const { return m_Polyline2; }
    int ChannelIndex() const { return m_ChannelIndex; }
    /// A repaint waits for the ground and the chunks.
    bool IsRepaintPending() const { return m_RepaintPending; }

    void DeltaUpdateSplatmap();
    void FullUpdateSplatmap();

protected:
    void Revive() override;

private:
    bool CanPaint();
    void UpdatePolyline2DFromSpline();
    void UpdateDeltaPolyline(const Polyline2& previous, const Polyline2& current);
    void UpdateSplatmap(const Polyline2& previous, const Polyline2& current, float reachWidth);
    void Register();

    float m_LastChangeTime = 0;
    bool m_Changed = false;
    bool m_SplatUpdateRequired = false;
    bool m_RepaintPending = false;
    bool m_FullRepaintPending = false;
    int m_ChannelIndex = -1;
    bool m_BeingDragged = false;
    Vector3 m_PreviousPosition;
    Polyline2 m_Polyline2;
    Polyline2 m_PreviousSpline;
    Polyline2 m_DeltaNewPolyline, m_DeltaPreviousPolyline;
    float m_PaintedWidth = 0;  ///< The width of the paint in the ground now.
};

}  // namespace tavrik

/*
 * Connects a SimpleSpline to its asset, the scene's spline editor and the saved game. Any change
 * to the knots arrives in OnSplineChanged, which marks the cached polyline as stale; GetPolyline3
 * rebuilds it on the next request. Dispose leaves the editor, and OnEnable joins it again through
 * Revive.
 */
#include "world/splines/x_spline.h"

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "core/diagnostics/logging.h"
#include "engine/templates/fields.h"
#include "savegames/records/save_game_asset.h"
#include "world/splines/spline_editing.h"

namespace tavrik {

TAVRIK_REGISTER(X_Spline);

void X_Spline::Describe(Fields<X_Spline>& fields) {
    fields.Add("DrawSplinePath", &X_Spline::DrawSplinePath);
}

const Polyline3& X_Spline::GetPolyline3() {
    if (m_SplineDirty) {
        m_SplineDirty = false;
        UpdatePolyline();
    }
    return m_Polyline;
}

void X_Spline::UpdatePolyline() {
    // The identity matrix leaves the points in local space.
    m_Polyline = SplineUtils::ToCatmullromLineStrip(spline, Matrix4{}, ISplineEditing::CurrentSubdivision());
}

void X_Spline::Init() {
    // A second run would add the Changed listener twice.
    if (IsInit) {
        return;
    }
    if (spline.Count() == 0) {
        // Added directly to the list, without raising Changed, before the listener exists.
        spline.m_Knots.push_back(Vector3::Zero);
    }
    spline.Changed.Add(this, [this](SimpleSpline& changed) { OnSplineChanged(changed); });
    if (ISplineEditing::Current) {
        ISplineEditing::Current->RegisterSpline(*this, DrawSplinePath);
    }
    X_Power::Init();
}

void X_Spline::OnEnable() {
    X_Power::OnEnable();
    if (IsInit && disposed) {
        Revive();
    }
}

void X_Spline::Revive() {
    disposed = false;
    // The editor's subdivision may differ from when the strip was last built, so it is built anew.
    m_SplineDirty = true;
    if (ISplineEditing::Current) {
        ISplineEditing::Current->RegisterSpline(*this, DrawSplinePath);
    }
}

void X_Spline::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableText(savegameAsset, CustomValueName, spline.ToJson());
}

void X_Spline::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    const CustomValue* saved = X_Asset::GetCustomValue(savegameAsset, CustomValueName);
    if (!saved) {
        return;
    }
    // Read into a separate spline, so that a failure halfway leaves the present knots untouched.
    SimpleSpline loaded;
    try {
        loaded = SimpleSpline::FromJson(saved->Value);
    } catch (const std::exception& error) {
        // A path that cannot be read keeps the knot it has, rather than removing the asset.
        Logging::Log(std::string("A saved path could not be read and keeps its knots: ") + error.what(),
                     LogLevel::Warning);
        OnSplineLoaded();
        return;
    }
    // One knot with a NaN or infinite coordinate is dropped and the others are kept.
    std::erase_if(loaded.m_Knots, [](Vector3 knot) {
        return !std::isfinite(knot.x) || !std::isfinite(knot.y) || !std::isfinite(knot.z);
    });
    // Copying an empty list would raise Changed with no knots, and OnSplineChanged would then
    // remove the asset.
    if (loaded.Count() == 0 && spline.Count() > 0) {
        Logging::Log("A saved path had no usable knot and keeps its own.", LogLevel::Warning);
        OnSplineLoaded();
        return;
    }
    // Raises Changed once for the whole path, before OnSplineLoaded runs.
    loaded.CopyTo(spline);
    OnSplineLoaded();
}

void X_Spline::OnSplineChanged(SimpleSpline& changed) {
    m_SplineDirty = true;
    // The asset is removed only while the registry still holds this very asset under its id.
    if (changed.Count() == 0 && Asset && X_Assets::GetAssetById(Asset->id) == Asset.Get()) {
        X_Assets::RemoveAsset(Asset, false);
    }
}

void X_Spline::Dispose() {
    // Makes repeated calls harmless, for instance a removal after an earlier dispose.
    if (disposed) {
        return;
    }
    disposed = true;
    if (ISplineEditing::Current) {
        ISplineEditing::Current->UnregisterSpline(*this);
    }
}

}  // namespace tavrik

/*
 * Keeps the paint of one path on the ground in step with its knots, width and position. Changes
 * set flags, and UpdateMe paints once they have settled and the ground is ready.
 * DeltaUpdateSplatmap compares the path with m_PreviousSpline, the shape painted last, and
 * repaints only the chunks near the difference, while FullUpdateSplatmap takes the whole path for
 * a change of width. Both end in UpdateSplatmap, which hands the chunks to TerrainSplineSystem.
 * Nothing is painted unless Register has obtained a channel.
 */
#include "world/splines/x_terrain_spline.h"

#include <algorithm>
#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/asset_texture_bundles.h"
#include "core/diagnostics/logging.h"
#include "engine/io/text.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/events/pointers.h"
#include "savegames/records/save_game_asset.h"
#include "savegames/save_game_controller.h"
#include "savegames/undo/undo_command.h"
#include "world/ground/ground.h"
#include "world/splines/terrain_spline_system.h"

namespace tavrik {

TAVRIK_REGISTER(X_TerrainSpline);

void X_TerrainSpline::Describe(Fields<X_TerrainSpline>& fields) {
    fields.Base<X_Spline>();
    fields.Add("TextureOverride", &X_TerrainSpline::TextureOverride);
    fields.Add("SplineWidth", &X_TerrainSpline::SplineWidth);
    fields.Add("MinSplineWidth", &X_TerrainSpline::MinSplineWidth);
    fields.Add("MaxSplineWidth", &X_TerrainSpline::MaxSplineWidth);
    fields.Add("SplineBlendLength", &X_TerrainSpline::SplineBlendLength);
    fields.Add("UpdateDelay", &X_TerrainSpline::UpdateDelay);
}

void X_TerrainSpline::Init() {
    if (IsInit) {
        return;
    }
    // Set before the base Init, which passes this flag on when it registers with the editor.
    DrawSplinePath = false;
    X_Spline::Init();
    Register();
    // The first painting is left to UpdateMe.
    m_SplatUpdateRequired = true;
}

// Looks for a texture in TextureOverride first and then in the asset's bundles. Without one it
// returns early and takes no channel, so CanPaint stays false for a path that had none.
void X_TerrainSpline::Register() {
    std::shared_ptr<Texture> texture = TextureOverride;
    if (!texture) {
        const Ref<AssetTextureBundles> bundles = Asset ? Asset->GetComponent<AssetTextureBundles>() : nullptr;
        if (bundles) {
            texture = bundles->GetTexture(0);
        } else {
            Logging::Log("Missing Asset Texture Bundles for Terrain Spline, no texture will be loaded!",
                         LogLevel::Warning);
        }
    }
    if (!texture) {
        Logging::LogError("Spline Texture not set, will not function properly!");
        return;
    }
    // The texture is handed over only if the ground exists, but the path joins its channel either
    // way.
    if (Ground::instance) {
        Ground::SetPathTexture(texture);
        Ground::ShowPaths(true);
    }
    m_ChannelIndex = 0;
    TerrainSplineSystem::RegisterSpline(m_ChannelIndex, *this);
}

void X_TerrainSpline::Revive() {
    X_Spline::Revive();
    // Dispose has already taken the old paint away. With an empty previous shape and a painted
    // width of 0, the next update treats the whole path as new.
    m_PreviousSpline = {};
    m_PaintedWidth = 0;
    Register();
    m_SplatUpdateRequired = true;
}

void X_TerrainSpline::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Spline::SaveCustomizableValues(savegameAsset);
    X_Asset::SaveCustomizableValue(savegameAsset, WidthValueName, SplineWidth);
}

// The width is read before the knots, because the base method ends in OnSplineLoaded, which may
// paint at once with SplineWidth. A save without a width leaves the present one.
void X_TerrainSpline::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    if (const CustomValue* saved = X_Asset::GetCustomValue(savegameAsset, WidthValueName)) {
        const std::optional<float> width = X_Asset::LoadCustomizableFloat(savegameAsset, WidthValueName);
        // A downloaded game may hold anything here: paint no more than the widest path, and nothing for what is no
        // number.
        if (!width || !std::isfinite(*width)) {
            Logging::Log("A path's width \"" + saved->Value + "\" is no number; it is " + ToText(DefaultWidth) + ".",
                         LogLevel::Warning);
            SplineWidth = DefaultWidth;
        } else {
            // For a range of 1 to 8, a saved 20 becomes 8 and is logged, while a saved 5 passes
            // unchanged.
            SplineWidth = std::clamp(*width, MinSplineWidth, MaxSplineWidth);
            if (SplineWidth != *width) {
                Logging::Log(
                    "A path's width " + saved->Value + " is outside its range; it is " + ToText(SplineWidth) + ".",
                    LogLevel::Warning);
            }
        }
    }
    X_Spline::LoadCustomizableValues(savegameAsset);
}

void X_TerrainSpline::OnSplineLoaded() {
    // Copying the loaded knots has just set this flag through OnSplineChanged. The path is painted
    // right here, so the delayed repaint is not needed.
    m_Changed = false;
    DeltaUpdateSplatmap();
}

void X_TerrainSpline::OnSplineChanged(SimpleSpline& changed) {
    X_Spline::OnSplineChanged(changed);
    SetDirty();
}

// Each call restarts the wait in UpdateMe, so a run of quick edits leads to one repaint after the
// last of them.
void X_TerrainSpline::SetDirty() {
    m_Changed = true;
    m_LastChangeTime = static_cast<float>(Clock::UnscaledNow());
}

// Changes the width without an undo step; ModifySplineWidth adds one.
void X_TerrainSpline::InternalModifySplineWidth(float delta) {
    SetWidth(SplineWidth + delta);
}

void X_TerrainSpline::SetWidth(float width) {
    // A width that is no finite number is replaced before the clamp, since clamp would let a NaN
    // through.
    SplineWidth = std::clamp(std::isfinite(width) ? width : DefaultWidth, MinSplineWidth, MaxSplineWidth);
    // The points have not moved, so a delta update would find no difference; the whole path is
    // repainted.
    FullUpdateSplatmap();
}

void X_TerrainSpline::ModifySplineWidth(float delta) {
    if (std::abs(delta) <= std::numeric_limits<float>::denorm_min()) {
        return;
    }
    const float before = SplineWidth;
    InternalModifySplineWidth(delta);
    RecordWidthUndo(before);
}

void X_TerrainSpline::RecordWidthUndo(float before) {
    // At the end of the range the clamp may leave the width as it was, and then there is nothing
    // to undo.
    if (before == SplineWidth) {
        return;
    }
    // The command keeps the id, not the asset, and looks it up when it runs, because the asset may
    // be gone by then.
    const int id = Asset ? Asset->id : 0;
    SaveGameController::AddUndoCommand(std::make_shared<GenericUndoCommand>(
        [id, before] {
            const Ref<X_Asset> asset = X_Assets::GetAssetById(id);
            if (asset && asset->TerrainSpline) {
                // SetWidth records no undo step, so undoing does not add another command.
                asset->TerrainSpline->SetWidth(before);
            }
        },
        UndoDescriptionConstants::PathWidth));
}

void X_TerrainSpline::UpdateMe() {
    if (m_BeingDragged) {
        // Knots are stored in local space, so dragging the asset moves the path without raising
        // Changed. The position has to be watched here instead.
        const Vector3 position = transform->Position();
        // The limit is a squared length: 1e-10 stands for a movement of 0.00001.
        if ((position - m_PreviousPosition).LengthSquared() >= 1e-10f) {
            m_PreviousPosition = position;
            SetDirty();
        }
    }
    // With an UpdateDelay of 0.5 and changes at 1.0 and 1.3 seconds, the repaint is requested
    // after 1.8.
    if (m_Changed && Clock::UnscaledNow() - m_LastChangeTime > UpdateDelay) {
        m_Changed = false;
        m_SplatUpdateRequired = true;
    }
    // While the pointer is over the interface the request is kept and tried again on the next
    // update.
    if (m_SplatUpdateRequired && !Pointers::IsOverUi()) {
        m_SplatUpdateRequired = false;
        DeltaUpdateSplatmap();
    }
    if (m_RepaintPending && CanPaint()) {
        m_RepaintPending = false;
        // A full repaint takes precedence over a delta one. Its flag is cleared as it is read, so
        // it is not repeated.
        if (std::exchange(m_FullRepaintPending, false)) {
            FullUpdateSplatmap();
        } else {
            DeltaUpdateSplatmap();
        }
    }
}

bool X_TerrainSpline::CanPaint() {
    return m_ChannelIndex >= 0 && Ground::IsCreated && Ground::Splatmap() && TerrainSplineSystem::HasChunks();
}

void X_TerrainSpline::DeltaUpdateSplatmap() {
    if (!CanPaint()) {
        // Kept until the ground and its chunks exist, so that a path that opens with the draft is painted.
        if (m_ChannelIndex >= 0) {
            m_RepaintPending = true;
        } else {
            Logging::Log("Delta update failed, too early nor no channels", LogLevel::Warning);
        }
        return;
    }
    UpdatePolyline2DFromSpline();
    // Both stretches come out empty when nothing moved, and UpdateSplatmap then paints nothing.
    UpdateDeltaPolyline(m_PreviousSpline, m_Polyline2);
    const Polyline2 previous = m_DeltaPreviousPolyline, current = m_DeltaNewPolyline;
    UpdateSplatmap(previous, current, SplineWidth);
}

void X_TerrainSpline::FullUpdateSplatmap() {
    if (!CanPaint()) {
        if (m_ChannelIndex >= 0) {
            // The second flag remembers that the width changed, which a delta update alone would
            // not notice.
            m_RepaintPending = m_FullRepaintPending = true;
        } else {
            Logging::Log("Delta update failed, too early nor no channels", LogLevel::Warning);
        }
        return;
    }
    UpdatePolyline2DFromSpline();
    // A narrower path must also clear the paint of its wider self.
    const Polyline2 current = m_Polyline2;
    UpdateSplatmap({}, current, std::max(SplineWidth, m_PaintedWidth));
}

void X_TerrainSpline::UpdatePolyline2DFromSpline() {
    m_Polyline2.points.clear();
    m_Polyline2.closed = Spline().Closed();
    const Polyline3& strip = GetPolyline3();
    const Matrix4& toWorld = transform->LocalToWorld();
    for (const Vector3 point : strip.points) {
        const Vector3 world = toWorld.TransformPoint(point);
        // Paint lies flat on the ground, so height is dropped and world z becomes the second
        // coordinate, as in the chunk rectangles.
        m_Polyline2.points.push_back({world.x, world.z});
    }
}

// Cuts off the points that both shapes share at the start and at the end, leaving the stretch that
// differs. If A B C D E becomes A B X D E, start is 2 and both lengths end at 3, and with a
// neighbour on each side the stretches are B X D and B C D.
void X_TerrainSpline::UpdateDeltaPolyline(const Polyline2& previous, const Polyline2& current) {
    const auto equal = [](Vector2 a, Vector2 b) {
        return std::abs(a.x - b.x) < 0.000001f && std::abs(a.y - b.y) < 0.000001f;
    };
    const int shorter = std::min(previous.Count(), current.Count());
    int start = 0;
    while (start < shorter && equal(previous.points[start], current.points[start])) {
        ++start;
    }
    int lengthCurrent = current.Count(), lengthPrevious = previous.Count();
    // Stopping at start keeps the two cuts from overlapping, so equal paths leave an empty
    // stretch.
    while (lengthCurrent > start && lengthPrevious > start &&
           equal(current.points[lengthCurrent - 1], previous.points[lengthPrevious - 1])) {
        --lengthCurrent;
        --lengthPrevious;
    }
    // A stretch keeps the points on either side of it, so that the segments into it are painted too.
    const auto stretch = [](const Polyline2& path, int from, int to) {
        Polyline2 part;
        if (to > from) {
            part.points.assign(path.points.begin() + std::max(from - 1, 0),
                               path.points.begin() + std::min(to + 1, path.Count()));
        }
        return part;
    };
    m_DeltaNewPolyline = stretch(current, start, lengthCurrent);
    m_DeltaPreviousPolyline = stretch(previous, start, lengthPrevious);
    // Opening or closing adds or removes the segment between the last and first points, which the
    // comparison of points does not see, so both whole paths are taken.
    if (previous.closed != current.closed) {
        m_DeltaNewPolyline = current;
        m_DeltaPreviousPolyline = previous;
    }
}

void X_TerrainSpline::UpdateSplatmap(const Polyline2& previous, const Polyline2& current, float reachWidth) {
    // Stored before the early return, so that the next delta starts from this shape even when no
    // chunk needs paint.
    m_PreviousSpline = m_Polyline2;
    const float paintedWidth = std::exchange(m_PaintedWidth, SplineWidth);
    if (previous.Empty() && current.Empty()) {
        return;
    }
    // The width painted last counts too, so that chunks reached only by a wider earlier path are
    // redrawn and lose its paint.
    const float radius = std::max(reachWidth, paintedWidth) + SplineBlendLength;
    Rect area = previous.Empty() ? BoundsOf(current) : BoundsOf(previous);
    if (!previous.Empty() && !current.Empty()) {
        const Rect other = BoundsOf(current);
        // The smallest rectangle around both stretches. It is formed only if neither is empty;
        // otherwise the one with points gives the area.
        area = Rect::FromCorners({std::min(area.x, other.x), std::min(area.y, other.y)},
                                 {std::max(area.Max().x, other.Max().x), std::max(area.Max().y, other.Max().y)});
    }
    // Grown on all sides: with radius 5, a rectangle at (10, 20) of 6 by 2 becomes one at (5, 15)
    // of 16 by 12.
    area = {area.x - radius, area.y - radius, area.width + 2 * radius, area.height + 2 * radius};
    TerrainSplineSystem::ChunkSet chunks;
    TerrainSplineSystem::GetOverlappingChunks(area, current, radius, chunks);
    // Chunks along the old stretch are redrawn as well, which clears paint where the path no
    // longer runs.
    TerrainSplineSystem::GetOverlappingChunks(area, previous, radius, chunks);
    if (!chunks.empty()) {
        TerrainSplineSystem::UpdateSplatMapForChunks(m_ChannelIndex, chunks);
    }
}

void X_TerrainSpline::Dispose() {
    X_Spline::Dispose();
    if (m_ChannelIndex >= 0) {
        const int channel = std::exchange(m_ChannelIndex, -1);
        // The path must leave the channel before the chunks are redrawn, or it would be painted
        // again.
        TerrainSplineSystem::UnregisterSpline(channel, *this);
        // CanPaint would be false here, as the channel index is already -1, so its other
        // conditions are tested directly. The previous shape is used because it is the one whose
        // paint is on the ground.
        if (Ground::IsCreated && Ground::Splatmap() && TerrainSplineSystem::HasChunks() && !m_PreviousSpline.Empty()) {
            const float radius = std::max(SplineWidth, m_PaintedWidth) + SplineBlendLength;
            Rect area = BoundsOf(m_PreviousSpline);
            area = {area.x - radius, area.y - radius, area.width + 2 * radius, area.height + 2 * radius};
            TerrainSplineSystem::ChunkSet chunks;
            TerrainSplineSystem::GetOverlappingChunks(area, m_PreviousSpline, radius, chunks);
            TerrainSplineSystem::UpdateSplatMapForChunks(channel, chunks);
        }
    }
    // A repaint still waiting for the ground is dropped along with the shapes.
    m_RepaintPending = m_FullRepaintPending = false;
    m_Polyline2 = m_PreviousSpline = m_DeltaNewPolyline = m_DeltaPreviousPolyline = {};
}

}  // namespace tavrik

#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class LineRenderer;
class MeshRenderer;
class X_Asset;

/// In the editor: shows where the selected moving platform will travel, as a dashed line to a see-through box.
class FiguresWorldUI : public Component {
public:
    static void Describe(Fields<FiguresWorldUI>& fields);

    bool DrawBounds = true;
    Color LineColor{1, 1, 1, 0.5f};
    Color BoundsColor{1, 1, 1, 0.3f};
    float LineEndsOffset = 0.25f;
    float Thickness = 0.125f;
    float DashSize = 4;  ///< In thicknesses; the gaps are as long.

    /// Shows nothing for null, or for an asset that does not travel.
    void DrawFigures(X_Asset* focusAsset);

private:
    void LateUpdate() override;
    void DrawDashes(Vector3 from, Vector3 to);
    void ShowDashes(std::size_t count);

    Ref<MeshRenderer> box;
    Ref<LineRenderer> dashTemplate;
    std::vector<Ref<LineRenderer>> dashes;
};

}  // namespace tavrik

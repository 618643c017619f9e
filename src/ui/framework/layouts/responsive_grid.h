#pragma once

#include <vector>

#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

struct BreakPoint {
    static void Describe(Fields<BreakPoint>& fields);

    int screenMinWidth = 0;  ///< In pixels.
    int numberCols = 1;
};

/// Chooses the columns of the grid on its object by the screen's width, and makes the cells fill them.
class ResponsiveGrid : public UiComponent {
public:
    enum class AspectRatio { Square, Tube, Widescreen, Cinemascope };

    static void Describe(Fields<ResponsiveGrid>& fields);

    /// It follows the grid's own size without being asked.
    void UpdateLayout();
    float GetAspectRatio() const;

private:
    void OnWake() override;
    void OnEnable() override { UpdateLayout(); }

    std::vector<BreakPoint> breakPoints;  ///< The last that the screen reaches holds, or else the first.
    AspectRatio aspectRatio = AspectRatio::Square;
    float heightOffset = 0;  ///< Added to each cell's height.
};

/// Gives its tile a fixed size.
class ResizeTile : public UiComponent {
public:
    static void Describe(Fields<ResizeTile>& fields);

    float x = 356;
    float y = 512;

private:
    void OnEnable() override { GetRect().SetSize({x, y}); }
};

}  // namespace tavrik

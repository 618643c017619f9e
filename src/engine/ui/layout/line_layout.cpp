/*
 * Sizes and places the items of a row or column. Measure adds up what the items ask for along the
 * line and takes the largest across it. Arrange gives each item the whole room across the line;
 * along it, ShareOut turns the items into claims, FillRoom finds their lengths, and Arrange sets
 * them one after another. Subclasses steer this through Direction and CrossAlign, which are asked
 * anew on each call. The reading direction is one flag shared by all lines.
 */
#include "engine/ui/layout/line_layout.h"

#include <algorithm>
#include <numeric>

#include "engine/platform/screen.h"
#include "engine/scene/scene_element.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

/// An item's length is its weight times a level common to all, within its limits.
struct Claim {
    float least = 0;
    float most = 0;
    float weight = 1;

    // Should `most` lie below `least`, `least` wins, so the range is not reversed.
    float At(float level) const { return Clamp(level * weight, least, std::max(least, most)); }
};

/// The lengths at the level where the claims fill the room, or come nearest to it.
std::vector<float> FillRoom(const std::vector<Claim>& claims, float room) {
    std::vector<float> lengths;
    // Where none follows the level, as when all fit and none grows, each claim is its least at any level.
    if (std::ranges::all_of(claims, [](const Claim& claim) { return claim.least >= claim.most; })) {
        for (const Claim& claim : claims) {
            lengths.push_back(claim.least);
        }
        return lengths;
    }
    constexpr int Halvings = 32;
    // The total cannot fall as the level rises, so halving closes in on the answer. `low` moves
    // only to levels whose total fits, so the result exceeds the room only if the least lengths
    // already do. With room 100 and claims of 20 to 80 and 20 to 40, the level nears 60 and the
    // lengths 60 and 40: the longer one gives way.
    float low = 0;
    float high = 0;
    for (const Claim& claim : claims) {
        // Here every claim has reached the whole room or its own limit, so no higher level is of
        // use. Negative room leaves `high` at 0, and each claim gets its least.
        high = std::max(high, room / claim.weight);
    }
    for (int step = 0; step < Halvings; ++step) {
        const float level = (low + high) / 2;
        const float total = std::accumulate(claims.begin(), claims.end(), 0.f,
                                            [&](float sum, const Claim& claim) { return sum + claim.At(level); });
        (total > room ? high : low) = level;
    }
    for (const Claim& claim : claims) {
        lengths.push_back(claim.At(low));
    }
    return lengths;
}

}  // namespace

TAVRIK_REGISTER(RowLayout);
TAVRIK_REGISTER(ColumnLayout);
TAVRIK_REGISTER(TurningLayout);

void LineLayout::Describe(Fields<LineLayout>& fields) {
    fields.Base<LayoutGroup>();
    fields.Add("spacing", &LineLayout::spacing);
    fields.Add("justify", &LineLayout::justify);
    fields.Add("align", &LineLayout::align);
}

SizeHint LineLayout::Measure(Axis axis) {
    const std::vector<UiRect*> items = Items();
    const bool isAlong = axis == Direction();
    SizeHint sum;
    float shares = 0;
    float lengthOfShare = 0;
    for (UiRect* item : items) {
        const SizeHint hint = OuterHint(*item, axis);
        if (!isAlong) {
            sum = {std::max(sum.min, hint.min), std::max(sum.preferred, hint.preferred)};
        } else if (item->Grow() > 0 && axis == AxisX) {
            // Growing items are as wide as their shares, so the one that needs most sets the measure.
            sum = {sum.min + hint.min, sum.preferred + item->Margin().Sum(axis)};
            shares += item->Grow();
            lengthOfShare = std::max(lengthOfShare, item->Hint(axis).preferred / item->Grow());
        } else {
            sum = {sum.min + hint.min, sum.preferred + hint.preferred};
        }
    }
    // The check for an empty line matters: the unsigned size() - 1 would wrap round to a huge
    // number.
    const float gaps = Padding().Sum(axis) + (isAlong && !items.empty() ? spacing * (items.size() - 1) : 0);
    // Items with shares 1 and 2 that prefer 50 and 60 need 50 and 30 per share, so together they
    // count as 3 * 50 = 150.
    return {sum.min + gaps, sum.preferred + shares * lengthOfShare + gaps};
}

std::vector<float> LineLayout::ShareOut(const std::vector<UiRect*>& items, float room) const {
    const Axis axis = Direction();
    // Growing items make do with what is left, but their content is not squeezed to nothing.
    constexpr float GrowersShare = 0.25f;
    const auto growers = std::ranges::count_if(items, [](const UiRect* item) { return item->Grow() > 0; });
    std::vector<Claim> claims;
    float wanted = 0;
    for (UiRect* item : items) {
        const SizeHint hint = item->Hint(axis);
        const float most =
            item->Grow() > 0 ? Clamp(room * GrowersShare / growers, hint.min, hint.preferred) : hint.preferred;
        wanted += claims.emplace_back(hint.min, most).most;
    }
    // When all fit, the others are pinned to their preferred length and the growers' limit rises
    // to their maximum size. In a room of 400, an item of 250 leaves a grower 150. Otherwise the
    // claims stay as they are, and growers shrink with the rest at equal weight.
    if (wanted <= room + 0.01f) {
        for (std::size_t index = 0; index < items.size(); ++index) {
            const UiRect& item = *items[index];
            Claim& claim = claims[index];
            claim =
                item.Grow() > 0 ? Claim{claim.least, item.MaxSize()[axis], item.Grow()} : Claim{claim.most, claim.most};
        }
    }
    return FillRoom(claims, room);
}

void LineLayout::Arrange(Axis axis) {
    const std::vector<UiRect*> items = Items();
    float start = Padding().Leading(axis);
    float room = InnerLength(axis);
    if (axis != Direction()) {
        for (UiRect* item : items) {
            PlaceWithin(*item, axis, start, room, item->AlignSelf().value_or(CrossAlign()));
        }
        return;
    }

    const float gapCount = static_cast<float>(items.size()) - 1;
    room -= spacing * gapCount;
    for (const UiRect* item : items) {
        room -= item->Margin().Sum(axis);
    }
    const std::vector<float> lengths = ShareOut(items, room);
    // Negative when even the least lengths overflow: End then pushes the items out at the start,
    // Center at both ends, and Between keeps its normal gaps.
    const float spare = room - std::accumulate(lengths.begin(), lengths.end(), 0.f);
    start += justify == Justify::End ? spare : (justify == Justify::Center ? spare / 2 : 0);
    const float gap = spacing + (justify == Justify::Between && gapCount > 0 ? std::max(spare, 0.f) / gapCount : 0);
    const bool isMirrored = axis == AxisX && isRightToLeft && !keepsLeftToRight;
    const float width = InnerLength(axis) + Padding().Sum(axis);
    for (std::size_t index = 0; index < items.size(); ++index) {
        const Insets margin = items[index]->Margin();
        const float from = start + margin.Leading(axis);
        // `from` counts from the leading edge. Mirrored in a width of 200, an item of length 50 at
        // 10 goes to 140, which keeps its 10 on the right.
        Place(*items[index], axis, isMirrored ? width - from - lengths[index] : from, lengths[index]);
        start += lengths[index] + margin.Sum(axis) + gap;
    }
}

void LineLayout::SetRightToLeft(bool rightToLeft) {
    if (std::exchange(isRightToLeft, rightToLeft) != rightToLeft) {
        // Arrange reads the flag only during a layout, so each line must be marked. Inactive ones
        // count too, as their places can be asked for while hidden.
        for (const Ref<LineLayout>& line : FindComponents<LineLayout>(Include::Inactive)) {
            line->GetRect().MarkLayoutDirty();
        }
    }
}

void TurningLayout::Describe(Fields<TurningLayout>& fields) {
    fields.Base<LineLayout>();
    fields.Add("sidewaysAlign", &TurningLayout::sidewaysAlign);
}

Axis TurningLayout::Direction() const {
    return Screen::IsPortrait() ? AxisY : AxisX;
}

Align TurningLayout::CrossAlign() const {
    return Direction() == AxisX && sidewaysAlign ? *sidewaysAlign : GetAlign();
}

}  // namespace tavrik

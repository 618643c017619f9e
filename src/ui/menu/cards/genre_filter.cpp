/*
 * Offers the genres as a set of toggles and arranges items of differing widths in wrapped lines.
 * Fill waits for the genre list and clones one toggle for each; reading, setting and resetting the
 * selection all work on those clones. Until they exist, the selection reads as empty and setting
 * it has no effect. The layout group computes positions in one place, Flow, which both measuring
 * and arranging use.
 */
#include "ui/menu/cards/genre_filter.h"

#include <algorithm>

#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(GenreSortFilterElement);
TAVRIK_REGISTER(GenreSortFilterSection);
TAVRIK_REGISTER(GenreGridLayoutGroup);

void GenreSortFilterElement::Describe(Fields<GenreSortFilterElement>& fields) {
    fields.Base<Toggle>();
    fields.Required("titleText", &GenreSortFilterElement::titleText);
}

void GenreSortFilterElement::SetGenre(const GameGenre& genre) {
    Genre = genre;
    titleText->SetPlainText(genre.Title);
}

void GenreSortFilterSection::Describe(Fields<GenreSortFilterSection>& fields) {
    fields.Required("genreFilterTemplate", &GenreSortFilterSection::genreFilterTemplate);
    fields.Required("genreFilterParent", &GenreSortFilterSection::genreFilterParent);
    fields.Required("toggleGroup", &GenreSortFilterSection::toggleGroup);
}

Task<> GenreSortFilterSection::Fill() {
    for (const GameGenre& genre : co_await GameGenreManager::Instance().GetAllGenres()) {
        const auto element = Instantiate(genreFilterTemplate, genreFilterParent->transform);
        element->SetGenre(genre);
        element->SetGroup(toggleGroup.Get());
        // Switched on only once its genre and group are set.
        element->sceneObject->SetActive(true);
        allGenreSortFilterElements.push_back(element);
    }
}

std::vector<GameGenre> GenreSortFilterSection::GetSelectedGenres() const {
    std::vector<GameGenre> selected;
    for (const auto& element : allGenreSortFilterElements) {
        if (element->IsOn()) {
            selected.push_back(element->Genre);
        }
    }
    return selected;
}

// Replaces the whole selection: toggles whose id is not listed go off, and ids without a toggle
// are ignored.
void GenreSortFilterSection::SetSelectedGenres(const std::vector<std::string>& genreIds) {
    for (const auto& element : allGenreSortFilterElements) {
        element->SetOnSilently(std::ranges::count(genreIds, element->Genre.Id) > 0);
    }
}

void GenreSortFilterSection::ResetGenres() {
    for (const auto& element : allGenreSortFilterElements) {
        element->SetOn(false);
    }
}

void GenreGridLayoutGroup::Describe(Fields<GenreGridLayoutGroup>& fields) {
    fields.Base<LayoutGroup>();
    fields.Add("spacing", &GenreGridLayoutGroup::spacing);
}

// Fills lines greedily. With an inner width of 300, spacing 10 and items 120 wide, the first two
// start at 0 and 130; the third would end at 380, so it opens a new line. The step down uses the
// height of the item that wraps, which relies on items of equal height.
std::vector<Vector2> GenreGridLayoutGroup::Flow(const std::vector<UiRect*>& items, Axis axis) {
    std::vector<Vector2> corners;
    Vector2 next;
    for (UiRect* item : items) {
        const float width = item->Hint(AxisX).preferred;
        // The test for x above 0 keeps an item wider than the whole line from wrapping away from
        // an empty one.
        if (next.x > 0 && next.x + width > InnerLength(AxisX)) {
            // Heights are not to be asked for while widths are laid out.
            next = {0, axis == AxisY ? next.y + item->Hint(AxisY).preferred + spacing.y : 0};
        }
        corners.push_back(next + Vector2{Padding().Leading(AxisX), Padding().Leading(AxisY)});
        next.x += width + spacing.x;
    }
    return corners;
}

SizeHint GenreGridLayoutGroup::Measure(Axis axis) {
    const auto items = Items();
    // No width is asked for, as the lines adapt to the width given. The height depends on that
    // width, so it must be settled first.
    if (axis == AxisX || items.empty()) {
        return {};
    }
    // The corner already contains the leading padding, so only the trailing one is added: a last
    // corner at 48, a height of 30 and padding of 8 on both sides give 48 + 30 + 16 - 8 = 86.
    const float height =
        Flow(items, axis).back().y + items.back()->Hint(axis).preferred + Padding().Sum(axis) - Padding().Leading(axis);
    return {height, height};
}

void GenreGridLayoutGroup::Arrange(Axis axis) {
    const auto items = Items();
    const auto corners = Flow(items, axis);
    for (std::size_t i = 0; i < items.size(); ++i) {
        Place(*items[i], axis, corners[i][axis], items[i]->Hint(axis).preferred);
    }
}

}  // namespace tavrik

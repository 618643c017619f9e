#pragma once

#include "catalogue/elements/game_genre_manager.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/layout/layout_group.h"

namespace tavrik {

class TextLabel;

/// The toggle of one genre.
class GenreSortFilterElement : public Toggle {
public:
    static void Describe(Fields<GenreSortFilterElement>& fields);

    GameGenre Genre;

    void SetGenre(const GameGenre& genre);

private:
    Ref<TextLabel> titleText;
};

/// A toggle for each genre, once those have arrived. Its layout is `GenreFilter`.
class GenreSortFilterSection : public Component {
public:
    static void Describe(Fields<GenreSortFilterSection>& fields);

    std::vector<GameGenre> GetSelectedGenres() const;
    /// Raises no toggle's event.
    void SetSelectedGenres(const std::vector<std::string>& genreIds);
    void ResetGenres();

private:
    void OnWake() override { Fill(); }
    Task<> Fill();

    Ref<GenreSortFilterElement> genreFilterTemplate;
    Ref<UiRect> genreFilterParent;
    Ref<ToggleGroup> toggleGroup;
    std::vector<Ref<GenreSortFilterElement>> allGenreSortFilterElements;
};

/// Sets its children side by side at their own sizes, and wraps them into lines.
class GenreGridLayoutGroup : public LayoutGroup {
public:
    static void Describe(Fields<GenreGridLayoutGroup>& fields);

    SizeHint Measure(Axis axis) override;
    void Arrange(Axis axis) override;

private:
    /// The top left corner of each item, from the group's.
    std::vector<Vector2> Flow(const std::vector<UiRect*>& items, Axis axis);

    Vector2 spacing;
};

/// A dropdown's entry for a genre.
struct GameGenreOptionData : DropdownOption {
    explicit GameGenreOptionData(const tavrik::GameGenre& genre) : GameGenre(genre) { text = genre.Title; }

    tavrik::GameGenre GameGenre;
};

}  // namespace tavrik

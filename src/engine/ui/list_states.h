#pragma once

#include "engine/ui/layout/ui_rect.h"

namespace tavrik {

enum class ListState { Filled, Loading, Empty, Failed };

/// Shows the one object that stands in for a list's rows, or none of them.
class ListStates : public UiComponent {
public:
    static void Describe(Fields<ListStates>& fields);

    ListState State() const { return state; }
    void Show(ListState newState);
    void ShowCount(std::size_t rowCount) { Show(rowCount > 0 ? ListState::Filled : ListState::Empty); }

private:
    void OnWake() override { Show(state); }

    ListState state = ListState::Filled;
    Ref<SceneObject> loading;
    Ref<SceneObject> empty;
    Ref<SceneObject> failed;
};

}  // namespace tavrik

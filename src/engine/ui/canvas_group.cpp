/*
 * Registers the group's fields and decides, by walking up the parents, whether the groups let an
 * element be used.
 */
#include "engine/ui/canvas_group.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(CanvasGroup);

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Base<UiComponent>();
    fields.Add("alpha", &CanvasGroup::alpha);
    fields.Add("interactable", &CanvasGroup::interactable);
    fields.Add("blocksPointer", &CanvasGroup::blocksPointer);
    fields.Add("ignoresParents", &CanvasGroup::ignoresParents);
}

bool CanvasGroup::AllowsInteraction(const SceneElement& element) {
    for (const Transform* at = element.transform; at; at = at->Parent()) {
        const CanvasGroup* group = at->GetComponent<CanvasGroup>();
        // The nearest enabled group that forbids input or ignores its parents settles it, so an
        // interactable group with ignoresParents returns true even below a forbidding one.
        if (group && group->IsEnabled() && (!group->interactable || group->ignoresParents)) {
            return group->interactable;
        }
    }
    return true;
}

}  // namespace tavrik

/*
 * Turns a name from a command into objects and into a point where a pointer would reach them.
 * `FindTargets` gathers what shows, first from the visible graphics and then from the world, and
 * `ReachFor` probes each target until a hit lands on it or on something that answers for it.
 * `FindNamed` goes by the scene's tree alone, whether or not the object shows.
 */
#include "tools/drive/targets.h"

#include <algorithm>

#include "engine/io/text.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/loaded_scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {
namespace {

/// The levels of a path may be any of the object's ancestors, in order.
bool AnswersTo(const SceneObject& object, std::string_view name) {
    if (object.name == name) {
        return true;
    }
    // The two names differ here, so a matching end leaves at least one character before it and the
    // index cannot wrap below zero.
    if (!name.ends_with(object.name) || name[name.size() - object.name.size() - 1] != '/') {
        return false;
    }
    // For an object Buy, "Panel/Buy" leaves "Panel", which any ancestor may answer to. Trying them
    // all matters for longer paths: the nearest match may lack the levels above it that a farther
    // one has.
    name.remove_suffix(object.name.size() + 1);
    for (Transform* above = object.transform->Parent(); above; above = above->Parent()) {
        if (AnswersTo(*above->sceneObject, name)) {
            return true;
        }
    }
    return false;
}

// Lists a parent before its children and does not ask whether they are active; callers sort that
// out.
void CollectNamed(const std::vector<Transform*>& level, const std::string& name, std::vector<SceneObject*>& found) {
    for (Transform* transform : level) {
        if (AnswersTo(*transform->sceneObject, name)) {
            found.push_back(transform->sceneObject);
        }
        CollectNamed(transform->ChildrenInPlace(), name, found);
    }
}

std::vector<SceneObject*> AllNamed(const std::string& name) {
    std::vector<SceneObject*> found;
    for (const LoadedScene* scene : LoadedScene::All()) {
        CollectNamed(scene->Roots(), name, found);
    }
    return found;
}

Rect Around(Rect a, Rect b) {
    return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.Max().x, b.Max().x), std::max(a.Max().y, b.Max().y)});
}

void AddArea(std::vector<Target>& targets, SceneObject* object, Rect area) {
    // An object is listed once, at the place where it was first met; later areas only widen its
    // rectangle.
    const auto known = std::ranges::find_if(targets, [&](const Target& target) { return target.object == object; });
    if (known == targets.end()) {
        targets.push_back({object, area});
    } else {
        known->area = Around(known->area, area);
    }
}

Ref<SceneObject> PressedFor(SceneObject* hit) {
    const auto pressed = Pointers::Nearest<PointerDownListener>(hit);
    return pressed ? pressed : Pointers::Nearest<PointerClickListener>(hit);
}

bool Reaches(SceneObject& hit, SceneObject& target) {
    // A hit on a part of the target counts, and so does one on something that holds it. Otherwise
    // both must lead to the same listener, and two objects without one do not match.
    if (hit.transform->IsChildOf(target.transform) || target.transform->IsChildOf(hit.transform)) {
        return true;
    }
    const auto pressed = PressedFor(&hit);
    return pressed && pressed == PressedFor(&target);
}

}  // namespace

Vector2 Flipped(Vector2 point) {
    // In a window 1080 high, y 0 becomes 1079 and 1079 becomes 0, so flipping twice gives the
    // point back.
    return {point.x, Screen::Size().y - 1 - point.y};
}

std::optional<Vector2> ScreenPointOf(const SceneObject& object) {
    const Ref<Camera> camera = Camera::Main();
    const Vector3 point = camera ? camera->WorldToScreen(Graphics::MeasureMeshes(object).center) : Vector3::Back;
    return point.z > 0 && Screen::SafeArea().Contains(point.XY()) ? std::optional(point.XY()) : std::nullopt;
}

std::string VisibleTextOf(Graphic& graphic) {
    const auto* label = dynamic_cast<TextLabel*>(&graphic);
    // A line break becomes a space, so that a command, which is one line, can name a text of
    // several.
    return label && label->color.a * label->tint.a > 0 ? Trim(Replace(label->ShownText(), "\n", " ")) : "";
}

std::vector<Target> FindTargets(const std::string& name) {
    std::vector<Target> targets;
    std::vector<VisibleGraphic> graphics = VisibleGraphics();
    std::ranges::reverse(graphics);
    for (const auto& [graphic, area] : graphics) {
        // Graphics without readable text give an empty string, so an empty name would match them
        // all.
        if (!name.empty() && VisibleTextOf(*graphic) == name) {
            AddArea(targets, graphic->sceneObject, area);
        }
        // A named parent gets the area of every visible graphic below it, joined into one.
        for (Transform* level = graphic->transform; level; level = level->Parent()) {
            if (AnswersTo(*level->sceneObject, name)) {
                AddArea(targets, level->sceneObject, area);
            }
        }
    }
    // Moves those that can be pressed to the front and keeps the order within both groups. With B
    // and D pressable, a B c D becomes B a c D and then B D a c.
    for (auto place = targets.begin(), target = targets.begin(); target != targets.end(); ++target) {
        if (PressedFor(target->object)) {
            std::rotate(place++, target, target + 1);
        }
    }

    // Objects of the world are added after the sorting, so they come last. Their area has no size,
    // so all the spots that `ReachFor` tries fall on one point.
    for (SceneObject* object : AllNamed(name)) {
        if (object->IsActiveInHierarchy() && !object->GetComponentInChildren<Canvas>(Include::Inactive) &&
            !object->GetComponent<UiRect>()) {
            if (const auto point = ScreenPointOf(*object)) {
                targets.push_back({object, {point->x, point->y, 0, 0}});
            }
        }
    }
    return targets;
}

Ref<SceneObject> FindNamed(const std::string& name) {
    const std::vector<SceneObject*> found = AllNamed(name);
    const auto active = std::ranges::find_if(found, &SceneObject::IsActiveInHierarchy);
    // The first active one in tree order, else the first of all, else null.
    return active != found.end() ? *active : found.empty() ? nullptr : found.front();
}

Reach ReachFor(const Target& target) {
    // The middle first, then near each edge, as something may cover only part of the target. An
    // area that starts at x 100 and is 200 wide is tried at x 200, 130 and 270.
    constexpr Vector2 Spots[] = {{0.5f, 0.5f}, {0.15f, 0.5f}, {0.85f, 0.5f}, {0.5f, 0.15f}, {0.5f, 0.85f}};
    Ref<SceneObject> obstacle;
    for (const Vector2 spot : Spots) {
        const Vector2 point = target.area.Min() + target.area.Size() * spot;
        const auto hits = Pointers::UiAt(point);
        // Where nothing takes the pointer, a text can still be pointed at; a control must be hit.
        if (hits.empty() ? !PressedFor(target.object) || !target.object->GetComponent<UiRect>()
                         : Reaches(*hits.front(), *target.object)) {
            return {.point = point};
        }
        // Keeps what the first spot met. Where nothing was hit, the target itself is named, so a
        // failed reach still differs from a target that does not show.
        if (!obstacle) {
            obstacle = hits.empty() ? target.object : hits.front();
        }
    }
    return {.obstacle = obstacle};
}

Reach ReachFor(const std::string& name) {
    Reach first;
    for (const Target& target : FindTargets(name)) {
        const Reach reach = ReachFor(target);
        if (reach.point) {
            return reach;
        }
        // Without a reachable target, the first one's obstacle is reported; without targets, both
        // fields stay empty.
        first = first.obstacle ? first : reach;
    }
    return first;
}

}  // namespace tavrik

/*
 * Builds the draggable arrows, planes, rings and boxes of a transform gizmo and turns pointer
 * movement on them into moves, turns and scalings of the selected assets. A handle's Initialize
 * makes one part for each axis enabled on the controller, and each part adds its own meshes. A
 * drag starts with StartInteraction, which records the targets' starting poses. Interact then
 * works out a total change and applies it to those starts, so that frame errors do not pile up on
 * the assets. A lone target is written directly, while a group goes through the
 * MultiSelectManager's transformer, except in a plane drag, which moves each target itself.
 */
#include "editor/handles/handle_kinds.h"

#include <cmath>

#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_select_and_drag.h"
#include "assets/parts/x_asset_transform.h"
#include "controls/controls.h"
#include "editor/handles/handle_meshes.h"
#include "editor/multiselect/multi_select_manager.h"
#include "editor/multiselect/multi_select_transformer.h"
#include "editor/placement/grid.h"
#include "editor/placement/x_select_and_drag_snapping.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(PositionHandle);
TAVRIK_REGISTER(PositionAxis);
TAVRIK_REGISTER(PositionPlane);
TAVRIK_REGISTER(RotationHandle);
TAVRIK_REGISTER(RotationAxis);
TAVRIK_REGISTER(ScaleHandle);
TAVRIK_REGISTER(ScaleAxis);
TAVRIK_REGISTER(ScaleGlobal);

namespace {

using MultiSelectInteraction = MultiSelectTransformer::InteractionType;

// Ties one axis bit to its unit vector and colours. The colours are member pointers, so they are
// read from the controller's own handlesValues when a part is made, not fixed in the table.
struct AxisLook {
    HandleAxes bit;
    Vector3 axis;
    Color HandlesValues::* normal;
    Color HandlesValues::* highlight;
};

// The order X, Y, Z matters: the Initialize methods index this table and their lists of part names
// with the same i, and GetAxis returns parts in this order.
constexpr AxisLook AxisLooks[] = {
    {HandleAxes::X, {1, 0, 0}, &HandlesValues::RedAxisNormal, &HandlesValues::RedAxisHighlight},
    {HandleAxes::Y, {0, 1, 0}, &HandlesValues::GreenAxisNormal, &HandlesValues::GreenAxisHighlight},
    {HandleAxes::Z, {0, 0, 1}, &HandlesValues::BlueAxisNormal, &HandlesValues::BlueAxisHighlight},
};

/// The pointer ray's point nearest to the line, on the line.
Vector3 NearestOnLine(const Ray& line, const Ray& pointer) {
    // The first argument is the line on which the distance is measured, so swapping the two would
    // give a distance along the pointer ray instead.
    return line.PointAt(HandleMathUtils::ClosestPointOnRay(line, pointer));
}

// Tells the group transformer which kind of change is coming. It is skipped for a single target,
// which the handles change without the transformer.
void SetInteraction(const std::vector<Ref<X_Asset>>& targets, MultiSelectInteraction type) {
    if (targets.size() > 1) {
        MultiSelectManager::Instance().Transformer().SetInteractionType(type);
    }
}

// Parenting to the controller makes the part follow the gizmo's position, rotation and scale, so
// the parts' local poses can be set once in gizmo units.
Ref<SceneObject> NewPart(RuntimeTransformHandle& controller, const char* name) {
    return SceneObject::Create(name, controller.transform);
}

}  // namespace

// Position

Ref<PositionAxis> PositionAxis::Initialize(RuntimeTransformHandle& controller, Vector3 unitAxis, Color color,
                                           Color highlight, float distance) {
    axis = unitAxis;
    Attach(controller, color, highlight);
    const HandlesValues& v = controller.handlesValues;
    const float thick = v.HighlightedMultiplier;
    const float thin = v.NotHighlightedMultiplier;
    // The cones are built along Up, so this rotation lays them along the axis; for the Y axis it
    // changes nothing.
    const Quaternion along = Quaternion::FromTo(Vector3::Up, axis);

    auto shaft = [&](float factor) {
        return MeshUtils::CreateCone(2, v.PositionBottomRadiusVisible * factor, v.PositionTopRadiusVisible * factor, 8);
    };
    const std::shared_ptr<Mesh> restShaft = shaft(1);
    // The rest mesh takes the Visible radii and the second mesh its own pair, so the two
    // thicknesses can be tuned apart.
    const Ref<SceneObject> shaftPiece =
        AddPiece("Axis", restShaft, MeshUtils::CreateCone(2, v.PositionBottomRadius, v.PositionTopRadius, 8));
    shaftPiece->transform->SetLocalPose(axis * distance, along, Vector3::One);
    AddSlot(*shaftPiece, restShaft, shaft(thick), shaft(thin));

    auto head = [&](float factor) {
        return MeshUtils::CreateCone(v.PositionConeHeight * factor, v.PositionConeRadius * factor, 0, 8);
    };
    const std::shared_ptr<Mesh> restHead = head(1);
    cone = AddPiece("Arrow", restHead);
    // The 2 equals the shaft's height above, which puts the head one shaft length further out.
    // Change both together or the arrow comes apart.
    cone->transform->SetLocalPose(axis * (distance + 2), along, Vector3::One);
    AddSlot(*cone, restHead, head(thick), head(thin));
    return this;
}

// Valid only once StartInteraction has set raxisRay for the present drag.
Vector3 PositionAxis::PointOnAxis() const {
    return NearestOnLine(raxisRay, PointerRay());
}

Vector3 PositionAxis::SnappedOffset(Vector3 offset, Vector3 unitAxis, float positionSnap, float cellSize,
                                    bool snapping) {
    // Only the length of unitAxis counts here. A zero snap gives a zero step, which must leave
    // early because the length is divided by it below.
    const float step = (unitAxis * positionSnap).Length();
    if (!snapping || step == 0) {
        return offset;
    }
    const float length = offset.Length();
    // nearbyint rounds a half to the even number.
    const float steps = std::nearbyint(length / step);
    // An offset of no length has no direction, and dividing by it would put NaN into the asset's
    // position.
    const Vector3 direction = length > 0.00001f ? offset / length : Vector3::Zero;
    return direction * (step * steps) * cellSize;
}

void PositionAxis::StartInteraction(Vector3 hit) {
    HandleBase::StartInteraction(hit);
    const auto& targets = Targets();
    // The starts are matched to the targets by index, so the list is emptied before it is filled
    // again for this drag.
    startPositions.clear();
    for (const Ref<X_Asset>& target : targets) {
        startPositions.push_back(target->transform->Position());
    }
    SetInteraction(targets, MultiSelectInteraction::Move);
    const Vector3 worldAxis = WorldAxis(axis);
    for (const Ref<X_Asset>& target : targets) {
        // FreeMove is set before the drag begins and cleared after it stops in EndInteraction, so
        // it holds for the whole drag.
        target->X_SelectAndDrag->FreeMove = true;
        target->X_SelectAndDrag->StartDragging();
        // The snapping strategies keep a drag along a handle on its axis.
        if (const Ref<X_SelectAndDrag_Snapping> snapping = target->GetComponent<X_SelectAndDrag_Snapping>()) {
            snapping->SnappingAxis = HandleMathUtils::NormalizedOrZero(worldAxis);
        }
    }
    if (targets.empty()) {
        return;
    }
    startPosition = parentTransformHandle->GetPosition();
    // PointOnAxis reads this ray, so it must be set before the grab offset below is worked out.
    raxisRay = {startPosition, HandleMathUtils::NormalizedOrZero(worldAxis)};
    // Remembers where along the axis the pointer took hold, so the asset does not jump to the
    // pointer. Grabbed 2 along from the centre, the offset is -2; when the pointer reaches 5,
    // Interact gets 5 - 2 = 3, the distance really dragged.
    interactionOffset = startPosition - PointOnAxis();
}

void PositionAxis::Interact(Vector3 previousPosition) {
    const auto& targets = Targets();
    if (!targets.empty()) {
        // The full offset since the drag began, not the change since the last call.
        const Vector3 raw = PointOnAxis() + interactionOffset - startPosition;
        // Without a grid a cell counts as 1, which leaves the snapped offset unscaled.
        const float cellSize = Controls::Grid ? Controls::Grid->gridsize : 1;
        const Vector3 snapped = SnappedOffset(raw, axis, parentTransformHandle->positionSnap, cellSize,
                                              parentTransformHandle->snappingEnabled);
        if (targets.size() == 1 && !startPositions.empty()) {
            X_Asset& target = *targets.front();
            // Only the ground plane is snapped: a height follows the pointer.
            target.transform->SetPosition(startPositions.front() + Vector3{snapped.x, raw.y, snapped.z});
            target.Transform->CorrectY();
            // Read back after CorrectY, since that call may have changed the height just set.
            target.X_SelectAndDrag->MinY = target.transform->Position().y;
        } else {
            // The group gets one common offset, snapped height included, so its members keep their
            // distances from each other.
            MultiSelectManager::Instance().Transformer().MoveFromStartPosition(snapped);
        }
    }
    HandleBase::Interact(previousPosition);
}

// Takes back what StartInteraction set on each target. Without it the assets would keep FreeMove
// and the handle's SnappingAxis after the handle is let go.
void PositionAxis::EndInteraction() {
    HandleBase::EndInteraction();
    for (const Ref<X_Asset>& target : Targets()) {
        target->X_SelectAndDrag->StopDragging();
        target->X_SelectAndDrag->FreeMove = false;
        if (const Ref<X_SelectAndDrag_Snapping> snapping = target->GetComponent<X_SelectAndDrag_Snapping>()) {
            snapping->SnappingAxis = Vector3::Zero;
        }
    }
}

// Hides the arrowhead on top of what the base does. InactiveInteractionFinish shows it again, so
// the two calls belong in pairs.
void PositionAxis::InactiveInteractionStart() {
    HandleBase::InactiveInteractionStart();
    if (cone) {
        cone->SetActive(false);
    }
}

void PositionAxis::InactiveInteractionFinish() {
    HandleBase::InactiveInteractionFinish();
    if (cone) {
        cone->SetActive(true);
    }
}

Ref<PositionPlane> PositionPlane::Initialize(RuntimeTransformHandle& controller, Vector3 axis1, Vector3 axis2,
                                             Vector3 perp, Color color) {
    _axis1 = axis1;
    _axis2 = axis2;
    _perp = perp;
    // The same colour is given for rest and highlight, so highlighting does not change the plane's
    // colour.
    Attach(controller, color, color);
    _handle = AddPiece("Plane", MeshUtils::CreateBox(0.02f, 0.5f, 0.5f));
    // The box is thin along its Y, which is turned onto perp so the plate lies in the plane of the
    // two axes. The 0.25 is half its 0.5 edge: for X and Z the plate sits at (0.25, 0, 0.25).
    _handle->transform->SetLocalPose((axis1 + axis2) * 0.25f, Quaternion::FromTo(Vector3::Up, perp), Vector3::One);
    return this;
}

// Moves the plate to the quadrant nearest the camera. With the view along (0.7, 0, 0.7), both X
// and Z point away from the camera, so a plate on those axes goes to (-0.25, 0, -0.25).
void PositionPlane::Update() {
    if (!parentTransformHandle || !_handle || !parentTransformHandle->handleCamera) {
        return;
    }
    const auto& targets = Targets();
    const bool local = parentTransformHandle->space == HandleSpace::LOCAL && targets.size() == 1;
    const Vector3 forward = parentTransformHandle->handleCamera->transform->Forward();
    auto facing = [&](Vector3 axis) {
        // The test needs the world direction, but the lambda returns the unrotated axis because
        // the sum is used as a local position.
        const Vector3 world = local ? targets.front()->transform->Rotation() * axis : axis;
        // Below 90° from the camera's view it points away, and so is turned round to stay on the camera's side.
        return Dot(world, forward) > 0 ? -axis : axis;
    };
    _handle->transform->SetLocalPosition((facing(_axis1) + facing(_axis2)) * 0.25f);
}

// Solves the plane equation along the pointer ray. For the plane y = 0 with its normal up, a ray
// from (0, 10, 0) straight down has along = -1 and distance = -10 / -1 = 10, which is the point
// (0, 0, 0). The result always holds a value, which the callers dereference unchecked.
std::optional<Vector3> PositionPlane::PointOnPlane() const {
    const Ray ray = PointerRay();
    const float along = Dot(ray.direction, _plane.normal);
    const float tolerance = std::max(0.000001f * std::abs(along), 8 * std::numeric_limits<float>::min());
    // When along is practically 0 the ray runs parallel to the plane and the division is
    // meaningless; the distance 0 gives the ray's own origin.
    const float distance =
        std::abs(along) < tolerance ? 0 : (-Dot(ray.origin, _plane.normal) - _plane.distance) / along;
    return ray.PointAt(distance);
}

void PositionPlane::StartInteraction(Vector3 hit) {
    HandleBase::StartInteraction(hit);
    const auto& targets = Targets();
    const bool local = parentTransformHandle->space == HandleSpace::LOCAL && targets.size() == 1;
    // The normal turns with the asset only in local space with a single target; a group has no one
    // rotation to follow, so it uses the plain axis.
    const Vector3 normalAxis =
        HandleMathUtils::NormalizedOrZero(local ? targets.front()->transform->Rotation() * _perp : _perp);
    const Vector3 centre = parentTransformHandle->GetPosition();
    // The stored distance is the negated projection of the centre on the normal: with the normal
    // up and a centre at height 3 it is -3. It must be set before PointOnPlane is called.
    _plane = {normalAxis, -Dot(normalAxis, centre)};
    const Vector3 q = *PointOnPlane();
    _startPosition.clear();
    _interactionOffset.clear();
    for (const Ref<X_Asset>& target : targets) {
        _startPosition.push_back(target->transform->Position());
        // One offset per target keeps both the grab point and the spacing within a group, since
        // Interact adds it to the same plane point for all of them.
        _interactionOffset.push_back(target->transform->Position() - q);
    }
    SetInteraction(targets, MultiSelectInteraction::Move);
}

void PositionPlane::Interact(Vector3 previousPosition) {
    const Vector3 q = *PointOnPlane();
    const auto& targets = Targets();
    // The smaller count bounds the loop, so a target list that has grown since the start cannot
    // read past the recorded offsets.
    for (std::size_t i = 0; i < std::min(targets.size(), _interactionOffset.size()); ++i) {
        targets[i]->transform->SetPosition(q + _interactionOffset[i]);
        targets[i]->Transform->CorrectY();
    }
    HandleBase::Interact(previousPosition);
}

Ref<PositionHandle> PositionHandle::Initialize(RuntimeTransformHandle& controller) {
    _parentTransformHandle = &controller;
    _axes.clear();
    _axesLookup.clear();
    const char* names[] = {"Position X axis", "Position Y axis", "Position Z axis"};
    for (int i = 0; i < 3; ++i) {
        const AxisLook& look = AxisLooks[i];
        // An axis switched off on the controller gets no part and no lookup entry, so GetAxis
        // leaves it out.
        if (!HasAxis(controller.axes, look.bit)) {
            continue;
        }
        const Ref<PositionAxis> part = NewPart(controller, names[i])->AddComponent<PositionAxis>();
        part->Initialize(controller, look.axis, controller.handlesValues.*look.normal,
                         controller.handlesValues.*look.highlight, controller.handlesValues.DistanceFromRoot);
        _axes.push_back(part);
        _axesLookup[look.bit] = part;
    }
    return this;
}

// The parts sit on scene objects of their own and are destroyed one by one. This component goes
// last because the lists are its members.
void PositionHandle::Destroy() {
    for (const Ref<PositionAxis>& part : _axes) {
        if (part) {
            DestroyNow(part->sceneObject);
        }
    }
    _axes.clear();
    _axesLookup.clear();
    DestroyNow(this);
}

// Accepts several axes at once and returns the parts in X, Y, Z order. The result may be empty,
// and is so after Destroy.
std::vector<Ref<PositionAxis>> PositionHandle::GetAxis(HandleAxes axes) const {
    std::vector<Ref<PositionAxis>> found;
    for (const AxisLook& look : AxisLooks) {
        if (HasAxis(axes, look.bit)) {
            if (const auto entry = _axesLookup.find(look.bit); entry != _axesLookup.end() && entry->second) {
                found.push_back(entry->second);
            }
        }
    }
    return found;
}

// Rotation

Ref<RotationAxis> RotationAxis::Initialize(RuntimeTransformHandle& controller, Vector3 unitAxis, Color color,
                                           Color highlight) {
    _axis = unitAxis;
    Attach(controller, color, highlight);
    const HandlesValues& v = controller.handlesValues;
    auto ring = [&](float factor) {
        return MeshUtils::CreateTorus(v.TorusRadiusVisible, v.TorusSicknessVisible * factor, 32, 6);
    };
    const std::shared_ptr<Mesh> rest = ring(1);
    _object = AddPiece("Arc", rest, MeshUtils::CreateTorus(v.TorusRadius, v.TorusSickness, 32, 6));
    // A convex collider would close the hole of the ring, and a pointer in its middle would then
    // count as a hit.
    _object->GetComponent<MeshCollider>()->SetConvex(false);
    const Quaternion along = Quaternion::FromTo(Vector3::Up, _axis);
    _object->transform->SetLocalRotation(along);
    AddSlot(*_object, rest, ring(v.HighlightedMultiplier), ring(v.NotHighlightedMultiplier));
    const float z0 = along.EulerAngles().z;

    // The ticks get a root of their own so that Interact can turn them all together without
    // turning the ring.
    dividersRoot = SceneObject::Create("Divider root", transform);
    dividersRoot->SetLayer(sceneObject->Layer());
    _dividers.clear();
    for (int i = 0; i < 8; ++i) {
        // Long and short ticks take turns, starting with a long one.
        const bool big = i % 2 == 0;
        const float length = big ? v.BigDivider : v.SmallDivider;
        const float inset = big ? v.BigDividerDisplacement : v.SmallDividerDisplacement;
        const Ref<SceneObject> tick = SceneObject::Create("divider " + std::to_string(i), dividersRoot->transform);
        tick->SetLayer(sceneObject->Layer());
        const Ref<MeshRenderer> renderer = tick->AddComponent<MeshRenderer>();
        renderer->mesh = MeshUtils::CreateCone(length, v.ScaleBottomRadiusVisible, v.ScaleTopRadiusVisible, 8);
        renderer->SetMaterial(material);
        const float step = static_cast<float>(degreesDivider * i);
        // The 90 lays tick 0 in the plane of the ring. For the X ring z0 is -90 (or 270), so tick
        // 0 points along Y; for the Y ring z0 is 0 and tick 0 points sideways. The step then turns
        // about the ring's own axis.
        const Quaternion turn = Quaternion::Euler(step * _axis.x, step * _axis.y, z0 + 90 + step * _axis.z);
        tick->transform->SetLocalPose(turn * Vector3::Up * (v.TorusRadiusVisible - inset), turn, Vector3::One);
        tick->SetActive(false);
        _dividers.push_back(tick);
    }
    return this;
}

// Both shader values go out of date as soon as the camera or the gizmo moves, so they are set
// again on each update.
void RotationAxis::Update() {
    if (!material || !parentTransformHandle || !parentTransformHandle->handleCamera) {
        return;
    }
    const Vector3 camera = parentTransformHandle->handleCamera->transform->Position();
    material->Set("_CameraPosition", Vector4{camera.x, camera.y, camera.z, 0});
    material->Set("_CameraDistance", (camera - parentTransformHandle->transform->Position()).Length());
}

// Switches the ring piece alone, so the part itself stays active and keeps updating. The ticks are
// handled by ShowDividers.
void RotationAxis::SetActive(bool on) {
    if (_object) {
        _object->SetActive(on);
    }
}

void RotationAxis::ShowDividers(bool on) {
    for (const Ref<SceneObject>& tick : _dividers) {
        if (tick) {
            tick->SetActive(on);
        }
    }
}

void RotationAxis::Highlight() {
    HandleBase::Highlight();
    ShowDividers(true);
}

void RotationAxis::StopHighlight() {
    HandleBase::StopHighlight();
    ShowDividers(false);
}

// The point from which sweep directions are measured. StartInteraction and Interact must both use
// it, or the first angle would jump.
Vector3 RotationAxis::Centre() const {
    const auto& targets = Targets();
    return targets.size() == 1 ? targets.front()->transform->Position() : parentTransformHandle->GetPosition();
}

void RotationAxis::StartInteraction(Vector3 hit) {
    // Asked before anything is stored, so a refused grab leaves the part's state as it was.
    if (!CanInteract(hit)) {
        return;
    }
    HandleBase::StartInteraction(hit);
    const auto& targets = Targets();
    _startRotation.clear();
    _startPosition.clear();
    _startMiddlePoint = parentTransformHandle->GetPosition();
    const bool localOne = parentTransformHandle->space == HandleSpace::LOCAL && targets.size() == 1;
    for (const Ref<X_Asset>& target : targets) {
        // The kind of rotation kept here must match the one written in Interact: local for one
        // asset in local space, world otherwise.
        _startRotation.push_back(localOne ? target->transform->LocalRotation() : target->transform->Rotation());
        _startPosition.push_back(target->transform->Position());
    }
    SetInteraction(targets, MultiSelectInteraction::Rotate);
    _arcMaterial = Material::Create("HandleShader");
    _arcMaterial->SetMainColor(defaultColor);
    _arcMaterial->state.queue = 5000;
    // A single asset turns about its own axis in either space. A group does so only in local
    // space, by its first target's rotation; in global space it uses the plain axis.
    const bool turned =
        !_startRotation.empty() && (parentTransformHandle->space == HandleSpace::LOCAL || targets.size() == 1);
    _rotatedAxis = turned ? _startRotation.front() * _axis : _axis;
    _axisPlane = Plane::Through(_startMiddlePoint, HandleMathUtils::NormalizedOrZero(_rotatedAxis));
    // The fallback for a pointer ray that does not meet the plane: the hit point dropped straight
    // onto it.
    Vector3 p = hit - _axisPlane.normal * _axisPlane.SignedDistance(hit);
    if (const auto met = HandleMathUtils::RayOnPlane(PointerRay(), _axisPlane)) {
        p = *met;
    }
    if (targets.empty()) {
        return;
    }
    _tangent = HandleMathUtils::NormalizedOrZero(p - Centre());
    // A quarter turn ahead of the tangent about the axis. The pair lets Interact tell the
    // direction of a sweep as well as its size.
    _biTangent = Cross(_rotatedAxis, _tangent);
}

// Drops the part beyond the last full degreesSnap. fmod keeps the sign, so both directions go
// towards zero: with a snap of 15, 37 gives 30 and -37 gives -30.
float RotationAxis::AppliedAngle(float swept, bool snapping) {
    return snapping ? swept - std::fmod(swept, static_cast<float>(degreesSnap)) : swept;
}

void RotationAxis::Interact(Vector3 previousPosition) {
    const auto met = HandleMathUtils::RayOnPlane(PointerRay(), _axisPlane);
    const auto& targets = Targets();
    if (met && !targets.empty()) {
        const Vector3 u = HandleMathUtils::NormalizedOrZero(*met - Centre());
        // Adds the turn since the last call, in degrees. An unmoved pointer gives atan2(0, 1) = 0,
        // and one a quarter turn ahead gives atan2(1, 0) = 90. Summing lets a drag pass half a
        // turn, where a single atan2 would change sign.
        angleDegrees += std::atan2(Dot(u, _biTangent), Dot(u, _tangent)) * 57.29578f;
        // Keeps the sum between -360 and 360 without changing the pose: 350 + 20 becomes 10.
        if (angleDegrees >= 360) {
            angleDegrees -= 360;
        }
        if (angleDegrees <= -360) {
            angleDegrees += 360;
        }
        // The present direction becomes the reference for the next call, because only the change
        // is added to the sum.
        _tangent = u;
        _biTangent = Cross(_rotatedAxis, u);
        const float snap = parentTransformHandle->rotationSnap;
        // A rotationSnap of 0 means no rounding and must not reach the division. With 10, a sum of
        // 37 becomes 40.
        if (snap != 0) {
            angleDegrees = std::nearbyint(angleDegrees / snap) * snap;
        }
        const float a = AppliedAngle(angleDegrees, parentTransformHandle->snappingEnabled);
        if (parentTransformHandle->space == HandleSpace::LOCAL && targets.size() == 1) {
            targets.front()->transform->SetLocalRotation(_startRotation.front() * Quaternion::AngleAxis(a, _axis));
            // The opposite turn cancels the asset's own when the gizmo follows it, so the ticks
            // stay put as a scale to read the angle against.
            dividersRoot->transform->SetLocalRotation(Quaternion::AngleAxis(-a, _axis));
        } else if (targets.size() == 1) {
            // The group's transformer holds starts only for a group; one asset turns about its own place.
            targets.front()->transform->SetRotation(Quaternion::AngleAxis(a, _rotatedAxis) * _startRotation.front());
        } else {
            // Takes the whole angle since the start and the centre stored then, so the pivot
            // cannot drift during the drag.
            MultiSelectManager::Instance().Transformer().RotateFromStartRotation(_rotatedAxis, _startMiddlePoint, a);
        }
        const float radians = a * 3.1415927f / 180;
        // The arc is rebuilt for the present angle. Its last argument grows by one a degree, 31
        // for an angle of 30, and is still 1 at 0.
        _arcMesh = MeshUtils::CreateArc(transform->Position(), hitPoint, _rotatedAxis, transform->WorldScale().x * 1.8f,
                                        radians, static_cast<int>(std::abs(std::ceil(a))) + 1);
        DrawArc();
    }
    HandleBase::Interact(previousPosition);
}

// Drawn on request from Interact rather than by a renderer, so no scene object has to be removed
// when the drag ends.
void RotationAxis::DrawArc() {
    if (_arcMesh && _arcMaterial) {
        Graphics::DrawMesh(_arcMesh, Matrix4{}, _arcMaterial, 0);
    }
}

void RotationAxis::EndInteraction() {
    if (dividersRoot) {
        dividersRoot->transform->SetLocalRotation(Quaternion::Identity);
    }
    // StartInteraction does not reset the sum, so without this the next drag would begin with the
    // angle of the last one.
    angleDegrees = 0;
    _arcMesh = nullptr;
    ShowDividers(false);
    HandleBase::EndInteraction();
    delta = 0;
}

Ref<RotationHandle> RotationHandle::Initialize(RuntimeTransformHandle& controller) {
    _parentTransformHandle = &controller;
    _axes.clear();
    const char* names[] = {"Arch right", "Arch up", "Arch forward"};
    for (int i = 0; i < 3; ++i) {
        const AxisLook& look = AxisLooks[i];
        if (!HasAxis(controller.axes, look.bit)) {
            continue;
        }
        const Ref<RotationAxis> part = NewPart(controller, names[i])->AddComponent<RotationAxis>();
        part->Initialize(controller, look.axis, controller.handlesValues.*look.normal,
                         controller.handlesValues.*look.highlight);
        // A plain pointer is enough, since the event belongs to the part itself; a Ref captured
        // here would make the part keep itself alive.
        RotationAxis* raw = part.Get();
        // The other rings are hidden while one is dragged and come back when its interaction ends.
        part->InteractionStart.Add(this, [this, raw] { SetInactiveAllBut(raw); });
        part->InteractionEnd.Add(this, &RotationHandle::SetActive);
        _axes.push_back(part);
    }
    return this;
}

void RotationHandle::SetInactiveAllBut(const RotationAxis* part) {
    for (const Ref<RotationAxis>& ring : _axes) {
        if (ring && ring.Get() != part) {
            ring->SetActive(false);
        }
    }
}

void RotationHandle::SetActive() {
    for (const Ref<RotationAxis>& ring : _axes) {
        if (ring) {
            ring->SetActive(true);
        }
    }
}

// Ends the rings' scene objects first and this component last, as its list is still needed for
// them.
void RotationHandle::Destroy() {
    for (const Ref<RotationAxis>& part : _axes) {
        if (part) {
            DestroyNow(part->sceneObject);
        }
    }
    _axes.clear();
    DestroyNow(this);
}

// Scale

Ref<ScaleAxis> ScaleAxis::Initialize(RuntimeTransformHandle& controller, Vector3 unitAxis, Color color, Color highlight,
                                     float distance) {
    _axis = unitAxis;
    Attach(controller, color, highlight);
    const HandlesValues& v = controller.handlesValues;
    const Quaternion along = Quaternion::FromTo(Vector3::Up, _axis);
    auto shaft = [&](float factor) {
        return MeshUtils::CreateCone(SIZE * _axis.Length(), v.ScaleBottomRadiusVisible * factor,
                                     v.ScaleTopRadiusVisible * factor, 8);
    };
    const std::shared_ptr<Mesh> restShaft = shaft(1);
    _shaft = AddPiece("Axis", restShaft, MeshUtils::CreateCone(SIZE, v.ScaleBottomRadius, v.ScaleTopRadius, 8));
    _shaft->transform->SetLocalPose(_axis * distance, along, Vector3::One);
    AddSlot(*_shaft, restShaft, shaft(v.HighlightedMultiplier), shaft(v.NotHighlightedMultiplier));
    auto box = [&](float factor) {
        const float edge = v.ScaleBoxSize * factor;
        return MeshUtils::CreateBox(edge, edge, edge);
    };
    const std::shared_ptr<Mesh> restBox = box(1);
    _cube = AddPiece("Cube", restBox);
    // The box sits at the far end of the shaft, SIZE beyond the shaft's own place. Update computes
    // the same position when delta is 0.
    _cube->transform->SetLocalPose(_axis * (distance + SIZE), along, Vector3::One);
    AddSlot(*_cube, restBox, box(v.HighlightedMultiplier), box(v.NotHighlightedMultiplier));
    _distance = distance;
    return this;
}

// Shows delta as a longer or shorter shaft with the box at its end. A delta of 0.5 stretches the
// shaft to 1.5 times and puts the box at _distance + 1.5 * SIZE. The value comes from this part's
// drag or, through ScaleHandle, from the centre box.
void ScaleAxis::Update() {
    if (_shaft) {
        _shaft->transform->SetLocalScale({1, delta + 1, 1});
    }
    if (_cube) {
        _cube->transform->SetLocalPosition(_axis * (_distance + (delta + 1) * SIZE));
    }
}

Vector3 ScaleAxis::PointOnAxis() const {
    return NearestOnLine(_raxisRay, PointerRay());
}

// Relative growth along the axis: on X, from 2 to 3, the ratio is 1.5 and the result 0.5. Each
// component of startScale must be non-zero, even off the axis, because 0 / 0 * 0 is still NaN.
float ScaleAxis::CalculateDelta(Vector3 scaled, Vector3 startScale) const {
    return Vector3{scaled.x / startScale.x * _axis.x, scaled.y / startScale.y * _axis.y,
                   scaled.z / startScale.z * _axis.z}
               .Length() -
           1;
}

// Picks the value furthest from zero among those with the sign of the first non-zero one. For
// -0.2, 0.5, -0.4 it returns -0.4, as 0.5 is passed over once the result is negative. An empty
// list gives 0.
float ScaleAxis::Extreme(const std::vector<float>& deltas) {
    float result = 0;
    for (const float value : deltas) {
        if (value < 0 && result <= 0 && value < result) {
            result = value;
        } else if (value > 0 && result >= 0 && value > result) {
            result = value;
        }
    }
    return result;
}

void ScaleAxis::StartInteraction(Vector3 hit) {
    HandleBase::StartInteraction(hit);
    const auto& targets = Targets();
    _startScale.clear();
    for (const Ref<X_Asset>& target : targets) {
        _startScale.push_back(target->transform->LocalScale());
    }
    _startPosition = parentTransformHandle->GetPosition();
    SetInteraction(targets, MultiSelectInteraction::Scale);
    _raxisRay = {_startPosition, HandleMathUtils::NormalizedOrZero(WorldAxis(_axis))};
    // The reference for the travel in Interact, taken after the ray is set because PointOnAxis
    // reads it.
    _startHitPoint = PointOnAxis();
}

void ScaleAxis::Interact(Vector3 previousPosition) {
    const auto& targets = Targets();
    const Vector3 p = PointOnAxis();
    const float s = parentTransformHandle->transform->LocalScale().x;
    const Vector3 w = transform->Rotation() * _axis;
    // The gizmo's scale is a divisor below, so a scale of 0 skips the whole change.
    if (!targets.empty() && s != 0) {
        const Vector3 travel = p - _startHitPoint;
        // Dividing by the gizmo's scale makes the drag count in gizmo units. With s = 0.5, a
        // travel of 1 along the axis gives 1 / (2 * 0.5) = 1, and the same travel backwards gives
        // -1.
        delta = travel.Length() / (2 * s) * (Dot(travel, w) < 0 ? -1.f : 1.f);
        const bool snapping = parentTransformHandle->snappingEnabled;
        if (targets.size() == 1 && !_startScale.empty()) {
            X_Asset_Transform& power = *targets.front()->Transform;
            // Multiplies along the axis and leaves the others alone: a delta of 1 on X gives
            // factors (2, 1, 1), so a start of (2, 2, 2) asks for (4, 2, 2).
            const Vector3 requested = _startScale.front() * (_axis * delta + Vector3::One);
            power.ClampAndScale(requested, _axis, snapping);
            // Taken again from the clamped scale, so the shaft shows the size reached rather than
            // the pointer: if 4 is held to 3 from a start of 2, delta is 0.5.
            delta = CalculateDelta(power.GetClampedScale(requested), _startScale.front());
        } else {
            MultiSelectManager::Instance().Transformer().ScaleNonUniformly(_startPosition, _axis * delta, _axis,
                                                                           snapping);
            std::vector<float> deltas;
            for (std::size_t i = 0; i < std::min(targets.size(), _startScale.size()); ++i) {
                deltas.push_back(CalculateDelta(targets[i]->transform->LocalScale(), _startScale[i]));
            }
            // The group shares one shaft length, so its members' changes are reduced to the
            // strongest.
            delta = Extreme(deltas);
        }
    }
    HandleBase::Interact(previousPosition);
}

void ScaleAxis::InactiveInteractionStart() {
    HandleBase::InactiveInteractionStart();
    if (_cube) {
        _cube->SetActive(false);
    }
}

void ScaleAxis::InactiveInteractionFinish() {
    HandleBase::InactiveInteractionFinish();
    if (_cube) {
        _cube->SetActive(true);
    }
}

Ref<ScaleGlobal> ScaleGlobal::Initialize(RuntimeTransformHandle& controller, Vector3 axisVector, Color color,
                                         Color highlight) {
    _axis = axisVector;
    Attach(controller, color, highlight);
    const float edge = controller.handlesValues.ScaleCentreBoxSize;
    _cube = AddPiece("Cube", MeshUtils::CreateBox(edge, edge, edge));
    return this;
}

float ScaleGlobal::CalculateDelta(const X_Asset& target, Vector3 startScale) const {
    const Vector3 scaled = target.transform->LocalScale();
    return Vector3{scaled.x / startScale.x * _axis.x, scaled.y / startScale.y * _axis.y,
                   scaled.z / startScale.z * _axis.z}
               .Length() -
           1;
}

void ScaleGlobal::StartInteraction(Vector3 hit) {
    HandleBase::StartInteraction(hit);
    const auto& targets = Targets();
    _startScale.clear();
    for (const Ref<X_Asset>& target : targets) {
        _startScale.push_back(target->transform->LocalScale());
    }
    _startPosition = parentTransformHandle->GetPosition();
    SetInteraction(targets, MultiSelectInteraction::Scale);
}

void ScaleGlobal::Interact(Vector3 previousPosition) {
    const Vector3 pointer = RuntimeTransformHandle::GetMousePosition();
    // Gathers pointer movement towards larger x and y, weighted by the frame time. A move of 30 in
    // x and 10 in y over 0.02 s adds 0.02 * 40 * 0.25 = 0.2; equal moves in opposite senses cancel
    // out.
    delta += Clock::DeltaTime() * ((pointer.x - previousPosition.x) + (pointer.y - previousPosition.y)) * 0.25f;
    const auto& targets = Targets();
    const bool snapping = parentTransformHandle->snappingEnabled;
    float reported = 0;
    if (targets.size() == 1 && !_startScale.empty()) {
        // The change is added to the starting scale, not multiplied with it: with _axis (1, 1, 1)
        // and delta 0.5, a start of (1, 2, 1) asks for (1.5, 2.5, 1.5).
        targets.front()->Transform->ClampAndScale(_startScale.front() + _axis * delta, Vector3::One, snapping);
        reported = CalculateDelta(*targets.front(), _startScale.front());
    } else if (!targets.empty()) {
        MultiSelectManager::Instance().Transformer().ScaleNonUniformly(_startPosition, _axis * delta, _axis, snapping);
        std::vector<float> deltas;
        for (std::size_t i = 0; i < std::min(targets.size(), _startScale.size()); ++i) {
            deltas.push_back(CalculateDelta(*targets[i], _startScale[i]));
        }
        reported = ScaleAxis::Extreme(deltas);
    }
    // Sends the value measured on the assets, while delta keeps the pointer's running total. With
    // no targets it sends 0.
    InteractionUpdate(reported);
}

void ScaleGlobal::InactiveInteractionStart() {
    HandleBase::InactiveInteractionStart();
    if (_cube) {
        _cube->SetActive(false);
    }
}

void ScaleGlobal::InactiveInteractionFinish() {
    HandleBase::InactiveInteractionFinish();
    if (_cube) {
        _cube->SetActive(true);
    }
}

Ref<ScaleHandle> ScaleHandle::Initialize(RuntimeTransformHandle& controller) {
    _parentTransformHandle = &controller;
    _axes.clear();
    const char* names[] = {"Scale X Axis", "Scale Y Axis", "Scale Z Axis"};
    for (int i = 0; i < 3; ++i) {
        const AxisLook& look = AxisLooks[i];
        if (!HasAxis(controller.axes, look.bit)) {
            continue;
        }
        const Ref<ScaleAxis> part = NewPart(controller, names[i])->AddComponent<ScaleAxis>();
        part->Initialize(controller, look.axis, controller.handlesValues.*look.normal,
                         controller.handlesValues.*look.highlight, controller.handlesValues.DistanceFromRoot);
        _axes.push_back(part);
    }
    const HandleAxes axes = controller.axes;
    // The centre box is left out when exactly one axis is shown, where the axis part already does
    // the scaling.
    if (axes != HandleAxes::X && axes != HandleAxes::Y && axes != HandleAxes::Z) {
        _globalAxis = NewPart(controller, "")->AddComponent<ScaleGlobal>();
        _globalAxis->Initialize(controller, HandleBase::GetVectorFromAxes(axes), controller.handlesValues.UniformNormal,
                                controller.handlesValues.UniformHighlight);
        // Links the centre box to the axis parts, so their shafts stretch with it although they
        // are not being dragged.
        _globalAxis->InteractionUpdate.Add(this, &ScaleHandle::OnGlobalInteractionUpdate);
        _globalAxis->InteractionEnd.Add(this, &ScaleHandle::OnGlobalInteractionEnd);
    }
    return this;
}

// Only stores the value; each axis part redraws its shaft and box from it in its own Update.
void ScaleHandle::OnGlobalInteractionUpdate(float value) {
    for (const Ref<ScaleAxis>& part : _axes) {
        if (part) {
            part->delta = value;
        }
    }
}

// A delta of 0 brings the shafts back to their resting length.
void ScaleHandle::OnGlobalInteractionEnd() {
    OnGlobalInteractionUpdate(0);
}

void ScaleHandle::Destroy() {
    for (const Ref<ScaleAxis>& part : _axes) {
        if (part) {
            DestroyNow(part->sceneObject);
        }
    }
    // There is no centre box when a single axis was shown, so it has to be tested first.
    if (_globalAxis) {
        DestroyNow(_globalAxis->sceneObject);
    }
    _axes.clear();
    _globalAxis = nullptr;
    DestroyNow(this);
}

}  // namespace tavrik

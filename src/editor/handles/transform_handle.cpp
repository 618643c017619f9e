/*
 * Runs the move, rotate and scale gizmo of the editor: it finds the part under the pointer, turns
 * presses and releases into drags of that part and keeps the gizmo on its targets. StepHandles
 * calls FrameStep on the enabled controllers; a controller builds its parts in CreateHandles, and
 * the parts reach the targets through their link back to it. A drag passes from StartInteraction
 * through Interact to EndInteraction, with _draggingHandle naming the part in between. FrameStep
 * does nothing until OnFirstFrame has set _initialized.
 */
#include "editor/handles/transform_handle.h"

#include <algorithm>

#include "assets/model/x_asset.h"
#include "controls/cameras/cameras.h"
#include "core/facades/tavrik_layers.h"
#include "core/helpers/control_utils.h"
#include "editor/handles/handle_kinds.h"
#include "editor/multiselect/multi_select_manager.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/fields.h"
#include "ui/framework/ui_manager.h"

namespace tavrik {

namespace {

// Holds the enabled controllers; OnEnable and OnDisable keep it up to date. As a static inside a
// function it exists from its first use, whatever the start-up order of other statics.
std::vector<Ref<RuntimeTransformHandle>>& LiveHandles() {
    static std::vector<Ref<RuntimeTransformHandle>> handles;
    return handles;
}

/// Before the editor's pointer input, so that a press on a handle starts no drag of the asset under it.
void StepHandles() {
    std::erase_if(LiveHandles(), [](const Ref<RuntimeTransformHandle>& handle) { return !handle; });
    // Walks a copy, because a step may enable or disable controllers and so change the list. The
    // check inside catches one that an earlier step has destroyed or switched off.
    for (const Ref<RuntimeTransformHandle> handle : std::vector(LiveHandles())) {
        if (handle && handle->IsActiveAndEnabled()) {
            handle->FrameStep();
        }
    }
}

const FrameSystem stepHandles{FramePhase::BeforeUpdate, "transform handles", &StepHandles};

// Prefers the main camera, whereas Pick asks ActiveCamera first. The result can be empty and needs
// a test before use.
Ref<Camera> HandlesCamera() {
    const Ref<Camera> main = Camera::Main();
    return main ? main : Cameras::ActiveCamera;
}

}  // namespace

TAVRIK_REGISTER(RuntimeTransformHandle);
TAVRIK_REGISTER(RuntimeHandleTest);

// HandleBase

void HandleBase::InitializeMaterial() {
    material = Material::Create("Shaders/HandleShader");
    material->SetMainColor(defaultColor);
}

// Swaps what is drawn and leaves the colliders alone, so a part that looks thicker or thinner is
// still picked by the same shape. Slots without a partner in the other list are ignored.
void HandleBase::ShowMeshes(const std::vector<std::shared_ptr<Mesh>>& meshes) {
    for (std::size_t slot = 0; slot < std::min(meshFilter.size(), meshes.size()); ++slot) {
        if (meshFilter[slot]) {
            meshFilter[slot]->mesh = meshes[slot];
        }
    }
}

void HandleBase::StopHighlight() {
    SetColor(defaultColor);
    ShowMeshes(normal);
}

void HandleBase::Highlight() {
    SetColor(highlightColor);
    ShowMeshes(highlighted);
}

// Called again on each dragging step for the parts that are not dragged, so an override has to
// bear repetition.
void HandleBase::InactiveInteractionStart() {
    ShowMeshes(notHighlighted);
}

void HandleBase::InactiveInteractionFinish() {
    ShowMeshes(normal);
}

// The hit point is stored before InteractionStart, and isInteracting turns true after it. The
// multi-select manager hears of the drag when there are two or more targets.
void HandleBase::StartInteraction(Vector3 hit) {
    hitPoint = hit;
    InteractionStart();
    isInteracting = true;
    if (Targets().size() > 1) {
        MultiSelectManager::Instance().OnGizmosInputStart(RuntimeTransformHandle::GetMousePosition().XY());
    }
}

void HandleBase::Interact(Vector3) {
    InteractionUpdate(delta);
}

// InteractionEnd runs while delta still holds the last value of the drag; resetting delta earlier
// would hide that value from it.
void HandleBase::EndInteraction() {
    isInteracting = false;
    InteractionEnd();
    delta = 0;
    StopHighlight();
    if (Targets().size() > 1) {
        MultiSelectManager::Instance().OnGizmosInputEnd(RuntimeTransformHandle::GetMousePosition().XY());
    }
}

void HandleBase::SetColor(Color color) {
    if (material) {
        material->SetMainColor(color);
    }
}

Vector3 HandleBase::GetVectorFromAxes(HandleAxes axes) {
    switch (axes) {
        case HandleAxes::Z:
            return {0, 0, 1};
        case HandleAxes::Y:
            return {0, 1, 0};
        case HandleAxes::YZ:
            return {0, 1, 1};
        case HandleAxes::X:
            return {1, 0, 0};
        case HandleAxes::XZ:
            return {1, 0, 1};
        case HandleAxes::XY:
            return {1, 1, 0};
        // None ends up here together with XYZ, so it too yields (1, 1, 1).
        default:
            return {1, 1, 1};
    }
}

// Has to run before AddPiece, which uses the layer and the material set here. The colours come
// before InitializeMaterial, because that reads defaultColor.
void HandleBase::Attach(RuntimeTransformHandle& controller, Color color, Color highlight) {
    parentTransformHandle = &controller;
    defaultColor = color;
    highlightColor = highlight;
    sceneObject->SetLayer(controller.sceneObject->Layer());
    InitializeMaterial();
    transform->SetParent(controller.transform, Keep::LocalPose);
    // A zero pose under the controller puts the part at the gizmo's middle, where it follows the
    // controller's position, turn and scale.
    transform->SetLocalPose(Vector3::Zero, Quaternion::Identity, Vector3::One);
}

// Draws one mesh and can pick by another, such as a fatter one that is easier to hit; without
// picked, the drawn mesh serves for both. The pieces of a part share its material, so SetColor
// reaches them together.
Ref<SceneObject> HandleBase::AddPiece(const char* name, std::shared_ptr<Mesh> drawn, std::shared_ptr<Mesh> picked) {
    const Ref<SceneObject> piece = SceneObject::Create(name, transform);
    piece->SetLayer(sceneObject->Layer());
    const Ref<MeshRenderer> renderer = piece->AddComponent<MeshRenderer>();
    renderer->mesh = drawn;
    renderer->SetMaterial(material);
    const Ref<MeshCollider> collider = piece->AddComponent<MeshCollider>();
    collider->SetMesh(picked ? picked : drawn);
    return piece;
}

// Adds one entry to each of the four lists, since ShowMeshes matches them by index. The piece
// needs its MeshRenderer already, as AddPiece gives it.
void HandleBase::AddSlot(SceneObject& piece, std::shared_ptr<Mesh> rest, std::shared_ptr<Mesh> thick,
                         std::shared_ptr<Mesh> thin) {
    meshFilter.push_back(piece.GetComponent<MeshRenderer>());
    normal.push_back(std::move(rest));
    highlighted.push_back(std::move(thick));
    notHighlighted.push_back(std::move(thin));
}

const std::vector<Ref<X_Asset>>& HandleBase::Targets() const {
    static const std::vector<Ref<X_Asset>> none;
    return parentTransformHandle ? parentTransformHandle->targets() : none;
}

Vector3 HandleBase::WorldAxis(Vector3 axis) const {
    const auto& targets = Targets();
    // The list is also empty for a part without a controller, so parentTransformHandle is read
    // only after this test.
    if (!targets.empty() && targets.front() &&
        (parentTransformHandle->space == HandleSpace::LOCAL || targets.size() == 1)) {
        return targets.front()->transform->Rotation() * axis;
    }
    return axis;
}

Ray HandleBase::PointerRay() {
    const Ref<Camera> camera = HandlesCamera();
    return camera ? camera->ScreenRay(Input::MousePosition()) : Ray{};
}

// RuntimeTransformHandle

void RuntimeTransformHandle::Describe(Fields<RuntimeTransformHandle>& fields) {
    fields.Add("snappingEnabled", &RuntimeTransformHandle::snappingEnabled);
    fields.Add("rotationSnap", &RuntimeTransformHandle::rotationSnap);
    fields.Add("positionSnap", &RuntimeTransformHandle::positionSnap);
    fields.Add("autoScale", &RuntimeTransformHandle::autoScale);
    fields.Add("autoScaleFactor", &RuntimeTransformHandle::autoScaleFactor);
    fields.Add("disableWhenNoTarget", &RuntimeTransformHandle::disableWhenNoTarget);
}

Ref<RuntimeTransformHandle> RuntimeTransformHandle::Create(HandleType type, const HandlesValues& values,
                                                           const InputMapping* inputMapping) {
    const Ref<SceneObject> object = SceneObject::Create("RuntimeTransformHandle");
    object->SetLayer(TavrikLayers::GizmosLayer());
    const Ref<RuntimeTransformHandle> handle = object->AddComponent<RuntimeTransformHandle>();
    handle->handleType = type;
    // Returns at once unless OnFirstFrame has run, which builds the parts from the type set above.
    handle->FrameStep();
    if (inputMapping) {
        handle->inputMapping = *inputMapping;
    }
    handle->handlesValues = values;
    return handle;
}

void RuntimeTransformHandle::OnEnable() {
    LiveHandles().push_back(this);
}

void RuntimeTransformHandle::OnDisable() {
    std::erase_if(LiveHandles(), [this](const Ref<RuntimeTransformHandle>& handle) { return handle.Get() == this; });
    // A controller switched off in mid-drag still closes the drag, so the part is reset and
    // endedDraggingHandle runs.
    if (_draggingHandle) {
        EndDrag();
    }
}

void RuntimeTransformHandle::OnDestroy() {
    std::erase_if(LiveHandles(), [this](const Ref<RuntimeTransformHandle>& handle) { return handle.Get() == this; });
}

void RuntimeTransformHandle::OnFirstFrame() {
    if (!handleCamera) {
        handleCamera = HandlesCamera();
    }
    if (disableWhenNoTarget) {
        sceneObject->SetActive(false);
    }
    // Recorded here so that the first step sees no change and does not build the parts a second
    // time.
    _previousType = handleType;
    _previousAxes = axes;
    CreateHandles();
    _initialized = true;
    sceneObject->SetLayerWithChildren(TavrikLayers::GizmosLayer());
}

void RuntimeTransformHandle::SetType(HandleType value) {
    handleType = value;
    // Runs a whole step at once, pointer input included, so the new parts exist on return,
    // provided OnFirstFrame has run.
    FrameStep();
}

void RuntimeTransformHandle::SetTargets(std::vector<Ref<X_Asset>> value) {
    targetList = std::move(value);
    FrameStep();
}

// Taking Y from XYZ gives 7 & ~2 = 5, which is XZ. The parts follow at the next FrameStep, which
// compares axes with _previousAxes.
void RuntimeTransformHandle::SetAxisBit(HandleAxes axis, bool on) {
    const int bits = static_cast<int>(axes);
    axes = static_cast<HandleAxes>(on ? bits | static_cast<int>(axis) : bits & ~static_cast<int>(axis));
}

bool RuntimeTransformHandle::IsInteracting() const {
    return _draggingHandle && _draggingHandle->IsInteracting();
}

bool RuntimeTransformHandle::IsReadyToChangeRotationOrScale() const {
    return handleType != HandleType::POSITION && _initialized && Pick().first;
}

void RuntimeTransformHandle::ToggleSnapping() {
    snappingEnabled = !snappingEnabled;
    OnSnappingChanged(snappingEnabled);
}

// Averages the targets that still exist: x 2 and x 6 give 4. Empty entries count neither in the
// sum nor in the divisor, and with none left the result is the origin.
Vector3 RuntimeTransformHandle::GetPosition() const {
    Vector3 sum;
    int count = 0;
    for (const Ref<X_Asset>& target : targetList) {
        if (target) {
            sum += target->transform->Position();
            ++count;
        }
    }
    return count ? sum / static_cast<float>(count) : Vector3::Zero;
}

// The argument narrows the arrows of the move gizmo; rings and scale shafts are taken whole, and
// the middle scale cube is left out. With nothing drawn the result is a default Bounds.
Bounds RuntimeTransformHandle::GetGizmoBounds(HandleAxes included) const {
    std::vector<SceneObject*> roots;
    switch (handleType) {
        case HandleType::POSITION:
            if (_positionHandle) {
                for (const Ref<PositionAxis>& part : _positionHandle->GetAxis(included)) {
                    roots.push_back(part->sceneObject);
                }
            }
            break;
        case HandleType::ROTATION:
            if (_rotationHandle) {
                for (const Ref<RotationAxis>& part : _rotationHandle->Axes()) {
                    roots.push_back(part->sceneObject);
                }
            }
            break;
        case HandleType::SCALE:
            if (_scaleHandle) {
                for (const Ref<ScaleAxis>& part : _scaleHandle->Axes()) {
                    roots.push_back(part->sceneObject);
                }
            }
            break;
        case HandleType::EVERYTHING:
            break;
    }
    std::optional<Bounds> bounds;
    for (SceneObject* root : roots) {
        for (const Ref<MeshRenderer>& renderer : root->transform->GetComponentsInChildren<MeshRenderer>()) {
            if (!renderer->IsActiveAndEnabled() || !renderer->mesh) {
                continue;
            }
            if (bounds) {
                bounds->Encapsulate(renderer->WorldBounds());
            } else {
                bounds = renderer->WorldBounds();
            }
        }
    }
    return bounds.value_or(Bounds{});
}

bool RuntimeTransformHandle::IsCameraMoving() {
    const Ref<UiManager> manager = UiManager::Instance();
    return manager && (manager->InputMapping.cameraPan.Held() || manager->InputMapping.cameraOrbit.Held());
}

bool RuntimeTransformHandle::GetPointerDown() {
    return Input::WasPressed(KeyCode::MouseLeft);
}

bool RuntimeTransformHandle::PointerIsDown() {
    return Input::IsHeld(KeyCode::MouseLeft);
}

bool RuntimeTransformHandle::GetPointerUp() {
    return Input::WasReleased(KeyCode::MouseLeft);
}

Vector3 RuntimeTransformHandle::GetMousePosition() {
    const Vector2 mouse = Input::MousePosition();
    return {mouse.x, mouse.y, 0};
}

// The raw pointers are for use at once, since Clear destroys the parts behind them. Empty entries
// are removed, so callers need no null test.
std::vector<HandleBase*> RuntimeTransformHandle::Parts() const {
    std::vector<HandleBase*> parts;
    if (_positionHandle) {
        for (const Ref<PositionAxis>& part : _positionHandle->Axes()) {
            parts.push_back(part.Get());
        }
    }
    if (_rotationHandle) {
        for (const Ref<RotationAxis>& part : _rotationHandle->Axes()) {
            parts.push_back(part.Get());
        }
    }
    if (_scaleHandle) {
        for (const Ref<ScaleAxis>& part : _scaleHandle->Axes()) {
            parts.push_back(part.Get());
        }
        if (_scaleHandle->Global()) {
            parts.push_back(_scaleHandle->Global().Get());
        }
    }
    std::erase(parts, nullptr);
    return parts;
}

std::pair<HandleBase*, Vector3> RuntimeTransformHandle::Pick() const {
    const Ref<Camera> camera = Cameras::ActiveCamera ? Cameras::ActiveCamera : HandlesCamera();
    if (!camera) {
        return {nullptr, Vector3::Zero};
    }
    const Ray ray = camera->ScreenRay(Input::MousePosition());
    // Takes the first hit on a part of this controller, in the order RaycastAll gives; parts of
    // another controller are passed over. The collider sits on a piece, hence the search up
    // through the parents.
    for (const CastHit& hit : Physics::RaycastAll(ray, Infinity, LayerMask::Of(TavrikLayers::GizmosLayer()))) {
        if (const Ref<HandleBase> part = hit.collider->GetComponentInParent<HandleBase>()) {
            if (part->parentTransformHandle.Get() == this) {
                return {part.Get(), hit.point};
            }
        }
    }
    return {nullptr, Vector3::Zero};
}

void RuntimeTransformHandle::EndDrag() {
    // Emptied before the callbacks run, so one that disables the controller does not end the same
    // drag twice, and IsInteracting is already false for them.
    const Ref<HandleBase> dragged = std::exchange(_draggingHandle, nullptr);
    for (HandleBase* part : Parts()) {
        if (part != dragged.Get()) {
            part->InactiveInteractionFinish();
        }
    }
    if (dragged) {
        dragged->EndInteraction();
    }
    endedDraggingHandle();
}

// Forgets the references to parts before destroying them. It does not finish a drag, so FrameStep
// calls EndDrag first.
void RuntimeTransformHandle::Clear() {
    _draggingHandle = nullptr;
    _previousAxis = nullptr;
    if (_positionHandle) {
        _positionHandle->Destroy();
        _positionHandle = nullptr;
    }
    if (_rotationHandle) {
        _rotationHandle->Destroy();
        _rotationHandle = nullptr;
    }
    if (_scaleHandle) {
        _scaleHandle->Destroy();
        _scaleHandle = nullptr;
    }
}

void RuntimeTransformHandle::CreateHandles() {
    switch (handleType) {
        case HandleType::POSITION:
            _positionHandle = sceneObject->AddComponent<PositionHandle>()->Initialize(*this);
            break;
        case HandleType::ROTATION:
            _rotationHandle = sceneObject->AddComponent<RotationHandle>()->Initialize(*this);
            break;
        case HandleType::SCALE:
            _scaleHandle = sceneObject->AddComponent<ScaleHandle>()->Initialize(*this);
            break;
        case HandleType::EVERYTHING:
            break;
    }
    // Covers the pieces just made as well; Pick casts against this layer alone.
    sceneObject->SetLayerWithChildren(TavrikLayers::GizmosLayer());
}

void RuntimeTransformHandle::FrameStep() {
    if (!_initialized) {
        return;
    }
    // Drops targets that no longer exist, so the placement at the end can use the first entry
    // without a null test.
    std::erase_if(targetList, [](const Ref<X_Asset>& target) { return !target; });
    if (autoScale && handleCamera) {
        const float distance = (handleCamera->transform->Position() - transform->Position()).Length();
        // The scale grows with the distance, which keeps the gizmo at about one size in a
        // perspective view. At distance 30 with factor 1 the scale is 2.
        transform->SetLocalScale(Vector3::One * (distance * autoScaleFactor / 15));
    }
    if (handleType != _previousType || axes != _previousAxes) {
        // A drag that the change cuts off ends first, so that its owner records it and its targets are let go.
        if (_draggingHandle) {
            EndDrag();
        }
        Clear();
        CreateHandles();
        _previousType = handleType;
        _previousAxes = axes;
    }

    const auto [part, hit] = Pick();
    const bool overUi = TavrikEventSystemHelper::IsPointerOverSceneObject();
    // The highlight is left as it is during a drag, even when the pointer crosses other parts.
    if (!_draggingHandle) {
        if (_previousAxis && (_previousAxis.Get() != part || !_previousAxis->CanInteract(hit) || overUi)) {
            _previousAxis->StopHighlight();
        }
        if (part && part->CanInteract(hit) && !overUi) {
            part->Highlight();
        }
    }
    _previousAxis = part;

    if (!overUi) {
        // Holding a camera button or moving over a window pauses the drag without ending it.
        if (PointerIsDown() && _draggingHandle && !IsCameraMoving()) {
            for (HandleBase* other : Parts()) {
                if (other != _draggingHandle.Get()) {
                    other->InactiveInteractionStart();
                }
            }
            // Stands before the press test, so a drag begun in this step gets its first Interact
            // in a later one, with the mouse position saved by the step before.
            _draggingHandle->Interact(_previousMousePosition);
            isDraggingHandle();
        }
        if (GetPointerDown() && part) {
            _draggingHandle = part;
            part->StartInteraction(hit);
            startedDraggingHandle();
        }
    }
    // A release ends the drag wherever it happens, also over a window, so that no drag is left hanging.
    if (_draggingHandle && (GetPointerUp() || !PointerIsDown())) {
        EndDrag();
    }
    _previousMousePosition = GetMousePosition();

    // Comes after the drag, so the gizmo follows its moved targets in the same step.
    transform->SetPosition(GetPosition());
    // A scale gizmo turns with the first target in world space too; the other kinds do so in local
    // space.
    const bool turns = space == HandleSpace::LOCAL || handleType == HandleType::SCALE;
    transform->SetRotation(turns && !targetList.empty() ? targetList.front()->transform->Rotation()
                                                        : Quaternion::Identity);
}

void RuntimeHandleTest::Describe(Fields<RuntimeHandleTest>&) {}

void RuntimeHandleTest::OnFirstFrame() {
    // Makes a move gizmo with default values and no targets.
    RuntimeTransformHandle::Create(HandleType::POSITION, HandlesValues{}, nullptr);
}

}  // namespace tavrik

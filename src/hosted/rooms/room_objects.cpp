#include "hosted/rooms/room_objects.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/object/failure.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/instantiate.h"
#include "engine/templates/resources.h"
#include "hosted/rooms/remote_calls.h"
#include "hosted/rooms/room_client.h"

namespace tavrik {

namespace {

/// Each player numbers its own objects, so ids stay unique when the master changes.
constexpr int ViewIdsForEachPlayer = 1'000'000;
/// What a peer can make this client keep for one object.
constexpr std::size_t MaxHeldCalls = 256;

/// The order of the objects' turns at streaming: by each player's count of its objects times the golden ratio, as a
/// fraction of a whole, so that objects made one after another, which fall in runs and repeating patterns of the alike
/// (a game's copies of one asset), spread evenly over the frames of a pass rather than falling into the same few.
/// Within it, by id.
struct TurnOrder {
    static std::uint32_t Spread(int viewId) {
        constexpr std::uint32_t GoldenFraction = 2'654'435'769u;
        return static_cast<std::uint32_t>(viewId % ViewIdsForEachPlayer) * GoldenFraction;
    }
    bool operator()(int first, int second) const {
        return std::pair(Spread(first), first) < std::pair(Spread(second), second);
    }
};

/// The room's objects by their id, in the order of their turns: side by side, as a frame's streams walk a sixth of them
/// one after the other, where a tree's nodes would each be a read from memory that the rest of the frame has left cold.
std::vector<std::pair<int, Ref<RoomView>>> roomViews;
std::vector<Ref<RoomView>> detachedViews;
int viewsCreated = 0;
/// The id of the object whose stream went last, and the part of one owed to the next call.
int lastStreamed = 0;
double owedStreams = 0;

/// The first object whose turn is not before that id's.
std::vector<std::pair<int, Ref<RoomView>>>::iterator NotBefore(int viewId) {
    return std::ranges::lower_bound(roomViews, viewId, TurnOrder{}, &std::pair<int, Ref<RoomView>>::first);
}

/// That id's place, or the end.
std::vector<std::pair<int, Ref<RoomView>>>::iterator Find(int viewId) {
    const auto at = NotBefore(viewId);
    return at != roomViews.end() && at->first == viewId ? at : roomViews.end();
}

/// By id, the order in which they were made.
std::vector<std::pair<int, Ref<RoomView>>> ViewsById() {
    std::vector<std::pair<int, Ref<RoomView>>> views(roomViews.begin(), roomViews.end());
    std::ranges::sort(views, {}, &std::pair<int, Ref<RoomView>>::first);
    return views;
}

/// "Net/NetMasterClient" is net/net_master_client.xml. No other folder can be named.
Ref<RoomView> NetworkTemplate(std::string_view name) {
    constexpr std::string_view Prefix = "Net/";
    if (!name.starts_with(Prefix)) {
        return {};
    }
    ResourceSet& content = ResourceSet::App();
    const std::optional<std::string> file = content.TemplateForTag(name.substr(Prefix.size()));
    return file && file->starts_with("net/") ? content.LoadTemplate(*file)->GetComponent<RoomView>() : nullptr;
}

bool IsNamedFirst(const RoomMessage& message, RoomPlayer sender) {
    for (const RoomValue& value : message.values) {
        if (const auto* named = std::get_if<RoomPlayer>(&value)) {
            return *named == sender;
        }
    }
    return false;
}

bool MayCall(const RemoteCall& call, const RoomView& view, const RoomMessage& message, RoomPlayer sender) {
    if (call.sentBy == SentBy::NamedSelf) {
        return IsNamedFirst(message, sender);
    }
    if (sender.IsMasterClient()) {
        return true;
    }
    switch (call.sentBy) {
        case SentBy::Anyone:
            return true;
        case SentBy::Owner:
            return sender == view.Owner();
        case SentBy::NamedPlayer:
        case SentBy::NamedSelf:
            return IsNamedFirst(message, sender);
        case SentBy::Master:
            break;
    }
    return false;
}

}  // namespace

Ref<SceneObject> RoomObjects::Create(const std::string& templateName, Vector3 position, Quaternion rotation) {
    const int viewId = RoomClient::LocalPlayer().ActorNumber * ViewIdsForEachPlayer + ++viewsCreated;
    Transmit({.kind = RoomMessage::Kind::Instantiate,
              .viewId = viewId,
              .name = templateName,
              .values = {position, rotation}});
    return Make(templateName, viewId, position, rotation);
}

Ref<SceneObject> RoomObjects::Make(const std::string& templateName, int viewId, Vector3 position, Quaternion rotation) {
    const Ref<RoomView> original = NetworkTemplate(templateName);
    if (!original) {
        ReportFailure("making a networked object", "there is no template " + templateName);
        return {};
    }
    const Ref<RoomView> view = Instantiate(original, {.position = position, .rotation = rotation, .active = false});
    const Ref<SceneObject> object = view->sceneObject;
    view->viewId = viewId;
    if (const auto at = NotBefore(viewId); at != roomViews.end() && at->first == viewId) {
        at->second = view;
    } else {
        roomViews.emplace(at, viewId, view);
    }
    object->SetActive(true);
    for (const Ref<RoomComponent>& component : object->GetComponents<RoomComponent>()) {
        if (component) {
            Guarded(component, "OnNetInstantiate", [&] { component->OnNetInstantiate(); });
        }
    }
    return object;
}

void RoomObjects::DestroyForAll(RoomView& view) {
    if (view.viewId != 0) {
        if (!view.IsMine() && !RoomClient::IsMasterClient()) {
            return;
        }
        Transmit({.kind = RoomMessage::Kind::Destroy, .viewId = view.viewId});
    }
    DestroyNow(view.sceneObject);
}

void RoomObjects::Handle(const RoomMessage& message, RoomPlayer sender) {
    const auto found = Find(message.viewId);
    RoomView* view = found != roomViews.end() ? found->second.Get() : nullptr;
    if (message.kind == RoomMessage::Kind::Call) {
        if (view) {
            HandleCall(*view, message, sender);
        }
        return;
    }

    RoomStream values(message.values, message.sentTime);
    if (!view) {
        const auto* position = values.Read<Vector3>();
        const auto* rotation = values.Read<Quaternion>();
        if (message.kind == RoomMessage::Kind::Instantiate && sender.IsMasterClient() && position && rotation) {
            Make(message.name, message.viewId, *position, *rotation);
        }
    } else if (message.kind == RoomMessage::Kind::Destroy) {
        if (sender.IsMasterClient() || sender == view->owner) {
            DestroyNow(view->sceneObject);
        }
    } else if (message.kind == RoomMessage::Kind::SetOwner) {
        if (const auto* owner = values.Read<RoomPlayer>(); owner && sender.IsMasterClient()) {
            SetOwner(*view, *owner);
        }
    } else if (message.kind == RoomMessage::Kind::Stream && sender == view->Controller() && !view->isOpening) {
        Serialize(*view, values);
    }
}

void RoomObjects::HandleCall(RoomView& view, const RoomMessage& message, RoomPlayer sender) {
    bool isWorthKeeping = false;
    for (const RemoteCall& call : RemoteCalls::Named(message.name)) {
        if (Component* target = call.find(view)) {
            if (MayCall(call, view, message, sender)) {
                Guarded(target, call.name, [&] { call.invoke(*target, message.values); });
            }
            return;
        }
        isWorthKeeping |= call.ifEarly == IfEarly::Keep && MayCall(call, view, message, sender);
    }
    if (isWorthKeeping && view.isOpening && view.heldCalls.size() < MaxHeldCalls) {
        view.heldCalls.push_back(message);
    }
}

void RoomObjects::Serialize(RoomView& view, RoomStream& stream) {
    for (const Ref<RoomComponent>& component : view.RoomComponents()) {
        if (component) {
            Guarded(component, "OnNetSerializeView", [&] { component->OnNetSerializeView(stream); });
        }
    }
}

void RoomObjects::SendStreams(double passes) {
    const auto all = static_cast<double>(roomViews.size());
    owedStreams = std::min(owedStreams + std::max(passes, 0.0) * all, all);
    // Frames of a sixtieth of a second add up to a whole object only nearly.
    auto count = static_cast<std::size_t>(owedStreams + 1e-6);
    owedStreams = std::max(owedStreams - static_cast<double>(count), 0.0);
    // Kept from call to call, as are the stream and its message, so that writing a frame's streams takes no new memory.
    static std::vector<Ref<RoomView>> due;
    due.clear();
    auto at = std::ranges::upper_bound(roomViews, lastStreamed, TurnOrder{}, &std::pair<int, Ref<RoomView>>::first);
    for (; count > 0; --count, ++at) {
        if (at == roomViews.end()) {
            at = roomViews.begin();
        }
        lastStreamed = at->first;
        due.push_back(at->second);
    }
    static RoomStream stream;
    static RoomMessage message{.kind = RoomMessage::Kind::Stream};
    for (const Ref<RoomView>& view : due) {
        if (!view || view->isOpening || !view->IsActiveAndEnabled() || !view->IsMine()) {
            continue;
        }
        stream.values.clear();
        Serialize(*view, stream);
        if (!stream.values.empty()) {
            message.viewId = view->viewId;
            message.values.swap(stream.values);
            TransmitReused(message);
            message.values.swap(stream.values);
        }
    }
}

void RoomObjects::SetOwner(RoomView& view, RoomPlayer owner) {
    view.owner = owner.IsInRoom() ? owner : RoomPlayer{};
    for (const Ref<RoomComponent>& component : view.GetComponents<RoomComponent>()) {
        if (component) {
            Guarded(component, "OnOwnershipTransfered", [&] { component->OnOwnershipTransfered(); });
        }
    }
}

void RoomObjects::Release(RoomPlayer player) {
    for (const auto& [id, view] : ViewsById()) {
        if (view && view->owner == player) {
            SetOwner(*view, {});
        }
    }
}

void RoomObjects::DetachAll() {
    std::erase_if(detachedViews, [](const Ref<RoomView>& view) { return !view; });
    const std::vector<std::pair<int, Ref<RoomView>>> views = ViewsById();
    roomViews.clear();
    for (const auto& [id, view] : views) {
        if (view) {
            view->viewId = 0;
            detachedViews.push_back(view);
        }
    }
    viewsCreated = 0;
}

void RoomObjects::DestroyDetached() {
    for (const Ref<RoomView>& view : std::exchange(detachedViews, {})) {
        if (view) {
            DestroyNow(view->sceneObject);
        }
    }
}

void RoomObjects::Forget(const RoomView& view) {
    if (const auto found = Find(view.viewId); found != roomViews.end()) {
        roomViews.erase(found);
    }
}

}  // namespace tavrik

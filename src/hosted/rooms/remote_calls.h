#pragma once

#include <functional>
#include <initializer_list>

#include "hosted/rooms/room_view.h"

namespace tavrik {

/// Whose call is obeyed. The master's always is, except for NamedSelf.
enum class SentBy {
    Anyone,
    Master,
    Owner,        ///< Of the object that is called.
    NamedPlayer,  ///< The first player among the arguments.
    NamedSelf,    ///< The same, and the master too may speak only for itself: votes, chat, pause.
};

/// What becomes of a call that arrives while its object is still opening.
enum class IfEarly { Keep, Drop };

/// A method of a component that other clients may call by name.
struct RemoteCall {
    template <class Target, class Result, class... Parameters>
    RemoteCall(const char* name, Result (Target::*method)(Parameters...), SentBy sentBy = SentBy::Anyone,
               IfEarly ifEarly = IfEarly::Keep)
        : name(name),
          sentBy(sentBy),
          ifEarly(ifEarly),
          find([](const RoomView& view) -> Component* { return view.GetComponent<Target>().Get(); }),
          invoke([method](Component& target, const std::vector<RoomValue>& values) {
              return Invoke(static_cast<Target&>(target), method, values, std::index_sequence_for<Parameters...>{});
          }) {}

    const char* name;
    SentBy sentBy;
    IfEarly ifEarly;
    Component* (*find)(const RoomView&);
    /// False when the values do not fit the parameters.
    std::function<bool(Component&, const std::vector<RoomValue>&)> invoke;

private:
    template <class T>
    using Carried = std::conditional_t<std::is_enum_v<T>, int, std::remove_cvref_t<T>>;

    template <class Target, class Result, class... Parameters, std::size_t... Index>
    static bool Invoke(Target& target, Result (Target::*method)(Parameters...), const std::vector<RoomValue>& values,
                       std::index_sequence<Index...>) {
        if (values.size() != sizeof...(Parameters) ||
            !(std::holds_alternative<Carried<Parameters>>(values[Index]) && ...)) {
            return false;
        }
        (void)(target.*method)(static_cast<Parameters>(std::get<Carried<Parameters>>(values[Index]))...);
        return true;
    }
};

/// Declares handlers, at file level: `const RemoteCalls doorCalls{{"RpcDoor", &Door::RpcDoor, SentBy::Master}};`.
class RemoteCalls {
public:
    RemoteCalls(std::initializer_list<RemoteCall> calls);

    /// Several classes may have a handler of one name.
    static const std::vector<RemoteCall>& Named(const std::string& name);
};

}  // namespace tavrik

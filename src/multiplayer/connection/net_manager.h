#pragma once

#include "engine/scene/component.h"

namespace tavrik {

/// Holds the room client's settings for as long as the app runs, and gives the player a nickname.
class NetManager : public Component {
public:
    static void Describe(Fields<NetManager>& fields);

    /// For a host that stops the frames and still wants the connection kept.
    class WebResponder : public Component {
    public:
        static void Describe(Fields<WebResponder>& fields);
        void KeepAlive();
    };

    static void SetOwnPlayerName();

    int sendRate = 10;  ///< Streams in a second.

private:
    void OnWake() override;
    void OnDestroy() override;

    Task<> WaitForSetNameRoutine();

    static inline Ref<NetManager> instance;
    TaskHandle naming;
};

}  // namespace tavrik

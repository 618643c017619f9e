#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// Knows whether the user has accepted the terms and the privacy policy that are in force, and records an acceptance.
class GDPRService : public Object {
public:
    GDPRService();
    /// Empty until the user is authenticated.
    static Ref<GDPRService> Instance() { return instance; }

    bool GDPRCheckCompleted = false;
    bool IsVersionChanged = false;  ///< The user is to be told that the terms were updated.
    int GDPRVersion = 1;            ///< What the next acceptance records.

    /// The check at start-up. A stored acceptance that still holds starts the partner services.
    bool IsGDPRValidated();
    /// A failure goes to the crash log, and leaves GDPRCheckCompleted as it was.
    Task<> OnAcceptGDPRAsync();
    void GDPRCheckComplete();
    void UpdateGdprVersion(bool isRemoteAccessible);
    static bool IsGDPRVersionChanged();
    static bool IsRemoteAccessible();
    /// Tells the economy that the terms are accepted, and then fetches its record of the user again.
    static Task<> SendAcceptedTOSRequest();

private:
    static void LogGDPRAccepted();
    static void FireAgeRestrictedEvent();
    static Task<> ForwardGDPRAcknowledgeToBackend(int version);

    static inline Ref<GDPRService> instance;
    bool hasReportedConsent = false;
};

}  // namespace tavrik

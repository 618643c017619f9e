#pragma once

#include "engine/scene/component.h"

namespace tavrik {

enum class RestrictionType { Hide, Inactive };

/// Hides its object, or disables the control on it, when a condition holds. A check never lifts a restriction.
class RestrictedContent : public Component {
public:
    static void Describe(Fields<RestrictedContent>& fields);

    RestrictionType restrictionType = RestrictionType::Hide;

    virtual bool IsRestricted() const = 0;
    void CheckRestriction();
    void RestrictContent(bool restricts);
};

/// Only for users who are signed in with an account.
class LoggedInRestrictedContent : public RestrictedContent {
public:
    bool IsRestricted() const override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Only for guests.
class NotLoggedInRestrictedContent : public LoggedInRestrictedContent {
public:
    bool IsRestricted() const override { return !LoggedInRestrictedContent::IsRestricted(); }
};

/// Not for the web player.
class TavrikPlayerRestrictedContent : public RestrictedContent {
public:
    bool IsRestricted() const override;

private:
    void OnWake() override { CheckRestriction(); }
    void OnEnable() override { CheckRestriction(); }
};

/// Says that it is restricted to whoever asks, and does nothing by itself.
class ForceDisabledContent : public RestrictedContent {
public:
    bool IsRestricted() const override { return true; }
};

}  // namespace tavrik

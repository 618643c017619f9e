#pragma once

#include "ui/framework/panels/restricted_content.h"

namespace tavrik {

/// Only for users who have passed the age gate as old enough.
class AgeRestrictedContent : public RestrictedContent {
public:
    bool IsRestricted() const override;

private:
    void OnWake() override;
    void Apply() { RestrictContent(IsRestricted()); }
};

}  // namespace tavrik

#pragma once

#include <string>

#include "engine/templates/resources.h"

namespace tavrik {

template <class T>
class Fields;

/// The attribution service's account for each kind of phone: `content/config/attribution.xml`. The dev keys are the
/// account's secrets, empty in the repository and set for each build; they are never shown or logged.
class AttributionConfig : public ConfigAsset {
public:
    static void Describe(Fields<AttributionConfig>& fields);

    const std::string& GetAppId() const { return AndroidAppId; }

    std::string AndroidDevKey;
    std::string AndroidAppId;
    std::string IOSDevKey;
    std::string IOSAppId;
};

}  // namespace tavrik

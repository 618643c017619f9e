/*
 * Registers the attribution settings and ties each of the four account values to the field name by
 * which it is described for loading.
 */
#include "engagement/attribution/attribution_config.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(AttributionConfig);

void AttributionConfig::Describe(Fields<AttributionConfig>& fields) {
    fields.Add("AndroidDevKey", &AttributionConfig::AndroidDevKey);
    fields.Add("AndroidAppId", &AttributionConfig::AndroidAppId);
    fields.Add("IOSDevKey", &AttributionConfig::IOSDevKey);
    fields.Add("IOSAppId", &AttributionConfig::IOSAppId);
}

}  // namespace tavrik

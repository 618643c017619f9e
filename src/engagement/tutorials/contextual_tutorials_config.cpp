/*
 * Maps the lesson list and each lesson's two values to the names used in the configuration
 * resource, so renaming a string here means renaming it in that resource too.
 */
#include "engagement/tutorials/contextual_tutorials_config.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ContextualTutorialsConfig);

void ContextualTutorialsConfigData::Describe(Fields<ContextualTutorialsConfigData>& fields) {
    fields.Add("tutorial", &ContextualTutorialsConfigData::tutorial);
    fields.Add("url", &ContextualTutorialsConfigData::url);
}

void ContextualTutorialsConfig::Describe(Fields<ContextualTutorialsConfig>& fields) {
    fields.Add("contextualTutorials", &ContextualTutorialsConfig::contextualTutorials);
}

}  // namespace tavrik

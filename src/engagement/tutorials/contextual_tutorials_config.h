#pragma once

#include <string>
#include <vector>

#include "engagement/tutorials/contextual_tutorials_enum.h"
#include "engine/templates/resources.h"

namespace tavrik {

template <class T>
class Fields;

struct ContextualTutorialsConfigData {
    static void Describe(Fields<ContextualTutorialsConfigData>& fields);
    ContextualTutorialsEnum tutorial = ContextualTutorialsEnum::Default;
    std::string url;  ///< The video's path below the backend's root.
};

/// The lessons on offer, in the order the list shows them: `content/config/contextual_tutorials.xml`.
class ContextualTutorialsConfig : public ConfigAsset {
public:
    static constexpr const char* ResourceName = "config/contextual_tutorials";
    static void Describe(Fields<ContextualTutorialsConfig>& fields);
    std::vector<ContextualTutorialsConfigData> contextualTutorials;
};

}  // namespace tavrik

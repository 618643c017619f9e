#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/records/data.h"
#include "engagement/tutorials/contextual_tutorials_enum.h"

namespace tavrik {

/// Where one lesson stands on this device.
struct ContextualTutorialsData : Data {
    ContextualTutorialsEnum tutorial = ContextualTutorialsEnum::Default;
    std::string url;
    bool isTutorialCompleted = false;
};

/// The lesson's word in the status file and in text keys: "npc_behaviour" for `NpcBehaviour`, "" for `Default`.
std::string ContextualTutorialWord(ContextualTutorialsEnum tutorial);
/// Nothing for a word that names no lesson.
std::optional<ContextualTutorialsEnum> ParseContextualTutorialWord(std::string_view word);

}  // namespace tavrik

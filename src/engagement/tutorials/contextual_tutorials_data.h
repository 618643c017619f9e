#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/records/data.h"
#include "engagement/tutorials/contextual_tutorials_enum.h"
#include "engine/io/enum_names.h"

namespace tavrik {

/// Where one lesson stands on this device.
struct ContextualTutorialsData : Data {
    ContextualTutorialsEnum tutorial = ContextualTutorialsEnum::Default;
    std::string url;
    bool isTutorialCompleted = false;
};

/// Where the status file lies in the app's data folder.
inline constexpr const char* ContextualTutorialsStatusFile = "ContextualTutorials/ContextualTutorialsStatus.json";

/// The lesson's word in the status file and in text keys: "npc_behaviour" for `NpcBehaviour`, "" for `Default`.
inline std::string ContextualTutorialWord(ContextualTutorialsEnum tutorial) {
    if (tutorial == ContextualTutorialsEnum::Default) {
        return {};
    }
    std::string word;
    for (const char letter : EnumName(tutorial)) {
        if (letter >= 'A' && letter <= 'Z') {
            word += word.empty() ? "" : "_";
            word += static_cast<char>(letter - 'A' + 'a');
        } else {
            word += letter;
        }
    }
    return word;
}
/// Nothing for a word that names no lesson.
std::optional<ContextualTutorialsEnum> ParseContextualTutorialWord(std::string_view word);

}  // namespace tavrik

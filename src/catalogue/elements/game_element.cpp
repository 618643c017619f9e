#include "catalogue/elements/game_element.h"

#include "catalogue/localization/main_localization_service.h"
#include "engine/io/text.h"

namespace tavrik {

ContextualTutorialsEnum GameElement::Tutorial() const {
    const std::string word = Trim(tutorial.text, "\"");
    const auto number = ParseInt(word);
    const std::string name = number ? EnumName(static_cast<ContextualTutorialsEnum>(*number)) : word;
    return ParseEnum<ContextualTutorialsEnum>(name).value_or(ContextualTutorialsEnum::Default);
}

std::string AssetCategory::Title() const {
    return Localize(title);
}

}  // namespace tavrik

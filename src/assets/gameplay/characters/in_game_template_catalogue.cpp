/*
 * Gives characters one place to find the templates they need during play. OnWake publishes the
 * catalogue through Instance, where X_Abilities looks for the starting abilities. Until then
 * Instance is empty, so callers have to check it.
 */
#include "assets/gameplay/characters/in_game_template_catalogue.h"

#include "assets/gameplay/characters/x_ability.h"
#include "behaviours/player_speech_bubble_canvas.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"

namespace tavrik {

TAVRIK_REGISTER(InGameTemplateCatalogue);

void InGameTemplateCatalogue::Describe(Fields<InGameTemplateCatalogue>& fields) {
    fields.Add("CharacterGui", &InGameTemplateCatalogue::CharacterGui);
    fields.Add("CharacterAbilities", &InGameTemplateCatalogue::CharacterAbilities);
}

void InGameTemplateCatalogue::CharacterGuiTemplates::Describe(Fields<CharacterGuiTemplates>& fields) {
    fields.Add("SpeechBubble", &CharacterGuiTemplates::SpeechBubble);
}

void InGameTemplateCatalogue::AbilitiesTemplates::Describe(Fields<AbilitiesTemplates>& fields) {
    fields.Add("PlayerStartingAbilities", &AbilitiesTemplates::PlayerStartingAbilities);
}

void InGameTemplateCatalogue::OnWake() {
    if (instance) {
        // Thrown before the assignment, so the first catalogue stays the instance.
        throw std::logic_error("Multiple instances of InGameTemplateCatalogue");
    }
    instance = this;
}

Ref<PlayerSpeechBubbleCanvas> InGameTemplateCatalogue::CharacterGuiTemplates::NewSpeechBubble(X_Asset& asset) const {
    // Each call makes a new bubble; the template has to carry a PlayerSpeechBubbleCanvas, which is
    // used at once.
    const auto bubble = Instantiate(SpeechBubble)->GetComponent<PlayerSpeechBubbleCanvas>();
    bubble->Bind(asset);
    return bubble;
}

}  // namespace tavrik

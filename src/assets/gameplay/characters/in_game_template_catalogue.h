#pragma once

#include "engine/scene/component.h"

namespace tavrik {

class PlayerSpeechBubbleCanvas;
class X_Ability;
class X_Asset;

/// In the game scene: the templates that characters need during play.
class InGameTemplateCatalogue : public Component {
public:
    static void Describe(Fields<InGameTemplateCatalogue>& fields);

    struct CharacterGuiTemplates {
        static void Describe(Fields<CharacterGuiTemplates>& fields);

        Ref<SceneObject> SpeechBubble;

        /// Bound to the asset, which the caller lets keep it.
        Ref<PlayerSpeechBubbleCanvas> NewSpeechBubble(X_Asset& asset) const;
    };

    struct AbilitiesTemplates {
        static void Describe(Fields<AbilitiesTemplates>& fields);

        std::vector<std::shared_ptr<X_Ability>> PlayerStartingAbilities;
    };

    CharacterGuiTemplates CharacterGui;
    AbilitiesTemplates CharacterAbilities;

    static Ref<InGameTemplateCatalogue> Instance() { return instance; }

private:
    void OnWake() override;

    static inline Ref<InGameTemplateCatalogue> instance;
};

}  // namespace tavrik

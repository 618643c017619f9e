#pragma once

#include <string>
#include <vector>

#include "engine/object/event.h"
#include "engine/scene/component.h"
#include "engine/templates/resources.h"
#include "engine/ui/graphics/sprite.h"

namespace tavrik {

class ControlsInterface;

enum class WeaponTypes;

/// The attack button's pictures: for a melee weapon, a firearm, a bow and a wand.
struct AttackButtonSprites {
    static void Describe(Fields<AttackButtonSprites>& fields);

    std::vector<Sprite> sprites;
    std::vector<Sprite> spritesBirdview;

    Sprite GetSprite(WeaponTypes type, bool isBirdview) const;
};

/// Holds the control schemes. Each is made when a slug first asks for it, and at most one is active.
class GameplayControls : public Component {
public:
    static void Describe(Fields<GameplayControls>& fields);

    std::vector<Ref<ControlsInterface>> controlsInterfaces;
    Ref<ControlsInterface> activeControlsInterface;
    tavrik::AttackButtonSprites AttackButtonSprites;

    // The player starts and stops turning the view.
    Event<> OnStartSwipe;
    Event<> OnEndSwipe;

    /// Empty for a slug without a template.
    Ref<ControlsInterface> AddGameplayControlsCanvas(const std::string& slug);
    Ref<ControlsInterface> ControlsInterfaceExisting(const std::string& slug) const;
    /// Activates the first scheme of that one's class.
    void ActivateGameplayControls(ControlsInterface* scheme);
    void DeactivateAllGameplayControls();
    void DestroyGameplayControls();
};

/// Which template each control slug stands for.
class ControlsInterfaceTemplateSettings : public ConfigAsset {
public:
    static void Describe(Fields<ControlsInterfaceTemplateSettings>& fields);

    struct TemplateDescription {
        static void Describe(Fields<TemplateDescription>& fields);

        std::string Slug;
        Ref<ControlsInterface> Template;
    };

    static constexpr const char* Path = "config/controls_interface_settings";

    std::vector<TemplateDescription> Templates;

    static std::shared_ptr<ControlsInterfaceTemplateSettings> LoadFromResources(std::string_view path = Path);
    std::vector<std::string> AllTemplateSlugs() const;
    /// Empty for an unknown slug.
    Ref<ControlsInterface> GetTemplate(std::string_view slug) const;
};

}  // namespace tavrik

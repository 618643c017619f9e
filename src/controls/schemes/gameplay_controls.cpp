/*
 * Keeps one copy of each control scheme that has been asked for and switches between them. A
 * scheme is copied from its template on the first request for its slug, and later requests find
 * that copy in the shared list. Making a scheme does not start it: activation is a separate call
 * that stops every scheme in the list and then starts one already there.
 */
#include "controls/schemes/gameplay_controls.h"

#include <algorithm>

#include "controls/schemes/controls_interface.h"
#include "core/facades/x_asset_storage.h"
#include "core/types/weapon_types.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"

namespace tavrik {

namespace {

// The index has to match the order of the sprites in both template lists. Types without a case of
// their own share picture 0.
std::size_t AttackSpriteIndex(WeaponTypes type) {
    switch (type) {
        case WeaponTypes::Pistol:
        case WeaponTypes::Rifle:
            return 1;
        case WeaponTypes::Bow:
            return 2;
        case WeaponTypes::MagicWand:
        case WeaponTypes::TwoHandedMagicWand:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

TAVRIK_REGISTER(GameplayControls);
TAVRIK_REGISTER(ControlsInterfaceTemplateSettings);

void AttackButtonSprites::Describe(Fields<AttackButtonSprites>& fields) {
    fields.Add("sprites", &AttackButtonSprites::sprites);
    fields.Add("spritesBirdview", &AttackButtonSprites::spritesBirdview);
}

// The lookup is bounds-checked: a Bow has index 2, so a chosen list with fewer than three sprites
// throws std::out_of_range.
Sprite AttackButtonSprites::GetSprite(WeaponTypes type, bool isBirdview) const {
    return (isBirdview ? spritesBirdview : sprites).at(AttackSpriteIndex(type));
}

void GameplayControls::Describe(Fields<GameplayControls>& fields) {
    fields.Add("AttackButtonSprites", &GameplayControls::AttackButtonSprites);
}

Ref<ControlsInterface> GameplayControls::ControlsInterfaceExisting(const std::string& slug) const {
    const auto found =
        std::ranges::find_if(controlsInterfaces, [&](const auto& scheme) { return scheme->slug == slug; });
    return found == controlsInterfaces.end() ? nullptr : *found;
}

Ref<ControlsInterface> GameplayControls::AddGameplayControlsCanvas(const std::string& slug) {
    if (const auto existing = ControlsInterfaceExisting(slug)) {
        return existing;
    }
    const Ref<ControlsInterface> original = XAssetStorage::GetControlsInterfaceBySlug(slug);
    if (!original) {
        return nullptr;
    }
    const Ref<ControlsInterface> scheme = Instantiate(original, {.parent = transform, .active = false});
    // ControlsInterfaceExisting compares this field, so the copy must carry the slug it was asked
    // for under.
    scheme->slug = slug;
    controlsInterfaces.push_back(scheme);
    return scheme;
}

// The argument only tells which class is wanted; the copy in the list is what starts. A null
// scheme, or a class that is not in the list, leaves every scheme stopped.
void GameplayControls::ActivateGameplayControls(ControlsInterface* scheme) {
    DeactivateAllGameplayControls();
    for (ControlsInterface* candidate : controlsInterfaces) {
        if (scheme && typeid(*candidate) == typeid(*scheme)) {
            candidate->sceneObject->SetActive(true);
            candidate->Activate(true);
            activeControlsInterface = candidate;
            return;
        }
    }
}

void GameplayControls::DeactivateAllGameplayControls() {
    // This also reaches schemes that were never started, so their stopping code has to cope with
    // that.
    for (ControlsInterface* scheme : controlsInterfaces) {
        scheme->Activate(false);
    }
    activeControlsInterface = nullptr;
}

void GameplayControls::DestroyGameplayControls() {
    // The list is emptied before the loop, so code that runs during Destroy finds no scheme that
    // is about to go.
    for (ControlsInterface* scheme : std::exchange(controlsInterfaces, {})) {
        Destroy(scheme->sceneObject);
    }
    activeControlsInterface = nullptr;
}

void ControlsInterfaceTemplateSettings::TemplateDescription::Describe(Fields<TemplateDescription>& fields) {
    fields.Required("Slug", &TemplateDescription::Slug);
    fields.Required("Template", &TemplateDescription::Template);
}

void ControlsInterfaceTemplateSettings::Describe(Fields<ControlsInterfaceTemplateSettings>& fields) {
    fields.Add("Templates", &ControlsInterfaceTemplateSettings::Templates);
}

std::shared_ptr<ControlsInterfaceTemplateSettings> ControlsInterfaceTemplateSettings::LoadFromResources(
    std::string_view path) {
    return ResourceSet::App().Load<ControlsInterfaceTemplateSettings>(path);
}

std::vector<std::string> ControlsInterfaceTemplateSettings::AllTemplateSlugs() const {
    std::vector<std::string> slugs;
    for (const TemplateDescription& entry : Templates) {
        slugs.push_back(entry.Slug);
    }
    return slugs;
}

// When a slug is listed twice, the first entry wins.
Ref<ControlsInterface> ControlsInterfaceTemplateSettings::GetTemplate(std::string_view slug) const {
    const auto found = std::ranges::find(Templates, slug, &TemplateDescription::Slug);
    return found == Templates.end() ? nullptr : found->Template;
}

}  // namespace tavrik

/*
 * Gives an asset a floating mark on a 3D canvas and shows or hides it with the world's invisible
 * assets. CreateMark copies a template, hands it to the canvas that GetCanvas finds or makes, and
 * enters the component in one list shared by the whole program. WithMarks drops the destroyed
 * entries from that list and returns a copy. Substate changes arrive at ToggleVisibility, which
 * does nothing until a mark exists.
 */
#include "assets/parts/x_element_extra_ui.h"

#include "assets/model/x_asset.h"
#include "assets/parts/asset_indicators.h"
#include "core/facades/tavrik_game_world.h"
#include "core/facades/tavrik_layers.h"
#include "engine/object/immortal.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"
#include "game/play/resources_loader.h"

namespace tavrik {

TAVRIK_REGISTER(X_ElementExtraUi);

namespace {

std::vector<Ref<X_ElementExtraUi>>& Marking() {
    return Immortal<std::vector<Ref<X_ElementExtraUi>>>();
}

void DropDestroyed(std::vector<Ref<X_ElementExtraUi>>& badges) {
    std::erase_if(badges, [](const Ref<X_ElementExtraUi>& badge) { return !badge; });
}

}  // namespace

std::vector<Ref<X_ElementExtraUi>> X_ElementExtraUi::WithMarks() {
    DropDestroyed(Marking());
    return Marking();
}

void X_ElementExtraUi::InjectAsset(X_Asset* owner) {
    asset = owner;
}

Ref<Canvas3DUi> X_ElementExtraUi::GetCanvas() {
    if (!canvas3DUi) {
        // An inactive canvas counts as well, because hiding a mark deactivates its canvas; passing
        // it over would lead to a second one.
        canvas3DUi = GetComponentInChildren<Canvas3DUi>(Include::Inactive);
    }
    if (!canvas3DUi) {
        canvas3DUi = Instantiate(ResourcesLoader::Resources().Canvas3DUi, transform);
        canvas3DUi->sceneObject->SetLayerWithChildren(TavrikLayers::AssetLayer());
    }
    return canvas3DUi;
}

void X_ElementExtraUi::CreateMark(Element3DUi& markTemplate) {
    if (!isListed) {
        // Also where no picture is taken for a long time, those of scenes gone do not pile up.
        constexpr std::size_t DropEvery = 1024;
        // With 1024 this holds at sizes 1023, 2047 and so on, so the sweep's cost is spread over
        // many additions.
        if (Marking().size() % DropEvery == DropEvery - 1) {
            DropDestroyed(Marking());
        }
        isListed = true;
        Marking().emplace_back(this);
    }
    ui3d = Instantiate(Ref(&markTemplate), transform);
    ui3d->sceneObject->SetLayerWithChildren(TavrikLayers::AssetLayer());
    GetCanvas()->AddElement(ui3d);
}

void X_ElementExtraUi::ToggleVisibility() {
    if (ui3d.IsAlive()) {
        ToggleVisibility(TavrikGameWorld::ShouldDisplayInvisibleAssets());
    }
}

Ref<SceneObject> X_ElementExtraUi::MarkHolder() const {
    return ui3d ? ui3d->transform->Parent()->sceneObject : nullptr;
}

void X_ElementExtraUi::ToggleVisibility(bool shouldShow) {
    if (ui3d) {
        // The mark's parent is switched rather than the mark, the same object that MarkHolder
        // gives out.
        ui3d->transform->Parent()->sceneObject->SetActive(shouldShow);
        // The canvas holds nothing else: hidden too, it stops turning towards the camera.
        if (const Ref<Canvas3DUi> canvas = GetCanvas()) {
            canvas->sceneObject->SetActive(shouldShow);
        }
    }
}

}  // namespace tavrik

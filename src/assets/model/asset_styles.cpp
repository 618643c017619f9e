/*
 * Keeps one instance of each loaded style and switches the scene between them. `AddStyle` fills
 * `LoadedStyles`, `SetStyle` picks from it by slug, and `StyleAsset` is the current choice or
 * null. The old style is always undone before the new one is applied.
 */
#include <algorithm>

#include "assets/model/x_assets.h"
#include "core/diagnostics/logging.h"
#include "engine/templates/instantiate.h"
#include "game/play/scene.h"
#include "game/scenes/scene_controller.h"
#include "world/style/x_style.h"

namespace tavrik {
namespace {

constexpr const char* CompleteStyleSlug = "x_style_all";

Ref<X_Style> LoadedStyle(std::string_view slug) {
    const auto found = std::ranges::find_if(X_Assets::LoadedStyles,
                                            [&](const X_Style* style) { return style && style->slug == slug; });
    return found == X_Assets::LoadedStyles.end() ? nullptr : *found;
}

}  // namespace

void X_Assets::SetStyleAsset(X_Style* style) {
    StyleAsset = style;
    Logging::Log("[STYLE] Set " + (style ? style->slug : "null"), LogLevel::Debug);
}

void X_Assets::AddStyle(X_Style* original) {
    if (!original || !instance) {
        return;
    }
    Logging::Log("[STYLE] Add style " + original->slug, LogLevel::Debug);
    // A second style with the same slug is ignored, so a lookup by slug has one answer.
    if (!LoadedStyle(original->slug)) {
        const Ref<X_Style> style = Instantiate(Ref(original), Transform());
        LoadedStyles.push_back(style);
        Logging::Log("[STYLE] Added style " + style->sceneObject->name, LogLevel::Debug);
    }
}

void X_Assets::SetStyle(const std::string& styleSlug) {
    if (StyleAsset) {
        StyleAsset->Destylize();
    }
    Logging::Log(Format("[STYLE] Set style {0} {1}", styleSlug, LoadedStyles.size()), LogLevel::Debug);
    // An empty slug keeps the current style selected and initialises it again, but without
    // applying it.
    if (styleSlug.empty()) {
        if (StyleAsset) {
            StyleAsset->Init();
        }
        return;
    }
    // A slug that is not loaded leaves `StyleAsset` null, so the scene ends up without a style.
    SetStyleAsset(LoadedStyle(styleSlug));
    if (StyleAsset && SceneController::IsLoadingBuildMode && styleSlug != CompleteStyleSlug) {
        SetStyleAsset(ConvertOldStyleToNew(StyleAsset));
    }
    if (StyleAsset) {
        StyleAsset->Init();
        StyleAsset->Stylize();
    }
}

Ref<X_Style> X_Assets::ConvertOldStyleToNew(X_Style* oldStyle) {
    // The styling is read before the old object is destroyed. The result is null if the complete
    // style is not loaded.
    Scene::SetStyling(oldStyle->Styling);
    std::erase(LoadedStyles, oldStyle);
    Destroy(oldStyle->sceneObject);
    return LoadedStyle(CompleteStyleSlug);
}

int X_Assets::GetCurrentStyleIndex() {
    const auto found = std::ranges::find(LoadedStyles, StyleAsset);
    // Index 0 means the first style or none found. With three loaded and the last one current, the
    // result is 2.
    return found == LoadedStyles.end() ? 0 : static_cast<int>(found - LoadedStyles.begin());
}

}  // namespace tavrik

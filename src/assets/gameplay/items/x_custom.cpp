/*
 * Dresses a character from saved or default outfits, keeps its skin texture on the matching
 * materials, and saves and restores the weapons in its hands. Init collects the item holders, and
 * the outfit methods then walk that list and match holders to saved entries by name. An outfit
 * goes through the customizable values, while weapons with their state go through the play save.
 * Init must therefore run before any of these has an effect.
 */
#include "assets/gameplay/items/x_custom.h"

#include <algorithm>

#include "assets/gameplay/items/x_custom_item_holder_weapons.h"
#include "assets/model/x_asset.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/weapons/x_weapon.h"
#include "engine/io/json.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/templates/fields.h"
#include "game/loadouts/load_out_manager_player.h"
#include "multiplayer/sync/x_asset_networking.h"
#include "multiplayer/sync/x_sync_attack.h"
#include "savegames/records/play_savegame.h"

namespace tavrik {
namespace {

// Pairs of a retired slug and its replacement. The table is searched once and the result is not
// looked up again, so a replacement must be a current slug and not another retired one. Several
// retired slugs may share a replacement.
constexpr std::pair<std::string_view, std::string_view> RetiredItemSlugs[] = {
    {"ttbfeeta", "x_tt_sneakers1"},
    {"ttblegsla", "x_ttb_jeans1"},
    {"ttbtshirtlb", "x_ttb_sleeveshirt1"},
    {"ttbhaira", "x_tt_hairhigh1"},
    {"ttheada", "x_ttb_skin1"},
    {"x_ttg_hairponytail3", "x_tt_hairponytail3"},
    {"x_ttb_hairhigh1", "x_tt_hairhigh1"},
    {"x_ttb_sneakers1", "x_tt_sneakers1"},
    {"x_ttg_sneakers1", "x_tt_sneakers1"},
    {"x_tt_mousemask", "x_tt_evilhelmet"},
};

}  // namespace

TAVRIK_REGISTER(X_Custom);

void X_Custom::Describe(Fields<X_Custom>& fields) {
    fields.Base<X_Skins>();
    fields.Add("skinMaterialNamePath", &X_Custom::skinMaterialNamePath);
}

std::string X_Custom::ConvertOldTeenCustomItemSlugToNew(const std::string& slug) {
    for (const auto& [retired, replacement] : RetiredItemSlugs) {
        if (slug == retired) {
            return std::string(replacement);
        }
    }
    return slug;
}

void X_Custom::Init() {
    if (IsInit) {
        return;
    }
    X_Skins::Init();
    ItemHolders = GetComponentsInChildren<X_CustomItemHolder>(Include::Inactive);
    // Needs ItemHolders, so it follows their collection. It reads only configured defaults, so the
    // holders need not be initialised yet.
    defaultCustomInfos = GetCustomInfos(true);
    WeaponsHolder = GetComponentInChildren<X_CustomItemHolder_Weapons>(Include::Inactive);
    SkinsHolder = GetComponentInChildren<X_CustomItemHolder_Skin>(Include::Inactive);
}

CustomInfos X_Custom::GetCustomInfos(bool useDefault) const {
    CustomInfos infos;
    for (const Ref<X_CustomItemHolder>& holder : ItemHolders) {
        infos.Infos.push_back(holder->GetCustomItemInfo(useDefault));
    }
    return infos;
}

// Entries that match no holder are ignored, and holders that no entry names keep what they have.
void X_Custom::SetupCustomItemHolders(const CustomInfos& customInfos) {
    for (const CustomItemInfo& info : customInfos.Infos) {
        for (const Ref<X_CustomItemHolder>& holder : ItemHolders) {
            if (holder->Name == info.Name) {
                Dress(*holder, info.CurrentItemSlugs);
            }
        }
    }
}

void X_Custom::Dress(X_CustomItemHolder& holder, const std::vector<std::string>& slugs) {
    // Init sizes the slot lists, and SelectItem needs them.
    holder.Init();
    for (int slot = 0; slot < holder.MaxEquippableItemCount; ++slot) {
        // Old slugs are converted before CanEquip, which knows only the holder's listed ones. With
        // two slots and a saved list of just "ttbhaira", slot 0 gets "x_tt_hairhigh1" if the
        // holder lists it, and slot 1 gets its default. A slot saved as empty gets its default
        // too.
        const std::string saved = slot < std::ssize(slugs) ? ConvertOldTeenCustomItemSlugToNew(slugs[slot]) : "";
        holder.SelectItem(!saved.empty() && holder.CanEquip(saved) ? saved : holder.DefaultItemAt(slot), slot, false);
    }
}

void X_Custom::CreateSkins() {
    assetSkins.clear();
    const Renderer* renderer = Asset->Anim ? Asset->Anim->mainRenderer.Get() : nullptr;
    if (!renderer) {
        return;
    }
    // The look that the model already has becomes the first skin, ahead of the configured ones.
    // When it is found, skins[0] therefore sits at index 1 of assetSkins.
    const auto own = std::ranges::find_if(renderer->materials, [&](const auto& each) { return TakesSkin(each.get()); });
    if (own != renderer->materials.end()) {
        assetSkins.push_back({.texture = (*own)->MainTexture(), .color = Asset->mainColor});
    }
    assetSkins.insert(assetSkins.end(), skins.begin(), skins.end());
}

bool X_Custom::TakesSkin(const Material* material) const {
    // The comparison is case-sensitive, and an empty skinMaterialNamePath matches every material
    // that is not null.
    return material && material->name.starts_with(skinMaterialNamePath);
}

void X_Custom::ApplySkin(const Skin& skin) {
    const auto found = std::ranges::find(assetSkins, skin);
    // A skin that is not in the list is recorded as index 0, while its own texture is still
    // applied below.
    activeSkinIndex = found == assetSkins.end() ? 0 : static_cast<int>(found - assetSkins.begin());
    for (const auto& renderer : GetComponentsInChildren<SkinnedMeshRenderer>(Include::Inactive)) {
        for (int index = 0; index < std::ssize(renderer->materials); ++index) {
            const Material* material = renderer->materials[index].get();
            // Comparing textures first means that OwnMaterial is asked for only where something
            // changes.
            if (TakesSkin(material) && material->MainTexture() != skin.texture) {
                renderer->OwnMaterial(index)->SetMainTexture(skin.texture);
            }
        }
    }
}

void X_Custom::SaveCustomizableValues(SaveGameSceneAsset& savegameAsset) {
    X_Asset::SaveCustomizableJSonValue(savegameAsset, "CustomInfos", GetCustomInfos(false));
}

void X_Custom::LoadCustomizableValues(const SaveGameSceneAsset& savegameAsset) {
    if (const auto infos = X_Asset::LoadCustomizableCustomInfos(savegameAsset)) {
        SetupCustomItemHolders(*infos);
    }
}

void X_Custom::OnPlaySave(PlaySavegameAsset& saveAsset) {
    if (!WeaponsHolder || LoadOutManagerPlayer::IsLoadOutEnabled()) {
        return;
    }
    for (const int hand : {X_CustomItemHolder_Weapons::Right, X_CustomItemHolder_Weapons::Left}) {
        if (const Ref<X_Weapon> weapon = WeaponsHolder->GetWeaponInHolder(hand)) {
            // The list only grows, so the second hand does not cut off what the first one stored.
            // A weapon for hand 1 alone gives two entries, with entry 0 left at its default.
            saveAsset.Weapons.resize(std::max<std::size_t>(saveAsset.Weapons.size(), hand + 1));
            saveAsset.Weapons[hand] = weapon->CreatePlaySavegameWeapon();
        }
    }
}

void X_Custom::OnPlayLoad(const PlaySavegameAsset& saveAsset) {
    if (!WeaponsHolder || saveAsset.Id != Asset->id) {
        return;
    }
    bool hasRestored = false;
    // A two-handed weapon fills both hands and so has two records. On the second one SelectItem
    // finds the same slug in place and does not create the weapon again.
    for (int hand = 0; hand < std::min<int>(saveAsset.Weapons.size(), 2); ++hand) {
        const PlaySavegameWeapon& record = saveAsset.Weapons[hand];
        if (!WeaponsHolder->CanEquip(record.Slug)) {
            continue;
        }
        WeaponsHolder->SelectItem(record.Slug, hand, false);
        // Equipping can fail or put the weapon in the other hand, so the record is loaded only if
        // this hand now holds its slug.
        if (const auto weapon = WeaponsHolder->GetWeaponInHolder(hand); weapon && weapon->slug == record.Slug) {
            weapon->LoadPlaySavegameWeapon(record);
            hasRestored = true;
        }
    }
    // Sent once after both hands are done, and only if a weapon took its record.
    if (hasRestored && Asset->Networking && Asset->Networking->Attack) {
        Asset->Networking->Attack->SyncWeapons();
    }
}

}  // namespace tavrik

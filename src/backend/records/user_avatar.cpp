/*
 * Fills, copies and prints a user's avatar. The constructor dresses it by its asset slug through
 * GetCustomInfo, which lays out the eight slots, and ToText prints them one by one.
 */
#include "backend/records/user_avatar.h"

#include "engine/io/format.h"
#include "engine/templates/fields.h"

namespace tavrik {

void CustomItemInfo::Describe(Fields<CustomItemInfo>& fields) {
    fields.Add("Name", &CustomItemInfo::Name);
    fields.Add("CurrentItemSlugs", &CustomItemInfo::CurrentItemSlugs);
}

void CustomInfos::Describe(Fields<CustomInfos>& fields) {
    fields.Add("Infos", &CustomInfos::Infos);
}

std::string CustomItemInfo::ToText() const {
    // Only the first slug is shown, so of two weapons the second is left out.
    return "CustomItem: " + Name + ", CurrentItem: " + (CurrentItemSlugs.empty() ? "" : CurrentItemSlugs.front());
}

std::string CustomInfos::ToText() const {
    std::string text;
    for (const CustomItemInfo& slot : Infos) {
        text += slot.ToText();
    }
    return text;
}

// Any slug but "x_teen_boy", even an empty one, gets the second outfit.
UserAvatar::UserAvatar(std::string assetSlug) : asset(std::move(assetSlug)) {
    const std::vector<std::string> fists(2, "x_fist");
    if (asset == "x_teen_boy") {
        GetCustomInfo("x_ttb_skin1", "x_tt_hairhigh1", "", "x_ttb_sleeveshirt1", "", "x_ttb_jeans1", "x_tt_sneakers1",
                      fists);
    } else {
        GetCustomInfo("x_ttg_skin1", "x_tt_hairponytail1", "", "x_ttg_summerdress1", "", "x_ttg_hotpants1",
                      "x_tt_sneakers1", fists);
    }
}

// Returns nothing but replaces all slots. An empty text still makes a list with one empty slug, so
// an unused slot is not an empty list.
void UserAvatar::GetCustomInfo(const std::string& skin, const std::string& head, const std::string& mask,
                               const std::string& top, const std::string& armor, const std::string& legs,
                               const std::string& feet, const std::vector<std::string>& weapons) {
    customInfos.Infos = {{"Skin", {skin}},   {"Head", {head}}, {"Mask", {mask}}, {"Top", {top}},
                         {"Armor", {armor}}, {"Legs", {legs}}, {"Feet", {feet}}, {"Weapons", weapons}};
}

// The copy gives up both pictures and has to be given its own; the original keeps them.
UserAvatar UserAvatar::Clone() const {
    UserAvatar clone = *this;
    clone.AvatarSprite = nullptr;
    clone.ProfilePictureTexture = nullptr;
    return clone;
}

std::string UserAvatar::ToText() const {
    std::string text = Format("CHARACTER, ID: {0}, NAME: {1}, Level: {2}, Asset: {3}", id, name, level, asset);
    for (const CustomItemInfo& slot : customInfos.Infos) {
        text += "\n " + slot.ToText();
    }
    return customInfos.Infos.empty() ? text + "\n NO CUSTOM INFOS." : text;
}

}  // namespace tavrik

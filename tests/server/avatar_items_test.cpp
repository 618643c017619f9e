/*
 * Buys avatar items from a small baked catalogue and checks the price, the coins left and who sees
 * the item unlocked. The three items cover a weapon for sale at 700, one unlocked from the start,
 * and a free but locked armour piece that cannot be bought.
 */
#include "tests/server/server_fixture.h"

namespace tavrik::server {
namespace {

class AvatarItems : public ServerTest {
protected:
    // The sessions below are initialised before this body runs, so both accounts exist before the
    // restart and must outlast it. The restart makes the server read the new catalogue.
    AvatarItems() {
        Bake("catalogue.json", R"({"items": [
            {"id": "1", "slug": "x_sniperrifle", "categoryPrimary": "WEAPON", "categorySecondary": "RIFLE",
             "price": 700, "unlocked": false},
            {"id": "2", "slug": "x_pistol", "categoryPrimary": "WEAPON", "categorySecondary": "PISTOL",
             "price": 0, "unlocked": true},
            {"id": "3", "slug": "x_tt_crown1", "categoryPrimary": "ARMOR", "categorySecondary": "HEAD",
             "price": 0, "unlocked": false}]})");
        Restart();
    }

    // The item is named by its slug, although the field is called itemId.
    static std::string Buy(const std::string& slug, int price) {
        return R"(mutation { updateUserUnlockedItems(input: {itemId: ")" + slug + R"(", itemPrice: )" +
               std::to_string(price) + R"(, origin: "Bought in the buy menu."}) { success user { currencyGold } } })";
    }

    // The catalogue holds a single rifle, so index 0 of the answer is x_sniperrifle.
    Json Rifles(const Session& who) const {
        return Ask(who, "{ listGameItems { WEAPON { RIFLE { slug unlocked } } } }").at("WEAPON").at("RIFLE");
    }

    const Session user = Anonymous();
    const Session other = WithEmail("other@example.com", "Other");
};

TEST_F(AvatarItems, ALockedWeaponIsPaidOnceAtItsCataloguePriceAndUnlockedForTheBuyerAlone) {
    admin->GrantCoins(user.id, 699, false);
    EXPECT_EQ(Try(user, Buy("x_sniperrifle", 700)).status, 422) << "too few coins";
    // GrantCoins returns the new balance: 699 + 1 = 700 shows that the refused purchase took
    // nothing. It also leaves exactly the price, so the next refusal is about the offered price
    // and not about missing coins.
    EXPECT_EQ(admin->GrantCoins(user.id, 1, false), 700) << "a refused purchase keeps the coins";
    EXPECT_EQ(Try(user, Buy("x_sniperrifle", 1)).status, 422) << "the price must be the catalogue's";
    EXPECT_EQ(Rifles(user)[0].at("unlocked"), false);

    const Json bought = Ask(user, Buy("x_sniperrifle", 700));
    EXPECT_EQ(bought.at("success"), true);
    EXPECT_EQ(bought.at("user").at("currencyGold"), 0);
    EXPECT_EQ(Rifles(user)[0].at("unlocked"), true);
    EXPECT_EQ(Rifles(other)[0].at("unlocked"), false);

    // The balance is 0 here, so a second charge could not succeed.
    EXPECT_EQ(Ask(user, Buy("x_sniperrifle", 700)).at("success"), true) << "owned already costs nothing";
    EXPECT_EQ(Ask(user, "{ getUserMe { currencyGold } }").at("currencyGold"), 0);
}

TEST_F(AvatarItems, WhatIsFreeOrUnknownIsNeverSold) {
    admin->GrantCoins(user.id, 100, false);
    // The price matches the catalogue's 0, yet the item is locked there, so the answer is 403. An
    // offer of 10 fails earlier, on the mismatch, with 422.
    EXPECT_EQ(Try(user, Buy("x_tt_crown1", 0)).status, 403) << "a season piece is not sold, nor given before its level";
    EXPECT_EQ(Try(user, Buy("x_tt_crown1", 10)).status, 422) << "nor bought at a price of its own";
    EXPECT_EQ(Try(user, Buy("x_none", 10)).status, 404);
    EXPECT_EQ(Ask(user, Buy("x_pistol", 0)).at("success"), true) << "baked as unlocked";
    EXPECT_EQ(Ask(user, "{ getUserMe { currencyGold } }").at("currencyGold"), 100);
}

TEST_F(AvatarItems, AnUnlockGoesWithTheUser) {
    admin->GrantCoins(other.id, 700, false);
    // The purchase leaves an unlock belonging to this user, and the deletion must still go through
    // with it.
    Ask(other, Buy("x_sniperrifle", 700));
    EXPECT_EQ(Ask(other, "mutation { deleteUserMe(userId: $) { deleted } }", {other.id}).at("deleted"), true);
}

}  // namespace
}  // namespace tavrik::server

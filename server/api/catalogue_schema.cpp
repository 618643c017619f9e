/*
 * Serves the catalogue, whose entries are JSON records stored in one table under a list name and a
 * position, and sells or grants its items. Queries turn their arguments into a list name and page,
 * and ReadCatalogue parses the matching records. Items are reached through nested empty objects,
 * whose field resolvers do the reading. The one mutation looks an item up by slug, asks
 * IsUnlockedFor whether there is anything to do, then either checks the season's rewards or spends
 * coins through the ledger before it writes the unlock.
 */
#include "server/api/api.h"
#include "server/api/challenges.h"
#include "server/backend.h"
#include "server/economy/ledger.h"
#include "server/http/arguments.h"
#include "server/records/users.h"

namespace tavrik::server {
namespace {

// SQLite takes a negative LIMIT as no limit, so this value can be bound like a real one.
constexpr int64_t NoLimit = -1;

Json ReadCatalogue(Call& call, const std::string& list, int64_t limit = NoLimit, int64_t offset = 0,
                   const std::string& excludedId = "") {
    Json records = Json::array();
    // IS NOT compares NULL as a value, where <> would yield NULL and drop every row. An empty
    // excludedId becomes NULL through nullif, and the test then keeps all rows that have an id.
    // Ordering by position keeps pages stable from one offset to the next.
    for (const Json& row : call.sql.Rows("SELECT record FROM catalogue WHERE list = ? AND id IS NOT nullif(?, '') "
                                         "ORDER BY position LIMIT ? OFFSET ?",
                                         {list, excludedId, limit, offset})) {
        records.push_back(Json::parse(row.at("record").get_ref<const std::string&>()));
    }
    return records;
}

Json ReadCataloguePage(Call& call, const std::string& list, const Arguments& arguments) {
    const Page page(arguments);
    return ReadCatalogue(call, list, page.limit, page.offset, arguments.Text("exclude"));
}

// The lambda holds its own copy of the list name, because it runs long after the reference passed
// in here has gone.
Schema::OperationResolver PagesOf(const std::string& list) {
    return [list](Call& call, const Arguments& arguments) { return ReadCataloguePage(call, list, arguments); };
}

// Builds two levels: a field on Items for the group, and under it one field for each list. With
// group ARMOR and list HEAD, the type is ItemsARMOR and its field HEAD reads the list
// items/ARMOR/HEAD. The group's own resolver returns an empty object, since the fields below it
// need nothing from their parent.
void AddItemGroup(Schema& schema, const std::string& group, std::initializer_list<const char*> lists) {
    schema.AddField("Items", group, "Items" + group, [](Call&, const Json&) { return Json::object(); });
    // Each name is made a std::string so that the capture by value copies the text and not a
    // pointer; group is copied too.
    for (const std::string list : lists) {
        schema.AddField("Items" + group, list, "Item",
                        [=](Call& call, const Json&) { return ReadCatalogue(call, "items/" + group + "/" + list); });
    }
}

// Searches every item list at once by the slug inside the record, so callers need not know the
// group. Returns null when nothing matches, which the caller must test before reading fields.
Json FindItem(Call& call, const std::string& slug) {
    const Json row = call.sql.Row(
        "SELECT record FROM catalogue WHERE list LIKE 'items/%' AND json_extract(record, '$.slug') = ?", {slug});
    return row.is_null() ? row : Json::parse(row.at("record").get_ref<const std::string&>());
}

// The record's own flag is tested first, so a baked item costs no query. A call without a user id
// then counts as not unlocked, also without a query.
bool IsUnlockedFor(Call& call, const Json& item) {
    if (item.value("unlocked", false)) {
        return true;
    }
    return !call.userId.empty() && !call.sql
                                        .Value("SELECT 1 FROM unlockedItems WHERE userId = ? AND slug = ?",
                                               {call.userId, item.value("slug", "")})
                                        .is_null();
}

// The paid form: the price given must be the catalogue's, and is taken in the same transaction as the unlock. A piece
// priced 0 is never sold. The free form, for a season reward, is granted only when the caller's season XP reaches its
// level (a premium one only with the pass); what the client states as price and origin is not taken from it. One owned
// already is answered as unlocked and costs nothing again.
Json UpdateUserUnlockedItems(Call& call, const Arguments& arguments) {
    const Arguments input = arguments.Object("input");
    const std::string slug = input.RequiredText("itemId");
    const Json item = FindItem(call, slug);
    if (item.is_null()) {
        throw Refusal(Status::NotFound, "There is no such item.");
    }
    // A missing itemPrice reads as -1, so it never selects the free form and later fails the price
    // comparison. For an item priced 50, sending 0 asks for it as a reward, 40 is refused and 50
    // buys it.
    if (!IsUnlockedFor(call, item) && input.Number("itemPrice", -1) == 0) {
        call.RequireUser();
        if (!MayUnlockAsReward(call.sql, call.userId, slug)) {
            throw Refusal(Status::Forbidden, "This item is not a reward that the season has given.");
        }
        // The row records a price of 0 and the origin "season", whatever the input said.
        call.sql.Run("INSERT INTO unlockedItems VALUES (?, ?, ?, 0, ?)", {call.userId, slug, "season", call.now});
    } else if (!IsUnlockedFor(call, item)) {
        // A record without a price counts as 0 and is refused here, before the client's price is
        // compared.
        const int64_t price = item.value("price", int64_t{0});
        if (price <= 0) {
            throw Refusal(Status::Unprocessable, "This item is not sold.");
        }
        if (input.Number("itemPrice", -1) != price) {
            throw Refusal(Status::Unprocessable, "The price given is not the item's.");
        }
        Ledger ledger(call.sql, call.now);
        ledger.OpenWallet(call.userId);
        // Spend reports too small a balance by returning false. The refusal must come before the
        // insert below, so that no unlock is written without its payment.
        if (!ledger.Spend(call.userId, StoreAccount, price, "avatar-item", slug)) {
            throw Refusal(Status::Unprocessable, "There are too few coins for this item.");
        }
        call.sql.Run("INSERT INTO unlockedItems VALUES (?, ?, ?, ?, ?)",
                     {call.userId, slug, input.Text("origin"), price, call.now});
    }
    // Reached after a grant, after a purchase, or straight away for an item already unlocked.
    // Failures leave by exception, so success is a constant.
    return {{"itemId", slug}, {"success", true}, {"user", FindUser(call.sql, call.userId)}};
}

}  // namespace

void AddCatalogueSchema(Schema& schema) {
    // A field is a name, with its type after a colon where one is given. The literals are joined
    // by the compiler, so the space at the end of a line keeps two fields apart.
    schema.AddType(
        "Element",
        "id slug title description thumbnail tutorial isEngineOwned:Boolean isPremium:Boolean isProAsset:Boolean "
        "isClaimableWithAds:Boolean");
    schema.AddType("Category", "id title");
    schema.AddType("Genre", "id title");
    schema.AddType("Template", "id title savegame heightmap cover");
    schema.AddType("AssetPack", "id name localizationPrefix cost:Int coverPictures gameElements:Element");
    schema.AddType("Item",
                   "id status title slug assetname rarity categoryPrimary categorySecondary price:Int "
                   "dropRate:Int statAttack:Int statDefense:Int statSpeed:Int statJump:Int statHp:Int");
    // Baked so, or unlocked by the caller.
    schema.AddField("Item", "unlocked", "Boolean",
                    [](Call& call, const Json& item) { return IsUnlockedFor(call, item); });
    schema.AddType("UnlockedItemPayload", "itemId success:Boolean user:User");
    AddItemGroup(schema, "SKIN", {"SKIN"});
    AddItemGroup(schema, "ARMOR", {"HEAD", "FACE", "CHEST", "CHEST_OVERWEAR", "LEGS", "FEET"});
    AddItemGroup(schema, "WEAPON",
                 {"FIST", "PISTOL", "RIFLE", "BOW", "SHIELD", "SWORD_ONE_HAND", "SWORD_TWO_HANDS",
                  "MAGIC_WAND_ONE_HAND", "MAGIC_WAND_TWO_HANDS"});

    schema.AddQuery("gameElements", "limit offset", "Element", PagesOf("elements"));
    // The category becomes part of the list name: the id "c7" reads the list elements/c7.
    schema.AddQuery("gameElementsByCategoryId", "categoryId limit offset", "Element",
                    [](Call& call, const Arguments& given) {
                        return ReadCataloguePage(call, "elements/" + given.RequiredText("categoryId"), given);
                    });
    schema.AddQuery("listGameElementCategories", "limit offset", "Category", PagesOf("categories"));
    schema.AddQuery("listGameTemplates", "limit offset exclude", "Template", PagesOf("templates"));
    schema.AddQuery("assetPacks", "limit", "AssetPack", PagesOf("packs"));
    schema.AddQuery("getGameGenres", "", "Genre",
                    [](Call& call, const Arguments&) { return ReadCatalogue(call, "genres"); });
    // Returns an empty object as the root; the records are read by the resolvers that AddItemGroup
    // registered.
    schema.AddQuery("listGameItems", "", "Items", [](Call&, const Arguments&) { return Json::object(); });
    schema.AddMutation("updateUserUnlockedItems", "input", "UnlockedItemPayload", UpdateUserUnlockedItems);
}

}  // namespace tavrik::server

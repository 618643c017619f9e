/*
 * Brings the database's catalogue, templates and sample games in line with a folder of baked
 * content. SeedFromBakedContent compares the folder's fingerprint with the one stored at the last
 * seeding and stops when they are equal. Otherwise a Seeder does the work, and the new fingerprint
 * is committed in the same transaction, so a failed seeding is tried again next time. Catalogue
 * rows, templates among them, are deleted and written anew, while sample games are updated in
 * place, under ids made from their folders' names, so that what refers to them still holds.
 */
#include "server/seeding.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/io/files.h"
#include "engine/io/hash.h"
#include "engine/io/json.h"
#include "server/auth/logins.h"
#include "server/auth/secrets.h"
#include "server/records/games.h"
#include "server/records/users.h"

namespace tavrik::server {
namespace {

// All templates' files are linked under this one record, so a single DropFiles clears them before
// they are linked again.
constexpr const char* TemplatesRecordId = "templates";
const std::string TemplateCoversFolder = "uploads/games-templates/";
const std::string TemplateFilesFolder = "uploads/games-templates/v2/";

// Made from paths, sizes and write times without reading the contents. A file that is merely
// written again with the same bytes therefore causes a new seeding.
std::string FingerprintOf(const std::string& bakedFolder) {
    std::vector<std::string> files = ListFiles(JoinPath(bakedFolder, "games"), Listing::Recursive);
    files.push_back(JoinPath(bakedFolder, "catalogue.json"));
    std::string description;
    for (const std::string& file : files) {
        // A missing catalogue adds no line, so its coming or going changes the fingerprint too.
        if (FileExists(file)) {
            description += fmt::format("{} {} {}\n", file, FileSize(file), FileWriteTime(file).microseconds);
        }
    }
    return Digest(description);
}

// Good for one seeding: its lists start empty and fill as Seed goes along. It refers to the
// caller's transaction and leaves the commit to it.
class Seeder {
public:
    Seeder(Transaction& transaction, std::string bakedFolder)
        : transaction(transaction), sql(transaction.sql), bakedFolder(std::move(bakedFolder)) {}

    // The order matters. The old rows go first, because positions start again from 0; samples are
    // withdrawn after all folders have been read, or those not yet seen would be deleted; and
    // authors are featured last, when the deleted games no longer count.
    void Seed() {
        sql.Run("DELETE FROM catalogue");
        transaction.DropFiles(TemplatesRecordId);
        if (const std::string file = JoinPath(bakedFolder, "catalogue.json"); FileExists(file)) {
            WithJsonFile(file, [&](const Json& catalogue) { AddCatalogue(catalogue); });
        }
        for (const std::string& folder : ListFolders(JoinPath(bakedFolder, "games"))) {
            WithJsonFile(JoinPath(folder, "game.json"), [&](const Json& game) {
                const std::string slug = FileNameOf(folder);
                // A game.json without a kind is a sample game.
                game.value("kind", "game") == "template" ? AddTemplate(slug, game) : AddSampleGame(slug, game);
            });
        }
        // Kept back until here so that they are listed by position and not by folder. Those with
        // equal positions stay in the order of their folders.
        for (const auto& [position, record] : templates) {
            Append("templates", record);
        }
        DeleteWithdrawnSamples();
        FeatureAuthorsOfFeaturedSamples();
    }

private:
    template <class Use>
    static void WithJsonFile(const std::string& file, Use use) {
        try {
            // use runs inside the try as well, so a field that is missing or of the wrong type is
            // reported with the file's name, just as a syntax error is.
            use(ParseJson(ReadFile(file), file));
        } catch (const Json::exception& error) {
            throw IoError(file, error.what());
        }
    }

    void Append(const std::string& list, const Json& record) {
        // Each list numbers its own records: a name not seen before starts at 0, then 1, 2 and so
        // on. A record without an id throws and so ends the seeding. The record itself is stored
        // whole, as JSON text.
        sql.Run("INSERT INTO catalogue VALUES (?, ?, ?, ?)", {list, lengths[list]++, record.at("id"), record});
    }

    void AddCatalogue(const Json& catalogue) {
        // A list that the catalogue leaves out counts as empty. The result is a copy, so the loops
        // may change its entries.
        const auto listOf = [&](const char* name) { return catalogue.value(name, Json::array()); };
        std::map<std::string, Json> elementsBySlug;
        // Elements come first, because categories and packs name them by slug.
        for (Json& element : listOf("elements")) {
            const std::string slug = element.at("slug");
            // Set before the element is stored or remembered, so that the copies in categories and
            // packs have it too.
            element["thumbnail"] = "game-elements/" + slug;
            Append("elements", element);
            elementsBySlug[slug] = element;
        }
        // Turns a group's slugs into whole element records, in the group's order. An unknown slug
        // throws, so the transaction is not committed.
        const auto elementsOf = [&](const Json& group) {
            Json elements = Json::array();
            for (const std::string slug : group.at("elements")) {
                if (!elementsBySlug.contains(slug)) {
                    throw IoError("catalogue.json", "there is no element " + slug);
                }
                elements.push_back(elementsBySlug.at(slug));
            }
            return elements;
        };
        for (const Json& category : listOf("categories")) {
            Append("categories", category);
            for (const Json& element : elementsOf(category)) {
                // The elements of a category with the id "c1" form the list "elements/c1",
                // numbered from 0. An element of two categories is stored in both.
                Append("elements/" + category.at("id").get<std::string>(), element);
            }
        }
        for (Json& pack : listOf("packs")) {
            pack["gameElements"] = elementsOf(pack);
            Append("packs", pack);
        }
        for (const Json& package : listOf("superLikePackages")) {
            Append("superLikePackages", package);
        }
        for (const Json& genre : listOf("genres")) {
            Append("genres", genre);
        }
        if (const Json season = catalogue.value("season", Json()); season.is_object()) {
            Json record = season;
            // Append needs an id, and the season's name serves as one.
            record["id"] = season.at("name");
            Append("season", record);
        }
        for (const Json& item : listOf("items")) {
            // An item with the primary category "hats" and no secondary one goes to the list
            // "items/hats/".
            Append(fmt::format("items/{}/{}", item.value("categoryPrimary", ""), item.value("categorySecondary", "")),
                   item);
        }
    }

    /// The file's path below the baked folder; empty when it is missing.
    std::string FindFile(const std::string& slug, const char* name) const {
        const std::string path = JoinPath("games", slug, name);
        return FileExists(JoinPath(bakedFolder, path)) ? path : "";
    }

    std::string FindCover(const std::string& slug) const {
        const std::string jpeg = FindFile(slug, "cover.jpg");
        return jpeg.empty() ? FindFile(slug, "cover.png") : jpeg;
    }

    /// Serves a baked file and gives its name. Unless one is given, the name changes when the file does.
    std::string Link(const std::string& path, const std::string& folder, const std::string& recordId,
                     std::string name = "") {
        // Lets callers pass on what FindFile or FindCover gave without a test; a missing file is
        // then stored as an empty name.
        if (path.empty()) {
            return "";
        }
        if (name.empty()) {
            // Half of the SHA-256 in hex, 32 digits, tells versions apart. The path is hashed
            // along with the content, so the same picture in two games gets two names, each linked
            // under its own record.
            name = StemOf(path) + "-" + ToHex(Sha256(path + ReadFile(JoinPath(bakedFolder, path)))).substr(0, 32);
        }
        transaction.LinkBakedFile(folder + name, recordId, path);
        return name;
    }

    void AddTemplate(const std::string& slug, const Json& game) {
        // The word before the slug keeps a template's id apart from that of a game or author of
        // the same name. The heightmap's name is fixed by the slug, and the savegame's by
        // savegameName where there is one; these stay the same when the file changes.
        const Json record{{"id", IdForName("template " + slug)},
                          {"title", game.at("title")},
                          {"savegame", Link(JoinPath("games", slug, "savegame.gz"), TemplateFilesFolder,
                                            TemplatesRecordId, game.value("savegameName", ""))},
                          {"heightmap", Link(FindFile(slug, "heightmap.png"), TemplateFilesFolder, TemplatesRecordId,
                                             slug + "_heightmap.png")},
                          {"cover", Link(FindCover(slug), TemplateCoversFolder, TemplatesRecordId)}};
        // An unlisted template has its files linked above all the same; it is just left out of the
        // list.
        if (game.value("listed", true)) {
            templates.emplace(game.value("position", 0), record);
        }
    }

    std::string AddAuthor(const std::string& name) {
        // Made from the name alone, so all samples by one author share one user, in later seedings
        // too.
        std::string id = IdForName("author " + name);
        AddUser(transaction, id, SampleKind);
        // A player who took the name first keeps it.
        if (FindUserByName(sql, name).is_null()) {
            SetUsername(transaction, id, name);
        }
        return id;
    }

    void AddSampleGame(const std::string& slug, const Json& game) {
        const std::string id = IdForName("game " + slug);
        sampleIds.insert(id);
        // Must come before the links below, which are made under the same id.
        transaction.DropFiles(id);
        const std::string authorId = AddAuthor(game.value("author", "Tavrik"));
        const std::string savegame = Link(JoinPath("games", slug, "savegame.gz"), GamesFolder, id);
        // Takes effect for a new sample only. An existing row keeps its createdAt and its
        // contentVersion.
        sql.Run(
            "INSERT OR IGNORE INTO games (id, slug, userId, isSample, savegame, createdAt, updatedAt) "
            "VALUES (?1, ?2, ?3, true, ?4, ?5, ?5)",
            {id, slug, authorId, savegame, transaction.now});
        // The savegame's name changes with its content, so the version rises just when the content
        // did. A row inserted above already has this name and is passed over.
        sql.Run(
            "UPDATE games SET savegame = ?1, contentVersion = contentVersion + 1, updatedAt = ?2 "
            "WHERE id = ?3 AND savegame != ?1",
            {savegame, transaction.now, id});
        // The rest is written at each seeding and leaves updatedAt and contentVersion alone.
        sql.Run(
            "UPDATE games SET userId = ?, title = ?, description = ?, genreId = ?, isMultiplayer = ?, isBranching = ?, "
            "featuredPosition = ?, superFeaturedPosition = ?, coverPicture = ?, heightmap = ? WHERE id = ?",
            {authorId, game.at("title"), game.value("description", ""), game.value("genreId", ""),
             game.value("isMultiplayer", false), game.value("isBranching", true), JsonAt(game, "featuredPosition"),
             JsonAt(game, "superFeaturedPosition"), Link(FindCover(slug), GamesFolder, id),
             Link(FindFile(slug, "heightmap.png"), GamesFolder, id), id});
    }

    void DeleteWithdrawnSamples() {
        // Asks for samples alone, so players' own games are not considered. Rows has read the
        // whole result before the first deletion, which therefore cannot disturb the query.
        for (const Json& game : sql.Rows("SELECT id FROM games WHERE isSample")) {
            if (!sampleIds.contains(game.at("id"))) {
                DeleteGame(transaction, game.at("id"));
            }
        }
    }

    void FeatureAuthorsOfFeaturedSamples() {
        // An author takes the lowest position among their games: 7, none and 3 give 3. With no
        // featured game min gives null, which also clears a position from an earlier seeding.
        sql.Run(
            "UPDATE users SET featuredPosition = (SELECT min(featuredPosition) FROM games WHERE userId = users.id) "
            "WHERE kind = ?",
            {SampleKind});
    }

    Transaction& transaction;
    SqlConnection& sql;
    std::string bakedFolder;
    std::map<std::string, int> lengths;
    std::multimap<int, Json> templates;
    std::set<std::string> sampleIds;
};

}  // namespace

void SeedFromBakedContent(Store& store, const std::string& bakedFolder) {
    // Taken before the content is read. A file that changes during the seeding no longer matches
    // what is stored, and is taken up at the next one.
    const std::string fingerprint = FingerprintOf(bakedFolder);
    Transaction transaction = store.Write();
    // Read inside the write transaction, so two processes cannot both find the old value and seed.
    // Before the first seeding the value is null, which equals no fingerprint.
    if (transaction.sql.Value("SELECT value FROM settings WHERE name = 'seededFrom'") == fingerprint) {
        return;
    }
    Seeder(transaction, bakedFolder).Seed();
    transaction.sql.Run("INSERT OR REPLACE INTO settings VALUES ('seededFrom', ?)", {fingerprint});
    transaction.Commit();
}

}  // namespace tavrik::server

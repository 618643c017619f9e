/*
 * Turns put, row, ring and scatter lines into records at the end of the game's scene list. One
 * Placer serves one line: it takes the line's words through a Statement, works out the spots, and
 * reads the settings below the line into a pattern. After that it writes a record for each spot,
 * followed by what the holds and exit lines ask for. Ids count up from game.lastId and also feed
 * the size variation, so an earlier line in a recipe can change the look of later ones. Heights
 * come from game.terrain as it stands at that moment, so the ground has to be shaped first.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "tools/bake/games/game.h"

namespace tavrik::bake {
namespace {

/// Where one copy goes, and how it is turned unless the line says more.
struct Spot {
    // On the ground: the pair's x is the scene's x and its y is the scene's z. The height is added
    // in Place.
    Vector2 place;
    float degrees = 0;
};

// The ground part of Forward after a turn about the vertical axis, so a copy turned by the same
// degrees faces along it.
Vector2 Heading(float degrees) {
    const Vector3 direction = Quaternion::Euler(0, degrees, 0) * Vector3::Forward;
    return {direction.x, direction.z};
}

/// Reads one line of assets.
class Placer {
public:
    Placer(Game& game, const Line& line) : game(game), line(line), statement(line, game.sources.cookbook) {}

    void Place() {
        SaveGameSceneAsset pattern;
        pattern.isPlayable = statement.TakeFlag("player");
        pattern.activeSkinIndex = statement.TakeCount("skin", 0, 0, 99);
        pattern.activeControlsIndex = statement.TakeCount("controls", 0, 0, 99);
        const std::string slug = statement.TakeValue("an asset");
        const std::vector<Spot> spots = ReadSpots();
        // Both options hold a pair, for the first and the last spot. With y the heights are
        // absolute, with up they are added to the ground below each spot: up from 0 to 4 over five
        // spots lifts them by 0, 1, 2, 3 and 4.
        const auto height = statement.TakeOption("y");
        const Vector2 lift = height ? statement.ToPair(*height) : statement.TakePair("up", {});
        const float turn = statement.TakeNumber("turn", 0), vary = statement.TakeNumber("vary", 0);
        const Vector3 scale = statement.TakeVector("scale", Vector3::One);
        // Has to follow the other takes, because it claims every option still left as a custom
        // value.
        ReadSettings(pattern);
        statement.Finish();

        for (size_t i = 0; i < spots.size(); ++i) {
            const auto [place, degrees] = spots[i];
            // A single spot would divide by zero here, so it gets 0 and with it the first height
            // of the pair.
            const float share = spots.size() > 1 ? float(i) / float(spots.size() - 1) : 0;
            const float y = Lerp(lift.x, lift.y, share) + (height ? 0 : game.terrain.HeightAt(place));
            // Drawn from the last id given out, which differs for each copy. With vary 0.2, a
            // Chance of 0.75 gives 1 + 0.2 * 0.5 = 1.1.
            const float size = 1 + vary * (2 * Chance(game.lastId, 7) - 1);
            game.savegame.assetsInScene.push_back(
                Record(pattern, slug, {{place.x, y, place.y}, Quaternion::Euler(0, degrees + turn, 0), scale * size}));
            // Passes an index and not a reference, since StackOn appends to the same vector and
            // may move its elements.
            AddCompanions(game.savegame.assetsInScene.size() - 1);
        }
    }

private:
    float TakeAmount(const char* what) { return statement.ToNumber(statement.TakeValue(what)); }
    Vector2 TakePlace() { return statement.ToPair(statement.TakeValue("a place")); }

    // The order of the takes is the order of words in the recipe: a count, then a place, then a
    // second place for row or a radius for ring and scatter. A put line has no count and goes on
    // for as long as there are places.
    std::vector<Spot> ReadSpots() {
        std::vector<Spot> spots;
        if (line.Command() == "put") {
            do {
                spots.push_back({TakePlace()});
            } while (statement.HasValue());
            return spots;
        }
        // A fraction is cut off, and zero or less gives no spots in all three commands.
        const int count = int(TakeAmount("a count"));
        const Vector2 first = TakePlace();
        if (line.Command() == "scatter") {
            return Scatter(count, first, TakeAmount("a radius"));
        }
        if (line.Command() == "row") {
            const Vector2 last = TakePlace();
            for (int i = 0; i < count; ++i) {
                // Dividing by count - 1 puts copies on both ends: five stand at 0, 0.25, 0.5, 0.75
                // and 1 of the way. The max keeps a row of one at its first place.
                spots.push_back({first + (last - first) * (float(i) / float(std::max(count - 1, 1)))});
            }
            return spots;
        }
        const float radius = TakeAmount("a radius");
        const float from = statement.TakeNumber("from", 0), arc = statement.TakeNumber("arc", 360);
        for (int i = 0; i < count; ++i) {
            // Dividing by count leaves the end of the arc free, so a full circle does not put two
            // copies on its start: four stand at 0, 90, 180 and 270. The same angle turns each
            // copy to face outwards.
            const float degrees = from + arc * float(i) / float(count);
            spots.push_back({first + Heading(degrees) * radius, degrees});
        }
        return spots;
    }

    /// On dry ground, clear of each other and of all that was placed before.
    std::vector<Spot> Scatter(int count, Vector2 centre, float radius) {
        constexpr int TriesEach = 200;
        const float inner = statement.TakeNumber("inner", 0), gap = statement.TakeNumber("gap", 3);
        // Without a seed the number of records so far stands in, so two such lines differ, but a
        // record added above them reshuffles both. A given seed keeps the sequence of candidates.
        const int seed = statement.TakeCount("seed", int(game.savegame.assetsInScene.size()), 0, 9999);
        std::vector<Vector2> taken;
        // Distances run between origins on the ground, without regard to height or size, so gap
        // has to allow for the width of the assets.
        for (const SaveGameSceneAsset& asset : game.savegame.assetsInScene) {
            taken.push_back({asset.position.x, asset.position.z});
        }
        std::vector<Spot> spots;
        for (int attempt = 0; std::ssize(spots) < count; ++attempt) {
            // Ends the search when the area is too full, wet or small: for 5 copies, attempts 0 to
            // 1000 are used before it fails.
            if (attempt > count * TriesEach) {
                line.Fail("there is no room for so many");
            }
            // The root spreads copies evenly by area. With inner 0 and radius 10, a Chance of 0.25
            // gives a distance of 5, and that circle holds a quarter of the area. The last
            // arguments 1, 2 and 3 keep the draws of one attempt apart.
            const float distance = std::sqrt(Lerp(inner * inner, radius * radius, Chance(seed, attempt, 1)));
            const Vector2 place = centre + Heading(360 * Chance(seed, attempt, 2)) * distance;
            if (game.terrain.HeightAt(place) > game.savegame.customWaterHeight + 0.2f &&
                std::ranges::none_of(taken, [&](Vector2 other) { return (other - place).Length() < gap; })) {
                taken.push_back(place);
                spots.push_back({place, 360 * Chance(seed, attempt, 3)});
            }
        }
        return spots;
    }

    void ReadCustomValues(Statement& from, SaveGameSceneAsset& pattern) {
        for (const auto& [name, value] : from.TakeAllOptions()) {
            // Custom values start with a capital or with "custom", so a misspelt option such as
            // trun is reported and not stored.
            if (!std::isupper(static_cast<unsigned char>(name.front())) && !name.starts_with("custom")) {
                line.Fail("'" + name + "' is neither an option nor a custom value");
            }
            pattern.customValues.push_back({name, value});
        }
    }

    // Lets holds and exit pass, as they need a finished record and are carried out by
    // AddCompanions. A set or lock line with the wrong number of words ends in the last branch and
    // fails there.
    void ReadSettings(SaveGameSceneAsset& pattern) {
        ReadCustomValues(statement, pattern);
        for (const Line& inner : line.body) {
            const std::string& command = inner.Command();
            if (command == "say" || command == "reply") {
                pattern.dialogueData.dialogueBubbleData.push_back(
                    {command == "say" ? DialogueBubbleType::Other : DialogueBubbleType::Player, inner.Text()});
            } else if (command == "set" && inner.words.size() > 2) {
                pattern.customValues.push_back({inner.words[1], inner.Text(2)});
            } else if (command == "lock" && inner.words.size() >= 2 && inner.words.size() <= 4) {
                ReadLock(inner, pattern.lockableProperties);
            } else if (command != "holds" && command != "exit") {
                inner.Fail(
                    "expected 'say TEXT', 'reply TEXT', 'set NAME TEXT', 'lock SLUG [AMOUNT] [consumed]', 'holds SLUG' "
                    "or 'exit PLACE'");
            }
        }
    }

    /// `lock SLUG [AMOUNT] [consumed]`: the item, 1 to 100 of it, that opens the door; taken when consumed.
    void ReadLock(const Line& inner, LockableProperties& lock) {
        ResourceItemData item{game.Find(inner.words[1], inner).slug};
        for (size_t word = 2; word < inner.words.size(); ++word) {
            const std::string& option = inner.words[word];
            int amount = 0;
            // The number has to fill the whole word: 5x parses as 5 but stops short of the end, so
            // it is refused.
            const auto [end, error] = std::from_chars(option.data(), option.data() + option.size(), amount);
            if (option == "consumed") {
                lock.consumeResources = true;
            } else if (error == std::errc() && end == option.data() + option.size() && amount >= 1 && amount <= 100) {
                item.amount = amount;
            } else {
                inner.Fail("expected an amount from 1 to 100 or 'consumed', not '" + option + "'");
            }
        }
        // Several lock lines add up to one lock with several items; consumed on one of them sets
        // the flag for the whole lock.
        lock.isManuallyEnabled = true;
        lock.exchangeItems.push_back(std::move(item));
    }

    /// What the lines below say of other assets than the one at that index.
    void AddCompanions(size_t index) {
        for (const Line& inner : line.body) {
            if (inner.Command() == "holds") {
                StackOn(index, inner);
            } else if (inner.Command() == "exit") {
                MoveExit(game.savegame.assetsInScene[index], inner);
            }
        }
    }

    // The held asset becomes a record of its own in the scene, tied to its holder by id. It takes
    // the holder's position and rotation but not its scale.
    void StackOn(size_t index, const Line& inner) {
        constexpr float HolderHeight = 0.4f;
        Statement words(inner, game.sources.cookbook);
        const std::string slug = words.TakeValue("an asset");
        SaveGameSceneAsset pattern;
        ReadCustomValues(words, pattern);
        words.Finish();

        std::vector<SaveGameSceneAsset>& assets = game.savegame.assetsInScene;
        assets.push_back(
            Record(pattern, slug,
                   {assets[index].position + Vector3::Up * HolderHeight, assets[index].rotation, Vector3::One}));
        // Leaves an existing holder as it is, so further holds lines stack their items in the same
        // one.
        assets[index].savedEquipmentHolders.resize(1);
        assets[index].savedEquipmentHolders[0].savedStackedItems.push_back(assets.back().id);
    }

    // Children are stored in scene coordinates, so the new place is written directly. Without a
    // turn the rotation is reset to 0, and every copy placed by the line gets its exit at the same
    // place.
    void MoveExit(SaveGameSceneAsset& portal, const Line& inner) {
        if (portal.savedCompositeChildren.empty()) {
            inner.Fail("only a pair has an exit");
        }
        Statement words(inner, game.sources.cookbook);
        const Vector2 place = words.ToPair(words.TakeValue("a place"));
        SaveGameSceneAsset& exit = portal.savedCompositeChildren.front();
        exit.position = {place.x, game.terrain.HeightAt(place), place.y};
        exit.rotation = Quaternion::Euler(0, words.TakeNumber("turn", 0), 0);
        words.Finish();
    }

    // Takes the pattern by value and fills in what differs per copy. Children start from an empty
    // record, so skin, dialogue, lock and custom values stay with the parent, and they get their
    // ids after it. The recursion ends at models without children.
    SaveGameSceneAsset Record(SaveGameSceneAsset record, const std::string& slug, const Placement& placement) {
        const Asset& asset = game.Find(slug, line);
        record.id = ++game.lastId;
        record.Guid = {1, std::uint64_t(record.id)};
        record.slug = slug;
        record.name = asset.title;
        record.assetName = asset.ObjectName();
        record.position = placement.position;
        record.rotation = placement.rotation;
        record.scale = record.targetScale = record.createdScale = placement.scale;
        for (const ChildAsset& child : game.ModelFor(slug, line).children) {
            const Placement& local = child.placement;
            // Brings the child from its parent's space into the scene. An unturned parent at x 10
            // with scale 2 puts a child of local x 3 at 16, and doubles its scale.
            record.savedCompositeChildren.push_back(
                Record({}, child.slug,
                       {placement.ToMatrix().TransformPoint(local.position), placement.rotation * local.rotation,
                        placement.scale * local.scale}));
        }
        return record;
    }

    // The game and the line are borrowed and must outlive the placer, which PlaceAssets uses up
    // within one statement.
    Game& game;
    const Line& line;
    Statement statement;
};

}  // namespace

// False leaves the game untouched, so a caller can offer the line elsewhere.
bool PlaceAssets(Game& game, const Line& line) {
    const std::string& command = line.Command();
    if (command != "put" && command != "row" && command != "ring" && command != "scatter") {
        return false;
    }
    Placer(game, line).Place();
    return true;
}

}  // namespace tavrik::bake

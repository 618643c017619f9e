/*
 * Pins down the savegame text format: key order, exact numbers, the correction of extreme poses,
 * and which texts are refused. A SaveGame is built, turned into text and, where reading matters,
 * brought back through JsonSaver or SaveGameController. Broken inputs are made by altering a sound
 * text in one or two spots. The last test covers the conversion of legacy trade settings instead.
 */
#include <gmock/gmock.h>

#include "engine/io/json.h"
#include "savegames/draft_check.h"
#include "savegames/records/save_game.h"
#include "savegames/records/savers.h"
#include "savegames/save_game_controller.h"

namespace tavrik {

using testing::HasSubstr;

TEST(SaveGameFormat, WritesEveryKeyInOrderWithoutNulls) {
    SaveGame game("g");
    // Filled only to prove that fileInfo stays out of the text; the word must not turn up below.
    game.fileInfo = "secret";
    game.assetsInScene.emplace_back().savedCompositeChildren.emplace_back();
    const std::string text = game.ToText();
    EXPECT_THAT(text, testing::StartsWith(R"({"id":"g","name":"","assetsInScene":[{"id":0,"name":"","assetName":"",)"));
    EXPECT_THAT(text, HasSubstr(R"("newExchangeProperties":{"isManuallyEnabled":false,"exchangeItems":[],)"));
    EXPECT_THAT(text, HasSubstr(R"("premiumExchangeProperties":{"coinsAmount":0},"Guid":{"m_Value0":0,)"));
    EXPECT_THAT(text, testing::EndsWith(R"("containsPremiumContent":false,"LoadOutCreatorData":{"weapons":[]}})"));
    EXPECT_THAT(text, testing::Not(testing::AnyOf(HasSubstr("null"), HasSubstr("secret"))));
}

TEST(SaveGameFormat, IdentifiersFloatsAndGraphsSurviveAFileExactly) {
    SaveGame game("g");
    SaveGameSceneAsset& asset = game.assetsInScene.emplace_back();
    // Both halves need more than the 53 bits a double holds exactly: 2^53 + 1 would come back as
    // 2^53 if it passed through floating point.
    asset.Guid = {~0ull, (1ull << 53) + 1};
    asset.position = {0.1f, 1.f / 3, -16777216};
    game.BehaviourGraphData.push_back({.SubGraphData = {{.AiDesignerGraphDataJson = R"({"nodes": [1]})"}}});
    const std::string path = JoinPath(DataFolder(), "game.txt");
    JsonSaver::Save(path, game);

    const auto loaded = JsonSaver::Load<SaveGame>(path);
    EXPECT_EQ(loaded->assetsInScene.at(0).Guid, asset.Guid);
    EXPECT_EQ(loaded->assetsInScene.at(0).position.y, asset.position.y);
    EXPECT_EQ(loaded->ToText(), game.ToText());
    EXPECT_FALSE(loaded->assetsInScene.at(0).premiumExchangeProperties.IsActive());
    EXPECT_FALSE(JsonSaver::Load<SaveGame>(path + ".missing"));
}

TEST(SaveGameFormat, PosesBeyondAnyWorldAreBroughtBackAndSoundOnesKeptExactly) {
    SaveGameSceneAsset sound;
    sound.position = {0.1f, -3.5f, 250};
    sound.rotation = {0, 0.3826834f, 0, 0.9238795f};
    sound.scale = sound.targetScale = {1.f / 3, 1.f / 3, 1.f / 3};
    SaveGameSceneAsset hostile = sound;
    // The values are finite but far out of range. Positions are clamped to 100,000 either way and
    // created scales to between 0 and 1,000, so 1e30 becomes 1,000 and -5 becomes 0. The unusable
    // rotation is replaced as a whole by the default one.
    hostile.position = {3e38f, -1e38f, 0};
    hostile.rotation = {3e38f, 0, 0, 1};
    hostile.createdScale = {1e30f, -5, 0};
    hostile.savedCompositeChildren.push_back(hostile);
    SaveGame game("g");
    game.assetsInScene = {sound, hostile};

    const auto loaded = SaveGameController::GetSaveGameFromJson(game.ToText());
    EXPECT_EQ(ToJsonText(loaded->assetsInScene.at(0)), ToJsonText(sound));
    const SaveGameSceneAsset& kept = loaded->assetsInScene.at(1);
    // The composite child carries the same bad values, so this also shows that the correction
    // reaches nested records.
    for (const SaveGameSceneAsset& record : {kept, kept.savedCompositeChildren.at(0)}) {
        EXPECT_EQ(record.position, Vector3(100'000, -100'000, 0));
        EXPECT_EQ(record.rotation, Quaternion());
        EXPECT_EQ(record.createdScale, Vector3(1'000, 0, 0));
        EXPECT_EQ(record.scale, sound.scale);
    }
}

/// Whether reading the text for a savegame fails.
bool IsRefused(const std::function<void()>& read) {
    // Only IoError counts as a refusal; another exception type passes through and fails the
    // calling test.
    try {
        read();
    } catch (const IoError&) {
        return true;
    }
    return false;
}

TEST(SaveGameFormat, TheCheckRefusesExactlyWhatReadingRefuses) {
    SaveGame game("g");
    game.assetsInScene.emplace_back().slug = "x_first";
    game.assetsInScene.emplace_back().savedCompositeChildren.emplace_back();
    game.assetsInScene.emplace_back().slug = "x_last";
    const std::string sound = game.ToText();
    // Changes the first match only, in a copy. The searched text has to occur, because replace
    // throws std::out_of_range when find returns npos.
    const auto replaced = [&](const std::string& what, const std::string& with) {
        std::string text = sound;
        return text.replace(text.find(what), what.size(), with);
    };
    // The flag tells whether the text must be refused. A number in place of a string is accepted,
    // but an array or object in place of a plain value is not, nor is a text that is cut short or
    // has no asset list.
    const std::pair<std::string, bool> texts[] = {
        {sound, false},
        {replaced(R"("name":"")", R"("name":"ambassadorId")"), false},
        {replaced(R"("assetName":"")", R"("assetName":"","unknown":[1])"), false},
        {sound.substr(0, sound.size() - 40), true},
        {replaced(R"("x_first")", "7"), false},
        {replaced(R"("isDead":false)", R"("isDead":{})"), true},
        {replaced(R"("x_last")", "[]"), true},
        {replaced(R"({"id":"g")", R"({"id":[])"), true},
        {replaced(R"("assetsInScene":[{)", R"("assetsInScene":[1,{)"), true},
        {R"({"id":"g"})", true},
        {R"({"assetsInScene":{}})", true},
        {R"([{"assetsInScene":[]}])", true},
    };
    // Reader and check get the same text, so a change that shifts the verdict of one fails here
    // until the other follows.
    for (const auto& [text, isRefused] : texts) {
        EXPECT_EQ(IsRefused([&] { SaveGameController::GetSaveGameFromJson(text); }), isRefused) << text;
        EXPECT_EQ(IsRefused([&] { CheckSaveGameText(text); }), isRefused) << text;
    }
}

TEST(SaveGameFormat, ReadingAssetByAssetGivesWhatTheWholeTreeGives) {
    SaveGame game("g");
    game.assetsInScene.emplace_back().slug = "x_first";
    game.assetsInScene.emplace_back().savedCompositeChildren.emplace_back().slug = "x_part";
    game.assetsInScene.emplace_back().slug = "x_last";
    const std::string sound = game.ToText();
    const auto replaced = [&](const std::string& what, const std::string& with) {
        std::string text = sound;
        return text.replace(text.find(what), what.size(), with);
    };
    const auto whole = [](const std::string& text) {
        return FromJson<SaveGame>(ParseJson(text, "savegame"), JsonMode::Fields, "savegame").ToText();
    };
    // The list named twice keeps the last, and a key may be written with escapes.
    for (const std::string& text :
         {sound, replaced(R"("LoadOutCreatorData")", R"("assetsInScene":[{"slug":"x_again"}],"LoadOutCreatorData")"),
          replaced(R"("assetsInScene")", R"("assets\u0049nScene")")}) {
        EXPECT_EQ(SaveGameController::GetSaveGameFromJson(text)->ToText(), whole(text)) << text;
    }
    EXPECT_EQ(SaveGameController::GetSaveGameFromJson(sound)->ToText(), sound);
    // A problem in an asset is told by its place in the list, and a problem of the text before it.
    const std::pair<std::string, std::string> broken[] = {
        {replaced(R"("slug":"x_last")", R"("slug":[])"), "savegame: assetsInScene[2].slug: "},
        {replaced(R"("slug":"x_last")", R"("slug":[])").substr(0, sound.size() - 40), "savegame:1: "},
    };
    for (const auto& [text, told] : broken) {
        try {
            SaveGameController::GetSaveGameFromJson(text);
            ADD_FAILURE() << text;
        } catch (const JsonError& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(told));
        }
    }
}

TEST(TradeProperties, LegacySettingsAreOnlyInForceWithAPrice) {
    // The type is Item, so the 9 points are left out and pointsAmount is 0, while the 15 coins are
    // kept beside the item.
    ExchangeProperties legacy{.exchangeType = ExchangeType::Item,
                              .isExchangeable = true,
                              .exchangeItem = {"x_key", 2},
                              .pointsValue = 9,
                              .exchangeForAllPlayers = true,
                              .allowCoinsExchange = true,
                              .premiumCoinsValue = 15};
    EXPECT_EQ(ToJsonText(*LockableProperties::FromLegacyProperties(legacy)),
              R"({"exchangeItems":[{"itemSlug":"x_key","amount":2}],"isAd":false,"coinsAmount":15,"pointsAmount":0,)"
              R"("individualUnlock":false,"consumeResources":false,"isManuallyEnabled":true})");

    // Assigning a fresh record clears the earlier amounts. It is marked exchangeable but has no
    // price, so the converted properties are not in force; a default record converts to none at
    // all.
    legacy = {.exchangeType = ExchangeType::Point, .isExchangeable = true};
    EXPECT_FALSE(NewExchangeProperties::FromLegacyProperties(legacy)->isManuallyEnabled);
    EXPECT_FALSE(LockableProperties::FromLegacyProperties(legacy)->IsActive());
    EXPECT_FALSE(LockableProperties::FromLegacyProperties({}));
}

}  // namespace tavrik

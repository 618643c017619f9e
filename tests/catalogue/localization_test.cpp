/*
 * Checks how interface texts and asset names are looked up, using small tables held in memory for
 * the rules and the shipped tables for their content. The language preference, the environment and
 * the edition are set before a service is built or first used. The tests then follow a lookup from
 * the chosen language to English and on to the key itself, and cover parameters, links and the
 * Studio edition's own texts.
 */
#include "catalogue/localization/assets_localization_service.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/config/launch_options.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "core/helpers/x_asset_util.h"
#include "core/preferences/preference_utils.h"
#include "engine/io/preferences.h"
#include "engine/templates/resources.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

class LocalizationTest : public testing::Test {
protected:
    // The gaps are deliberate: German has "quit" without a value and x_oak without a name, and the
    // studio folder has no German table. The English interface texts are spread over two files
    // that must be read as one table.
    const std::shared_ptr<ResourceSet> tables = ResourceSet::FromFiles(
        "tables",
        {{"texts/ui/English/menu.json", R"({"items": [{"key": "Play", "value": "Play"},
                                                      {"key": "quit", "value": "Quit"}]})"},
         {"texts/ui/English/account.json", R"({"items": [{"key": "hello", "value": "{name}, {name} and {other}"},
                                                         {"key": "legal", "value": "{$Nothing} {$Privacy Policy}."}]})"},
         {"texts/ui/German.json", R"({"items": [{"key": "play", "value": "Spielen"}, {"key": "quit"}]})"},
         {"texts/studio/English.json", R"({"items": [{"key": "quit", "value": "Close Studio"}]})"},
         {"texts/assets/English_assets.json", R"({"items": [{"key": "x_oak", "name": "Oak", "description": "Tall"}]})"},
         {"texts/assets/German_assets.json", R"({"items": [{"key": "x_oak", "description": "Hoch"}]})"}});
};

TEST_F(LocalizationTest, FallsBackToEnglishAndThenToTheKey) {
    TavrikPreferenceUtils::SetLanguage(TavrikLocale::German);
    const MainLocalizationService texts(*tables);
    // The tables write this key as "Play" and "play", so the lookup ignores case.
    EXPECT_EQ(texts.GetLocalizedValue("PLAY"), "Spielen");
    EXPECT_EQ(texts.GetLocalizedValue("quit"), "Quit");
    // An unknown key comes back exactly as it was passed, capitals included.
    EXPECT_EQ(texts.GetLocalizedValue("No.Such.Key"), "No.Such.Key");
    EXPECT_EQ(texts.GetLocalizedValue(""), "MISSING TEXT");

    const AssetsLocalizationService assets(*tables);
    // The fallback works per field: German lacks the name but has the description, so the two come
    // from different tables.
    EXPECT_EQ(assets.GetName("x_oak"), "Oak");
    EXPECT_EQ(assets.GetDescription("x_oak"), "Hoch");
}

TEST_F(LocalizationTest, ALanguageThatCannotBeHadLeavesEnglish) {
    // The system's language is set to one without a table as well, so that neither it nor the
    // stored name can lead to anything but English.
    setenv("LANGUAGE", "nl", 1);
    setenv("LC_ALL", "nl_NL.UTF-8", 1);
    for (const char* stored : {"French", "Hindi", "Klingon"}) {
        Preferences::SetString("Language", stored);
        const MainLocalizationService texts(*tables);
        EXPECT_EQ(texts.SelectedLanguage(), TavrikLocale::English) << stored;
        EXPECT_EQ(texts.GetLocalizedValue("play"), "Play");
    }
}

TEST_F(LocalizationTest, FillsParametersAndLinks) {
    const MainLocalizationService texts(*tables);
    // Each occurrence of {name} is filled, while {other}, for which no value is given, stays as it
    // is. The inserted value looks like a link marker but is not turned into a link.
    EXPECT_EQ(texts.GetLocalizedValue("hello", {{"name", "{$Privacy Policy}"}}),
              "{$Privacy Policy}, {$Privacy Policy} and {other}");
    // {$Nothing} names no known link and is left in the text, while {$Privacy Policy} becomes a
    // coloured, underlined link.
    EXPECT_EQ(texts.GetLocalizedValue("legal"), "{$Nothing} <color=#25C577><u><link=\"" +
                                                    WebConstants::PrivacyPolicyURL() +
                                                    "\">Privacy Policy</link></u></color>.");
}

TEST_F(LocalizationTest, StudioTextsComeFirstInThatEdition) {
    // Set before the service is built, so that the edition is known whenever it picks its tables.
    LaunchOptions::Current().edition = Edition::Studio;
    MainLocalizationService texts(*tables);
    texts.SetLanguage(TavrikLocale::German, false);
    // German has no value for "quit", so this is a choice between two English texts, and the
    // studio's goes before the general "Quit".
    EXPECT_EQ(texts.GetLocalizedValue("quit"), "Close Studio");
    // The studio table has no "play", so the lookup goes on to the German table.
    EXPECT_EQ(texts.GetLocalizedValue("play"), "Spielen");
}

TEST_F(LocalizationTest, TheShippedEnglishTableHasNoKeyTwice) {
    TavrikPreferenceUtils::SetLanguage(TavrikLocale::English);
    Logging::Init();
    // Capturing has to begin before Instance() is first used here, because a complaint about a
    // duplicate key would be written while the table loads. The ContainsKey check shows that the
    // table did load, so the silence means something.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(MainLocalizationService::Instance().ContainsKey("loading.fetching_game_elements"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(testing::HasSubstr("[LocalizationManager]")));
}

// A weapon is named by its pickup's key, which the fists, never dropped, have no asset of.
TEST_F(LocalizationTest, EveryShippedWeaponIsNamedByItsPickupsKey) {
    TavrikPreferenceUtils::SetLanguage(TavrikLocale::English);
    const AssetsLocalizationService& assets = AssetsLocalizationService::Instance();
    // These names come from the shipped table, not from the fixture's. Both slugs go through the
    // same conversion, so the table needs an entry under the pickup's key even for x_fist.
    for (const auto& [weapon, name] : {std::pair{"x_fist", "Fists"}, {"x_axe", "Battle Axe"}}) {
        EXPECT_EQ(assets.GetName(XAssetUtil::ToPickupSlug(weapon)), name);
    }
}

}  // namespace
}  // namespace tavrik

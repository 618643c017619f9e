/*
 * Loads the object templates stored as XML below the resource folders, to catch layouts that fail
 * to load and text keys missing from the English table. TemplatesIn() gathers the names that both
 * tests go through.
 */
#include <algorithm>

#include "catalogue/localization/main_localization_service.h"
#include "engine/io/text.h"
#include "engine/scene/class_info.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/resources.h"
#include "engine/templates/template_document.h"
#include "engine/ui/text/text_label.h"
#include "tests/support/test_world.h"
#include "ui/framework/text/rich_translation_text.h"

namespace tavrik {

namespace {

/// The object templates below the folder.
std::vector<std::string> TemplatesIn(std::string_view folder) {
    ResourceSet& content = ResourceSet::App();
    std::vector<std::string> names;
    for (const std::string& file : content.List(folder)) {
        // Theme, Clips and configuration files are XML too, but do not describe scene objects, so
        // they are recognised by their root tag and left out.
        if (!file.ends_with(".xml")) {
            continue;
        }
        const std::string& root = content.Load<TemplateDocument>(file)->root.tag;
        const ClassInfo* rootClass = ClassInfo::Find(root);
        // An instance is created just to test its type. A root tag without a known or creatable
        // class counts as an object template.
        const bool isConfig = rootClass && rootClass->create && dynamic_cast<ConfigAsset*>(rootClass->create().get());
        if (root != "Theme" && root != "Clips" && !isConfig) {
            // Drops the four characters of ".xml", since LoadTemplate is given names without the
            // extension.
            names.push_back(file.substr(0, file.size() - 4));
        }
    }
    return names;
}

// Text without letters, such as "12:30", needs no translation and so no key.
bool HasWords(const std::string& text) {
    return std::ranges::any_of(DecodeUtf8(text), IsLetter);
}

TEST(LayoutsTest, EveryTemplateOfTheUiLoads) {
    const std::vector<std::string> names = TemplatesIn("ui");
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_NO_THROW(ResourceSet::App().LoadTemplate(name));
    }
}

TEST(LayoutsTest, EveryTextKeyOfALayoutIsInTheEnglishTable) {
    MainLocalizationService& texts = MainLocalizationService::Instance();
    texts.SetLanguage(TavrikLocale::English, false);
    for (const char* folder : {"ui", "scenes"}) {
        for (const std::string& name : TemplatesIn(folder)) {
            Ref<SceneObject> root;
            ASSERT_NO_THROW(root = ResourceSet::App().LoadTemplate(name));
            // An empty key passes, because it has no letters; the loops below hand in "" for texts
            // that are not looked up.
            const auto expectKnown = [&](const Component& owner, const std::string& key) {
                EXPECT_TRUE(!HasWords(key) || texts.ContainsKey(key))
                    << name << ".xml, " << owner.sceneObject->name << ": no text has the key \"" << key << '"';
            };
            for (const Ref<TextLabel>& label : root->GetComponentsInChildren<TextLabel>(Include::Inactive)) {
                expectKnown(*label, label->Style().plain ? "" : label->TemplateText());
            }
            for (const auto& text : root->GetComponentsInChildren<RichTranslationText>(Include::Inactive)) {
                expectKnown(*text,
                            text->localizationDataType == LocalizationDataType::Default ? text->localizationKey : "");
            }
        }
    }
}

}  // namespace

}  // namespace tavrik

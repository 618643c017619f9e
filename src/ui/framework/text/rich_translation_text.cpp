/*
 * Shows localized text on a label and keeps it current when texts are translated anew. A key comes
 * from the template, from the label's own text or from SetText, which looks it up, fills in the
 * arguments, applies the custom format and adds prefix and suffix. The key, the arguments and the
 * resulting text are remembered, so that RefreshAll can build the text again and notice when
 * something else has changed the label. Plain labels are covered by a translation hook installed
 * at start-up.
 */
#include "ui/framework/text/rich_translation_text.h"

#include <algorithm>

#include "catalogue/localization/assets_localization_service.h"
#include "catalogue/localization/main_localization_service.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

namespace {

std::string TranslateTemplateText(const std::string& text) {
    // Text that is not a known key is shown as it is.
    return MainLocalizationService::Instance().ContainsKey(text) ? Localize(text) : text;
}

// The constant exists for its initialiser: the comma expression installs the hook during static
// initialisation and then yields true.
[[maybe_unused]] const bool areLabelsTranslated = (TextLabel::translate = &TranslateTemplateText, true);

std::string FormatWithList(std::string_view pattern, std::vector<std::string> values) {
    constexpr std::size_t MostArguments = 6;
    if (values.size() > MostArguments) {
        throw std::out_of_range("A text takes at most six arguments");
    }
    // Unused places are filled with their own placeholders, so they survive formatting. The
    // pattern "{0} of {1}" with the single value 5 gives "5 of {1}".
    for (std::size_t index = values.size(); index < MostArguments; ++index) {
        values.push_back('{' + std::to_string(index) + '}');
    }
    return Format(pattern, values[0], values[1], values[2], values[3], values[4], values[5]);
}

}  // namespace

TAVRIK_REGISTER(RichTranslationText);

void RichTranslationText::Describe(Fields<RichTranslationText>& fields) {
    fields.Requires<TextLabel>();
    fields.Add("localizationKey", &RichTranslationText::localizationKey);
    fields.Add("localizationDataType", &RichTranslationText::localizationDataType);
    fields.Add("customLocalizationFormat", &RichTranslationText::customLocalizationFormat);
    fields.Add("prefix", &RichTranslationText::prefix);
    fields.Add("suffix", &RichTranslationText::suffix);
    fields.Method("SetText", &RichTranslationText::ShowKey);
    fields.Method("RefreshText", &RichTranslationText::RefreshText);
}

void RichTranslationText::RefreshAll() {
    for (TextLabel* label : FindComponents<TextLabel>()) {
        label->Translate();
    }
    for (RichTranslationText* text : FindComponents<RichTranslationText>()) {
        text->Retranslate();
    }
}

bool RichTranslationText::CheckLocalizationServicesContainsKey(std::string_view key) {
    return MainLocalizationService::Instance().ContainsKey(key) ||
           AssetsLocalizationService::Instance().ContainsKey(key);
}

std::string RichTranslationText::Reverse(std::string_view text) {
    std::string reversed;
    // Walks back over UTF-8 bytes and copies a character once its first byte is reached, so its
    // bytes keep their order. In "aé" the last byte is a continuation, so it is joined to the one
    // before it and the result is "éa". The test compares before it decrements, which ends the
    // loop at zero although the index is unsigned.
    for (std::size_t end = text.size(), start = end; start-- > 0;) {
        const bool continuesCharacter = (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80;
        if (!continuesCharacter) {
            reversed += text.substr(start, end - start);
            end = start;
        }
    }
    return reversed;
}

void RichTranslationText::OnEnable() {
    // Arguments given earlier survive a hide and show this way; calling SetText with the key alone
    // would drop them.
    if (hasTextBeenSet) {
        Retranslate();
    } else if (!localizationKey.empty()) {
        SetText(localizationKey);
    } else if (const std::string key = Label().TemplateText();
               !key.empty() && CheckLocalizationServicesContainsKey(key)) {
        SetText(key);
    }
}

void RichTranslationText::Retranslate() {
    // If the label no longer shows what this component last wrote, other code has set it, and that
    // text is left alone.
    if (hasTextBeenSet && !localizationKey.empty() && Label().Text() == shownText) {
        SetText(localizationKey, LocalizationDataType::Default, arguments);
    }
}

void RichTranslationText::SetText(std::string key, LocalizationDataType dataType,
                                  std::vector<std::string> newArguments) {
    hasTextBeenSet = true;
    // Key and arguments are taken by value, so callers may pass these very fields.
    localizationKey = std::move(key);
    arguments = std::move(newArguments);
    // Default means that the current type is kept, which is why the refreshing methods pass it.
    if (dataType != LocalizationDataType::Default) {
        localizationDataType = dataType;
    }
    const std::string text = GetLocalizedTextFromKey(localizationKey);
    // Arguments go into the text first and the result into the custom format: "Level {0}" with 7
    // and the format "[{0}]" gives "[Level 7]".
    const std::string formatted =
        Format(customLocalizationFormat, arguments.empty() ? text : FormatWithList(text, arguments));
    // An empty result leaves the label as it was, rather than showing a bare prefix and suffix.
    if (!formatted.empty()) {
        shownText = prefix + formatted + suffix;
        Label().SetText(shownText);
    }
}

void RichTranslationText::RefreshText() {
    if (localizationKey.empty()) {
        Logging::LogError("Localization key is empty on " + sceneObject->name);
        return;
    }
    // Unlike Retranslate, this overwrites the label even if other code has changed its text.
    SetText(localizationKey, LocalizationDataType::Default, arguments);
}

std::string RichTranslationText::GetText() const {
    return Label().Text();
}

std::string RichTranslationText::GetKey() const {
    // Without a key, the text on the label stands in for it.
    return localizationKey.empty() ? GetText() : localizationKey;
}

std::string RichTranslationText::GetLocalizedTextFromKey(std::string_view key) const {
    switch (localizationDataType) {
        case LocalizationDataType::Default:
            return Localize(key);
        case LocalizationDataType::AssetName:
            return AssetsLocalizationService::Instance().GetName(key);
        case LocalizationDataType::AssetDescription:
            return AssetsLocalizationService::Instance().GetDescription(key);
        case LocalizationDataType::Tag:
            break;
    }
    throw std::out_of_range("A label cannot show a text of the type Tag");
}

TextLabel& RichTranslationText::Label() const {
    // Relies on the TextLabel that Describe requires on the same object.
    return *GetComponent<TextLabel>();
}

}  // namespace tavrik

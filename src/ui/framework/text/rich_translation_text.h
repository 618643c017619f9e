#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tavrik {

class TextLabel;

enum class LocalizationDataType { Default, AssetName, AssetDescription, Tag };

/// Lets code show a text by its key in the label on the same object, and shows it again when the language changes.
/// A label whose key stands in its template needs none: it translates itself.
class RichTranslationText : public Component {
public:
    static void Describe(Fields<RichTranslationText>& fields);
    /// Shows every label in the selected language. Those that are hidden catch up when they are enabled.
    static void RefreshAll();
    static bool CheckLocalizationServicesContainsKey(std::string_view key);
    /// By characters, not bytes.
    static std::string Reverse(std::string_view text);

    std::string localizationKey;
    LocalizationDataType localizationDataType = LocalizationDataType::Default;
    std::string customLocalizationFormat = "{0}";
    std::string prefix;
    std::string suffix;

    /// Default keeps the configured type. The arguments fill "{0}", "{1}"...; a user's words need EscapeRichText.
    void SetText(std::string key, LocalizationDataType dataType = LocalizationDataType::Default,
                 std::vector<std::string> newArguments = {});
    void RefreshText();
    std::string GetText() const;
    std::string GetKey() const;
    std::string GetLocalizedTextFromKey(std::string_view key) const;
    TextLabel& Label() const;

private:
    void OnEnable() override;
    /// Leaves a text that other code has put into the label.
    void Retranslate();
    void ShowKey(const std::string& key) { SetText(key); }

    std::vector<std::string> arguments;
    std::string shownText;
    bool hasTextBeenSet = false;
};

/// There is one kind of label, so one component serves plain texts too.
using TranslationText = RichTranslationText;

}  // namespace tavrik

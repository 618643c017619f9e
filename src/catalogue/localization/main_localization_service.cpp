/*
 * Serves the texts of the user interface: it finds a text, turns its link marks into rich text
 * links, and then fills in the parameters. In the studio edition a second set of tables is asked
 * first, and it follows each change of language. A change also sets the writing direction before
 * LanguageChanged tells the listeners.
 */
#include "catalogue/localization/main_localization_service.h"

#include "engine/ui/layout/line_layout.h"

#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

constexpr std::string_view LinkOpening = "{$";
constexpr const char* PrettifiedHyperlinkTemplate = R"(<color=#25C577><u><link="{0}">{1}</link></u></color>)";

std::string ExpandLinks(std::string text) {
    // Each search begins one character past the last find, so a mark without a URL stays as
    // written and the loop still moves on.
    for (auto start = text.find(LinkOpening); start != text.npos; start = text.find(LinkOpening, start + 1)) {
        const auto end = text.find('}', start);
        if (end == text.npos) {
            break;
        }
        // For "{$Terms}" the first cut gives "{$Terms", and the second "Terms".
        const std::string title = text.substr(start, end - start).substr(LinkOpening.size());
        if (const auto url = WebConstants::UrlMappings(title)) {
            text.replace(start, end + 1 - start, Format(PrettifiedHyperlinkTemplate, *url, title));
        } else {
            Logging::LogError("[MainLocalizationService] No URL mapping found for identifier: " + title);
        }
    }
    return text;
}

}  // namespace

class MainLocalizationService::TavrikStudioLocalizationService : public AbstractLocalizationService {
public:
    explicit TavrikStudioLocalizationService(ResourceSet& resources)
        : AbstractLocalizationService(resources, LocalizationConstants::TavrikStudioLocalizationFilesPath) {}

    using AbstractLocalizationService::FindText;
};

MainLocalizationService& MainLocalizationService::Instance() {
    static MainLocalizationService instance(ResourceSet::App());
    return instance;
}

MainLocalizationService::MainLocalizationService(ResourceSet& resources)
    : AbstractLocalizationService(resources, LocalizationConstants::LocalizationFilesPath) {
    if (TavrikProduct::IsStudio()) {
        studio = std::make_unique<TavrikStudioLocalizationService>(resources);
    }
    // The studio tables must exist by now, as this call loads them along with the main ones.
    MainLocalizationService::SetLanguage(GetStartLanguage(), true);
}

// Defined here because unique_ptr can delete the nested class only where that class is complete.
MainLocalizationService::~MainLocalizationService() = default;

void MainLocalizationService::SetLanguage(TavrikLocale newLanguage, bool saveToPreferences) {
    AbstractLocalizationService::SetLanguage(newLanguage, saveToPreferences);
    // Asks for the selected language, not the new one, since the base class may have fallen back
    // to English.
    LineLayout::SetRightToLeft(LocalizationUtil::IsRightToLeftLanguage(EnumName(SelectedLanguage())));
    if (studio) {
        studio->SetLanguage(newLanguage, false);
    }
    LanguageChanged();
}

std::string MainLocalizationService::GetLocalizedValue(std::string_view key, const TextParameters& parameters) const {
    const std::string* text = studio ? studio->FindText(key, &LocalizationItem::value) : nullptr;
    // An empty studio text counts as missing, and hands over to the main tables.
    if (!text || text->empty()) {
        text = FindText(key, &LocalizationItem::value);
    }
    // Links are expanded before the parameters are filled in, so a link mark inside a parameter's
    // value stays plain text.
    return FillParameters(ExpandLinks(text && !text->empty() ? *text : StandInFor(key)), parameters);
}

std::string Localize(std::string_view key, const TextParameters& parameters) {
    return MainLocalizationService::Instance().GetLocalizedValue(key, parameters);
}

}  // namespace tavrik

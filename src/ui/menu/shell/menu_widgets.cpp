/*
 * Supplies small components for the menu's scene that work independently of one another. Most set
 * themselves up as they wake or are enabled, and from then on react to clicks, text changes or
 * screen resizes. What they display comes from the configuration, the feature toggles and the
 * asset pack service, read at the moment it is needed.
 */
#include "ui/menu/shell/menu_widgets.h"

#include "backend/accounts/authenticator.h"
#include "core/config/app_config.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "core/config/web_feature_toggles_config.h"
#include "economy/packs/asset_pack_service.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/io/enum_names.h"
#include "engine/io/format.h"
#include "engine/io/text.h"
#include "engine/platform/desktop.h"
#include "engine/platform/screen.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text_label.h"
#include "ui/framework/text/rich_translation_text.h"
#include "ui/framework/ui_manager.h"
#include "ui/menu/shop/asset_pack_shop.h"

namespace tavrik {

TAVRIK_REGISTER(FullScreenLoadingStudio);
TAVRIK_REGISTER(ModalLoadingOverlay);
TAVRIK_REGISTER(DiscordButton);
TAVRIK_REGISTER(DownloadDesktopAppButton);
TAVRIK_REGISTER(CollectionShopButton);
TAVRIK_REGISTER(AppBuildVersionInfo);
TAVRIK_REGISTER(ScreenOptimization);
TAVRIK_REGISTER(RichEmailInputRestrict);
TAVRIK_REGISTER(HeroGallery);
TAVRIK_REGISTER(HeroGalleryItemButton);
TAVRIK_REGISTER(SidewaysHeight);

void FullScreenLoadingStudio::Describe(Fields<FullScreenLoadingStudio>& fields) {
    fields.Base<FullScreenLoading>();
    fields.Add("tavrikLogo", &FullScreenLoadingStudio::tavrikLogo);
    fields.Add("studioLogo", &FullScreenLoadingStudio::studioLogo);
}

void FullScreenLoadingStudio::OnWake() {
    // The sprite set in the scene stays where the play screen is enabled. The logo is optional,
    // hence the test.
    if (tavrikLogo && !WebFeatureTogglesService::IsStudioFeaturePlayScreenEnabled()) {
        tavrikLogo->sprite = studioLogo;
    }
}

void ModalLoadingOverlay::Describe(Fields<ModalLoadingOverlay>& fields) {
    fields.Base<UIPanel>();
    fields.Required("loadingText", &ModalLoadingOverlay::loadingText);
}

void ModalLoadingOverlay::OnShow(const UiData& data) {
    const auto* overlay = data.As<LoadingOverlayUiData>();
    // Without data of the overlay's own type, the general key "Loading" is used.
    loadingText->SetText(overlay ? overlay->LoadingTextKey : "Loading");
}

void DiscordButton::Describe(Fields<DiscordButton>& fields) {
    fields.Method("OpenDiscord", &DiscordButton::OpenDiscord);
}

void DiscordButton::OpenDiscord() {
    TavrikAnalytics::LogParameterEvent(TavrikAnalyticsEvents::DiscordButton,
                                       {{"userId", Authenticator::CurrentUser.id},
                                        {"screenName", std::string(AnalyticsScreens::GamePlayScreen)},
                                        {"username", TavrikAnalytics::Username()}});
    OpenLink(WebConstants::CommunityChatURL());
}

void DownloadDesktopAppButton::Describe(Fields<DownloadDesktopAppButton>& fields) {
    // The click handler is attached without testing for a button, so one has to be on the same
    // object.
    fields.Requires<Button>();
}

void DownloadDesktopAppButton::OnFirstFrame() {
    GetComponent<Button>()->onClick.Add(this, [] {
        TavrikAnalytics::LogEvent(TavrikAnalyticsEvents::OpenDesktopLink);
        OpenLink(WebConstants::TavrikWebsiteDesktopSectionURL());
    });
}

void CollectionShopButton::Describe(Fields<CollectionShopButton>& fields) {
    fields.Requires<Button>();
    fields.Required("newAssetPackInfo", &CollectionShopButton::newAssetPackInfo);
    fields.Required("newAssetPackCountText", &CollectionShopButton::newAssetPackCountText);
}

// Hidden unless a scene shows it: the header's coins lead to the same packs.
void CollectionShopButton::OnWake() {
    sceneObject->SetActive(false);
}

void CollectionShopButton::OnEnable() {
    // Removing first keeps a single handler however often the object is enabled, so one click
    // opens the panel once.
    GetComponent<Button>()->onClick.RemoveAll(this);
    GetComponent<Button>()->onClick.Add(this, &CollectionShopButton::OpenAssetPacks);
    RefreshBadge();
}

void CollectionShopButton::OnDisable() {
    GetComponent<Button>()->onClick.RemoveAll(this);
}

void CollectionShopButton::OpenAssetPacks() {
    // The panel is handed RefreshBadge as a callback, so the count can be renewed without this
    // button being enabled again.
    UiManager::OpenPanel<AssetPacksPanel>({this, &CollectionShopButton::RefreshBadge}, UiLayer::Menu2);
}

void CollectionShopButton::RefreshBadge() {
    const auto packs = AssetPackService::Instance();
    // Without the service the count is 0, which hides the badge just as having no new packs does.
    const int count = packs ? packs->NewAssetPacksCount() : 0;
    newAssetPackCountText->SetText(std::to_string(count));
    newAssetPackInfo->SetActive(count > 0);
}

void AppBuildVersionInfo::Describe(Fields<AppBuildVersionInfo>& fields) {
    fields.Required("appInfo", &AppBuildVersionInfo::appInfo);
}

void AppBuildVersionInfo::OnWake() {
    const AppConfig& config = AppConfig::Instance();
    if (TavrikProduct::IsStudio()) {
        // Every environment but production is labelled "Staging" here, whereas the other edition
        // prints the environment's own name.
        appInfo->SetPlainText(config.IsProduction() ? config.version : config.version + "\nStaging");
    } else {
        appInfo->SetPlainText(Format("Tavrik {0} | Version code: {1} | {2} ", config.version, config.versionCode,
                                     EnumName(config.environment)));
    }
}

void ScreenOptimization::Describe(Fields<ScreenOptimization>& fields) {
    fields.Requires<CanvasScaler>();
    fields.Add("SmartphoneReferenceValue", &ScreenOptimization::SmartphoneReferenceValue);
    fields.Add("TabletReferenceValue", &ScreenOptimization::TabletReferenceValue);
}

float ScreenOptimization::MatchFor(float aspectRatio) const {
    return aspectRatio <= SmartphoneReferenceValue ? 0 : std::min(aspectRatio / TabletReferenceValue, 1.f);
}

Task<> ScreenOptimization::Adapt() {
    const auto scaler = GetComponent<CanvasScaler>();
    // The end is fixed once, on entry, and the ratio is measured anew each frame, so a screen size
    // that settles within that second is still picked up. Later changes are not followed.
    for (const double end = Clock::Now() + 1; Clock::Now() < end;) {
        // The settings are read, changed in one member and written back, which preserves the rest
        // of them.
        ScaleSettings settings = scaler->Settings();
        settings.blend = MatchFor(Screen::Size().x / Screen::Size().y);
        scaler->SetSettings(settings);
        co_await NextFrame();
    }
}

void RichEmailInputRestrict::OnWake() {
    const auto field = GetComponent<InputField>();
    field->onValueChanged.Add(this, [field] {
        // Decoding to whole code points lets a white space character of several bytes be removed
        // in one piece. "Ab C" becomes "abc".
        std::u32string address = DecodeUtf8(ToLower(field->Text()));
        std::erase_if(address, IsWhiteSpace);
        // Writing only on a difference leaves clean input untouched, and ends the recursion should
        // SetText raise onValueChanged again: the second pass finds nothing to change.
        if (std::string cleaned = EncodeUtf8(address); cleaned != field->Text()) {
            field->SetText(std::move(cleaned));
        }
    });
}

void SidewaysHeight::Describe(Fields<SidewaysHeight>& fields) {
    fields.Base<UiComponent>();
    fields.Add("upright", &SidewaysHeight::upright);
    fields.Add("sideways", &SidewaysHeight::sideways);
}

void SidewaysHeight::OnWake() {
    Screen::Resized().Add(this, &SidewaysHeight::Apply);
    // The event reports only later resizes, so the first height has to be set here.
    Apply();
}

void SidewaysHeight::Apply() {
    GetRect().SetHeight(Screen::IsPortrait() ? upright : sideways);
}

}  // namespace tavrik

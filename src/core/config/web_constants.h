#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Every address that the app calls or opens. They hang off one root, which depends on the environment.
namespace tavrik::WebConstants {

/// Stands for the server inside the app, whose port changes from run to run.
inline constexpr const char* LocalServerHost = "tavrik.localhost";

/// False when the command line or the configuration names a server.
bool UsesLocalServer();
/// Where that server really listens.
void SetLocalServerURL(std::string url);

/// For the app's own requests. Both roots have a closing slash.
std::string RootURL();
/// For pages that a browser opens, to which LocalServerHost means nothing.
std::string BrowserRootURL();

std::string SERVERLESS_URL();       ///< GraphQL.
std::string SERVERLESS_REST_URL();  ///< Uploads.
std::string ECONOMY_URL();
std::string ImageHandlerURL();
std::string VoplaGamesURL();  ///< A game's public page is this and its slug.

std::string CDN_ROOT_URL();
std::string ASSETBUNDLES_URL();
std::string GAMES_URL();
std::string DRAFTS_URL();
std::string TEMPLATES_URL();
std::string GAME_ITEMS_URL();
std::string GetItemTextureUrl(std::string_view slug);

// Directories of the image service.
inline constexpr const char* GAME_ITEMS_URL_RESIZE = "game-item/";
inline constexpr const char* GameElementsDirectory = "game-elements/";
inline constexpr const char* GameCoverDirectory = "uploads/games/";
inline constexpr const char* AvatarIconDirectory = "uploads/users/";
inline constexpr const char* AssetPackCoverDirectory = "asset-packs/";

/// Below ECONOMY_URL.
inline constexpr const char* InGameAdsView = "/ads/in-game-ad-views";
/// Where the payments provider's page returns to.
inline constexpr const char* EconomyRedirectUrl = "tavrik://economy/payments-web-component-redirect/payment-method";

std::string TavrikWebsiteURL();
std::string TavrikWebsiteEngineExporterSectionURL();
std::string TavrikWebsiteDesktopSectionURL();
std::string TavrikStudioWebsite();
std::string TermsOfServiceURL();
std::string PrivacyPolicyURL();
std::string CommunityGuidelinesURL();
std::string CommunityChatURL();
std::string FaqUrl();
std::string IPPolicyURL();
std::string ThirdPartyNoticeURL();
std::string SupportURL();
std::string ContactUsURL();
std::string TavrikSupportEmail();
/// A "mailto:" link to the support address.
std::string TavrikEmail();

// The titles by which a text links to a legal document.
inline constexpr const char* TermsOfService = "Terms of Service";
inline constexpr const char* PrivacyPolicy = "Privacy Policy";
inline constexpr const char* CollectionAndUseOfPersonalInformation = "Collection And Use Of Personal Information";

/// The page of the legal document with that title.
std::optional<std::string> UrlMappings(std::string_view title);

}  // namespace tavrik::WebConstants

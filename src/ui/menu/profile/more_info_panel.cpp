/*
 * Runs the panel with the privacy choices, the links to outside pages and the ways to the account,
 * blocking and moderation panels. ShowPrivacyChoices is the one place that sets the privacy
 * controls. It reads the stored choices anew on showing, after either preference changes, after
 * the toggle is used and when the sharing question closes, so the controls keep no state of their
 * own that could drift from what is stored.
 */
#include "ui/menu/profile/more_info_panel.h"

#include "backend/accounts/authenticator.h"
#include "backend/accounts/engine_account.h"
#include "backend/cloud/cloud_manager.h"
#include "core/config/edition.h"
#include "core/config/web_constants.h"
#include "core/preferences/preference_utils.h"
#include "engagement/consent/third_party_services_manager.h"
#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/toggle.h"
#include "ui/account/consent/share_data_with_third_parties_panel.h"
#include "ui/framework/panels/transitions.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/values/sliding_toggle.h"
#include "ui/menu/shell/web_view_panel.h"

namespace tavrik {

namespace {

std::string AddressOf(OutsidePage page) {
    // Without a default case, compilers that check switches over enums can warn when a page is
    // added but not handled here.
    switch (page) {
        case OutsidePage::Terms:
            return WebConstants::TermsOfServiceURL();
        case OutsidePage::Privacy:
            return WebConstants::PrivacyPolicyURL();
        case OutsidePage::Guidelines:
            return WebConstants::CommunityGuidelinesURL();
        case OutsidePage::IpPolicy:
            return WebConstants::IPPolicyURL();
        case OutsidePage::ThirdPartyNotices:
            return WebConstants::ThirdPartyNoticeURL();
        case OutsidePage::Support:
            return WebConstants::SupportURL();
        case OutsidePage::ContactUs:
            return WebConstants::ContactUsURL();
        case OutsidePage::ReportUser:
            // Reporting a user has no page. It leaves the switch and gets the email address, which
            // OpenPage passes to OpenLink like the others.
            break;
    }
    return WebConstants::TavrikEmail();
}

}  // namespace

TAVRIK_REGISTER(MoreInfoPanel);

void MoreInfoPanel::Describe(Fields<MoreInfoPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("doNotSellDataToggle", &MoreInfoPanel::doNotSellDataToggle);
    fields.Required("shareDataWithThirdPartiesToggle", &MoreInfoPanel::shareDataWithThirdPartiesToggle);
    fields.Add("shareDataWithThirdPartiesElements", &MoreInfoPanel::shareDataWithThirdPartiesElements);
    fields.Required("deleteEnginePlayerAccountButton", &MoreInfoPanel::deleteEnginePlayerAccountButton);
    fields.Required("moderationDotNotification", &MoreInfoPanel::moderationDotNotification);
    fields.Required("deleteAccountPanel", &MoreInfoPanel::deleteAccountPanel);
    fields.Required("blockedUserPanel", &MoreInfoPanel::blockedUserPanel);
    fields.Required("moderationNoticesPanel", &MoreInfoPanel::moderationNoticesPanel);
    fields.Method("OnToggleDoNotSellData", &MoreInfoPanel::OnToggleDoNotSellData);
    fields.Method("OpenSharingQuestion", &MoreInfoPanel::OpenSharingQuestion);
    fields.Method("OpenPage", &MoreInfoPanel::OpenPage);
    fields.Method("DeleteEnginePlayerAccount", &MoreInfoPanel::DeleteEnginePlayerAccount);
    fields.Method("OpenDeleteAccount", &MoreInfoPanel::OpenDeleteAccount);
    fields.Method("OpenBlockedUsers", &MoreInfoPanel::OpenBlockedUsers);
    fields.Method("OpenModerationNotices", &MoreInfoPanel::OpenModerationNotices);
}

void MoreInfoPanel::OnWake() {
    // Both events lead to the same refresh, because the do-not-sell choice also decides whether
    // the sharing elements are shown.
    TavrikPreferenceUtils::ShareDataWithThirdPartiesUpdated().Add(this, &MoreInfoPanel::ShowPrivacyChoices);
    TavrikPreferenceUtils::DoNotSellMyDataUpdated().Add(this, &MoreInfoPanel::ShowPrivacyChoices);
}

Task<> MoreInfoPanel::ShowRoutine() {
    // The controls and the button are set before the transition, so the panel doesn't change while
    // it comes in. It becomes active only when the transition has ended.
    ShowPrivacyChoices();
    deleteEnginePlayerAccountButton->SetActive(
        TavrikProduct::IsStudio() ? !Authenticator::IsAnonymous() : CloudManager::IsLoggedInWithEnginePlayerLogin());
    TransitionScreen(Transitions::PopupIn);
    co_await TransitionEnd();
    state = PanelStates::Active;
}

Task<> MoreInfoPanel::HideRoutine() {
    // These panels are opened from this one, so they are hidden along with it and none is left on
    // the screen alone.
    for (const Ref<UIPanel>& panel : {deleteAccountPanel, blockedUserPanel, moderationNoticesPanel}) {
        panel->Hide();
    }
    return UIPanel::HideRoutine();
}

void MoreInfoPanel::ShowPrivacyChoices() {
    using namespace TavrikPreferenceUtils;
    const auto& consent = ThirdPartyServicesManager::Instance();
    // Set silently, since this follows the stored value and isn't a choice by the user. A change
    // event would lead to OnToggleDoNotSellData, which calls this method again.
    doNotSellDataToggle->GetToggle().SetOnSilently(consent.IsDoNotSellMyDataEnabled());
    shareDataWithThirdPartiesToggle->SetToggle(consent.IsShareDataWithThirdPartiesEnabled(), false);
    // All four conditions must hold. A user outside the studio product with a validated age, a
    // location status of -1 and do-not-sell off sees the sharing elements; turning do-not-sell on
    // hides them, whatever the sharing toggle says.
    const bool mayShare = !TavrikProduct::IsStudio() && !IsDoNotSellMyDataEnabled() &&
                          ShareWithThirdPartiesLimitedLocationStatus() == -1 &&
                          GetAgeValidationStatus() == AgeGateStatus::Validated;
    for (const Ref<SceneObject>& element : shareDataWithThirdPartiesElements) {
        element->SetActive(mayShare);
    }
}

void MoreInfoPanel::OnToggleDoNotSellData(bool doNotSell) {
    ThirdPartyServicesManager::Instance().ToggleDoNotSellMyData(doNotSell);
    // The choice is stored first, as the refresh reads it back to decide on the sharing elements.
    // If the preference event has already refreshed them, this sets the same values again.
    ShowPrivacyChoices();
}

void MoreInfoPanel::OpenSharingQuestion() {
    UiManager::OpenPanel<ShareDataWithThirdPartiesPanel>(
        ShareDataWithThirdPartieData{.CloseAction = {this, &MoreInfoPanel::ShowPrivacyChoices}}, UiLayer::System);
}

void MoreInfoPanel::OpenPage(OutsidePage page) {
    OpenLink(AddressOf(page));
}

void MoreInfoPanel::DeleteEnginePlayerAccount() {
    const std::string url = EngineAccount::GetDeleteEnginePlayerAccountUri();
    // The studio product hands the address to OpenLink. Elsewhere the page opens in a web view
    // within the app, on the System layer.
    if (TavrikProduct::IsStudio()) {
        OpenLink(url);
    } else {
        UiManager::OpenPanel<WebViewPanel>(WebViewUiData{.Url = url}, UiLayer::System);
    }
}

}  // namespace tavrik

/*
 * Takes the user's yes or no to sharing data with partners. Showing the panel arms it for one
 * answer, which is applied and logged before the panel hides and the caller's close action runs.
 */
#include "ui/account/consent/share_data_with_third_parties_panel.h"

#include "core/preferences/preference_utils.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engagement/consent/third_party_services_manager.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(ShareDataWithThirdPartiesPanel);

void ShareDataWithThirdPartiesPanel::Describe(Fields<ShareDataWithThirdPartiesPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("DeclineShareData", &ShareDataWithThirdPartiesPanel::DeclineShareData);
    fields.Method("AcceptShareData", &ShareDataWithThirdPartiesPanel::AcceptShareData);
}

void ShareDataWithThirdPartiesPanel::OnShow(const UiData& data) {
    const auto* request = data.As<ShareDataWithThirdPartieData>();
    // Replaced at each showing, so that the action of an earlier request is not run again.
    closeAction = request ? request->CloseAction : nullptr;
    awaitsAnswer = true;
}

void ShareDataWithThirdPartiesPanel::ToggleShareWithThirdParties(bool shares) {
    // Reading the flag also clears it: the first press gets true and goes on, and a second press,
    // even of the other button, gets false and does nothing.
    if (!std::exchange(awaitsAnswer, false)) {
        return;
    }
    ThirdPartyServicesManager::Instance().ToggleShareDataWithThirdParties(shares);
    TavrikAnalytics::LogEvent(shares ? TavrikAnalyticsEvents::SharingWithThirdPartyAccepted
                                     : TavrikAnalyticsEvents::SharingWithThirdPartyDeclined);
    TavrikPreferenceUtils::ApplyCurrentShareWithThirdPartiesLimitedLocationStatusVersion();
    Hide();
    closeAction();
}

}  // namespace tavrik

#pragma once

#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

class SlidingToggle;

/// The pages outside the app that the settings lead to.
enum class OutsidePage { Terms, Privacy, Guidelines, IpPolicy, ThirdPartyNotices, Support, ContactUs, ReportUser };

/// The profile's settings: the privacy choices, the legal and support pages, and the way to three further panels.
class MoreInfoPanel : public UIPanel {
public:
    static void Describe(Fields<MoreInfoPanel>& fields);

    /// The dot that stands for unread moderation notices.
    void SetNotification(bool shown) { moderationDotNotification->SetActive(shown); }

private:
    void OnWake() override;
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    void ShowPrivacyChoices();
    void OnToggleDoNotSellData(bool doNotSell);
    void OpenSharingQuestion();
    void OpenPage(OutsidePage page);
    void DeleteEnginePlayerAccount();
    void OpenDeleteAccount() { deleteAccountPanel->Show(); }
    void OpenBlockedUsers() { blockedUserPanel->Show(); }
    void OpenModerationNotices() { moderationNoticesPanel->Show(); }

    Ref<SlidingToggle> doNotSellDataToggle;
    Ref<SlidingToggle> shareDataWithThirdPartiesToggle;
    std::vector<Ref<SceneObject>> shareDataWithThirdPartiesElements;
    Ref<SceneObject> deleteEnginePlayerAccountButton;
    Ref<SceneObject> moderationDotNotification;
    Ref<UIPanel> deleteAccountPanel;
    Ref<UIPanel> blockedUserPanel;
    Ref<UIPanel> moderationNoticesPanel;
};

}  // namespace tavrik

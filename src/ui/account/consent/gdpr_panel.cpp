/*
 * Shows the consent text that fits the edition and the state of the terms, and hands the
 * acceptance to GDPRService. The panel hides when the service reports its check as completed;
 * otherwise it stays open and can be submitted again.
 */
#include "ui/account/consent/gdpr_panel.h"

#include "core/config/edition.h"
#include "core/diagnostics/logging.h"
#include "engine/templates/fields.h"
#include "engine/ui/controls/button.h"
#include "ui/account/consent/gdpr_service.h"
#include "ui/framework/text/rich_translation_text.h"

namespace tavrik {

TAVRIK_REGISTER(GDPRPanel);

void GDPRPanel::Describe(Fields<GDPRPanel>& fields) {
    fields.Base<UIPanel>();
    fields.Required("descriptionTextField", &GDPRPanel::descriptionTextField);
    fields.Required("submitButton", &GDPRPanel::submitButton);
}

void GDPRPanel::OnWake() {
    Logging::Log("[GDPR] Initialize & Check", LogLevel::Debug);
    submitButton->onClick.Add(this, &GDPRPanel::SubmitGDPRAsync);
}

Task<> GDPRPanel::ShowRoutine() {
    // The edition is tested first, so Studio has one text whether or not the terms have changed.
    descriptionTextField->SetText(TavrikProduct::IsStudio()                   ? "desktop.gdpr_panel.description"
                                  : GDPRService::Instance()->IsVersionChanged ? "gdpr_panel.description.updated"
                                                                              : "gdpr_panel.description");
    return UIPanel::ShowRoutine();
}

Task<> GDPRPanel::SubmitGDPRAsync() {
    // Blocks a second click from starting another acceptance while this one is still awaited.
    submitButton->SetInteractable(false);
    co_await GDPRService::Instance()->OnAcceptGDPRAsync();
    submitButton->SetInteractable(true);
    if (GDPRService::Instance()->GDPRCheckCompleted) {
        Hide();
    }
}

}  // namespace tavrik

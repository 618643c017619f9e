/*
 * Logs an analytics event and then opens the exporter section of the website, through one method
 * that Describe binds by name; the panel holds no state of its own.
 */
#include "ui/publishing/share/engine_exporter_panel.h"

#include "core/config/web_constants.h"
#include "engagement/analytics/tavrik_analytics.h"
#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(EngineExporterPanel);

void EngineExporterPanel::Describe(Fields<EngineExporterPanel>& fields) {
    fields.Base<AnimatedPanel>();
    fields.Method("OpenEngineExporterDetails", &EngineExporterPanel::OpenEngineExporterDetails);
}

void EngineExporterPanel::OpenEngineExporterDetails() {
    TavrikAnalytics::LogEvent(TavrikAnalyticsEvents::OpenExporterLink);
    OpenLink(WebConstants::TavrikWebsiteEngineExporterSectionURL());
}

}  // namespace tavrik

/*
 * Opens a web page for a caller and turns its outcome into one callback: a message answers the
 * request, while an error or an early hide cancels it. The stored request doubles as the flag,
 * since whichever routine empties it runs its callback.
 */
#include "ui/menu/shell/web_view_panel.h"

#include "core/diagnostics/logging.h"
#include "engine/io/format.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(WebViewPanel);

Task<> WebViewPanel::ShowRoutine() {
    const auto* data = UIData.As<WebViewUiData>();
    unanswered = data ? *data : WebViewUiData{};
    visit.Stop();
    state = PanelStates::Active;
    const Task<> entrance = AnimateIn();
    // A page that cannot be opened closes the panel, which has to be open by then.
    co_await NextFrame();
    visit = Visit(unanswered->Url);
}

Task<> WebViewPanel::Visit(std::string url) {
    std::optional<BrowserMessage> message;
    try {
        message = co_await Browser::Visit(url);
    } catch (const std::exception& error) {
        // The query holds the sign-in's secrets.
        Logging::LogCrashReportException(
            Format("WebView error: {0} - {1}; when opening: {2}", -1, error.what(), url.substr(0, url.find('?'))));
    }
    if (message) {
        // Emptying the request before its callback runs leaves HideRoutine nothing to cancel.
        // After an error it is still there, so the Hide below reports a cancel.
        std::exchange(unanswered, std::nullopt)->ResponseMessageReceivedCallback(*message);
    }
    Hide();
}

Task<> WebViewPanel::HideRoutine() {
    if (const auto cancelled = std::exchange(unanswered, std::nullopt)) {
        visit.Stop();
        Browser::EndVisit();
        cancelled->WebViewCancelCallback();
    }
    co_await AnimatedPanel::HideRoutine();
}

}  // namespace tavrik

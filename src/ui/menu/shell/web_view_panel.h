#pragma once

#include "engine/platform/browser.h"
#include "ui/framework/panels/ui_panel.h"

namespace tavrik {

struct WebViewUiData : IUiData {
    Handler<const BrowserMessage&> ResponseMessageReceivedCallback;
    Handler<> WebViewCancelCallback;
    std::string Url;
};

/// Opens a page in the user's browser, and waits for its answer. Exactly one of the two callbacks runs for each
/// showing. It is opened on UiLayer::System.
class WebViewPanel : public AnimatedPanel {
public:
    bool ConsumesEscapeKey() const override { return true; }
    void ConsumeEscapeKey() override { Hide(); }

private:
    Task<> ShowRoutine() override;
    Task<> HideRoutine() override;
    Task<> Visit(std::string url);

    std::optional<WebViewUiData> unanswered;
    TaskHandle visit;
};

}  // namespace tavrik

#include "core/components/rich_text_link_opener.h"

#include "engine/platform/desktop.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(RichTextLinkOpener);

void RichTextLinkOpener::Describe(Fields<RichTextLinkOpener>& fields) {
    fields.Add("text", &RichTextLinkOpener::text);
    fields.Add("OnLinkClicked", &RichTextLinkOpener::OnLinkClicked);
}

void RichTextLinkOpener::OnWake() {
    if (!text) {
        text = GetComponent<TextLabel>();
    }
}

void RichTextLinkOpener::OnPointerClick(PointerEvent& event) {
    const std::optional<int> link = text->LinkAt(event.position);
    if (!link) {
        return;
    }
    if (OnLinkClicked.IsEmpty()) {
        // TODO(engagement): hand a "tavrik://" link to the deep links instead.
        OpenLink(text->Links()[*link]);
    } else {
        OnLinkClicked(*link);
    }
}

}  // namespace tavrik

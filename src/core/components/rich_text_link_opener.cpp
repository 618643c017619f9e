/*
 * Finds the link under a click on the label, then either reports its index or opens its address. A
 * handler on OnLinkClicked replaces the opening altogether.
 */
#include "core/components/rich_text_link_opener.h"

#include "engine/platform/desktop.h"
#include "engine/platform/links.h"
#include "engine/templates/fields.h"
#include "engine/ui/text/text_label.h"

namespace tavrik {

TAVRIK_REGISTER(RichTextLinkOpener);

void RichTextLinkOpener::Describe(Fields<RichTextLinkOpener>& fields) {
    fields.Add("text", &RichTextLinkOpener::text);
    fields.Add("OnLinkClicked", &RichTextLinkOpener::OnLinkClicked);
}

void RichTextLinkOpener::OnWake() {
    // A label set by the template is kept; the object's own is just the fallback.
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
        const std::string& address = text->Links()[*link];
        // The app's own scheme goes to Links::Activate, and every other address to OpenLink.
        if (address.starts_with("tavrik://")) {
            Links::Activate(address);
        } else {
            OpenLink(address);
        }
    } else {
        OnLinkClicked(*link);
    }
}

}  // namespace tavrik

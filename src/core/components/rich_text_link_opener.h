#pragma once

#include "engine/ui/events/pointer_listeners.h"

namespace tavrik {

class TextLabel;

/// Opens the links of a label: web pages and mail, and nothing else.
class RichTextLinkOpener : public Component, public PointerClickListener {
public:
    static void Describe(Fields<RichTextLinkOpener>& fields);

    Ref<TextLabel> text;       ///< By default the one on its object.
    Event<int> OnLinkClicked;  ///< Gives the link's index. With a handler, nothing is opened.

    void OnPointerClick(PointerEvent& event) override;

private:
    void OnWake() override;
};

}  // namespace tavrik

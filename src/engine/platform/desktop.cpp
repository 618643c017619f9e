/*
 * Passes clipboard, link and file requests to whichever host is current at the time of the call,
 * and checks links before they leave the app.
 */
#include "engine/platform/desktop.h"

#include <algorithm>

#include "engine/io/text.h"

namespace tavrik {

std::string Clipboard::Text() {
    return Host::Current().ClipboardText();
}

void Clipboard::SetText(const std::string& text) {
    Host::Current().SetClipboardText(text);
}

bool OpenLink(const std::string& url) {
    // Links also come from other users, and a desktop would run or show whatever a file: address names.
    const std::string lower = ToLower(url);
    const bool isAllowed =
        lower.starts_with("https://") || lower.starts_with("http://") || lower.starts_with("mailto:");
    // Refuses control bytes such as a line break; taken as a signed char, the bytes of UTF-8
    // letters would be negative and be refused too.
    const bool isPrintable = std::ranges::none_of(url, [](unsigned char byte) { return byte < ' '; });
    return isAllowed && isPrintable && Host::Current().OpenLink(url);
}

void ShareSheet::Share(const std::string& linkOrText) {
    Clipboard::SetText(linkOrText);
    Shared()(linkOrText);
}

Event<const std::string&>& ShareSheet::Shared() {
    // Never destroyed, so it stays valid for listeners that outlive other statics at exit.
    static auto& shared = *new Event<const std::string&>;
    return shared;
}

Task<std::optional<std::string>> ChooseFile(FileRequest request) {
    return Host::Current().ChooseFile(std::move(request));
}

}  // namespace tavrik

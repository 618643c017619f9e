#pragma once

#include "engine/object/event.h"
#include "engine/platform/host.h"

namespace tavrik {

namespace Clipboard {
std::string Text();
void SetText(const std::string& text);
}  // namespace Clipboard

/// Hands an http, https or mailto address to the user's browser or mail program. False for any other address, and when
/// nothing could be started.
bool OpenLink(const std::string& url);

/// A desktop shares through the clipboard.
namespace ShareSheet {
void Share(const std::string& linkOrText);
/// Gives what was copied, so that the app can say so.
Event<const std::string&>& Shared();
}  // namespace ShareSheet

/// The path that the user chose; nothing when they cancelled. Throws when the desktop has no file chooser.
Task<std::optional<std::string>> ChooseFile(FileRequest request);

}  // namespace tavrik

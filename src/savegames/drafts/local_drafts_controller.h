#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/io/date_time.h"
#include "engine/scene/component.h"

namespace tavrik {

class Texture;

/// What the menu's lists of drafts use.
class LocalDraftsController {
public:
    static LocalDraftsController& Instance();

    /// Null without a readable cover. The file is read again only when it has changed.
    std::shared_ptr<Texture> LoadDraftCoverTexture(const std::string& draftId);
    /// Here and on the server.
    Task<> DeleteDraftFromDevice(std::string draftId);
    Task<> Reload();
    bool HasRemoteDrafts() const;

private:
    struct Cover {
        DateTime written;
        std::shared_ptr<Texture> texture;
    };

    std::map<std::string, Cover> draftCoverTextureCache;
};

/// The editor's save button.
class SaveDraftButton : public Component {
public:
    static void Describe(Fields<SaveDraftButton>& fields);

    void SaveDraft();
};

}  // namespace tavrik

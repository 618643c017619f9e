#pragma once

#include <memory>

#include "backend/records/user_data.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace tavrik {

class Image;
class Texture;

/// A user's picture, or a silhouette. That of the signed-in user is also kept on the device. Its layout is `Portrait`.
class ProfilePictureComponent : public Component {
public:
    static void Describe(Fields<ProfilePictureComponent>& fields);

    Event<std::shared_ptr<Texture>> ProfilePictureDownloadedEvent;

    void DownloadProfilePicture(const UserData& user);
    void LoadLocalProfilePicture();
    void ResetProfilePicture();
    bool HasProfilePicture() const;

    static std::string LocalPicturePath();

private:
    void OnDisable() override;
    Task<> Download(std::string name, bool isLocalUser);
    void SetPicture(std::shared_ptr<Texture> texture);

    Ref<Image> profilePicture;
    Ref<SceneObject> anonymousProfilePicture;
    Ref<SceneObject> profilePictureLoading;
    Ref<SceneObject> editAvatarIcon;
    bool enableEditProfileIconIfLocalUser = true;
    TaskHandle download;
};

}  // namespace tavrik

#pragma once

#include "backend/records/user_avatar.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace tavrik {

/// Shows a user's avatar in a given set of clothes inside a screen, with a spinner while their bundles load.
class AvatarClothesPreviewer : public Component {
public:
    static void Describe(Fields<AvatarClothesPreviewer>& fields);

    static constexpr double WaitForRenderTime = 0.1;

    /// The caller puts the pieces to try on into the avatar's clothes first.
    void LoadUserAvatarWithPreviewItems(const UserAvatar& avatar);
    void StartLoadingProcess();
    void EndLoadingProcess();
    void RenderAvatar();
    /// Loads the bundles of those items and of what they need in the avatar creator, and waits until every load
    /// under way has ended.
    static Task<> LoadForAvatarCreator(std::vector<std::string> slugs);

private:
    void OnDisable() override;
    Task<> LoadRoutine();

    /// The one whose avatar the shared stage shows now.
    static inline Ref<AvatarClothesPreviewer> rendering;

    Ref<SceneObject> loadingIndicator;
    Ref<SceneObject> avatarRenderImage;
    UserAvatar userAvatar;
};

}  // namespace tavrik

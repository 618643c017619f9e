#pragma once

#include <optional>
#include <string>

#include "ui/framework/cells/cell_view.h"

namespace tavrik {

class TextLabel;

class Image;
struct UserData;

/// Knows whom the picture on its object shows.
class UserButton : public Component {
public:
    std::string userId;

    void SetUserId(std::string id) { userId = std::move(id); }
};

/// A user's small picture, which leads to their public profile. Its layout is `UserPortrait`.
class UserCellView : public CellView {
public:
    static void Describe(Fields<UserCellView>& fields);

    /// The record is a UserData, or none.
    void SetData(int newDataIndex, std::any newData) override;
    /// The same without the level badge.
    void setProfilePicture(const UserData* user);
    void SetVisible(bool visible);
    /// Also true for a user who has none.
    bool IsProfilePictureLoaded() const;
    void OpenUserProfile();

private:
    Task<> LoadPicture(std::string name);

    Ref<SceneObject> container;
    Ref<Image> profilePicture;
    Ref<SceneObject> defaultPicture;  ///< Stands in until the user's own has arrived.
    Ref<TextLabel> playerChallengesLevel;
    std::string userId;
    std::string currentTexture;  ///< The name last asked for.
};

std::string NameOrAnonymous(const std::optional<UserData>& user);

}  // namespace tavrik

#pragma once

#include <string>

#include "engine/io/date_time.h"
#include "ui/framework/cells/cell_view.h"

namespace tavrik {

class InputField;
class TextLabel;
class UserCellView;

/// Where the user writes a comment. Its record is their UserData.
class CreateCommentCellView : public CellView {
public:
    static void Describe(Fields<CreateCommentCellView>& fields);

    std::string GameId;

    void SetData(int newDataIndex, std::any newData) override;
    void PostComment();
    void ShowLoading(bool isSending);
    void Clear();
    /// Says so under the form while the game has no comments.
    void ShowNoComments(bool isEmpty);

private:
    Task<> Send(std::string gameId, std::string text);

    Ref<SceneObject> content;
    Ref<SceneObject> loading;
    Ref<InputField> commentInputField;
    Ref<UserCellView> userCellView;
    Ref<SceneObject> noComments;
};

/// One comment. Its record is a GameCommentData.
class UserCommentCellView : public CellView {
public:
    static void Describe(Fields<UserCommentCellView>& fields);

    /// As "3 days ago", for milliseconds since 1970; "just now" without any.
    static std::string getTime(const std::string& timestamp, DateTime now = DateTime::Now());

    void SetData(int newDataIndex, std::any newData) override;

private:
    Ref<UserCellView> userCellView;
    Ref<TextLabel> comment;
    Ref<TextLabel> userName;
    Ref<TextLabel> commentedAt;
};

}  // namespace tavrik

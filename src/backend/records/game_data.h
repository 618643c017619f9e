#pragma once

#include <vector>

#include "backend/records/user_data.h"

namespace tavrik {

/// A published game.
struct GameData : Data {
    std::optional<UserData> user;  ///< The author.
    std::string createdAt;         ///< Milliseconds since 1970.
    std::string updatedAt;
    std::string title;
    std::string slug;  ///< Names the game in links.
    std::string description;
    bool isMultiplayer = false;
    std::string coverPicture;  ///< This and the next two are names of stored files.
    std::string savegame;
    std::string heightmap;
    int numberOfLikes = 0;
    int superLikes = 0;
    int superLikesThisCycle = 0;
    int numberOfPlays = 0;
    std::optional<int> numberOfPlayers = 0;
    std::optional<int> popularIndex = 0;
    std::optional<int> featuredPosition = 0;
    bool isBranching = false;  ///< Others may copy it.
    bool hasBranchHistory = false;
    std::vector<GameData> branchHistory;  ///< The games it descends from, oldest first.
    bool isGameLikedByUser = false;
    std::optional<UserData> originalCreator;  ///< For a copy: who made the game it comes from.
    int contentVersion = 0;
    std::string videoUrl;
    std::string genreId;

    TAVRIK_DERIVED_RECORD(Data, user, createdAt, updatedAt, title, slug, description, isMultiplayer, coverPicture,
                          savegame, heightmap, numberOfLikes, superLikes, superLikesThisCycle, numberOfPlays,
                          numberOfPlayers, popularIndex, featuredPosition, isBranching, hasBranchHistory, branchHistory,
                          isGameLikedByUser, originalCreator, contentVersion, videoUrl, genreId)
};

/// A ready-made game that a new draft can start from.
struct GameTemplateData : Data {
    std::string title;
    std::string savegame;
    std::string heightmap;
    std::string cover;

    TAVRIK_DERIVED_RECORD(Data, title, savegame, heightmap, cover)
};

struct GameCommentData : Data {
    std::string comment;
    std::string createdAt;  ///< Milliseconds since 1970.
    std::optional<UserData> user;

    TAVRIK_DERIVED_RECORD(Data, comment, createdAt, user)
};

/// A notice that a moderator changed or removed a game, a comment or a profile.
struct ModerationData : Data {
    std::optional<GameData> gameData;
    std::optional<GameCommentData> gameCommentData;
    std::optional<UserData> userData;
    std::string field;        ///< The one that was changed.
    std::string moderatedAt;  ///< Milliseconds since 1970.
    std::string reason;
    std::string originalValue;

    TAVRIK_DERIVED_RECORD(Data, gameData, gameCommentData, userData, field, moderatedAt, reason, originalValue)
};

}  // namespace tavrik

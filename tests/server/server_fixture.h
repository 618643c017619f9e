#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/io/json.h"
#include "server/administration.h"
#include "server/local_server.h"

namespace tavrik::server {

struct Reply {
    int status = 0;
    std::string body;
    std::string location;
    std::string retryAfter;
    std::string contentType;

    /// The value at a path such as "data.getGame.id".
    Json At(const std::string& path) const;
};

struct Session {
    std::string id;
    std::string token;
    std::string refreshToken;
};

using Form = std::map<std::string, std::string>;

/// A real server over a small baked folder, spoken to over HTTP.
class ServerTest : public testing::Test {
protected:
    ServerTest();
    ~ServerTest() override;

    void Restart();
    void Bake(const std::string& path, const std::string& bytes) const;
    void BakeGame(const std::string& slug, const Json& description, const std::string& savegame = "{}") const;

    Reply Send(const std::string& method, const std::string& path, const std::string& body = "",
               const Form& headers = {}) const;
    Reply Post(const std::string& path, const Json& body) const;
    Reply PostForm(const std::string& path, const Form& fields) const;
    Reply Upload(const Session& user, const std::string& method, const std::string& path, const Form& fields) const;

    /// Sends a GraphQL document. Each `$` in it becomes the next value, as a literal.
    Reply Try(const Session& user, const std::string& document, const std::vector<Json>& values = {}) const;
    /// Expects success, and gives the one root field.
    Json Ask(const Session& user, const std::string& document, const std::vector<Json>& values = {}) const;

    Session Anonymous() const;
    Session WithEmail(const std::string& email, const std::string& username);
    Session SessionOf(const Reply& reply) const;

    /// A valid form for a draft or a game, with these fields changed.
    static Form GameForm(const std::string& draftId, const Form& changes = {});
    /// Gives the id of the new game.
    std::string Publish(const Session& user, const std::string& title, const Form& changes = {}) const;
    size_t StoredFileCount() const;

    std::string folder;
    ServerLimits limits;  ///< Taken at the next start.
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<Administration> admin;
};

/// One member of each record of a list.
std::vector<std::string> Column(const Json& list, const std::string& member);

}  // namespace tavrik::server

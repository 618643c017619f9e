#pragma once

#include <memory>
#include <string>

namespace tavrik::server {

struct ServerSettings {
    std::string dataFolder;             ///< Created when missing.
    std::string bakedFolder;            ///< The baked content. Empty: `baked/` beside the program's folder.
    std::string siteFolder;             ///< The web pages. Empty: `content/site/` beside the program's folder.
    std::string address = "127.0.0.1";  ///< Where to listen.
    int port = 0;                       ///< 0 takes any free port.
};

/// The whole backend, answering on threads of its own from construction to destruction. See docs/backend.md.
class LocalServer {
public:
    /// Throws when the data folder cannot be used, the baked content is malformed, or the port is taken.
    explicit LocalServer(ServerSettings settings);
    ~LocalServer();

    int Port() const;
    /// Such as "http://127.0.0.1:40123", without a closing slash.
    const std::string& Url() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace tavrik::server

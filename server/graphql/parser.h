#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json.h"

namespace tavrik::server {

/// One field that a document asks for.
struct Selection {
    std::string key;  ///< Its name in the answer: the alias, or else the name.
    std::string name;
    Json arguments = Json::object();  ///< An enum literal is held as text.
    std::vector<Selection> children;
};

struct Operation {
    bool isMutation = false;
    std::vector<Selection> selections;
};

/// Reads a GraphQL document of one operation with inline arguments. Refuses anything else, naming the place.
Operation ParseDocument(std::string_view document);

}  // namespace tavrik::server

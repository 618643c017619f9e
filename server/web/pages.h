#pragma once

#include <string>

#include "server/http/router.h"

namespace tavrik::server {

/// A page of the site folder within the common layout. Each `{{name}}` becomes its value, as plain text.
Response PageResponse(const Backend& backend, const std::string& page, const TextMap& values = {});

/// Shows a page with a form, and shows it again with the `{{error}}` when `submit` refuses.
void AddFormRoutes(Router& router, const std::string& path, const std::string& page, const Router::Handler& submit);

}  // namespace tavrik::server

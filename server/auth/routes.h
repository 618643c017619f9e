#pragma once

namespace tavrik::server {

class Router;

/// Sessions and password resets, below /auth/.
void AddSignInRoutes(Router& router);
/// The OAuth 2 pages and endpoints of player accounts.
void AddPlayerAccountRoutes(Router& router);

}  // namespace tavrik::server

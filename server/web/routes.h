#pragma once

namespace tavrik::server {

class Router;

/// Downloads of baked and uploaded files, as they are or resized.
void AddFileRoutes(Router& router);
/// Remote configuration, and the sinks for analytics and crash reports.
void AddSinkRoutes(Router& router);
/// The legal and support pages, and the page behind a game's link.
void AddSiteRoutes(Router& router);
/// The web player, a page that plays one game in a browser: /play/?game=SLUG.
void AddPlayerRoutes(Router& router);

}  // namespace tavrik::server

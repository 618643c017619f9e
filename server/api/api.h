#pragma once

#include <cstdint>
#include <string>

namespace tavrik::server {

class Arguments;
class Router;
class Schema;

Schema MakeSchema();
void AddUserSchema(Schema& schema);
void AddGameSchema(Schema& schema);
void AddGameListSchema(Schema& schema);
void AddPlaySchema(Schema& schema);
void AddDraftSchema(Schema& schema);
void AddCatalogueSchema(Schema& schema);
void AddEconomySchema(Schema& schema);
void AddChallengesSchema(Schema& schema);

void AddGraphQlRoutes(Router& router);
void AddUploadRoutes(Router& router);
void AddEconomyRoutes(Router& router);
/// The payments side's pages, and the one-time addresses that open them.
void AddPaymentRoutes(Router& router);
/// The ads stand-in, and the ad views that pay creators.
void AddAdRoutes(Router& router);
/// The attribution stand-in, and the links of its link host.
void AddAttributionRoutes(Router& router);

/// The arguments `limit` and `offset`, checked.
struct Page {
    explicit Page(const Arguments& arguments);

    int64_t limit;
    int64_t offset;
};

/// The argument `orderBy` as the end of a statement, with marks for a `Page`. Newest first when it is absent.
std::string OrderAndPageClause(const Arguments& arguments);

/// Refuses an id from a device that is not a plain name.
const std::string& CheckPlainId(const std::string& id, const std::string& name);

}  // namespace tavrik::server

/*
 * Answers GraphQL documents sent by GET or POST, and gives the other API code shared checks for
 * paging, ordering and ids. A document is parsed and checked against the schema before it gets a
 * transaction, and the caller's right to run it is settled there before execution. A refusal
 * thrown at any of these steps comes back in GraphQL's own form, with null data and a list of
 * errors.
 */
#include "server/api/api.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/io/io_error.h"

#include "server/backend.h"
#include "server/http/router.h"

namespace tavrik::server {
namespace {

constexpr int64_t DefaultPageSize = 100;
constexpr int64_t MaxPageSize = 1000;

// A suspended user may still leave, and the repeat of a deletion finds the user gone.
bool OnlyDeletesUser(const Operation& operation) {
    // The count matters: a document that pairs deleteUserMe with a second mutation has two
    // selections, so it still needs good standing.
    return operation.isMutation && operation.selections.size() == 1 && operation.selections[0].name == "deleteUserMe";
}

Response RunDocument(Backend& backend, const Request& request) {
    const bool isPost = request.method == "POST";
    const Json body = isPost ? request.JsonBody() : Json{{"query", request.Field("query")}};
    const Operation operation = ParseDocument(Arguments(body).RequiredText("query"));
    if (operation.isMutation && !isPost) {
        throw Refusal(Status::BadRequest, "A mutation must be sent with POST.");
    }
    // Comes before the transaction, so a document that fails the check is turned away without
    // opening one.
    backend.schema.Validate(operation, backend.settings.limits.queryCost);

    Transaction transaction = operation.isMutation ? backend.store.Write() : backend.store.Read();
    Call call(backend, transaction, request.Header("token"));
    if (!operation.isMutation) {
        call.RequireUser();
    } else if (!OnlyDeletesUser(operation)) {
        call.RequireGoodStanding();
    }
    // The answer is built inside the transaction; if Execute throws, Commit is never reached.
    Response response = JsonResponse({{"data", backend.schema.Execute(call, operation)}});
    transaction.Commit();
    return response;
}

Response GraphQlRefusal(const Refusal& refusal) {
    const Json error{{"message", refusal.what()}};
    return WithRefusal(JsonResponse({{"data", nullptr}, {"errors", Json::array({error})}}), refusal);
}

Response AnswerGraphQl(Backend& backend, const Request& request) {
    try {
        return RunDocument(backend, request);
    } catch (const Refusal& refusal) {
        return GraphQlRefusal(refusal);
    } catch (const OutOfSpaceError& failure) {
        fmt::print(stderr, "Server: GraphQL failed: {}\n", failure.what());
        return GraphQlRefusal(Refusal(Status::InsufficientStorage, OutOfSpaceMessage));
    }
}

}  // namespace

Schema MakeSchema() {
    Schema schema;
    AddUserSchema(schema);
    AddGameSchema(schema);
    AddGameListSchema(schema);
    AddPlaySchema(schema);
    AddDraftSchema(schema);
    AddCatalogueSchema(schema);
    AddEconomySchema(schema);
    AddChallengesSchema(schema);
    schema.AddType("Reference", "id");
    schema.AddType("Deletion", "id deleted:Boolean");
    return schema;
}

void AddGraphQlRoutes(Router& router) {
    router.Add("GET", "/graphql", AnswerGraphQl);
    router.Add("POST", "/graphql", AnswerGraphQl);
}

Page::Page(const Arguments& arguments)
    : limit(arguments.Number("limit", DefaultPageSize)), offset(arguments.Number("offset")) {
    // Both ends of the range are allowed: 1 and 1000 pass, 0 and 1001 are refused. An absent limit
    // has already become 100.
    if (limit < 1 || limit > MaxPageSize || offset < 0) {
        throw Refusal(Status::BadRequest,
                      fmt::format("\"limit\" must be 1 to {}, and \"offset\" cannot be negative.", MaxPageSize));
    }
}

std::string OrderAndPageClause(const Arguments& arguments) {
    const Arguments orderBy = arguments.Object("orderBy");
    const std::string column = orderBy.Text("column");
    const std::string order = orderBy.Text("order");
    const bool isByUpdate = column == "updatedAt" || column == "updated_at";
    const bool isByCreation = column == "createdAt" || column == "created_at" || column.empty();
    if (!(isByUpdate || isByCreation) || !(order == "ASC" || order == "DESC" || order.empty())) {
        throw Refusal(Status::BadRequest, "\"orderBy\" takes the column createdAt or updatedAt, and ASC or DESC.");
    }
    // Only fixed column names and directions reach the statement, not the caller's text. rowid
    // gives rows with equal times a definite order, so that paging can rely on it. The marks take
    // the limit first, then the offset. With no orderBy the order is createdAt DESC, rowid DESC.
    return fmt::format(" ORDER BY {0} {1}, rowid {1} LIMIT ? OFFSET ?", isByUpdate ? "updatedAt" : "createdAt",
                       order == "ASC" ? "ASC" : "DESC");
}

const std::string& CheckPlainId(const std::string& id, const std::string& name) {
    // isalnum is undefined for most negative values, so the byte is taken as unsigned.
    const auto isPlain = [](unsigned char byte) { return std::isalnum(byte) || byte == '-' || byte == '_'; };
    // all_of is true for an empty id, which the length check below then refuses.
    if (!std::all_of(id.begin(), id.end(), isPlain)) {
        throw Refusal(Status::Unprocessable, fmt::format("\"{}\" may hold only letters, digits, - and _.", name));
    }
    return CheckLength(id, name, 1, 64);
}

}  // namespace tavrik::server

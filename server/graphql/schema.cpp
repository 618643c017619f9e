/*
 * Holds the types and operations that documents may use, and checks, prices and runs parsed
 * documents against them. One map keeps them all: the roots "Query" and "Mutation" are types like
 * the others, whose fields are operations. `Validate` has to pass before `Execute`, because
 * `Complete` looks fields up with `at` and takes them to exist. `Complete` walks the selections
 * depth first, takes each member from a resolver or else from the record, and counts values in one
 * counter for the whole answer.
 */
#include "server/graphql/schema.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/io/text.h"
#include "server/http/message.h"

namespace tavrik::server {
namespace {

// Holds for the root alone; the fields below it are bounded by their cost.
constexpr size_t MaxRootFields = 10;
// Lists within lists multiply, so the depth limit alone does not bound an answer.
constexpr size_t MaxAnswerValues = 200'000;
// What a field costs when it runs a statement of its own, against one for a member of a record.
constexpr int64_t WorkedOutFieldCost = 5;
// The rows of a field that takes a limit and is given none, and of any field at most.
constexpr int64_t DefaultRows = 100;
constexpr int64_t MostRows = 1000;

// Makes a stored value fit its declared type, so that a missing member still gives a usable
// scalar: 0, false or "", and null for `OptionalText` alone. A number given for a Boolean is true
// unless it is 0.
Json CompleteScalar(const std::string& type, const Json& value) {
    if (type == "Int") {
        return value.is_null() ? Json(0) : value;
    }
    if (type == "Boolean") {
        return value.is_boolean() ? value : Json(value.is_number() && value != 0);
    }
    if (value.is_null()) {
        return type == "OptionalText" ? value : Json("");
    }
    // A Time leaves as text: the number 1500 becomes "1500".
    return type == "Time" ? Json(value.dump()) : value;
}

// These names must match those that `AddQuery` and `AddMutation` register under.
const char* RootTypeOf(const Operation& operation) {
    return operation.isMutation ? "Mutation" : "Query";
}

}  // namespace

void Schema::AddType(const std::string& name, std::string_view fields) {
    for (const std::string& word : Split(fields, " ")) {
        const size_t colon = word.find(':');
        // `resolve` is not set here, and an empty one is what tells `Complete` to read the member
        // from the record. The entry in `types` also makes `name` an object type; a type name
        // without one counts as a scalar.
        types[name][word.substr(0, colon)].type = colon == std::string::npos ? "Text" : word.substr(colon + 1);
    }
}

void Schema::AddField(const std::string& owner, const std::string& name, std::string type, FieldResolver resolve) {
    // The empty list of arguments makes `Validate` refuse any that a document gives to this field.
    types[owner][name] = {std::move(type), {}, [resolve](Call& call, const Json& record, const Arguments&) {
                              return resolve(call, record);
                          }};
}

void Schema::AddQuery(const std::string& name, std::string_view arguments, std::string type,
                      OperationResolver resolve) {
    AddOperation("Query", name, arguments, std::move(type), std::move(resolve));
}

void Schema::AddMutation(const std::string& name, std::string_view arguments, std::string type,
                         OperationResolver resolve) {
    AddOperation("Mutation", name, arguments, std::move(type), std::move(resolve));
}

void Schema::AddOperation(const std::string& root, const std::string& name, std::string_view arguments,
                          std::string type, OperationResolver resolve) {
    types[root][name] = {std::move(type), Split(arguments, " ", EmptyPieces::Skip),
                         [resolve](Call& call, const Json&, const Arguments& given) { return resolve(call, given); }};
}

void Schema::Validate(const Operation& operation, int64_t maxCost) const {
    if (operation.selections.size() > MaxRootFields) {
        throw Refusal(Status::BadRequest, "The document has too many root fields.");
    }
    // Comes before the cost, since `CostOf` looks up types and fields with `at` and would throw
    // `std::out_of_range` for an unknown one.
    Validate(RootTypeOf(operation), operation.selections);
    if (const int64_t cost = CostOf(RootTypeOf(operation), operation.selections, 1); cost > maxCost) {
        throw Refusal(
            Status::BadRequest,
            fmt::format("The document would cost {} and at most {} is answered. Ask for fewer rows or fields.", cost,
                        maxCost));
    }
}

// `rows` is how many records the selections are applied to. For an operation that takes a limit,
// `books(limit: 20) { id title }` costs 5 for itself and 20 for each of two plain members, 45 in
// all; without the limit it is 5 + 2 * 100 = 205.
int64_t Schema::CostOf(const std::string& type, const std::vector<Selection>& selections, int64_t rows) const {
    const Fields& fields = types.at(type);
    int64_t cost = 0;
    for (const Selection& selection : selections) {
        const Field& field = fields.at(selection.name);
        cost += rows * (field.resolve ? WorkedOutFieldCost : 1);
        if (!selection.children.empty()) {
            const Json& limit = selection.arguments.value("limit", Json());
            const bool takesLimit =
                std::find(field.arguments.begin(), field.arguments.end(), "limit") != field.arguments.end();
            const int64_t given = limit.is_number_integer() ? limit.get<int64_t>() : DefaultRows;
            // A limit of 0 or below counts as one row, so that it cannot make the fields below
            // free or their cost negative.
            const int64_t fieldRows = takesLimit ? std::clamp<int64_t>(given, 1, MostRows) : 1;
            // With `rows` held to 2^40, its product with at most 1000 stays below 2^50 at any
            // depth.
            cost += CostOf(field.type, selection.children, std::min(rows * fieldRows, int64_t{1} << 40));
        }
        // Stops before the sum can overflow.
        if (cost > (int64_t{1} << 50)) {
            return cost;
        }
    }
    return cost;
}

void Schema::Validate(const std::string& type, const std::vector<Selection>& selections) const {
    const Fields& fields = types.at(type);
    for (const Selection& selection : selections) {
        const auto found = fields.find(selection.name);
        if (found == fields.end()) {
            throw Refusal(Status::BadRequest, fmt::format("{} has no field \"{}\".", type, selection.name));
        }
        const Field& field = found->second;
        for (const auto& argument : selection.arguments.items()) {
            if (std::find(field.arguments.begin(), field.arguments.end(), argument.key()) == field.arguments.end()) {
                throw Refusal(Status::BadRequest,
                              fmt::format("\"{}\" has no argument \"{}\".", selection.name, argument.key()));
            }
        }
        const bool isObject = types.contains(field.type);
        // Refuses both mismatches at once: an object without a selection (true == true) and a
        // scalar with one (false == false).
        if (isObject == selection.children.empty()) {
            throw Refusal(Status::BadRequest, fmt::format("\"{}\" {} selection of fields.", selection.name,
                                                          isObject ? "needs a" : "takes no"));
        }
        if (isObject) {
            // Types may refer to each other in a circle; the recursion follows the document, whose
            // depth the parser bounds.
            Validate(field.type, selection.children);
        }
    }
}

Json Schema::Execute(Call& call, const Operation& operation) const {
    size_t valueCount = 0;
    // The root record is empty because operations ignore it, but it must not be null, or
    // `Complete` would answer null without running anything.
    return Complete(call, RootTypeOf(operation), Json::object(), operation.selections, valueCount);
}

// Runs without `Validate` and its cost limit, so the selection must name fields that the type has:
// `at` throws `std::out_of_range` for others.
Json Schema::Select(Call& call, const std::string& type, const Json& record, std::string_view selection) const {
    size_t valueCount = 0;
    return Complete(call, type, record, ParseDocument(selection).selections, valueCount);
}

Json Schema::Complete(Call& call, const std::string& type, const Json& value, const std::vector<Selection>& selections,
                      size_t& valueCount) const {
    // Lists, their items, objects and scalars all count: a list of 3 records with 2 scalars each
    // makes 1 + 3 + 6 = 10.
    if (++valueCount > MaxAnswerValues) {
        throw Refusal(Status::TooLarge, "The answer would be too large. Ask for less.");
    }
    // Comes before the scalar case, so that a list of scalars is completed item by item too.
    if (value.is_array()) {
        Json list = Json::array();
        for (const Json& item : value) {
            list.push_back(Complete(call, type, item, selections, valueCount));
        }
        return list;
    }
    if (selections.empty()) {
        return CompleteScalar(type, value);
    }
    if (value.is_null()) {
        return nullptr;
    }
    const Fields& fields = types.at(type);
    Json object = Json::object();
    // Fields run one after another in the document's order, each completed with all below it
    // before the next starts, so a mutation sees what those before it did.
    for (const Selection& selection : selections) {
        const Field& field = fields.at(selection.name);
        const Json member = field.resolve ? field.resolve(call, value, Arguments(selection.arguments))
                                          : value.value(selection.name, Json());
        object[selection.key] = Complete(call, field.type, member, selection.children, valueCount);
    }
    return object;
}

}  // namespace tavrik::server

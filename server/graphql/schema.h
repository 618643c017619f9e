#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/graphql/parser.h"
#include "server/http/arguments.h"

namespace tavrik::server {

struct Call;

/// The GraphQL types and operations, and the execution of documents against them.
///
/// A type is the name of an object type or one of the scalars: `Text` (null gives ""), `OptionalText`, `Int`, `Boolean`
/// and `Time`. Where a value is an array, each of its items has that type.
class Schema {
public:
    using FieldResolver = std::function<Json(Call&, const Json& record)>;
    using OperationResolver = std::function<Json(Call&, const Arguments&)>;

    /// Declares fields that are members of the record, as words of the form `name` (a Text) or `name:Type`.
    void AddType(const std::string& name, std::string_view fields);
    /// Declares a field that is worked out only when asked for.
    void AddField(const std::string& owner, const std::string& name, std::string type, FieldResolver resolve);

    /// `arguments` lists the names that the operation takes.
    void AddQuery(const std::string& name, std::string_view arguments, std::string type, OperationResolver resolve);
    void AddMutation(const std::string& name, std::string_view arguments, std::string type, OperationResolver resolve);

    /// Refuses unknown fields and arguments, and work beyond `maxCost`, before anything has run. Each field costs one
    /// for each row that it comes in, and one that is worked out when asked for costs more; a field that takes a
    /// `limit` multiplies the rows below it by it.
    void Validate(const Operation& operation, int64_t maxCost) const;
    /// Gives the answer's "data" for a validated operation.
    Json Execute(Call& call, const Operation& operation) const;
    /// Shapes a record outside GraphQL, by a selection such as "{ id user { id } }".
    Json Select(Call& call, const std::string& type, const Json& record, std::string_view selection) const;

private:
    struct Field {
        std::string type;
        std::vector<std::string> arguments;
        std::function<Json(Call&, const Json& record, const Arguments&)> resolve;
    };
    using Fields = std::map<std::string, Field>;

    void AddOperation(const std::string& root, const std::string& name, std::string_view arguments, std::string type,
                      OperationResolver resolve);
    void Validate(const std::string& type, const std::vector<Selection>& selections) const;
    int64_t CostOf(const std::string& type, const std::vector<Selection>& selections, int64_t rows) const;
    Json Complete(Call& call, const std::string& type, const Json& value, const std::vector<Selection>& selections,
                  size_t& valueCount) const;

    std::map<std::string, Fields> types;
};

}  // namespace tavrik::server

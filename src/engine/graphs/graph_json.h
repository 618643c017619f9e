#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphs/graph_module.h"

// The four texts of a graph, each {"format":1,...}; a text of a higher format is refused. All readers fail with a
// JsonError (a GraphError where a rule is broken) and leave what they were to fill untouched.
namespace tavrik::GraphJson {

inline constexpr int Format = 1;

std::string WriteAuthoring(const AuthoringGraph& graph);
std::shared_ptr<AuthoringGraph> ReadAuthoring(std::string_view text);

/// Its nodes with their constants, and its blackboard.
std::string WriteModule(const GraphModule& module);
/// Rebuilds the module's nodes and blackboard; an object variable keeps the object it holds now.
void ReadModule(GraphModule& module, std::string_view text);

/// A module text as read, before any module is built from it. Copies of an asset carry the same text, so that a reader
/// of many modules may read each text once and build every copy from it.
struct ModuleParts {
    std::vector<Variable> variables;
    std::vector<NodeDef> nodes;
};
ModuleParts ReadModuleParts(std::string_view text);
/// As ReadModule does with the text that gave the parts.
void BuildModule(GraphModule& module, ModuleParts parts);
/// Only the blackboard of the parts, for a module whose nodes are built from its authoring graph next; object
/// variables are left empty.
void TakeBlackboard(GraphModule& module, const ModuleParts& parts);

std::string WriteBlackboard(std::span<const Variable> variables);
std::vector<Variable> ReadBlackboard(std::string_view text);

/// The play save's node records: [{"Guid","LastStatus","Processed","Running",...}].
std::string WriteRecords(const std::vector<Json>& records);
std::vector<Json> ReadRecords(std::string_view text);

/// The parts the texts are made of.
Json VariablesToJson(std::span<const Variable> variables);
std::vector<Variable> VariablesFromJson(const Json& json);
Json NodesToJson(const std::vector<NodeDef>& nodes);
std::vector<NodeDef> NodesFromJson(const Json& json);

}  // namespace tavrik::GraphJson

/*
 * Turns authoring graphs, modules, blackboards and node records into JSON text and back. The graph
 * writers share VariablesToJson and NodesToJson; the readers pass through Parse, which checks the
 * format, and then through the matching FromJson functions, which throw on a malformed structure.
 * A module is read in two steps, first into ModuleParts and then into the module, so a text that
 * fails to parse leaves the module as it was. Objects that variables hold are not in the text, so
 * BuildModule takes them from the module's present blackboard. WriteModule keeps the last text it
 * made, behind a mutex.
 */
#include "engine/graphs/graph_json.h"

#include <bit>
#include <cstdint>
#include <mutex>

#include "engine/io/json.h"

namespace tavrik::GraphJson {
namespace {

// A missing member gives a shared null, so callers can treat absent and null alike; a json that is
// no object throws. The result refers into json, which must outlive it.
const Json& Member(const Json& json, const char* name) {
    static const Json none;
    if (!json.is_object()) {
        throw JsonError("graph", std::string("An object with \"") + name + "\" was expected");
    }
    const auto found = json.find(name);
    return found == json.end() ? none : *found;
}

std::string TextMember(const Json& json, const char* name) {
    const Json& member = Member(json, name);
    if (!member.is_string()) {
        throw JsonError("graph", std::string("\"") + name + "\" must be a text");
    }
    return member.get<std::string>();
}

Json Parse(std::string_view text) {
    Json json = ParseJson(text, "graph");
    // An object must carry its format, while other JSON is taken to be of the current one: the
    // node records are a bare list with no place for it.
    const Json format = json.is_object() ? Member(json, "format") : Json(Format);
    if (!format.is_number_integer()) {
        throw JsonError("graph", "The graph text has no format");
    }
    if (format.get<int>() > Format) {
        throw JsonError("graph", "The graph text is of format " + std::to_string(format.get<int>()) +
                                     ", newer than this app's " + std::to_string(Format));
    }
    return json;
}

// A linked slot is written as its variable alone, so its constant does not survive a save. For a
// constant in a slot of type Any the held type is written beside the value, since the slot's own
// type cannot tell a reader how to read it.
Json SlotToJson(const SlotValue& slot, const GraphType& type) {
    if (!slot.variable.IsEmpty()) {
        return {{"variable", GuidText(slot.variable)}};
    }
    Json json = {
        {"value", ValueToJson(slot.constant, type.type == GraphValueType::Any ? TypeOfValue(slot.constant) : type)}};
    if (type.type == GraphValueType::Any && !std::holds_alternative<std::monostate>(slot.constant)) {
        json["type"] = GraphTypeName(TypeOfValue(slot.constant));
    }
    return json;
}

SlotValue SlotFromJson(const Json& json, const GraphType& type) {
    // Starts from the type's default, which stays when the slot is missing, its value is null, or
    // it is linked to a variable.
    SlotValue slot{DefaultValue(type), {}};
    if (json.is_null()) {
        return slot;
    }
    if (const Json& variable = Member(json, "variable"); !variable.is_null()) {
        slot.variable = ParseGuidText(variable.is_string() ? variable.get<std::string>() : std::string());
        return slot;
    }
    const Json& value = Member(json, "value");
    if (value.is_null()) {
        return slot;
    }
    GraphType held = type;
    // The slot's type does not say what is held, so the text must name it, and Any is refused as a
    // name because it would leave the question open. For other slots the type comes from the node
    // type, and a "type" in the text is not looked at.
    if (type.type == GraphValueType::Any) {
        const auto named = ParseGraphType(TextMember(json, "type"));
        if (!named || named->type == GraphValueType::Any) {
            throw JsonError("graph", "A slot of any type names no type");
        }
        held = *named;
    }
    slot.constant = ValueFromJson(value, held);
    return slot;
}

// Unlike ==, this tells -0 from 0 and finds a NaN equal to one with the same bits.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

/// Whether the two values are written alike: numbers by their bits, as -0 and 0 are written apart; an object is never
/// written.
bool WrittenAlike(const GraphValue& a, const GraphValue& b) {
    // Must come first: std::get below throws when the two hold different alternatives.
    if (a.index() != b.index()) {
        return false;
    }
    return std::visit(
        [&b](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            const T& other = std::get<T>(b);
            // Two objects count as alike even when they differ, since neither reaches the text.
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, ObjectValue>) {
                return true;
            } else if constexpr (std::is_same_v<T, float>) {
                return SameBits(held, other);
            } else if constexpr (std::is_same_v<T, double>) {
                return std::bit_cast<std::uint64_t>(held) == std::bit_cast<std::uint64_t>(other);
            } else if constexpr (std::is_same_v<T, Color>) {
                return SameBits(held.r, other.r) && SameBits(held.g, other.g) && SameBits(held.b, other.b) &&
                       SameBits(held.a, other.a);
            } else if constexpr (std::is_same_v<T, Vector2>) {
                return SameBits(held.x, other.x) && SameBits(held.y, other.y);
            } else if constexpr (std::is_same_v<T, Vector3>) {
                return SameBits(held.x, other.x) && SameBits(held.y, other.y) && SameBits(held.z, other.z);
            } else if constexpr (std::is_same_v<T, Vector4>) {
                return SameBits(held.x, other.x) && SameBits(held.y, other.y) && SameBits(held.z, other.z) &&
                       SameBits(held.w, other.w);
            } else {
                return held == other;
            }
        },
        a);
}

/// What a module text is written from, with the text: a save writes the copies of an asset one after another, and
/// copies that nothing changed apart write the same text, which is then made once. Objects are never written, and
/// are not kept here either.
struct WrittenModule {
    Guid authoring;
    std::vector<Variable> variables;
    std::vector<NodeDef> nodes;  ///< With the constants as they were written.
    std::string text;

    // Compares each thing that WriteModule puts into the text, in the order it is listed there. A
    // field added to the written text must be compared here as well, or a change to it alone would
    // bring back the old text.
    bool Writes(const GraphModule& module) const {
        // An empty text means that nothing is kept yet. Equal sizes here let the loops below walk
        // both lists by one index.
        if (text.empty() || authoring != (module.authoring ? module.authoring->guid : Guid{}) ||
            variables.size() != module.blackboard.variables.size() || nodes.size() != module.Definitions().size()) {
            return false;
        }
        for (std::size_t i = 0; i < variables.size(); ++i) {
            const Variable& now = module.blackboard.variables[i];
            const Variable& was = variables[i];
            if (now.guid != was.guid || now.name != was.name || now.type != was.type ||
                !WrittenAlike(now.value, was.value)) {
                return false;
            }
        }
        const auto& built = module.Nodes();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const NodeDef& now = module.Definitions()[i];
            const NodeDef& was = nodes[i];
            if (now.guid != was.guid || now.typeId != was.typeId || now.className != was.className ||
                !SameBits(now.at.x, was.at.x) || !SameBits(now.at.y, was.at.y) || now.children != was.children ||
                now.slots.size() != was.slots.size()) {
                return false;
            }
            // The built node of the same index is tried first, and the search by GUID is needed
            // just when the two lists do not line up. Without a built node the constant of the
            // definition stands, as it does in WriteModule.
            const Node* node =
                i < built.size() && built[i]->NodeGuid() == now.guid ? built[i].get() : module.FindNode(now.guid);
            for (std::size_t k = 0; k < now.slots.size(); ++k) {
                if (now.slots[k].variable != was.slots[k].variable) {
                    return false;
                }
                // A linked slot is written as its variable alone.
                if (now.slots[k].variable.IsEmpty() &&
                    !WrittenAlike(node ? node->Read(static_cast<int>(k)) : now.slots[k].constant,
                                  was.slots[k].constant)) {
                    return false;
                }
            }
        }
        return true;
    }

    void Keep(const GraphModule& module, std::vector<NodeDef> written, std::string made) {
        authoring = module.authoring ? module.authoring->guid : Guid{};
        variables.assign(module.blackboard.variables.begin(), module.blackboard.variables.end());
        for (Variable& variable : variables) {
            // An empty object is still the same alternative, so WrittenAlike matches it with a
            // real one, while the copy kept for the program's whole run holds on to no object.
            if (std::holds_alternative<ObjectValue>(variable.value)) {
                variable.value = ObjectValue{};
            }
        }
        for (NodeDef& def : written) {
            for (SlotValue& slot : def.slots) {
                if (std::holds_alternative<ObjectValue>(slot.constant)) {
                    slot.constant = ObjectValue{};
                }
            }
        }
        nodes = std::move(written);
        text = std::move(made);
    }
};

}  // namespace

Json VariablesToJson(std::span<const Variable> variables) {
    Json list = Json::array();
    for (const Variable& variable : variables) {
        list.push_back({{"guid", GuidText(variable.guid)},
                        {"name", variable.name},
                        {"type", GraphTypeName(variable.type)},
                        {"value", ValueToJson(variable.value, variable.type)}});
    }
    return list;
}

std::vector<Variable> VariablesFromJson(const Json& json) {
    // A missing "variables" arrives as null and is refused too; a graph without variables needs an
    // empty list.
    if (!json.is_array()) {
        throw JsonError("graph", "\"variables\" must be a list");
    }
    if (json.size() > static_cast<std::size_t>(GraphLimits::MaxNodes)) {
        throw GraphError("Too many variables");
    }
    std::vector<Variable> variables;
    for (const Json& item : json) {
        Variable& variable = variables.emplace_back();
        variable.guid = ParseGuidText(TextMember(item, "guid"));
        variable.name = TextMember(item, "name");
        const auto type = ParseGraphType(TextMember(item, "type"));
        if (!type || type->type == GraphValueType::Any) {
            throw JsonError("graph", "A variable of an unknown type: " + JsonText(Member(item, "type")));
        }
        variable.type = *type;
        const Json& value = Member(item, "value");
        variable.value = value.is_null() ? DefaultValue(*type) : ValueFromJson(value, *type);
    }
    return variables;
}

Json NodesToJson(const std::vector<NodeDef>& nodes) {
    Json list = Json::array();
    for (const NodeDef& node : nodes) {
        const NodeType* type = NodeTypes::Find(node.typeId);
        Json slots = Json::object();
        // Slots are keyed by the names in the node type, so their order may change between a save
        // and a load. A node of an unregistered type is written without its slots and with its
        // children as a list.
        for (std::size_t i = 0; type && i < type->slots.size() && i < node.slots.size(); ++i) {
            slots[type->slots[i].name] = SlotToJson(node.slots[i], type->slots[i].type);
        }
        Json children;
        // An empty GUID is written as null, so an unlinked child keeps its place.
        const auto child = [](const Guid& guid) { return guid.IsEmpty() ? Json() : Json(GuidText(guid)); };
        if (type && !type->ports.empty()) {
            children = Json::object();
            for (std::size_t i = 0; i < type->ports.size(); ++i) {
                children[type->ports[i]] = i < node.children.size() ? child(node.children[i]) : Json();
            }
        } else {
            children = Json::array();
            for (const Guid& guid : node.children) {
                children.push_back(child(guid));
            }
        }
        list.push_back({{"guid", GuidText(node.guid)},
                        {"type", node.typeId},
                        {"class", node.className},
                        {"at", {node.at.x, node.at.y}},
                        {"slots", slots},
                        {"children", children}});
    }
    return list;
}

std::vector<NodeDef> NodesFromJson(const Json& json) {
    if (!json.is_array()) {
        throw JsonError("graph", "\"nodes\" must be a list");
    }
    if (json.size() > static_cast<std::size_t>(GraphLimits::MaxNodes)) {
        throw GraphError("A graph of " + std::to_string(json.size()) + " nodes is over the limit of " +
                         std::to_string(GraphLimits::MaxNodes));
    }
    std::vector<NodeDef> nodes;
    for (const Json& item : json) {
        NodeDef& node = nodes.emplace_back();
        node.guid = ParseGuidText(TextMember(item, "guid"));
        node.typeId = TextMember(item, "type");
        const NodeType* type = NodeTypes::Find(node.typeId);
        // Slots and ports cannot be read without the type, so one unknown node refuses the whole
        // graph.
        if (!type) {
            throw GraphError("No node type has the id " + node.typeId);
        }
        // The class comes from the registered type; the "class" in the text is not read back.
        node.className = type->className;
        if (const Json& at = Member(item, "at");
            at.is_array() && at.size() == 2 && at[0].is_number() && at[1].is_number()) {
            node.at = {at[0].get<float>(), at[1].get<float>()};
        }
        const Json& slots = Member(item, "slots");
        // Follows the type rather than the text, so a node ends up with one slot for each spec, in
        // the order of the specs: a name the text lacks gives the default, and one the type lacks
        // is dropped. Nodes read their slots by index, so this order matters.
        for (const SlotSpec& spec : type->slots) {
            node.slots.push_back(
                SlotFromJson(slots.is_object() ? Member(slots, spec.name.c_str()) : Json(), spec.type));
        }
        const Json& children = Member(item, "children");
        const auto child = [](const Json& guid) {
            if (guid.is_null()) {
                return Guid{};
            }
            if (!guid.is_string()) {
                throw JsonError("graph", "A child must be a GUID or null");
            }
            return ParseGuidText(guid.get<std::string>());
        };
        // Child i belongs to port i of the type. A port that the text does not name becomes an
        // empty GUID, so that later ports do not move up.
        if (!type->ports.empty()) {
            for (const std::string& port : type->ports) {
                node.children.push_back(children.is_object() ? child(Member(children, port.c_str())) : Guid{});
            }
        } else if (children.is_array()) {
            for (const Json& guid : children) {
                node.children.push_back(child(guid));
            }
        } else if (!children.is_null()) {
            // Null or missing children are allowed and mean none.
            throw JsonError("graph", "\"children\" must be a list");
        }
    }
    return nodes;
}

std::string WriteAuthoring(const AuthoringGraph& graph) {
    const Json json = {{"format", Format},
                       {"guid", GuidText(graph.guid)},
                       {"root", GuidText(graph.root)},
                       {"variables", VariablesToJson(graph.variables)},
                       {"nodes", NodesToJson(graph.nodes)}};
    return JsonText(json);
}

std::shared_ptr<AuthoringGraph> ReadAuthoring(std::string_view text) {
    const Json json = Parse(text);
    auto graph = std::make_shared<AuthoringGraph>();
    graph->guid = ParseGuidText(TextMember(json, "guid"));
    graph->root = ParseGuidText(TextMember(json, "root"));
    graph->variables = VariablesFromJson(Member(json, "variables"));
    graph->nodes = NodesFromJson(Member(json, "nodes"));
    graph->Check();
    return graph;
}

std::string WriteModule(const GraphModule& module) {
    // One for the whole program: a thread's own would need the thread's end to be heard of, which the page's build
    // cannot link.
    static std::mutex guard;
    static WrittenModule last;
    {
        const std::lock_guard lock(guard);
        // The return value is copied while the lock is held. The lock is then given up for the
        // making of the text, so two threads may each make one, and the later Keep stays.
        if (last.Writes(module)) {
            return last.text;
        }
    }
    std::vector<NodeDef> defs = module.Definitions();
    for (NodeDef& def : defs) {
        if (const Node* node = module.FindNode(def.guid)) {
            for (std::size_t i = 0; i < def.slots.size(); ++i) {
                // A constant a node wrote to is saved as it is now.
                if (def.slots[i].variable.IsEmpty()) {
                    def.slots[i].constant = node->Read(static_cast<int>(i));
                }
            }
        }
    }
    const Json json = {{"format", Format},
                       {"authoringGraph", GuidText(module.authoring ? module.authoring->guid : Guid{})},
                       {"variables", VariablesToJson(module.blackboard.variables)},
                       {"nodes", NodesToJson(defs)}};
    std::string text = JsonText(json);
    const std::lock_guard lock(guard);
    last.Keep(module, std::move(defs), text);
    return text;
}

void ReadModule(GraphModule& module, std::string_view text) {
    BuildModule(module, ReadModuleParts(text));
}

ModuleParts ReadModuleParts(std::string_view text) {
    const Json json = Parse(text);
    // The "authoringGraph" that WriteModule adds is not taken up here; just the variables and the
    // nodes are read.
    return {VariablesFromJson(Member(json, "variables")), NodesFromJson(Member(json, "nodes"))};
}

// Sets the variables alone and leaves the nodes unbuilt, with object variables empty. The parts
// are copied, not moved, so they can still be given to BuildModule afterwards.
void TakeBlackboard(GraphModule& module, const ModuleParts& parts) {
    ObjectRewrites::Many();
    module.blackboard.variables.assign(parts.variables.begin(), parts.variables.end());
    for (Variable& variable : module.blackboard.variables) {
        if (variable.type.IsObject()) {
            variable.value = ObjectValue{};
        }
    }
}

void BuildModule(GraphModule& module, ModuleParts parts) {
    // A variable of an object type keeps the object that the module's variable of the same GUID
    // holds now, or becomes empty. This must come before the assign below, which replaces the
    // variables it looks in.
    for (Variable& variable : parts.variables) {
        if (variable.type.IsObject()) {
            const Variable* now = module.blackboard.Find(variable.guid);
            variable.value = now && AsObject(now->value) ? now->value : GraphValue(ObjectValue{});
        }
    }
    module.BuildFromDefinitions(std::move(parts.nodes));
    module.blackboard.variables.assign(std::make_move_iterator(parts.variables.begin()),
                                       std::make_move_iterator(parts.variables.end()));
    ObjectRewrites::Many();
}

std::string WriteBlackboard(std::span<const Variable> variables) {
    return JsonText(Json{{"format", Format}, {"variables", VariablesToJson(variables)}});
}

std::vector<Variable> ReadBlackboard(std::string_view text) {
    // The reference that Member gives points into the parsed temporary, which lives until the end
    // of this full expression, so the parse and the read must stay in one statement.
    return VariablesFromJson(Member(Parse(text), "variables"));
}

std::string WriteRecords(const std::vector<Json>& records) {
    Json list = Json::array();
    for (const Json& record : records) {
        list.push_back(record);
    }
    return JsonText(list);
}

std::vector<Json> ReadRecords(std::string_view text) {
    const Json json = Parse(text);
    if (!json.is_array()) {
        throw JsonError("graph", "The node records must be a list");
    }
    if (json.size() > static_cast<std::size_t>(GraphLimits::MaxVisits)) {
        throw GraphError("Too many node records");
    }
    std::vector<Json> records;
    for (const Json& record : json) {
        // The order of the tests matters: the key is looked for in an object alone, and [] on a
        // const Json needs the key to exist.
        if (!record.is_object() || !record.contains("Guid") || !record["Guid"].is_string()) {
            throw JsonError("graph", "A node record needs its \"Guid\"");
        }
        // The parsed GUID is dropped; the record is kept as read, with its "Guid" still a text.
        ParseGuidText(record["Guid"].get<std::string>());
        records.push_back(record);
    }
    return records;
}

}  // namespace tavrik::GraphJson

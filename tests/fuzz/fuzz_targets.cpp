/*
 * Feeds arbitrary bytes to the parsers and loaders, and supplies valid samples of each format to
 * start from. The exception type carries the verdict: a std::runtime_error means that the input
 * was refused, which is a normal outcome, while the std::logic_error from Require means that a
 * promise was broken and passes through Accepts to the caller. Several readers also write back
 * what they read and compare it with a second round.
 */
#include "tests/fuzz/fuzz_targets.h"

#include "catalogue/bundles/asset_bundle.h"
#include "engine/graphs/flow_nodes.h"
#include "engine/graphs/graph_json.h"
#include "engine/io/gzip.h"
#include "engine/io/zip.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/resources.h"
#include "engine/ui/text/text_layout.h"
#include "savegames/records/save_game.h"
#include "server/graphql/parser.h"

namespace tavrik {
namespace {

using Inputs = std::vector<std::string>;

void Require(bool holds, const char* promise) {
    if (!holds) {
        throw std::logic_error(promise);
    }
}

void ReadSavegame(std::string_view input) {
    const auto read = [](std::string_view text) { return FromJsonText<SaveGame>(text, JsonMode::Fields, "input"); };
    // This first read is outside the try, so a refusal here only means that the input is no saved
    // game.
    const std::string saved = read(IsGzip(input) ? Gunzip(input, "input", 1 << 20) : std::string(input)).ToText();
    try {
        Require(read(saved).ToText() == saved, "A game is saved as it was opened");
    } catch (const std::runtime_error& refusal) {
        // Once a game has been read, its own text must open again, so here a refusal is turned
        // into a broken promise. The logic_error from Require is not a runtime_error and passes
        // this handler untouched.
        throw std::logic_error(std::string("A game that was saved does not open: ") + refusal.what());
    }
}

Inputs Savegames() {
    const std::string empty = ResourceSet::App().Read("games/empty/savegame.gz");
    auto sample =
        FromJsonText<SaveGame>(Gunzip(ResourceSet::App().Read("games/sky-steps/savegame.gz")), JsonMode::Fields);
    sample.assetsInScene.resize(2);
    // Packed and plain samples lead into both branches of the IsGzip test.
    return {empty, Gunzip(empty), sample.ToText()};
}

// The sweeper cleans up on return and on a throw alike, so a refused file leaves no templates
// behind for the next input. As a destructor is noexcept by default, an exception escaping from
// the cleanup would end the program.
void LoadAndDrop(ResourceSet& set, const std::string& name) {
    struct Sweeper {
        ~Sweeper() {
            set.DestroyTemplates();
            FrameLoop::Step();
        }
        ResourceSet& set;
    } sweeper{set};
    set.LoadTemplate(name);
}

void ReadBundle(std::string_view input) {
    UnpackedBundle bundle = UnpackedBundle::From("input", input);
    // The contents decide the kind: with a bundle.json the files are opened as an asset bundle,
    // otherwise as a manifest. The bundle is moved from only in the branch that returns, so the
    // manifest still gets it whole.
    if (bundle.files.contains("bundle.json")) {
        const AssetBundle opened(std::move(bundle));
        return;
    }
    const BundleManifest manifest(bundle);
    for (const auto& [name, entry] : manifest.Entries()) {
        // The result is dropped. What counts is that the walk ends for whatever dependencies the
        // input names.
        manifest.AllDependencies(name);
    }
}

Inputs Bundles() {
    return {ResourceSet::App().Read("DefaultAssetBundles/DefaultAssetBundles"),
            ResourceSet::App().Read("DefaultAssetBundles/x_style_all")};
}

void ReadModel(std::string_view input) {
    // The temporary set lives until the end of the full expression, so it outlasts the sweeper
    // inside LoadAndDrop.
    LoadAndDrop(*ResourceSet::FromFiles("input", {{"model.glb", std::string(input)}}), "model.glb");
}

Inputs Models() {
    Inputs models;
    for (const std::string bundle : {"x_oldbow", "x_teen_boy"}) {
        for (ZipEntry& entry : ReadZip(ResourceSet::App().Read("DefaultAssetBundles/" + bundle))) {
            if (entry.name.ends_with(".glb")) {
                // The entries are discarded after the loop, so their bytes can be moved out.
                models.push_back(std::move(entry.bytes));
            }
        }
    }
    return models;
}

void ReadTemplate(std::string_view input) {
    LoadAndDrop(*ResourceSet::FromFiles("input", {{"input.xml", std::string(input)}}), "input");
}

Inputs Templates() {
    Inputs templates;
    for (const char* file : {"ui/framework/kit/carousel.xml", "ui/framework/loading_screen.xml",
                             "ui/framework/model_stage.xml", "effects/spawn_effect.xml", "gallery/widgets.xml"}) {
        templates.push_back(ResourceSet::App().Read(file));
    }
    return templates;
}

void ReadRichText(std::string_view input) {
    const TextStyle style{.maxLines = 3};
    const ShapedText shaped(input, style);
    const TextLayout layout(shaped, style, {120, 60});
    layout.LinkAt({20, -10});
    // The offset found for a point is fed straight into the caret lookup, so any offset the layout
    // hands out has to be one it accepts. These results are not compared with anything.
    layout.CaretRect(layout.CaretOffsetAt({60, -30}));
    layout.SelectionRects(0, shaped.sourceLength);
    // Escaping must cancel the markup: an input of <b> has to come out as those three characters,
    // just as in the parse of the raw input with the last argument true.
    Require(RichText::Parse(EscapeRichText(input), 16, false).Words() == RichText::Parse(input, 16, true).Words(),
            "Escaped words are shown as they stand");
}

Inputs RichTexts() {
    return {"<b>Bold <i>and</i></b> <color=#FF000080><size=150%>large</size></color><br><u><s>lines</s></u>",
            "<link=\"terms\">Terms</link> <icon=star> <lt>3 <size=9>مرحبا بالعالم 12 日本語 e\u0301</size>\n"};
}

// Has no promise to check beyond parsing or refusing.
void ReadGraphQl(std::string_view input) {
    server::ParseDocument(input);
}

Inputs GraphQlDocuments() {
    return {R"(mutation named { short: field(a: "x\u00e9", b: [1, -2.5e1 {c: ENUM}], d: null, e: true) { id } })",
            "{ # A comment\n listGames(limit: 5) { id user { username } } }"};
}

}  // namespace

/// The four texts of a behaviour graph: whichever reads the input must write what it reads back.
void ReadGraph(std::string_view input) {
    FlowNodes::Register();
    bool accepted = false;
    // Catches JsonError alone, so a format that does not fit leaves the others their turn, while a
    // broken promise still gets out. The flag is set only after the whole round has passed.
    const auto attempt = [&](auto read) {
        try {
            read();
            accepted = true;
        } catch (const JsonError&) {
        }
    };
    attempt([&] {
        const auto graph = GraphJson::ReadAuthoring(input);
        const std::string text = GraphJson::WriteAuthoring(*graph);
        Require(GraphJson::WriteAuthoring(*GraphJson::ReadAuthoring(text)) == text, "A graph reads back as written");
    });
    attempt([&] {
        GraphModule module;
        GraphJson::ReadModule(module, input);
        // The module runs for one tick before it is written, so the text holds a graph at work and
        // not just a freshly loaded one.
        module.StartNode(module.Root());
        module.Tick(0.02f);
        const std::string text = GraphJson::WriteModule(module);
        GraphModule again;
        GraphJson::ReadModule(again, text);
        Require(GraphJson::WriteModule(again) == text, "A module reads back as written");
    });
    attempt([&] {
        const std::string text = GraphJson::WriteBlackboard(GraphJson::ReadBlackboard(input));
        Require(GraphJson::WriteBlackboard(GraphJson::ReadBlackboard(text)) == text, "A blackboard reads back");
    });
    attempt([&] {
        const std::string text = GraphJson::WriteRecords(GraphJson::ReadRecords(input));
        Require(GraphJson::WriteRecords(GraphJson::ReadRecords(text)) == text, "Node records read back");
    });
    // If none of the four formats took the input, this becomes an ordinary refusal for Accepts.
    if (!accepted) {
        throw std::runtime_error("Not a graph text");
    }
}

Inputs Graphs() {
    // ReadGraph registers the nodes too, since either function may run first. Registering
    // therefore has to bear repetition.
    FlowNodes::Register();
    auto graph = AuthoringGraph::New();
    // Builds a chain of root, Repeat, Sequence and SetVariable, the last one bound to Count, which
    // starts at 1.5, with 2.5 as its value.
    const Guid repeat = graph->AddNode(FlowNodes::Repeat)->guid;
    graph->Link(graph->root, repeat);
    const Guid sequence = graph->AddNode(FlowNodes::Sequence)->guid;
    graph->Link(repeat, sequence);
    const Variable& count = graph->AddVariable("Count", {GraphValueType::Float, {}}, 1.5f);
    const Guid set = graph->AddNode(FlowNodes::SetVariable)->guid;
    graph->Link(sequence, set);
    graph->LinkSlot(set, "Variable", count.guid);
    graph->SetSlot(set, "Value", 2.5f);
    GraphModule module;
    module.Build(graph);
    // Started before the records are taken, so that they describe running nodes.
    module.StartNode(module.Root());
    std::vector<Json> records;
    module.ForEachNode([&](Node* node) { node->WriteRecord(records.emplace_back()); });
    // One sample for each of the four formats, in the order in which ReadGraph tries them.
    return {GraphJson::WriteAuthoring(*graph), GraphJson::WriteModule(module),
            GraphJson::WriteBlackboard(module.blackboard.variables), GraphJson::WriteRecords(records)};
}

std::span<const FuzzTarget> FuzzTarget::All() {
    // Static, because the returned span only points at the array.
    static const FuzzTarget targets[] = {{"savegame", ReadSavegame, Savegames},
                                         {"bundle", ReadBundle, Bundles},
                                         {"model", ReadModel, Models},
                                         {"template", ReadTemplate, Templates},
                                         {"rich_text", ReadRichText, RichTexts},
                                         {"graphql", ReadGraphQl, GraphQlDocuments},
                                         {"graph", ReadGraph, Graphs}};
    return targets;
}

// False only for a std::runtime_error. Any other exception leaves this method, so the caller can
// tell a failure from a refusal.
bool FuzzTarget::Accepts(std::string_view input) const {
    try {
        read(input);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace tavrik

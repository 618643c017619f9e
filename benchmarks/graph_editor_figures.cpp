#include <cmath>
#include <numbers>
#include <string>

#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "behaviours/graphs/x_ai_designer_agent.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "engine/graphs/authoring/graph_view.h"
#include "engine/graphs/flow_nodes.h"
#include "engine/input/input_feed.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/layout/ui_rect.h"
#include "tests/behaviours/graph_draft.h"
#include "ui/editor/behaviours/behaviour_panels.h"
#include "ui/framework/loading/loading_screen.h"
#include "ui/game/gui.h"

namespace tavrik {
namespace {

constexpr std::string_view Wait = "0d783cab60fd446bb4d768334502687a";

/// A knight whose behaviour has 200 nodes and 60 variables: Start, a sequence of 19 sequences of ten waits, and 9
/// waits more; every third wait reads its seconds from a variable.
X_Asset& OpenBigGraph(BenchGame& bench) {
    SaveGameSceneAsset& knight = bench.Put("x_knight", {3, 0, 0});
    GraphDraft draft;
    std::vector<Guid> variables;
    for (int i = 0; i < 60; ++i) {
        variables.push_back(draft.Variable(("Number " + std::to_string(i)).c_str(), {GraphValueType::Float, {}}, 1.f));
    }
    const Guid top = draft.Add(FlowNodes::Sequence, draft.graph->root);
    int waits = 0;
    const auto wait = [&](const Guid& parent) {
        const Guid node = draft.Add(Wait, parent, {{"SecondsToWait", 1.f}});
        if (waits++ % 3 == 0) {
            draft.Link(node, "SecondsToWait", variables[static_cast<std::size_t>(waits) % variables.size()]);
        }
    };
    for (int group = 0; group < 19; ++group) {
        const Guid sequence = draft.Add(FlowNodes::Sequence, top);
        for (int i = 0; i < 9; ++i) {
            wait(sequence);
        }
    }
    while (draft.graph->nodes.size() < 200) {
        wait(top);
    }
    // Laid out in rows, as a creator would spread them.
    for (std::size_t i = 0; i < draft.graph->nodes.size(); ++i) {
        draft.graph->nodes[i].at = {static_cast<float>(i % 20) * 280, static_cast<float>(i / 20) * 200};
    }
    draft.GiveTo(bench.game, knight);
    bench.Store();
    bench.Open();
    bench.app.Until([] { return !LoadingScreen::IsVisible(); });
    bench.app.Wait(1);
    return *X_Assets::GetAssetById(knight.id);
}

void CloseEditor(BenchGame& bench) {
    GraphEditorRuntimeBehaviour::Open()->CloseEditor();
    bench.app.Wait(0.2);
}

/// `graph_editor_open_ms`: the processor time from the Edit tap to the first frame of that graph in the editor, not
/// drawn: the panel made, the graph's modules linked, and 200 cards laid out. Each round one opening, after one
/// untimed, of the openings that other programs disturbed least; they only ever lengthen it, as they share the
/// processor's memory, so the figure is the mean of the three fastest rounds of many.
Rounds GraphEditorOpenings(BenchGame& bench, X_Asset& knight) {
    constexpr int Openings = 5;
    GuiState cached = GuiState::Editor;
    const auto open = [&] {
        const double taken = MillisecondsOf([&] {
            OpenGraphEditor(knight, cached);
            FrameLoop::Step();
        });
        const Ref<GraphEditorRuntimeBehaviour> panel = GraphEditorRuntimeBehaviour::Open();
        if (!panel || !panel->aiDesignerEditor ||
            !panel->aiDesignerEditor->CardOf(
                knight.aiDesignerAgent->BehaviorGraphs[0]->rootModule->authoring->nodes.back().guid)) {
            throw std::runtime_error("the graph editor did not show the graph");
        }
        return taken;
    };
    const auto close = [&] {
        if (GraphEditorRuntimeBehaviour::Open()) {
            CloseEditor(bench);
        }
    };
    open();
    const Rounds rounds = Undisturbed(Openings, 3 * Openings / 2, open, close);
    close();
    return rounds;
}

/// `graph_edit_frame_ms`: the frame's own work, drawing left out, while a card is dragged in circles across that graph:
/// the 99th percentile of each of that many runs of a lap, after a lap untimed, of the frames that other programs
/// disturbed least. Nothing else moves in the draft, so this is the view's work. A frame takes about the same each time
/// (the median of a process's frames 0.92-1.08 ms), and what moves the percentile is the machine's disturbance, which
/// comes in stretches of seconds that the gauges do not all catch: the laps of one process read 0.98-2.4 ms at load 33.
/// So the figure is the lap that it disturbed least, of many short ones.
Rounds GraphEditFrames(BenchGame& bench, X_Asset& knight, int runs) {
    constexpr int FramesOfALap = 120;
    GuiState cached = GuiState::Editor;
    OpenGraphEditor(knight, cached);
    bench.app.Wait(0.5);
    GraphAuthoringView& view = *GraphEditorRuntimeBehaviour::Open()->aiDesignerEditor;
    const Rect shown = view.viewport->ScreenRect();
    // The card nearest the middle.
    Ref<GraphNodeCard> card;
    for (const NodeDef& node : view.Graph()->nodes) {
        const Ref<GraphNodeCard> candidate = view.CardOf(node.guid);
        if (!card || Distance(candidate->rect->ScreenRect().Center(), shown.Center()) <
                         Distance(card->rect->ScreenRect().Center(), shown.Center())) {
            card = candidate;
        }
    }
    const Vector2 middle = card->rect->ScreenRect().Center();
    const float radius = shown.height / 3;
    const Guid dragged = card->node;
    const Vector2 from = view.Graph()->FindNode(dragged)->at;
    InputFeed::MoveMouse(middle);
    InputFeed::Press(KeyCode::MouseLeft);
    bench.app.Step();

    float farthest = 0;
    int frame = 0;
    const auto step = [&] {
        ++frame;
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(frame) / FramesOfALap;
        InputFeed::MoveMouse(middle + Vector2{std::cos(angle) - 1, std::sin(angle)} * radius);
        const double taken = MillisecondsOf([] { FrameLoop::Step(); });
        farthest = std::max(farthest, Distance(view.Graph()->FindNode(dragged)->at, from));
        return taken;
    };
    while (frame < FramesOfALap) {
        step();
    }
    const std::vector<double> frames = Undisturbed(FramesOfALap * runs, 2 * FramesOfALap * runs, step);
    if (farthest < radius / 2) {
        throw std::runtime_error("the card did not follow the pointer");
    }
    InputFeed::Release(KeyCode::MouseLeft);
    bench.app.Wait(0.2);
    return PercentileOfBlocks(frames, runs, 0.99);
}

/// Both figures in the same processes, two side by side at a time, each its openings and then three laps of the drag,
/// as one process's openings stood apart from the next one's by up to a fifth as a whole. The median of two laps in
/// each of three processes one after another read 0.92-1.69 ms in runs in a row; the fastest of 24 laps in four
/// processes 0.924-0.956 in five runs at load 19-20. An opening's work is the same each time (86.0-86.3 million
/// instructions under callgrind), but a stretch of half a second in which the machine is slow took nine openings in a
/// row of one process to 17.6-18.5 ms, and the gauges felt none of it: so the openings are taken in two batches, which
/// are unlikely to fall in the same stretch. In 37 runs taking turns with 37 of four processes at load 17-61, the
/// opening read 9.26-10.30 ms (their deviation 2.6% of it) against 9.23-10.65 (3.5%), and the drag 0.855-0.909 ms
/// (1.2%) against 0.861-0.947 (1.9%), in 3.4-4.8 s rather than 2.1-3.2. A slow stretch still took all four of a batch
/// alike, so they run two at a time, in four batches: in 50 turns each by name at load 32-91 the drag read 0.396-0.762
/// ms (10.5% from run to run) against 0.409-0.910 (15.9%) four at a time, the opening 8.35-11.56 ms (7.2%) against
/// 8.19-16.90 (10.3%), in 4.1-9.0 s rather than 2.3-6.9. The drag's laps follow the memory's pace that a process drew
/// (at load 25-47, the least lap 0.45-0.63 ms in 15 of 17 processes whose gauge around their timed work read under 11
/// ns, and 0.69-2.8 in all 29 that read 12 or more), so up to two of the eight that read slow were taken again.
/// Now sixteen take their turns, two in each of eight parts spread over the run, as the processes of one moment rise
/// and fall together and the machine's pace holds a level for tens of seconds (`parts`); up to one of each part's two
/// is taken again, and each figure is the median of its rounds, which follows the parts' levels less than the fastest
/// of them does; but for the opening, whose median followed how much of a run the machine held at its slower level:
/// over 22 pairs of quiet runs in a row it stood more than a tenth apart in three and the mean of the three fastest of
/// the same rounds in none (3.3% from run to run against 4.7%), so that figure is that mean. On a machine whose frames
/// ran at under half the pace, where the bench had outgrown its five minutes, twelve take their turns, in six parts.
GroupRounds GraphEditorFigures(const std::set<std::string>& asked) {
    constexpr int Processes = 12;
    constexpr int AtOnce = 2;
    constexpr int DragRuns = 3;
    constexpr int TakenAgain = 1;
    const auto process = [&] {
        BenchGame bench;
        X_Asset& knight = OpenBigGraph(bench);
        std::vector<Rounds> figures(2);
        if (asked.contains("graph_editor_open_ms")) {
            figures[0] = GraphEditorOpenings(bench, knight);
        }
        if (asked.contains("graph_edit_frame_ms")) {
            figures[1] = GraphEditFrames(bench, knight, DragRuns);
        }
        return figures;
    };
    const std::vector<Rounds> taken = FiguresInProcessesAtOnce(Processes, AtOnce, process, TakenAgain);
    GroupRounds rounds{{"graph_editor_open_ms", taken[0]}, {"graph_edit_frame_ms", taken[1]}};
    for (const char* name : {"graph_editor_open_ms", "graph_edit_frame_ms"}) {
        if (rounds[name].empty()) {
            rounds.erase(name);
        }
    }
    return rounds;
}

const FigureGroup graphEditorFigures{{{"graph_editor_open_ms", Summary::LeastThree}, {"graph_edit_frame_ms"}},
                                     &GraphEditorFigures,
                                     Order::Usual,
                                     nullptr,
                                     Scratch::Memory,
                                     6};

}  // namespace
}  // namespace tavrik

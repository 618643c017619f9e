#include "assets/model/x_assets.h"
#include "benchmarks/bench_game.h"
#include "benchmarks/figure.h"
#include "world/splines/x_terrain_spline.h"

namespace tavrik {
namespace {

/// The repaint after a middle knot of a 30-knot, 12-wide path across the map moves, as a knot's drag makes it: each
/// round the 99th percentile over 60 moves back and forth, five after an untimed one in each of three processes. The
/// figure is the round that other programs disturbed least, as one process's repaints all took half as long again as
/// the next's, and a few slow moves of another decided its percentile. The three run side by side: on a slower machine,
/// in seven runs taking turns with seven of three one after another at load 23-26, they read 1.052-1.100 ms (1.6% from
/// run to run) against 1.059-1.106 (1.5%), in 1.5-2.0 s rather than 3.9-5.6.
Rounds PathRepaint() {
    return InProcessesAtOnce(3, 3, [] {
        constexpr int Knots = 30;
        constexpr int Moves = 60;
        BenchGame bench;
        SimpleSpline spline;
        for (int knot = 0; knot < Knots; ++knot) {
            const float along = -240 + 480.0f * static_cast<float>(knot) / (Knots - 1);
            spline.m_Knots.push_back({along, 0, (knot % 2 == 0 ? -1.0f : 1.0f) * 20});
        }
        bench.Put("x_dirtpath", {},
                  {{.Name = "SimpleSpline", .Value = spline.ToJson()}, {.Name = "SplineWidth", .Value = "12"}});
        bench.Store();
        bench.Open();
        bench.app.Wait(1);
        X_TerrainSpline& path = *X_Assets::GetAssetsWithPower<X_TerrainSpline>().front()->TerrainSpline;
        return AfterWarmUp(5, [&] {
            std::vector<double> times;
            for (int move = 0; move < Moves; ++move) {
                const Vector3 knot = path.Spline()[Knots / 2];
                path.Spline().Set(Knots / 2, knot + Vector3{0, 0, move % 2 == 0 ? 3.0f : -3.0f});
                times.push_back(MillisecondsOf([&] { path.DeltaUpdateSplatmap(); }));
            }
            return Percentile(times, 0.99);
        });
    });
}

const Figure pathRepaint{"path_repaint_ms", &PathRepaint, Summary::Least};

}  // namespace
}  // namespace tavrik

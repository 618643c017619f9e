/*
 * Bakes a video recipe into one WebM file. It first shapes the terrain, then places assets and
 * collects the camera keys and captions, and last builds the island as a stage to film. Frames are
 * drawn on several threads from data that no longer changes, while captions and encoding stay on
 * the calling thread.
 */
#include "tools/bake/video/video_recipe.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "engine/io/files.h"
#include "tools/bake/games/game.h"
#include "tools/bake/model/portrait.h"
#include "tools/bake/video/caption.h"
#include "tools/bake/video/webm.h"

namespace tavrik::bake {
namespace {

constexpr int BitsPerSecond = 480'000;
// In pixels; CaptionBottom is the height of the baseline above the lower edge.
constexpr int CaptionSize = 22, CaptionBottom = 34, CaptionPadding = 14;
// In seconds, at each end of a caption.
constexpr float CaptionFade = 0.3f;
constexpr int MostThreads = 6;
const Color CaptionInk = Color::White, CaptionBand{0.06f, 0.08f, 0.14f, 0.62f};

// ReadCamera keeps the times strictly rising, which the search in CameraAt relies on, and the eye
// at least 0.1 from its target.
struct Key {
    float time;
    Vector3 eye, target;
};

struct Caption {
    float from, to;
    std::string text;
};

// The length and field of view stand unless a `length` line sets them; the colours come from the
// island line.
struct Film {
    float length = 10;
    float fieldOfView = 50;
    std::vector<Key> keys;
    std::vector<Caption> captions;
    Color sky, haze;
};

/// Through every key, easing in and out at the ends.
std::pair<Vector3, Vector3> CameraAt(const std::vector<Key>& keys, float time) {
    // Finds the first key later than `time`. Before the first key and from the last one on, the
    // camera holds still at that key. There must be at least one key.
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin() || after == keys.end()) {
        const Key& end = after == keys.begin() ? keys.front() : keys.back();
        return {end.eye, end.target};
    }
    const size_t next = size_t(after - keys.begin()), last = keys.size() - 1;
    const Key &a = keys[next - 1], &b = keys[next];
    // The curve needs a key on either side of the span; at the ends of the path the end key stands
    // in for the missing one.
    const Key &before = keys[next > 1 ? next - 2 : 0], &beyond = keys[std::min(next + 1, last)];
    float u = (time - a.time) / std::max(b.time - a.time, 1e-3f);
    // With only two keys the one span is both first and last, and is eased just once.
    if (next == 1 || next == last) {
        u = SmoothStep(0, 1, u);
    }
    // A Catmull-Rom spline: it gives p1 at u = 0 and p2 at u = 1, so the camera passes exactly
    // through its keys, while p0 and p3 only shape the bend.
    const auto spline = [u](Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
        return ((p1 * 2) + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (u * u) +
                (p1 * 3 - p0 - p2 * 3 + p3) * (u * u * u)) *
               0.5f;
    };
    return {spline(before.eye, a.eye, b.eye, beyond.eye), spline(before.target, a.target, b.target, beyond.target)};
}

void ReadCamera(Film& film, const Line& line, const Cookbook& cookbook) {
    Statement statement(line, cookbook);
    const float time = statement.ToNumber(statement.TakeValue("a time"));
    const Vector3 eye = statement.ToVector(statement.TakeValue("a place"));
    const Vector3 target = statement.TakeVector("at", {});
    statement.Finish();
    if (!film.keys.empty() && time <= film.keys.back().time) {
        line.Fail("the camera's times must rise");
    }
    if ((target - eye).Length() < 0.1f) {
        line.Fail("the camera must look away from itself");
    }
    film.keys.push_back({time, eye, target});
}

void ReadCaption(Film& film, const Line& line, const Cookbook& cookbook) {
    // The command itself is the first word, so the text starts at index 3.
    if (line.words.size() < 4) {
        line.Fail("a caption needs a start, an end and a text");
    }
    const Statement statement(line, cookbook);
    Caption caption{statement.ToNumber(line.words[1]), statement.ToNumber(line.words[2]), line.Text(3)};
    if (caption.to <= caption.from) {
        line.Fail("a caption must end after it starts");
    }
    film.captions.push_back(std::move(caption));
}

void AddCaptions(Canvas& canvas, const Film& film, const CaptionFont& font, float time) {
    for (const Caption& caption : film.captions) {
        // The lesser of fade-in and fade-out. A caption from 2 to 5 has 0.5 at 2.15 seconds and a
        // third at 4.9. One that lasts only 0.3 seconds peaks at 0.5.
        const float shown =
            std::min({Clamp01((time - caption.from) / CaptionFade), Clamp01((caption.to - time) / CaptionFade)});
        if (shown <= 0) {
            continue;
        }
        const int width = font.Width(caption.text), left = (canvas.width - width) / 2;
        // The band runs from 29 rows above the baseline to 14 below it. Every caption uses this
        // place, so those that overlap in time are painted over each other.
        const int baseline = canvas.height - CaptionBottom, top = baseline - CaptionSize - CaptionPadding / 2;
        const Color band = CaptionBand.WithAlpha(CaptionBand.a * shown);
        // Clipped to the canvas, as a text wider than the picture makes `left` negative.
        for (int y = std::max(top, 0); y < std::min(baseline + CaptionPadding, canvas.height); ++y) {
            for (int x = std::max(left - CaptionPadding, 0); x < std::min(left + width + CaptionPadding, canvas.width);
                 ++x) {
                canvas.Paint(x, y, band);
            }
        }
        font.Write(canvas, caption.text, left, baseline, CaptionInk.WithAlpha(shown));
    }
}

}  // namespace

Files BakeVideo(const std::string& path, const Sources& sources, const std::vector<Asset>& library) {
    Game game{sources, library, SaveGame(StemOf(path))};
    // Lines that shape no terrain wait here until the terrain is finished. The pointers lead into
    // `sources`, which outlives this call.
    std::vector<const Line*> rest;
    for (const Line& line : sources.recipes.at(path)) {
        if (line.Command() == "world") {
            ReadWorld(game, line);
        } else if (!game.terrain.Shape(line, sources.cookbook)) {
            rest.push_back(&line);
        }
    }
    // Read only after the loop, once any world line has been handled; 0 or less means the default
    // height.
    const float top = game.savegame.customTerrainHeight;
    game.terrain.Finish(top > 0 ? top : DefaultTerrainHeight);

    Film film;
    const Line* island = nullptr;
    for (const Line* line : rest) {
        const std::string& command = line->Command();
        if (command == "length") {
            Statement statement(*line, sources.cookbook);
            film.length = statement.ToNumber(statement.TakeValue("a length"));
            film.fieldOfView = statement.TakeNumber("fov", film.fieldOfView);
            statement.Finish();
            if (film.length < 8 || film.length > 12) {
                line->Fail("a lesson's video lasts 8 to 12 seconds");
            }
        } else if (command == "camera") {
            ReadCamera(film, *line, sources.cookbook);
        } else if (command == "caption") {
            ReadCaption(film, *line, sources.cookbook);
        } else if (command == "island") {
            // Only remembered for now, since the island is built after all assets are placed. If
            // there are several, the last one counts.
            island = line;
        } else if (!PlaceAssets(game, *line)) {
            line->Fail("a video has no command '" + command + "'");
        }
    }
    if (!island || film.keys.size() < 2) {
        throw RecipeError(path + ": a video needs an island and at least two camera keys");
    }

    Statement statement(*island, sources.cookbook);
    const auto color = [&](const char* name, const char* fallback) {
        return statement.ToColor(statement.TakeOption(name).value_or(fallback));
    };
    const IslandColors colors{color("top", "#6CC24A"), color("side", "#9A6B44"), color("water", "#3FA9E8")};
    film.sky = color("sky", "#4C9BF5");
    film.haze = color("haze", "#D6EEFF");
    const Vector2 centre = statement.ToPair(statement.TakeValue("a place"));
    const float radius = statement.ToNumber(statement.TakeValue("a radius"));
    statement.Finish();

    const Stage stage(IslandFaces(game, centre, radius, colors, *island));
    const CaptionFont font(CaptionSize);
    WebmWriter writer(VideoWidth, VideoHeight, VideoFrameRate, BitsPerSecond);
    // Adding a half rounds to the nearest whole frame instead of cutting off.
    const int frames = int(film.length * VideoFrameRate + 0.5f);
    // Runs on several threads at once, so it only reads `film` and `stage` and paints on a canvas
    // of its own.
    const auto draw = [&](int frame) {
        const float time = float(frame) / VideoFrameRate;
        Canvas canvas(VideoWidth, VideoHeight);
        for (int y = 0; y < VideoHeight; ++y) {
            // Fills a row through the address of its first pixel, which relies on a row's pixels
            // lying side by side.
            std::fill_n(&canvas.At(0, y), VideoWidth, Lerp(film.sky, film.haze, float(y) / VideoHeight));
        }
        const auto [eye, target] = CameraAt(film.keys, time);
        canvas.Paint(0, 0, stage.Draw(VideoWidth, VideoHeight, eye, target, film.fieldOfView));
        return canvas;
    };
    // A batch of frames is drawn side by side, then captioned, as the font serves one thread, and encoded in order.
    const int batch = std::clamp(int(std::thread::hardware_concurrency()), 1, MostThreads);
    // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into
    // batches of one.
    for (int first = 0; first < frames; first += batch) {
        // The last batch may be shorter: 100 frames in batches of 6 end with one of 4. The vector
        // is never resized while threads write to it.
        std::vector<std::optional<Canvas>> drawn(size_t(std::min(batch, frames - first)));
        std::vector<std::thread> painters;
        for (size_t i = 0; i < drawn.size(); ++i) {
            // `i` is copied, as the loop moves on while the thread runs; each thread fills only
            // its own slot.
            painters.emplace_back([&, i] { drawn[i] = draw(first + int(i)); });
        }
        // All painters must be done before the slots are read below.
        std::ranges::for_each(painters, &std::thread::join);
        for (size_t i = 0; i < drawn.size(); ++i) {
            // The same time as in `draw`, so captions and camera stay in step.
            AddCaptions(*drawn[i], film, font, float(first + int(i)) / VideoFrameRate);
            writer.Add(*drawn[i]);
        }
    }
    return {{"tutorials/" + StemOf(path) + ".webm", writer.Finish()}};
}

}  // namespace tavrik::bake

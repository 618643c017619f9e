/*
 * Reads one shape line of a recipe into a Piece: a mesh in its own space with its colours and
 * finish. TakePiece takes the size, the paint and the common flags, then looks up the command in
 * ShapeReaders and lets that reader take its own options and build the mesh. Taper, roughness and
 * flat shading follow in that order, because each works on the positions the step before left. A
 * caller asks IsShapeCommand first, as TakePiece expects a known command.
 */
#include "tools/bake/model/shape_recipe.h"

#include <algorithm>

namespace tavrik::bake {
namespace {

// Multiplies the opacity the colour already has, so a half-transparent glass ends at 0.275.
constexpr float GlassOpacity = 0.55f;

/// Small things get few sides.
int TakeSides(Statement& statement, float radius) {
    // The radius only picks the default: 0.05 gives 6 sides, 0.1 gives 8, 0.5 gives 12 and 1 gives
    // 16.
    return statement.TakeCount("sides", radius < 0.07f ? 6 : (radius < 0.2f ? 8 : (radius < 0.7f ? 12 : 16)), 1, 64);
}

float Thinnest(Vector3 size) {
    return std::min({size.x, size.y, size.z});
}

// Goes through Transform so that the normals are corrected for uneven factors as well.
void Stretch(Shape& shape, Vector3 factors) {
    Transform(shape, Matrix4::Compose({}, {}, factors));
}

/// Points on a circle of radius 1, where 0 degrees is outwards and 90 is up.
std::vector<Vector2> Arc(float fromDegrees, float toDegrees, int steps) {
    // Both ends are included, so there is one point more than steps: 0 to 90 in 2 steps gives
    // points at 0, 45 and 90 degrees.
    std::vector<Vector2> points;
    for (int step = 0; step <= steps; ++step) {
        const float degrees = Lerp(fromDegrees, toDegrees, float(step) / float(steps));
        const float angle = degrees * DegreesToRadians;
        // The cosine of 90 degrees is not quite 0 in floats, but Lathe recognises a pole by an x
        // of exactly 0.
        points.push_back({std::abs(degrees) == 90 ? 0 : std::cos(angle), std::sin(angle)});
    }
    return points;
}

template <class Point>
std::vector<Point> TakePoints(Statement& statement, size_t least, Point (Statement::*read)(std::string_view) const) {
    std::vector<Point> points;
    // Below `least` a value is asked for even when none is left, so a shortage shows up in
    // TakeValue and not as a list too short for the shape.
    while (statement.HasValue() || points.size() < least) {
        points.push_back((statement.*read)(statement.TakeValue("more points")));
    }
    return points;
}

// A positive `round` wins and `bevel` is then not read. Either is capped at half the thinnest
// side, beyond which the box's inner part would have a negative size.
Shape ReadBox(Statement& statement, const std::string& measure) {
    const Vector3 size = statement.ToVector(measure);
    const float thinnest = Thinnest(size);
    if (const float radius = statement.TakeNumber("round", 0); radius > 0) {
        return RoundedBox(size, std::min(radius, thinnest / 2));
    }
    // Thin boxes stay sharp by default. A thinnest side of 0.2 gets a bevel of 0.03, and from 0.4
    // upwards it stays at 0.06.
    const float bevel = statement.TakeNumber("bevel", thinnest < 0.125f ? 0 : std::min(0.06f, thinnest * 0.15f));
    return BevelledBox(size, std::min(bevel, thinnest / 2));
}

Shape ReadCylinder(Statement& statement, const std::string& measure) {
    const auto [radius, height] = statement.ToPair(measure);
    const float half = height / 2, bevel = statement.TakeNumber("bevel", 0), hole = statement.TakeNumber("hole", 0);
    // Runs along the bottom outwards, up the side and back in along the top. Lathe takes the
    // right-hand side of each edge as the outside, so this order must be kept.
    std::vector<Vector2> profile{{hole, -half}, {radius, -half}, {radius, half}, {hole, half}};
    if (bevel > 0) {
        profile = {{hole, -half},          {radius - bevel, -half}, {radius, bevel - half},
                   {radius, half - bevel}, {radius - bevel, half},  {hole, half}};
    }
    // Repeating the first point adds the edge down the wall of the hole. Without a hole the
    // profile already begins and ends on the axis.
    if (hole > 0) {
        profile.push_back(profile.front());
    }
    return Lathe(profile, TakeSides(statement, radius), statement.TakeNumber("arc", 360));
}

Shape ReadCone(Statement& statement, const std::string& measure) {
    const auto [radius, height] = statement.ToPair(measure);
    // Both ends lie on the axis, so the base is closed and the tip is a single point.
    return Lathe({{0, -height / 2}, {radius, -height / 2}, {0, height / 2}}, TakeSides(statement, radius));
}

Shape ReadSphere(Statement& statement, const std::string& measure) {
    const Vector3 radii = statement.ToVector(measure);
    const int sides = TakeSides(statement, std::max(radii.x, radii.z));
    // Half as many steps from pole to pole as there are sides keeps the facets about square: 12
    // sides give 6 steps of 30 degrees. The ball has radius 1 until Stretch gives it its radii.
    Shape shape = Lathe(Arc(-90, 90, std::max(4, sides / 2)), sides);
    Stretch(shape, radii);
    return shape;
}

Shape ReadDome(Statement& statement, const std::string& measure) {
    const Vector3 radii = statement.ToVector(measure);
    const int sides = TakeSides(statement, std::max(radii.x, radii.z));
    std::vector<Vector2> profile = Arc(0, 90, std::max(2, sides / 4));
    // Starting from the centre adds the flat underside at y = 0.
    profile.insert(profile.begin(), Vector2::Zero);
    Shape shape = Lathe(profile, sides);
    Stretch(shape, radii);
    return shape;
}

Shape ReadRock(Statement& statement, const std::string& measure) {
    const Vector3 radii = statement.ToVector(measure);
    // Detail 0 is a ball of 20 faces, and each further level has four times as many.
    const int detail = statement.TakeCount("detail", std::max(radii.x, radii.z) < 0.4f ? 0 : 1, 0, 3);
    Shape shape = FacetedBall(detail);
    // The seed comes from the size, so rocks of equal size look alike and others differ: radii of
    // 0.5, 0.4 and 0.5 give 50 + 120 + 350 = 520. Finer balls are moved less, by 0.08 at detail 1
    // against 0.16 at detail 0.
    Roughen(shape, 0.16f / float(1 + detail), RoundToInt(Dot(radii, {100, 300, 700})));
    Stretch(shape, radii);
    // Has to come last, since neither the ball's round normals nor Roughen know where the corners
    // ended up.
    ShadeFlat(shape);
    return shape;
}

Shape ReadTorus(Statement& statement, const std::string& measure) {
    const auto [radius, thickness] = statement.ToPair(measure);
    // Seven steps turn by 51.4 degrees each, just under Lathe's limit for smooth shading. The four
    // steps of a thin ring turn by 90 and show their edges.
    std::vector<Vector2> profile = Arc(-180, 180, thickness < 0.06f ? 4 : 7);
    for (Vector2& point : profile) {
        // `thickness` is the radius of the ring's body, and `radius` reaches to the middle of it.
        point = point * thickness + Vector2{radius, 0};
    }
    return Lathe(profile, TakeSides(statement, radius), statement.TakeNumber("arc", 360));
}

// TakePiece passes the first point as the measure, so one more point is enough for an edge.
Shape ReadLathe(Statement& statement, const std::string& measure) {
    const Vector2 first = statement.ToPair(measure);
    std::vector<Vector2> profile = TakePoints(statement, 1, &Statement::ToPair);
    profile.insert(profile.begin(), first);
    // The widest point decides the default number of sides.
    const float widest = std::ranges::max(profile, {}, &Vector2::x).x;
    return Lathe(profile, TakeSides(statement, widest), statement.TakeNumber("arc", 360));
}

Shape ReadExtrusion(Statement& statement, const std::string& measure) {
    // Must be known before the points are read, as half an outline needs only two of them.
    const bool isSymmetric = statement.TakeFlag("symmetric");
    std::vector<Vector2> outline = TakePoints(statement, isSymmetric ? 2 : 3, &Statement::ToPair);
    // Adds the mirrored half from the last point back to the first, so the outline closes in
    // order. Points on the axis are not doubled: (0, 1), (1, 0) gains only (-1, 0). The start
    // index is read once, so added points are not mirrored again.
    for (size_t i = isSymmetric ? outline.size() : 0; i-- > 0;) {
        if (const Vector2 point = outline[i]; point.x != 0) {
            outline.push_back({-point.x, point.y});
        }
    }
    return Extrusion(outline, statement.ToNumber(measure), statement.TakeNumber("bevel", 0));
}

Shape ReadStar(Statement& statement, const std::string& measure) {
    const Vector3 sizes = statement.ToVector(measure);
    // Tips and notches alternate, so five points make ten corners, 36 degrees apart.
    const int corners = 2 * statement.TakeCount("points", 5, 2, 32);
    std::vector<Vector2> outline;
    for (int i = 0; i < corners; ++i) {
        const float angle = 2 * Pi * float(i) / float(corners);
        // Even corners use the first size and odd ones the second, and the third is the depth.
        // Corner 0 points straight up. The order is clockwise, which Extrusion turns round itself.
        outline.push_back(Vector2{std::sin(angle), std::cos(angle)} * sizes[i % 2]);
    }
    return Extrusion(outline, sizes.z, statement.TakeNumber("bevel", 0));
}

Shape ReadTube(Statement& statement, const std::string& measure) {
    const Vector2 radii = statement.ToPair(measure);
    // The two radii are those at the start and the end of the path.
    return Tube(TakePoints(statement, 2, &Statement::ToVector), radii,
                TakeSides(statement, std::max(radii.x, radii.y)));
}

const std::map<std::string, Shape (*)(Statement&, const std::string&)> ShapeReaders{
    {"box", ReadBox},           {"cylinder", ReadCylinder}, {"cone", ReadCone},   {"sphere", ReadSphere},
    {"dome", ReadDome},         {"rock", ReadRock},         {"torus", ReadTorus}, {"lathe", ReadLathe},
    {"extrude", ReadExtrusion}, {"star", ReadStar},         {"tube", ReadTube},
};

/// `skin1` to `skin4` are white here, and take their colour from the skin in use.
Color ReadPaint(const Statement& statement, const std::string& text, Piece& piece) {
    // The length is checked before the digit is read. Anything that is not a skin slot is read as
    // an ordinary colour.
    if (!text.starts_with("skin") || text.size() < 5 || text[4] < '1' || text[4] >= '1' + SkinSlots) {
        return statement.ToColor(text);
    }
    piece.finish = Finish::Skin;
    piece.skinSlot = text[4] - '1';
    // What follows the digit is kept as the end of the colour, so `skin280` is read as `#FFFFFF80`
    // for slot 2.
    return statement.ToColor("#FFFFFF" + text.substr(5));
}

void TakePaint(Statement& statement, Piece& piece) {
    piece.bottom = ReadPaint(statement, statement.TakeValue("a colour"), piece);
    const auto top = statement.TakeOption("to");
    // A piece has one skin slot, so if both colours name a skin, the top one's slot stays. Without
    // `to` the piece has a single colour.
    piece.top = top ? ReadPaint(statement, *top, piece) : piece.bottom;
    // Comes after the colours, because ReadPaint may have set the finish to Skin and these flags
    // replace it.
    if (statement.TakeFlag("glow")) {
        piece.finish = Finish::Glow;
    } else if (statement.TakeFlag("glass")) {
        piece.finish = Finish::Glass;
        piece.bottom.a *= GlassOpacity;
        piece.top.a *= GlassOpacity;
    }
}

}  // namespace

bool IsShapeCommand(const std::string& command) {
    return ShapeReaders.contains(command);
}

Piece TakePiece(Statement& statement) {
    Piece piece;
    // A lathe has no measure of its own: its first point follows the colour.
    const bool isLathe = statement.line.Command() == "lathe";
    std::string measure = isLathe ? "" : statement.TakeValue("a size");
    TakePaint(statement, piece);
    piece.isSolid = statement.TakeFlag("solid");
    const bool isFlat = statement.TakeFlag("flat");
    if (isLathe) {
        measure = statement.TakeValue("points");
    }
    // `at` throws for a command that is not in the table.
    piece.shape = ShapeReaders.at(statement.line.Command())(statement, measure);
    // Extrusion returns nothing when its outline cannot be cut into triangles, and triangles
    // without area are never added, so an empty shape means unusable measures.
    if (piece.shape.empty()) {
        statement.Fail("the shape has no surface, or its outline crosses itself");
    }
    if (const auto taper = statement.TakeOption("taper")) {
        Taper(piece.shape, statement.ToPair(*taper));
    }
    const float roughness = statement.TakeNumber("rough", 0);
    // Follows the taper, so that the bumps keep their size towards a narrow end. A roughness of 0
    // moves nothing.
    Roughen(piece.shape, roughness, 0);
    // Roughen leaves the normals behind, so a rough piece is always shaded flat.
    if (isFlat || roughness > 0) {
        ShadeFlat(piece.shape);
    }
    return piece;
}

}  // namespace tavrik::bake

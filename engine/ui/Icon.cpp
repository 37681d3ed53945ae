/*
 * Builds an icon from a data file by turning its shapes into coloured loops of points.
 * LoadIconFile, registered with Assets for "icons", and Icon::Parse both fill a DataFile and pass
 * it to FromFile, which reads the outline settings and hands the shapes to ReadShape in order. The
 * Add functions append the resulting points to icon.parts. Errors are kept in the DataFile, and an
 * error gives nullptr in place of a half-built icon.
 */
#include "engine/ui/Icon.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/DataFile.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr int kCircleSegments = 40;
constexpr int kCornerSegments = 8;

std::shared_ptr<Icon> FromFile(DataFile& data, std::string& error);

std::shared_ptr<Icon> LoadIconFile(const std::string& name, const std::string& assetsDir,
                                   std::string& error) {
    DataFile data;
    // "paw" and "icons/paw" both lead to icons/paw.json under assetsDir. A failed load is noticed
    // in FromFile, which asks HasError before reading.
    data.Load(assetsDir + "/" + (name.rfind("icons/", 0) == 0 ? name : "icons/" + name) + ".json");
    return FromFile(data, error);
}

Vector2 OnCircle(Vector2 centre, float radius, float angle) {
    return centre + Vector2(std::cos(angle), std::sin(angle)) * radius;
}

// Twice the signed area: positive when the points go round anticlockwise.
float Winding(const std::vector<Vector2>& points) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i];
        // The index wraps so that the closing edge counts. A unit square gives 2 anticlockwise and
        // -2 clockwise.
        const Vector2 b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool IsConvex(const std::vector<Vector2>& points) {
    const float winding = Winding(points);
    // Without area, as with points on one line, there is no direction to compare the turns with.
    if (std::fabs(winding) < 1e-8f) {
        return false;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % points.size()];
        const Vector2 c = points[(i + 2) % points.size()];
        const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // A corner turning against the whole outline is a dent. (0,0), (2,0), (2,2), (1,0.5) has
        // winding 3 but turn -1 at its last point, and the product -3 refuses it. Clockwise lists
        // pass, as both factors are negative, and the tolerance lets points along a straight edge
        // through.
        if (turn * winding < -1e-8f) {
            return false;
        }
    }
    return true;
}

void AddCircle(Icon& icon, Vector2 centre, float radius, float width, Color color) {
    constexpr float kStep = 2.0f * Mathf::kPi / kCircleSegments;
    if (width <= 0.0f) {
        Icon::Part disc{{}, color};
        // The points are 9 degrees apart, and the first is not repeated at the end.
        for (int i = 0; i < kCircleSegments; ++i) {
            disc.points.push_back(OnCircle(centre, radius, kStep * static_cast<float>(i)));
        }
        icon.parts.push_back(std::move(disc));
        return;
    }
    // A ring: one small quad per segment, from the outer edge to the inner one.
    const float outer = radius + width * 0.5f;
    // Radius 0.4 and width 0.1 give edges at 0.45 and 0.35. A width over twice the radius would
    // make the inner edge negative; held at 0, the quads narrow to a point at the centre.
    const float inner = std::max(0.0f, radius - width * 0.5f);
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = kStep * static_cast<float>(i);
        const float b = kStep * static_cast<float>(i + 1);
        icon.parts.push_back({{OnCircle(centre, inner, a), OnCircle(centre, outer, a),
                               OnCircle(centre, outer, b), OnCircle(centre, inner, b)},
                              color});
    }
}

void AddRoundedRect(Icon& icon, Vector2 centre, Vector2 size, float corner, Color color) {
    const Vector2 half = size * 0.5f;
    // A size of 0.8 by 0.4 with corner 0.5 is cut to corner 0.2, which makes the short ends half
    // circles. A larger radius would push the corner centres past each other.
    corner = Mathf::Clamp(corner, 0.0f, std::min(half.x, half.y));
    const Vector2 inner(half.x - corner, half.y - corner);
    // The centres are in step with the arcs below: corner c covers the angles from c * 90 to (c +
    // 1) * 90 degrees, so the points form one anticlockwise loop.
    const Vector2 corners[4] = {
        {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    Icon::Part part{{}, color};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= kCornerSegments; ++i) {
            const float angle =
                Mathf::kPi * 0.5f * (static_cast<float>(c) + static_cast<float>(i) / kCornerSegments);
            part.points.push_back(OnCircle(centre + corners[c], corner, angle));
            // Without rounding, the nine points of a corner would coincide. One is kept, so the
            // part has 4 points instead of 36.
            if (corner <= 0.0f) {
                break;
            }
        }
    }
    icon.parts.push_back(std::move(part));
}

void AddLine(Icon& icon, const std::vector<Vector2>& points, float width, Color color) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // From (0.2, 0.5) to (0.8, 0.5) with width 0.1, the quad covers x from 0.15 to 0.85 and y
        // from 0.45 to 0.55.
        const Vector2 along = (points[i + 1] - points[i]).Normalized() * (width * 0.5f);
        const Vector2 side(-along.y, along.x);
        // Square ends reach half the width past each point, so that the pieces meet at the bends.
        const Vector2 a = points[i] - along;
        const Vector2 b = points[i + 1] + along;
        icon.parts.push_back({{a - side, b - side, b + side, a + side}, color});
    }
}

bool ReadShape(DataFile& data, const Value& shape, Icon& icon) {
    std::string kind;
    if (!data.Read(shape, "shape", kind, true)) {
        return false;
    }
    // Starting values for keys a shape may leave out; width 0 makes a circle a filled disc.
    Color color = Color::White();
    Vector2 centre(0.5f, 0.5f);
    std::vector<Vector2> points;
    float width = 0.0f;
    if (kind == "circle") {
        float radius = 0.0f;
        if (!data.CheckKeys(shape, {"shape", "center", "radius", "width", "color"}, "a circle") ||
            !data.Read(shape, "center", centre) || !data.Read(shape, "radius", radius, true) ||
            !data.Read(shape, "width", width) || !data.Read(shape, "color", color)) {
            return false;
        }
        // The negated comparison refuses NaN as well, which radius <= 0 would let through.
        if (!(radius > 0.0f) || width < 0.0f) {
            return data.Fail(shape, "a circle needs a radius above 0 and a width of 0 or more");
        }
        AddCircle(icon, centre, radius, width, color);
    } else if (kind == "roundedRect") {
        Vector2 size;
        float corner = 0.0f;
        if (!data.CheckKeys(shape, {"shape", "center", "size", "corner", "color"}, "a rounded rectangle") ||
            !data.Read(shape, "center", centre) || !data.Read(shape, "size", size, true) ||
            !data.Read(shape, "corner", corner) || !data.Read(shape, "color", color)) {
            return false;
        }
        if (!(size.x > 0.0f && size.y > 0.0f) || corner < 0.0f) {
            return data.Fail(shape, "a rounded rectangle needs a size above 0 and a corner of 0 or more");
        }
        AddRoundedRect(icon, centre, size, corner, color);
    } else if (kind == "polygon") {
        if (!data.CheckKeys(shape, {"shape", "points", "color"}, "a polygon") ||
            !data.Read(shape, "points", points, true) || !data.Read(shape, "color", color)) {
            return false;
        }
        if (points.size() < 3 || !IsConvex(points)) {
            return data.Fail(shape, "a polygon needs 3 or more points going round a convex shape");
        }
        // The points keep the direction given, so this part may go round clockwise, whereas the
        // Add functions produce anticlockwise ones.
        icon.parts.push_back({points, color});
    } else if (kind == "line") {
        if (!data.CheckKeys(shape, {"shape", "points", "width", "color"}, "a line") ||
            !data.Read(shape, "points", points, true) || !data.Read(shape, "width", width, true) ||
            !data.Read(shape, "color", color)) {
            return false;
        }
        if (points.size() < 2 || !(width > 0.0f)) {
            return data.Fail(shape, "a line needs 2 or more points and a width above 0");
        }
        AddLine(icon, points, width, color);
    } else {
        // The key was read above, so Find has a value to return, and the error points at the name
        // rather than the whole shape.
        return data.Fail(*shape.Find("shape"),
                         "unknown shape \"" + kind + "\" (circle, roundedRect, polygon or line)");
    }
    return true;
}

std::shared_ptr<Icon> FromFile(DataFile& data, std::string& error) {
    error.clear();
    const Value& root = data.GetRoot();
    auto icon = std::make_shared<Icon>();
    if (!data.HasError() && data.CheckKeys(root, {"outline", "outlineWidth", "shapes"}, "an icon") &&
        data.Read(root, "outline", icon->outline) && data.Read(root, "outlineWidth", icon->outlineWidth)) {
        const Value* shapes = root.Find("shapes");
        if (shapes == nullptr || !shapes->IsArray() || shapes->Size() == 0) {
            data.Fail(shapes != nullptr ? *shapes : root, "an icon needs a list of one or more \"shapes\"");
        } else {
            // The condition does the work and stops at the first shape that fails. Parts added
            // before it are dropped with the icon below.
            for (std::size_t i = 0; i < shapes->Size() && ReadShape(data, (*shapes)[i], *icon); ++i) {
            }
        }
    }
    if (data.HasError()) {
        error = data.GetError();
        return nullptr;
    }
    return icon;
}

} // namespace

CATGAME_REGISTER_SETUP() {
    Assets::RegisterLoader<Icon>("icons", &LoadIconFile);
}

std::shared_ptr<Icon> Icon::Parse(const std::string& text, const std::string& file, std::string& error) {
    DataFile data;
    data.Parse(text, file);
    return FromFile(data, error);
}

} // namespace engine

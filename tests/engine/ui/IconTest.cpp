/*
 * Checks how Icon::Parse turns a JSON recipe into convex parts, and how it refuses a bad one. A
 * good recipe yields an icon whose parts follow the order of its shapes, with points inside the
 * unit square. A bad one yields null and an error text that names the file and the cause. The last
 * test runs the parser over the icon files in the source tree, so a broken asset fails here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ui/Icon.h"

namespace engine {
namespace {

TEST(Icon, ShapesBecomeConvexPiecesInTheUnitSquare) {
    std::string error;
    const auto icon = Icon::Parse(R"({ "outlineWidth": 0.05, "outline": [0.1, 0.1, 0.1, 0.5], "shapes": [
        { "shape": "circle", "center": [0.5, 0.5], "radius": 0.4, "color": [1, 0, 0, 0.3] },
        { "shape": "circle", "radius": 0.4, "width": 0.1 },
        { "shape": "roundedRect", "center": [0.5, 0.3], "size": [0.4, 0.2], "corner": 0.05 },
        { "shape": "polygon", "points": [[0.3, 0.5], [0.7, 0.5], [0.5, 0.8]] },
        { "shape": "line", "points": [[0.2, 0.2], [0.5, 0.4], [0.8, 0.2]], "width": 0.06 } ] })",
                                  "test.json", error);
    ASSERT_NE(icon, nullptr) << error;
    EXPECT_FLOAT_EQ(icon->outlineWidth, 0.05f);
    EXPECT_FLOAT_EQ(icon->outline.a, 0.5f);
    // A disc, a ring of small quads, a rounded rectangle, the triangle and one quad per line piece.
    ASSERT_GT(icon->parts.size(), 5u);
    // The first shape is the red disc, so its colour is expected on the first part.
    EXPECT_FLOAT_EQ(icon->parts.front().color.r, 1.0f);
    EXPECT_FLOAT_EQ(icon->parts.front().color.a, 0.3f);
    // Counted from the end because the number of parts in the round shapes is not fixed here. The
    // three-point line gives two quads, the last two parts, which puts the triangle third from the
    // end.
    const Icon::Part& triangle = icon->parts[icon->parts.size() - 3];
    EXPECT_EQ(triangle.points.size(), 3u);
    EXPECT_EQ(icon->parts.back().points.size(), 4u) << "the line's second piece";
    for (const Icon::Part& part : icon->parts) {
        for (const Vector2 p : part.points) {
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, 1.0f);
            EXPECT_GE(p.y, 0.0f);
            EXPECT_LE(p.y, 1.0f);
        }
    }
}

TEST(Icon, ABadRecipeIsRefusedNamingTheFileAndThePlace) {
    struct Case {
        // Used in the failure output to tell the cases apart; message is a fragment that the error
        // has to contain.
        const char* what;
        const char* text;
        const char* message;
    };
    // In the concave case the point (0.5, 0.2) dents the square's bottom edge inwards, which a
    // convex part cannot have.
    const Case cases[] = {
        {"no shapes", R"({ "shapes": [] })", "one or more"},
        {"unknown key", R"({ "shapes": [{ "shape": "circle", "radius": 0.3, "fill": 1 }] })", "fill"},
        {"unknown shape", R"({ "shapes": [{ "shape": "star" }] })", "unknown shape \"star\""},
        {"no radius", R"({ "shapes": [{ "shape": "circle" }] })", "radius"},
        {"concave", R"({ "shapes": [{ "shape": "polygon",
            "points": [[0, 0], [1, 0], [0.5, 0.2], [1, 1], [0, 1]] }] })",
         "convex"},
        {"short line", R"({ "shapes": [{ "shape": "line", "points": [[0, 0]], "width": 0.1 }] })",
         "2 or more"},
        {"bad colour", R"({ "shapes": [{ "shape": "circle", "radius": 0.3, "color": "red" }] })", "color"},
        {"not JSON", R"({ "shapes": [ )", "bad.json"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Icon::Parse(c.text, "bad.json", error), nullptr) << c.what;
        // The colon after the name shows that the error begins its place there, beyond merely
        // mentioning the file.
        EXPECT_NE(error.find("bad.json:"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Icon, EveryIconOfTheGameIsARecipe) {
    // Without the variable the path starts at the working directory, so the test must then be run
    // from the source root. The null check is needed because a path cannot be built from a null
    // pointer.
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    const std::filesystem::path folder =
        std::filesystem::path(source != nullptr ? source : ".") / "assets" / "icons";
    int count = 0;
    // Each entry of the folder is parsed, whatever its extension, so a file that is not a recipe
    // makes the test fail. A missing folder makes the iterator throw.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        EXPECT_NE(Icon::Parse(text.str(), entry.path().string(), error), nullptr) << error;
        ++count;
    }
    // The loop alone would pass on an empty folder; the lower bound catches that. Raise it when
    // icons are added, if they are to be guarded too.
    EXPECT_GE(count, 7) << folder;
}

} // namespace
} // namespace engine

// The props' meshes: drawable, of the size asked, facing the object's forward (+Z) as the
// engine's meshes do, and reachable from screen files under their names.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/SceneComponents.h"
#include "engine/render/SceneMeshes.h"
#include "game/GameTypes.h"
#include "game/props/CarBody.h"
#include "game/props/CourseProps.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MeshChecks.h"

namespace np {
namespace {

// Builds the props both straight from their maker functions and through MeshRenderer entries in a
// screen file, then judges the meshes by bounds, vertex counts and vertex colours. This table
// pairs the body styles with the names used in failure traces, and the tests that cover every
// style loop over it. The direct tests need no engine; the screen tests register the game's types
// and start one, since mesh names and options are read while a screen loads.
constexpr std::pair<BodyStyle, const char*> styles[] = {
    {BodyStyle::Hatchback, "hatchback"}, {BodyStyle::Sedan, "sedan"}, {BodyStyle::Coupe, "coupe"},
    {BodyStyle::Suv, "suv"},             {BodyStyle::Pickup, "pickup"}, {BodyStyle::Van, "van"}};

// A body with its own length, width and height, so the size checks compare against numbers the
// test chose. The same figures appear in the screen file's van as size 2.0, 2.3, 5.4, that is
// width, height, length.
CarBodyDef van() {
    CarBodyDef def;
    def.style = BodyStyle::Van;
    def.length = 5.4f;
    def.width = 2.0f;
    def.height = 2.3f;
    return def;
}

TEST(PropMeshesTest, EveryPropIsADrawableMesh) {
    std::vector<std::pair<std::string, std::function<MeshData()>>> props = {
        {"barrier", [] { return makeBarrier(3.0f, 1.1f, 7); }},
        {"kerb", [] { return makeKerb(4.0f, 0.3f, 0.15f, 8); }},
        {"traffic cone", [] { return makeTrafficCone(); }},
        {"bay outline", [] { return makeBayOutline(2.6f, 5.0f, 0.12f, false); }},
        {"open bay outline", [] { return makeBayOutline(2.6f, 5.0f, 0.12f, true); }},
    };
    // The style is copied into the lambda because the lambda runs later, after this loop has
    // ended.
    for (const auto& [style, name] : styles)
        props.push_back({std::string("car body ") + name, [style = style] {
                             CarBodyDef def = style == BodyStyle::Van ? van() : CarBodyDef{};
                             def.style = style;
                             return makeCarBody(def);
                         }});
    // Meshes are built here, inside the trace, so a failed check names its prop.
    for (const auto& [name, build] : props) {
        SCOPED_TRACE(name);
        test::expectDrawableMesh(build());
    }
}

TEST(PropMeshesTest, ACarBodyHasTheSizeAsked) {
    const auto [lo, hi] = test::boundsOf(makeCarBody(van()));
    EXPECT_NEAR(hi.z - lo.z, 5.4f, 0.02f);
    EXPECT_NEAR(hi.x - lo.x, 2.0f, 0.02f);
    // Height is measured from y = 0 rather than from lo.y, because the body's underside hangs
    // above the ground and hi.y - lo.y would come out short.
    EXPECT_NEAR(hi.y, 2.3f, 0.01f);
    EXPECT_GT(lo.y, 0.1f);  // clears the ground
    const WheelPlacement w = wheelPlacement(van());
    // halfTrack plus half the tyre's width gives the tyre's outer face, and 1.0 is half of the
    // van's 2.0 width.
    EXPECT_GT(w.halfTrack + w.width * 0.5f, 1.0f);  // tyres stand proud of the body
}

// Headlights are the only near-white unpainted colour of a body, tail lights the only red.
TEST(PropMeshesTest, EveryCarFacesForwardWithItsFrontWheelsUnderTheNose) {
    for (const auto& [style, name] : styles) {
        SCOPED_TRACE(name);
        CarBodyDef def;
        def.style = style;
        const MeshData body = makeCarBody(def);
        int headlights = 0, taillights = 0;
        for (std::size_t i = 0; i < body.vertexCount(); ++i) {
            const glm::vec4& c = body.colours[i];
            // Zero alpha marks an unpainted colour; painted vertices are skipped so that a white
            // or red paint cannot pass for a lamp.
            if (c.a != 0.0f) continue;
            const float z = body.positions[i].z;
            if (c.r > 0.9f && c.g > 0.9f) {
                ++headlights;
                // Lamps must lie well towards the ends along z: for a length of 5.0, headlights
                // beyond 2.0 and tail lights below -2.0.
                EXPECT_GT(z, def.length * 0.4f) << "a headlight";
            } else if (c.r > 0.7f && c.g < 0.1f) {
                ++taillights;
                EXPECT_LT(z, -def.length * 0.4f) << "a tail light";
            }
        }
        // Without these counts, a body with no lamp vertices would pass, as the loop would have
        // checked nothing.
        EXPECT_GT(headlights, 0);
        EXPECT_GT(taillights, 0);
        const WheelPlacement w = wheelPlacement(def);
        EXPECT_GT(w.frontZ, 0.0f);
        EXPECT_LT(w.rearZ, 0.0f);
    }
}

// The game's screens name the props; the options they give reach the meshes.
TEST(PropMeshesTest, TheGameRegistersThePropsUnderTheNamesItsScreensUse) {
    test::EngineFixture f;
    // Registration has to come before start(), which loads the screen and looks up its component
    // and mesh names.
    registerGameTypes(f.types);
    f.screens({{"S", R"({"objects": [
        {"name": "Van", "components": [{"type": "MeshRenderer", "mesh": {"name": "carBody", "style": "van", "wheels": true},
                                        "size": [2.0, 2.3, 5.4]}]},
        {"name": "Bay", "components": [{"type": "MeshRenderer", "mesh": {"name": "bayOutline", "openFront": false}}]},
        {"name": "Cone", "components": [{"type": "MeshRenderer", "mesh": "trafficCone"}]},
        {"name": "Boom", "components": [{"type": "MeshRenderer", "mesh": {"name": "barrier", "stripes": 3}}]},
        {"name": "Kerb", "components": [{"type": "MeshRenderer", "mesh": "kerb"}]}]})"}});
    f.start();
    // Builds from the renderer's key instead of calling a maker, so a screen option shows up here
    // only if the key carries it.
    const auto built = [&](const char* object) { return buildSceneMesh(f.object(object).get<MeshRenderer>()->key()); };
    CarBodyDef def = van();
    const MeshData wheeled = built("Van");
    EXPECT_GT(wheeled.vertexCount(), makeCarBody(def).vertexCount()) << "with its wheels";
    // The bare body starts above 0.1, so a lowest point under 0.01 must come from the wheels.
    EXPECT_LT(test::boundsOf(wheeled).first.y, 0.01f) << "the wheels reach the ground";
    EXPECT_EQ(built("Bay").vertexCount(), makeBayOutline(2.6f, 5.0f, 0.12f, false).vertexCount());
    EXPECT_EQ(built("Cone").vertexCount(), makeTrafficCone().vertexCount());
    // Boom names 3 stripes and no size, so it is held to a barrier of 3 stripes; Kerb below gives
    // no options at all.
    EXPECT_EQ(built("Boom").vertexCount(), makeBarrier(4.0f, 1.0f, 3).vertexCount());
    EXPECT_EQ(built("Kerb").vertexCount(), makeKerb(4.0f, 0.3f, 0.15f, 4).vertexCount());
    EXPECT_TRUE(f.object("Bay").get<MeshRenderer>()->mesh.maker->liesOnGround());
    EXPECT_FALSE(f.object("Cone").get<MeshRenderer>()->mesh.maker->liesOnGround());
}

// An unknown style has to stop the load with a message that leads from the file through object,
// component and field to the option, then lists the accepted names.
TEST(PropMeshesTest, AStyleNoCarHasIsALoadError) {
    test::EngineFixture f;
    registerGameTypes(f.types);
    f.screens({{"S", R"({"objects": [{"name": "Car", "components": [
        {"type": "MeshRenderer", "mesh": {"name": "carBody", "style": "limo"}}]}]})"}});
    try {
        f.start();
        // Reached only if the load succeeds; FAIL records the failure and returns from the test,
        // so the handler below sees nothing but a ContentError.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        // The whole text is compared, so adding, renaming or reordering a style means changing
        // this list too.
        EXPECT_EQ(std::string(e.what()),
                  "screens/S.json: object 'Car', component MeshRenderer, field 'mesh': shape \"carBody\", option "
                  "\"style\": expected one of \"hatchback\", \"sedan\", \"coupe\", \"suv\", \"pickup\", \"van\"");
    }
}

} // namespace
} // namespace np

// Shapes by name: a shape registered with a registry's MeshMakers is what a screen file's
// "mesh" names, and a name, option or value no shape has stops the file at load.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/MeshBuilders.h"
#include "engine/render/SceneComponents.h"
#include "engine/render/SceneMeshes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MeshChecks.h"

namespace np {
namespace {

// A screen of one object carrying a MeshRenderer with the given "mesh" value.
std::string screenWithMesh(const std::string& object, const std::string& mesh) {
    // The mesh text goes in raw, so a caller passes it as JSON: a shape's name brings its own
    // quotes ("sphere" inside them), while 7 or an object goes in bare. The object's name gets its
    // quotes here.
    return R"({"objects": [{"name": ")" + object + R"(", "components": [{"type": "MeshRenderer", "mesh": )" + mesh +
           "}]}]}";
}

class MeshShapesTest : public ::testing::Test {
protected:
    // Runs before a test loads its screens, so "arch" is already known when start() reads a file
    // that names it. The options are declared span first, then flat, the order in which the load
    // error lists them.
    MeshShapesTest() {
        // A shape of the test's own: a box `span` wide, lying on the ground when `flat`.
        arch = &meshMakersOf(f.types)
                    .add("arch",
                         [](const MeshArgs& a) {
                             // Width follows span, height only flat, depth stays 1: span 5 with
                             // flat true gives 5 x 0.1 x 1, and a bare "arch" gives 3 x 2 x 1.
                             return makeBox({a.number("span"), a.flag("flat") ? 0.1f : 2.0f, 1.0f});
                         })
                    .number("span", 3.0f)
                    .flag("flat", false)
                    .onGround();
    }
    // Call it after f.start(), with the name of an object that carries a MeshRenderer: the result
    // of get is dereferenced unchecked.
    const MeshRenderer& meshOf(const std::string& object) { return *f.object(object).get<MeshRenderer>(); }

    test::EngineFixture f;
    // Tests compare this by address with the maker a loaded MeshRenderer holds, so a lookup that
    // returned a copy would fail them.
    const MeshMaker* arch = nullptr;
};

TEST_F(MeshShapesTest, AShapeNamedInAScreenFileIsTheOneRegisteredUnderThatName) {
    f.screens({{"S", R"({"objects": [
        {"name": "Gate", "components": [{"type": "MeshRenderer", "mesh": {"name": "arch", "span": 5, "flat": true}}]},
        {"name": "Plain", "components": [{"type": "MeshRenderer", "mesh": "arch"}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "box", "size": [2, 2, 2]}]},
        {"name": "Unnamed", "components": [{"type": "MeshRenderer"}]}]})"}});
    f.start();
    const MeshRenderer& gate = meshOf("Gate");
    ASSERT_EQ(gate.mesh.maker, arch);
    // The key carries the file's options to the builder, so the bounds measure what the screen
    // file asked for, not the shape's defaults.
    const auto [lo, hi] = test::boundsOf(buildSceneMesh(gate.key()));
    EXPECT_NEAR(hi.x - lo.x, 5.0f, 1e-5f) << "the option given in the file";
    EXPECT_NEAR(hi.y - lo.y, 0.1f, 1e-5f);
    const auto [plainLo, plainHi] = test::boundsOf(buildSceneMesh(meshOf("Plain").key()));
    EXPECT_NEAR(plainHi.x - plainLo.x, 3.0f, 1e-5f) << "the option's default";
    EXPECT_TRUE(arch->liesOnGround());
    EXPECT_EQ(meshOf("Crate").mesh.maker, meshMakersOf(f.types).find("box"));
    // The mesh is built from the key alone, so if 5/true and 3/false gave equal keys, Gate and
    // Plain could not come out different.
    EXPECT_FALSE(meshOf("Gate").key() == meshOf("Plain").key()) << "other options, another mesh";
    // Without a "mesh" a MeshRenderer is a box of its size.
    EXPECT_EQ(meshOf("Unnamed").mesh.maker, nullptr);
    // A null maker is a valid state: the key still builds a box, 1 wide when the file gives no
    // size.
    const auto [boxLo, boxHi] = test::boundsOf(buildSceneMesh(meshOf("Unnamed").key()));
    EXPECT_NEAR(boxHi.x - boxLo.x, 1.0f, 1e-5f);
}

TEST_F(MeshShapesTest, EveryEngineShapeMakesADrawableMesh) {
    for (const char* name : {"box", "cylinder", "cone", "wheel", "ground", "decal"}) {
        SCOPED_TRACE(name);
        const MeshMaker* maker = meshMakersOf(f.types).find(name);
        ASSERT_NE(maker, nullptr);
        // The key is put together by hand with a zero vector and no file options, so the shape
        // alone must yield something drawable.
        test::expectDrawableMesh(buildSceneMesh({maker->shape(), Vec3(0.0f), 0}));
    }
}

TEST_F(MeshShapesTest, ABadShapeIsOneLoadErrorNamingTheFileObjectAndField) {
    // Every case fails in the same place, so this prefix is shared and the whole message is
    // compared, not just a part of it.
    const std::string field = "screens/S.json: object 'Gate', component MeshRenderer, field 'mesh': ";
    // Values are not converted to fit: 1 is no flag and 1.5 is not rounded for lanes. In the list
    // of shapes "arch" comes last, after the engine's own.
    const std::pair<const char*, const char*> cases[] = {
        {R"("sphere")", R"(no mesh shape named "sphere"; the shapes are "box", "cylinder", "cone", "wheel", )"
                        R"("ground", "decal", "arch")"},
        {R"({"name": "sphere"})", R"(no mesh shape named "sphere"; the shapes are "box", "cylinder", "cone", )"
                                  R"("wheel", "ground", "decal", "arch")"},
        {R"({"name": "arch", "spam": 2})", R"(shape "arch" has no option "spam"; its options are "span", "flat")"},
        {R"({"name": "box", "span": 2})", R"(shape "box" has no option "span" (it has none))"},
        {R"({"name": "arch", "flat": 1})", R"(shape "arch", option "flat": expected true or false)"},
        {R"({"name": "arch", "span": "wide"})", R"(shape "arch", option "span": expected a number)"},
        {R"({"name": "ground", "lanes": 1.5})", R"(shape "ground", option "lanes": expected a whole number)"},
        {"7", R"(expected a shape's name, or {"name": ...} with the shape's options)"},
        {R"({"span": 2})", R"(expected a shape's name, or {"name": ...} with the shape's options)"},
    };
    for (const auto& [mesh, why] : cases) {
        SCOPED_TRACE(mesh);
        // Each case loads into a new engine, so nothing from a failed load reaches the next. The
        // fixture's "arch" belongs to f, hence the second registration below, with the options in
        // the same order.
        test::EngineFixture g;
        meshMakersOf(g.types).add("arch", [](const MeshArgs&) { return makeBox({1, 1, 1}); }).number("span", 3).flag("flat", false);
        g.screens({{"S", screenWithMesh("Gate", mesh)}});
        try {
            g.start();
            // Reached only when start() throws nothing; without it a bad shape that loaded would
            // pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), field + why);
        }
    }
}

TEST_F(MeshShapesTest, AShapeNameIsTakenOnce) {
    // The constructor has already added "arch", so this is the second add. It throws a logic_error
    // rather than the ContentError of a bad file, because the clash is between registrations in
    // code.
    EXPECT_THROW(meshMakersOf(f.types).add("arch", [](const MeshArgs&) { return makeBox({1, 1, 1}); }),
                 std::logic_error);
}

} // namespace
} // namespace np

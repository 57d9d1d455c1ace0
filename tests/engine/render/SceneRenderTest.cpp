// The scene components drawn through SceneView on SDL's offscreen driver, read back as pixels.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/RenderError.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneView.h"
#include "engine/render/SceneComponents.h"
#include "engine/ui/UiElements.h"
#include "tests/engine/render/SceneFixture.h"
#include "tests/engine/render/ScenePicture.h"

namespace np {
namespace {

// The colour bands are wide and do not overlap, so the tests can tell red, green and sky apart
// without depending on exact pixel values.
bool isRed(Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; }
bool isGreen(Rgb c) { return c.g > 150 && c.r < 80 && c.b < 80; }
bool isSkyBlue(Rgb c) { return c.b > 100 && c.r < 40 && c.g < 40; }

// A camera at the origin looking along +Z, an even dark-blue sky without fog, and whatever
// objects the test adds.
std::string screenWith(const std::string& objects) {
    // The objects are spliced in as ready-made JSON, several of them joined by commas. The joining
    // comma is left out when there are none, since a trailing comma would not be valid JSON.
    return R"({"objects": [
      {"name": "Eye", "components": [{"type": "Camera", "fov": 60}]},
      {"name": "Sky", "components": [{"type": "ScreenSky", "top": [0, 0, 0.6], "horizon": [0, 0, 0.6],
                                      "ground": [0, 0, 0.6], "fogEnd": 0}]})" +
           std::string(objects.empty() ? "" : ",\n") + objects + "]}";
}

std::string redBoxAhead() {
    // Unlit keeps the box's colour independent of the scene's light, so the centre pixel can be
    // judged as plain red.
    return R"({"name": "Box", "position": [0, 0, 5],
               "components": [{"type": "MeshRenderer", "mesh": "box", "color": [1, 0, 0, 1], "unlit": true}]})";
}

TEST(RenderSettingsTest, QualityAndFrameRateClampToWhatTheGameSupports) {
    RenderSettings s(nullptr, nullptr, nullptr);
    EXPECT_EQ(s.qualityLevel(), 3);
    EXPECT_EQ(s.targetFrameRate(), 60);
    // Each pair is the value asked for and the value expected back. Quality is held at both ends,
    // 1 and 5, while the frame rates below probe only the lower end, where 0 and -1 both become 1.
    const std::pair<int, int> quality[] = {{-4, 1}, {0, 1}, {1, 1}, {2, 2}, {4, 4}, {5, 5}, {6, 5}, {100, 5}};
    for (auto [asked, got] : quality) {
        s.setQualityLevel(asked);
        EXPECT_EQ(s.qualityLevel(), got) << "asked " << asked;
    }
    const std::pair<int, int> rates[] = {{-1, 1}, {0, 1}, {30, 30}, {120, 120}};
    for (auto [asked, got] : rates) {
        s.setTargetFrameRate(asked);
        EXPECT_EQ(s.targetFrameRate(), got) << "asked " << asked;
    }
}

TEST_F(SceneTest, MainCameraIsTheDeepestThenTheLatestLive) {
    // Nothing is drawn here, so the test passes false and needs no GL context; the main camera can
    // be asked for from the settings alone.
    start(R"({"objects": [
      {"name": "Intro", "components": [{"type": "Camera", "depth": 1}]},
      {"name": "Drive", "components": [{"type": "Camera"}]},
      {"name": "Map", "components": [{"type": "Camera", "depth": 5, "main": false}]},
      {"name": "Replay", "active": false, "components": [{"type": "Camera", "depth": 1}]}]})",
          false);
    auto cameraOf = [&](const char* name) { return object(name).get<SceneCamera>(); };
    EXPECT_EQ(settings->mainCamera(), cameraOf("Intro"));  // depth beats order; a non-main camera never draws
    object("Replay").setActive(true);
    EXPECT_EQ(settings->mainCamera(), cameraOf("Replay"));  // same depth, live later
    // Disabling the component takes a camera out of the choice just as an inactive object does.
    // Once Intro's depth no longer puts it ahead, Drive wins as the later of the two.
    cameraOf("Replay")->setEnabled(false);
    cameraOf("Intro")->depth = 0;
    EXPECT_EQ(settings->mainCamera(), cameraOf("Drive"));
    engine->world().destroyNow(object("Drive"));
    engine->world().destroyNow(object("Intro"));
    // Map is still live at this point, but it is marked as not main, and Replay is still disabled,
    // so there is no camera to return.
    EXPECT_EQ(settings->mainCamera(), nullptr);
}

TEST_F(SceneTest, SkySetByTheGameLastsUntilTheScreenChanges) {
    // The two screens find their sky in different ways: Day gives its own colours, Dusk names a
    // material. The fixture copies only the Day and Night materials into the content folder, which
    // is why Noon fails below.
    start({{"Day", R"({"objects": [{"name": "Sky", "components": [{"type": "ScreenSky", "top": [0.1, 0.2, 0.9]}]}]})"},
           {"Dusk", R"({"objects": [{"name": "Sky", "components": [{"type": "ScreenSky", "material": "Night"}]}]})"}},
          false);
    EXPECT_FALSE(settings->currentSky().stars);
    EXPECT_FLOAT_EQ(settings->currentSky().top.z, 0.9f);

    EXPECT_TRUE(settings->setSky("Night"));
    EXPECT_TRUE(settings->currentSky().stars);
    ASSERT_TRUE(settings->currentSky().light.has_value());  // the night also dims the sun

    EXPECT_FALSE(settings->setSky("Noon"));
    EXPECT_TRUE(log.contains("sky: no materials named 'Noon'"));
    EXPECT_TRUE(settings->currentSky().stars) << "a failed set keeps the sky";

    engine->screens().loadNow("Day");
    // The frame lets the change of screen take effect before the sky is read. The current screen
    // is itself Day, so loading it again must also drop the Night override.
    engine->frame(Engine::kHeadlessFrame);
    EXPECT_FALSE(settings->currentSky().stars) << "the override ends with its screen";

    engine->screens().loadNow("Dusk");
    engine->frame(Engine::kHeadlessFrame);
    EXPECT_TRUE(settings->currentSky().stars) << "a screen's own sky can name a material";
}

TEST(SkyMaterialTest, AFaultNamesTheFileAndTheKey) {
    test::TempDir dir;
    // Each pair is a file's whole text and the exact message expected. Faults of type are named by
    // their key path, faults of syntax by line and column. In the 1e309 case the number starts at
    // column 17 and is too large for a double; in the last case column 22 is one past the final
    // character.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"sky": {"top": [1, 2]}})", "Bad.json: sky.top: expected a list of 3 numbers"},
        {R"({"fog": {"start": "near"}})", "Bad.json: fog.start: expected a number"},
        {R"({"sky": {"stars": 1}})", "Bad.json: sky.stars: expected true or false"},
        {R"({"light": []})", "Bad.json: light: expected an object"},
        {R"([1, 2])", "Bad.json: not a JSON object"},
        {R"({"fog": {"end": 1e309}})", "Bad.json: line 1, column 17: a number too large: 1e309"},
        {R"({"sky": {"top": [1, 2)", "Bad.json: line 1, column 22: syntax error while parsing array - unexpected end of "
                                  "input; expected ']'"},
    };
    for (auto [text, message] : cases) {
        auto path = dir.write("Bad.json", text);
        std::string error;
        // The name for messages is passed apart from the path, so the error says Bad.json and not
        // where the temporary folder is.
        EXPECT_FALSE(readSkyMaterial(path.string(), "Bad.json", error)) << text;
        EXPECT_EQ(error, message);
    }
    std::string error;
    // A file that does not exist has a message of its own, without a key or a position.
    EXPECT_FALSE(readSkyMaterial((dir.path() / "None.json").string(), "None.json", error));
    EXPECT_EQ(error, "None.json: cannot be read");
}

// Text faces come from the content's fonts folder alone: without them there, or with a
// broken one, the view does not open, and the one line names the file.
TEST(SceneViewFonts, ComeFromTheContentAloneAndAFaultNamesTheFile) {
    struct Case {
        const char* what;
        const char* regular; // the fonts folder's regular face: missing, or these bytes
        const char* message;
    };
    const Case cases[] = {
        {"no fonts folder", nullptr, "cannot open font file"},
        {"a broken face", "not a font", "not a TrueType font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        // With no bytes given, the fonts folder is never created. Otherwise the real bold face is
        // copied beside the broken regular one, so that the regular face is the only fault the
        // view can meet.
        if (c.regular) {
            dir.write(std::string("fonts/") + Font::regularFile, c.regular);
            std::filesystem::copy_file(std::filesystem::path(NEONPARK_CONTENT_DIR) / "fonts" / Font::boldFile,
                                       dir.path() / "fonts" / Font::boldFile);
        }
        Content content(dir.path());
        Log log;
        log.toStderr(false);
        Engine engine(EngineSetup{log, content});
        try {
            // The view is built directly instead of through the fixture, because here the failure
            // to open is the result under test.
            SceneView view(SceneView::Mode::Offscreen, "fonts test", 64, 64, engine.ui(), engine.render(), &content, log);
            ADD_FAILURE() << "the view opened";
        } catch (const RenderError& e) {
            // A machine without a GL context cannot reach the fonts, so that error ends the test
            // as skipped, remaining cases included. Only ContentError counts as the expected
            // outcome.
            GTEST_SKIP() << "no GL context: " << e.what();
        } catch (const ContentError& e) {
            const std::string line = e.what();
            EXPECT_NE(line.find(c.message), std::string::npos) << line;
            // The message must hold the full path of the regular face, in the missing case as well
            // as the broken one.
            EXPECT_NE(line.find((dir.path() / "fonts" / Font::regularFile).string()), std::string::npos) << line;
        }
    }
}

TEST_F(SceneTest, MeshRendererDrawsItsColourOnlyWhileEnabled) {
    start(screenWith(redBoxAhead()));
    EXPECT_TRUE(isRed(centre(drawn())));
    object("Box").get<MeshRenderer>()->setEnabled(false);
    EXPECT_TRUE(isSkyBlue(centre(drawn())));
    // The component is enabled again before its object is made inactive, so the second sky-blue
    // result can come only from the object's state.
    object("Box").get<MeshRenderer>()->setEnabled(true);
    object("Box").setActive(false);
    EXPECT_TRUE(isSkyBlue(centre(drawn())));
}

TEST_F(SceneTest, MeshFollowsItsObjectAndShapeChanges) {
    start(screenWith(redBoxAhead()));
    object("Box").setLocalPosition({0, 0, -5});  // behind the camera
    EXPECT_TRUE(isSkyBlue(centre(drawn())));
    object("Box").setLocalPosition({0, 0, 5});
    MeshRenderer& m = *object("Box").get<MeshRenderer>();
    // Size and colour are plain fields, written with no call to announce the change, so the next
    // frame has to notice it and rebuild the shape.
    m.size = {0.5f, 0.5f, 0.5f};
    m.color = {0, 1, 0, 1};
    const Snapshot small = drawn();
    EXPECT_TRUE(isGreen(centre(small)));
    // At 5 units away with a 60 degree view, a box 0.5 across reaches only 2 or 3 pixels from the
    // centre of the 64 by 48 picture, so a pixel 6 to the side must show sky.
    EXPECT_TRUE(isSkyBlue(at(small, width / 2 + 6, height / 2))) << "the smaller box was not rebuilt";
}

TEST_F(SceneTest, SwitchingTheActiveCameraChangesTheView) {
    // The red box stands ahead of the origin and the green one behind it. RearView is turned half
    // round, so the colour at the centre tells which camera drew the picture.
    start(screenWith(redBoxAhead() + R"(,
      {"name": "Behind", "position": [0, 0, -5],
       "components": [{"type": "MeshRenderer", "mesh": "box", "color": [0, 1, 0, 1], "unlit": true}]},
      {"name": "RearView", "active": false, "rotation": [0, 180, 0], "components": [{"type": "Camera"}]})"));
    EXPECT_TRUE(isRed(centre(drawn())));
    // Neither camera gives a depth, so the one that went live later takes over; making it inactive
    // hands the view back to Eye.
    object("RearView").setActive(true);
    EXPECT_TRUE(isGreen(centre(drawn())));
    object("RearView").setActive(false);
    EXPECT_TRUE(isRed(centre(drawn())));
}

TEST_F(SceneTest, DisabledSpriteIsNotDrawn) {
    std::filesystem::create_directories(dir.path() / "pictures");
    // The picture is written before start() shows the screen that names it.
    ASSERT_TRUE(test::writeSolidPng((dir.path() / "pictures" / "Splash.png").string(), 8, 8, 0xFFE000FF));
    start(screenWith(R"({"name": "Splash", "components": [{"type": "SpriteRenderer", "picture": "Splash"}]})"));
    const Rgb shown = centre(drawn());
    // The file's colour is 255, 224, 0. The low blue limit is what sets it apart from the sky
    // behind.
    EXPECT_TRUE(shown.r > 200 && shown.g > 180 && shown.b < 60) << shown.r << " " << shown.g << " " << shown.b;
    object("Splash").get<SpriteRenderer>()->setEnabled(false);
    EXPECT_TRUE(isSkyBlue(centre(drawn())));
}

TEST_F(SceneTest, ImageFilledHalfwayCoversHalfItsRectangle) {
    // The reference size equals the size of the view, so one UI unit is one pixel. Anchors from 0
    // to 1 with a size of 0 stretch the bar over the whole canvas.
    start(screenWith(R"({"name": "Canvas", "components": [{"type": "UiCanvas", "referenceSize": [64, 48]}], "children": [
      {"name": "Bar", "components": [
        {"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        {"type": "Image", "color": [1, 0, 0, 1], "fillMethod": "horizontal", "fill": 0.5}]}]})"));
    const Snapshot s = drawn();
    // Half of 64 columns ends the fill at column 32, so column 16 is red and column 48 is sky.
    // Rows 4, 24 and 44 show that the fill keeps its full height.
    for (int y : {4, height / 2, height - 4}) {
        EXPECT_TRUE(isRed(at(s, width / 4, y))) << "y " << y;
        EXPECT_TRUE(isSkyBlue(at(s, width * 3 / 4, y))) << "y " << y;
    }
}

TEST_F(SceneTest, ButtonLooksPressedAndUnavailable) {
    // Each button takes one half of the canvas and both images are the same red, so a difference
    // between the two samples comes from the button's state.
    start(screenWith(R"({"name": "Canvas", "components": [{"type": "UiCanvas", "referenceSize": [64, 48]}], "children": [
      {"name": "Go", "components": [
        {"type": "UiElement", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0]},
        {"type": "Image", "color": [1, 0, 0, 1]}, {"type": "Button"}]},
      {"name": "Locked", "components": [
        {"type": "UiElement", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0]},
        {"type": "Image", "color": [1, 0, 0, 1]}, {"type": "Button", "interactable": false}]}]})"));
    const Snapshot idle = drawn();
    const Rgb go = at(idle, width / 4, height / 2), locked = at(idle, width * 3 / 4, height / 2);
    EXPECT_TRUE(isRed(go));
    // A colour that passes isRed has red more than 70 above green, so a gap under 40 cannot be the
    // plain image colour.
    EXPECT_LT(std::abs(locked.r - locked.g), 40) << "an unavailable button is grey";
    // The press goes straight to the component and no release follows, so the button is still held
    // when the next picture is drawn.
    object("Go").get<Button>()->onPointerDown(0, {8, 8});
    const Rgb pressed = at(drawn(), width / 4, height / 2);
    EXPECT_LT(pressed.r, go.r - 30) << "a pressed button darkens";
}

// A bar across the middle of the screen, turned a quarter clockwise by its object, with a
// mark at its right end that turns with it: the bar stands upright and the mark hangs below
// the middle.
TEST_F(SceneTest, ATurnedImageIsDrawnTurnedAboutItsPivotWithItsChildren) {
    // Unturned, the 40 by 6 bar would cover columns 12 to 52 about the centre (32, 24). Turned, it
    // covers rows 4 to 44 and only columns 29 to 35.
    start(screenWith(R"({"name": "Canvas", "components": [{"type": "UiCanvas", "referenceSize": [64, 48]}], "children": [
      {"name": "Bar", "rotation": [0, 0, 90], "components": [
        {"type": "UiElement", "size": [40, 6]}, {"type": "Image", "color": [1, 0, 0, 1]}], "children": [
        {"name": "Mark", "components": [
          {"type": "UiElement", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5], "size": [6, 6]},
          {"type": "Image", "color": [0, 1, 0, 1]}]}]}]})"));
    const Snapshot s = drawn();
    const int cx = width / 2, cy = height / 2;
    // Row 10 is on the upright bar, at the end away from the mark. Columns 18 and 46 in the next
    // two checks would be red or green if the bar had not turned.
    EXPECT_TRUE(isRed(at(s, cx, cy - 14)));
    EXPECT_TRUE(isSkyBlue(at(s, cx - 14, cy))) << "the bar no longer lies across";
    EXPECT_TRUE(isSkyBlue(at(s, cx + 14, cy)));
    // The mark fills the last 6 units of the bar, 14 to 20 from the centre. After the turn that is
    // rows 38 to 44, and the sample is at row 42.
    EXPECT_TRUE(isGreen(at(s, cx, cy + 18))) << "the mark went round with its bar";
}

// A lit control shows in its look's colour with a faint halo of it around; unlit, in its own.
TEST_F(SceneTest, ALitControlShowsItsLitColourAndHalo) {
    start(screenWith(R"({"name": "Canvas", "components": [{"type": "UiCanvas", "referenceSize": [64, 48]}], "children": [
      {"name": "Pedal", "components": [
        {"type": "UiElement", "size": [20, 20]}, {"type": "Image", "color": [0.3, 0, 0, 1]},
        {"type": "LitLook", "color": [0, 1, 0, 1], "halo": 6}]}]})"));
    // The control reaches 10 pixels from the centre and its halo 6 further, to 16. A sample 13 out
    // is therefore beyond the control but within the halo.
    const int cx = width / 2, cy = height / 2;
    const Snapshot off = drawn();
    // Red 0.3 is about 76 of 255, well under the limit, so the unlit control shows its own dark
    // colour and not a bright one.
    EXPECT_LT(at(off, cx, cy).r, 110);
    EXPECT_TRUE(isSkyBlue(at(off, cx + 13, cy)));
    object("Pedal").get<LitLook>()->lit = true;
    const Snapshot on = drawn();
    EXPECT_TRUE(isGreen(at(on, cx, cy)));
    const Rgb halo = at(on, cx + 13, cy);
    // The sky has no green of its own, so green at this pixel must come from the halo. The upper
    // limit keeps it from being as solid as the control.
    EXPECT_GT(halo.g, 40) << "a halo around it";
    EXPECT_LT(halo.g, 150) << "fainter than the control";
}

TEST_F(SceneTest, SkySetThroughSettingsChangesWhatIsBehindEverything) {
    // This screen has no ScreenSky, so the first picture shows the sky the settings start with.
    // The camera is tilted and the sample taken 2 rows from the top, clear of the middle of the
    // view.
    start(R"({"objects": [{"name": "Eye", "rotation": [-30, 0, 0], "components": [{"type": "Camera"}]}]})");
    const Rgb day = at(drawn(), width / 2, 2);
    EXPECT_GT(day.b, 150);
    ASSERT_TRUE(settings->setSky("Night"));
    const Rgb night = at(drawn(), width / 2, 2);
    // Comparing the sums of the channels tests brightness relative to the day picture, so no exact
    // night colour is fixed here.
    EXPECT_LT(night.r + night.g + night.b, (day.r + day.g + day.b) / 3);
    EXPECT_GT(night.b, night.g) << "the night is blue-violet, not grey";
}

} // namespace
} // namespace np

// Screen files: loading by name and position, at once and asynchronously, the loaded
// notification, surviving objects, templates, and the refusal of bad files.
#include <gtest/gtest.h>

#include "engine/core/ObjectRef.h"
#include "engine/screens/SceneFile.h"
#include "engine/screens/Screens.h"
#include "engine/tasks/Delayed.h"
#include "engine/tasks/Task.h"
#include "tests/support/EngineFixture.h"

namespace np {
namespace {

// Runs the screen loader inside a whole engine, on files the tests write to the fixture's
// directory. Holder gives those files a component with many kinds of field and two handlers, and
// has to be registered before the engine starts and reads them. The loading tests start on Menu,
// ask for another screen, run frames, and then look at the world, the log and the recorded
// notifications. The refusal tests start the engine on bad content and compare the text of the
// ContentError.
class Holder : public Component {
public:
    ObjectRef target;
    std::vector<ObjectRef> list;
    ComponentRef<TextLabel> label;
    int32_t count = 0;
    float speed = 0;
    std::string text;
    TemplateRef prefab;
    bool survive = false;
    void onCreate() override {
        // The flag comes from the screen file, so this works only because fields are set before
        // onCreate runs.
        if (survive) world().keepAcrossScreens(object());
    }
    // One handler without an argument and one with a number, so that the bad file table can ask
    // for the wrong form of each call.
    void Hit() { ++count; }
    void Add(int n) { count += n; }
};

// The strings are the names that screen files and type.field() use, and they need not match the
// members. "enabled" is not among them, yet files may set it, because it belongs to every
// component.
void registerHolder(TypeRegistry& t) {
    t.add<Holder>("Holder")
        .field("target", &Holder::target)
        .field("list", &Holder::list)
        .field("label", &Holder::label)
        .field("count", &Holder::count)
        .field("speed", &Holder::speed)
        .field("text", &Holder::text)
        .field("prefab", &Holder::prefab)
        .field("survive", &Holder::survive)
        .handler("Hit", &Holder::Hit)
        .handler("Add", &Holder::Add);
}

struct ScreenLoads : testing::Test {
    test::EngineFixture f;
    // Position and name from each notification, in the order they arrive.
    std::vector<std::pair<int, std::string>> loaded;
    void SetUp() override {
        // The Menu file names Holder, so the type must be known before start() reads it.
        registerHolder(f.types);
        f.dir.write("templates/cone.json", R"({"objects": [{"name": "Cone", "tag": "Hurdles", "children": [{"name": "Tip"}]}]})");
        // List order gives the build positions: Menu is 0 and is shown first, Play is 1. Loader
        // asks to survive and MenuThing does not, so a switch shows both outcomes.
        f.screens({{"Menu", R"({"objects": [{"name": "Loader", "components": [{"type": "Holder", "survive": true}]},
                                             {"name": "MenuThing"}]})"},
                   {"Play", R"({"objects": [{"name": "Course", "components": [{"type": "Holder", "list": ["C1", "C2"]}],
                                              "children": [{"name": "C1", "template": "cone", "position": [1, 0, 0]},
                                                           {"name": "C2", "template": "cone", "position": [2, 0, 0]}]}]})"}});
        f.start();
        // Added after start(), so the load of Menu itself is not recorded and the tests count only
        // the loads they ask for.
        f.engine->screens().addLoadedListener([this](int p, const std::string& n) { loaded.emplace_back(p, n); });
    }
};

TEST_F(ScreenLoads, AtOnceTakesEffectAtTheEndOfTheFrame) {
    ASSERT_TRUE(f.engine->screens().loadNow("Play"));
    // The request was accepted, but the old screen stays current until the frame ends, so code
    // later in the same frame still sees Menu.
    EXPECT_EQ(f.engine->screens().currentName(), "Menu");
    f.frames(1);
    EXPECT_EQ(f.engine->screens().currentName(), "Play");
    EXPECT_EQ(loaded, (std::vector<std::pair<int, std::string>>{{1, "Play"}}));
    EXPECT_EQ(f.engine->world().findAny("MenuThing"), nullptr);
    EXPECT_NE(f.engine->world().findAny("Loader"), nullptr); // marked to survive
}

// Both parameters are references kept across the waits, so the caller's component and vector must
// outlive the task. Holder is on Loader, which survives the switch; on a Menu object that does not
// survive, h would dangle after the load.
Task loadInFrame(Holder& h, std::vector<std::string>& out) {
    // Moves the request into a frame's task phase, so that the frame numbers written below are
    // fixed.
    co_await nextFrame();
    auto& clock = *h.context().clock;
    auto op = h.context().screens->loadAsync(1);
    out.push_back("asked in frame " + std::to_string(clock.frameCount()));
    co_await waitFor(op);
    out.push_back("done in frame " + std::to_string(clock.frameCount()) + ", screen " + h.context().screens->currentName());
}

TEST_F(ScreenLoads, AsynchronousLoadIsDoneTheFrameAfterTheRequestAndNotifiesWithThePosition) {
    std::vector<std::string> out;
    Holder& h = *f.object("Loader").get<Holder>();
    startTask(h, loadInFrame(h, out));
    // Enough frames to get past frame 3, where the second line is written.
    f.frames(4);
    // Finished at the end of frame 2; the waiting task sees it in frame 3's task phase.
    EXPECT_EQ(out, (std::vector<std::string>{"asked in frame 1", "done in frame 3, screen Play"}));
    EXPECT_EQ(loaded, (std::vector<std::pair<int, std::string>>{{1, "Play"}}));
    // Loading the same screen again builds it afresh and notifies again.
    f.engine->screens().loadNow("Play");
    f.frames(1);
    EXPECT_EQ(loaded.size(), 2u);
}

// A bad name or position is reported by the return value and a log line, not by an exception.
// Nothing is queued, so Menu is still current two frames later.
TEST_F(ScreenLoads, AScreenThatDoesNotExistLeavesTheCurrentOne) {
    EXPECT_FALSE(f.engine->screens().loadNow("Vehicle selection"));
    EXPECT_FALSE(f.engine->screens().loadNow(7));
    // The asynchronous form has no flag to return, so a null operation is the sign of refusal.
    EXPECT_EQ(f.engine->screens().loadAsync("FreePro"), nullptr);
    f.frames(2);
    EXPECT_EQ(f.engine->screens().currentName(), "Menu");
    EXPECT_TRUE(f.log.contains("no screen named \"Vehicle selection\" to load"));
    EXPECT_TRUE(f.log.contains("no screen at build position 7 to load"));
}

TEST_F(ScreenLoads, TemplatesAreCopiedWithTheirChildrenAndWiredByName) {
    f.engine->screens().loadNow("Play");
    f.frames(1);
    Holder* h = f.object("Course").get<Holder>();
    // Stops the test here if the list is short, since the lines below index entry 1.
    ASSERT_EQ(h->list.size(), 2u);
    // The name and position come from the screen file's entry, while the tag and the Tip child
    // come from the template. The template's own root name, Cone, is replaced.
    EXPECT_EQ(h->list[1]->name(), "C2");
    EXPECT_EQ(h->list[1]->tag(), "Hurdles");
    EXPECT_NEAR(h->list[1]->position().x, 2.0f, 1e-6);
    EXPECT_EQ(h->list[1]->children().size(), 1u);
    // The same template copied at run time, with no screen file involved, and hung under the
    // parent passed in.
    Object* copy = f.engine->screens().copy("templates", "cone", &f.object("Course"));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), &f.object("Course"));
}

// Scripts that know a component only by its type's name read and set its fields so.
TEST_F(ScreenLoads, FieldsCanBeReadAndSetByName) {
    f.engine->screens().loadNow("Play");
    f.frames(1);
    Holder& h = *f.object("Course").get<Holder>();
    h.text = "hi";
    const ComponentType& type = h.type();
    // The result of field() is dereferenced unchecked, so use only names that registerHolder
    // registers.
    auto field = [&](const char* name) { return *type.field(name); };

    const LiveValue list = field("list").read(h);
    // Checked before std::get, which throws when the value holds another alternative.
    ASSERT_EQ(kindOf(list), FieldKind::ObjectList);
    ASSERT_EQ(std::get<std::vector<ObjectRef>>(list).size(), 2u);
    EXPECT_EQ(std::get<std::vector<ObjectRef>>(list)[1]->name(), "C2");
    // A reference to a component is reported as an object, the same kind as a plain object
    // reference.
    EXPECT_EQ(field("label").kind, FieldKind::Object);
    EXPECT_FALSE(std::get<ObjectRef>(field("target").read(h)).id()) << "unset";
    EXPECT_EQ(std::get<std::string>(field("text").read(h)), "hi");
    EXPECT_EQ(field("survive").kind, FieldKind::Bool);
    // A template reference has no kind of its own here; it can be read, but only as Other.
    EXPECT_EQ(field("prefab").kind, FieldKind::Other);
    EXPECT_EQ(kindOf(field("prefab").read(h)), FieldKind::Other);

    // The value's type must match the field's kind exactly, hence the explicit int32_t. A float is
    // refused even for a number field and is not rounded, and a refused write leaves the old
    // value, as the last check on count shows.
    EXPECT_TRUE(field("count").write(h, int32_t(7)));
    EXPECT_TRUE(field("speed").write(h, 2.5f));
    EXPECT_EQ(h.count, 7);
    EXPECT_EQ(h.speed, 2.5f);
    EXPECT_FALSE(field("count").write(h, 2.5f)) << "a value of another kind";
    EXPECT_FALSE(field("list").write(h, std::vector<ObjectRef>{})) << "references are not set by name";
    EXPECT_EQ(h.count, 7);
}

// The operation is taken by value, so the task's own copy of the shared pointer keeps it alive
// until the wait is over. The component is only referenced and must survive the load.
Task markWhenDone(Holder& h, std::shared_ptr<const Operation> op) {
    co_await waitFor(op);
    h.count = 99;
}

TEST(ScreenFile, AComponentCanStartSwitchedOff) {
    test::EngineFixture f;
    registerHolder(f.types);
    f.screens({{"S", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "enabled": false, "count": 2}]}]})"}});
    f.start();
    f.frames(1);
    Holder* h = f.object("A").get<Holder>();
    EXPECT_FALSE(h->enabled());
    EXPECT_FALSE(h->isActiveAndEnabled());
    EXPECT_EQ(h->count, 2); // its fields are set all the same
    // Switching on at run time is enough to make it active, because its object A was active all
    // along.
    h->setEnabled(true);
    EXPECT_TRUE(h->isActiveAndEnabled());
}

TEST_F(ScreenLoads, ATaskOnASurvivingObjectCanWaitForItsOwnLoad) {
    Holder& h = *f.object("Loader").get<Holder>();
    // The load is requested while the arguments are evaluated, before the task exists. When Play
    // replaces Menu the task must still be running, which it is because Loader is kept.
    startTask(h, markWhenDone(h, f.engine->screens().loadAsync("Play")));
    f.frames(3);
    EXPECT_EQ(h.count, 99);
}

struct BadCase {
    const char* what;
    // Owned strings rather than literals, since some rows are built at run time and reach 100000
    // characters and more.
    std::string file;     // the screen file
    std::string expected; // the error line, or how it starts
};

// A field holding a list nested that deep: [[[...]]].
std::string deepList(int depth) {
    // deepList(2) gives "list": [[]]. The text before the brackets is 69 characters long and
    // already opens 5 levels, so 59 brackets reach the limit of 64 and the 60th is refused at
    // column 69 + 60 = 129, as the table expects.
    return R"({"objects": [{"name": "A", "components": [{"type": "Holder", "list": )" + std::string(size_t(depth), '[') +
           std::string(size_t(depth), ']') + "}]}]}";
}

// Each object the only child of the one before.
std::string childChain(int depth) {
    // Each link adds 27 characters and two levels, an object and its list. The start takes 13
    // characters and two levels, so 31 links reach level 64 at column 13 + 31 * 27 = 850, and the
    // next brace, at column 851, is refused.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "C", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Faults found while reading the text give a line and column; faults in what it says give the
// object, and the component and field where there is one. The number rows cover each limit in
// turn: 1e309 is beyond a double, 1e39 fits a double but not a float, and 3000000000 is above the
// 2147483647 of a 32-bit integer. The columns point to where a number starts, its minus sign
// included.
const BadCase kBad[] = {
    {"not JSON", "{\"objects\": [\n  {\"name\": \"A\",,}]}", "screens/S.json: line 2, column 16: syntax error"},
    {"no object list", R"({"things": []})", "screens/S.json: unknown key 'things' at the top"},
    {"object without a name", R"({"objects": [{"tag": "x"}]})", "screens/S.json: objects[0]: every object needs a \"name\""},
    {"unknown component type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "screens/S.json: object 'A' (objects[0]): unknown component type 'Nope'"},
    {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "cnt": 1}]}]})",
     "screens/S.json: object 'A' (objects[0]), component Holder: unknown field 'cnt'"},
    {"field of the wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "3"}]}]})",
     "screens/S.json: object 'A', component Holder, field 'count': expected a whole number"},
    {"reference to a missing object",
     R"({"objects": [{"name": "A", "components": [{"type": "Holder", "list": ["A", "Level7"]}]}]})",
     "screens/S.json: object 'A', component Holder, field 'list': entry 1: no object named 'Level7' in this file"},
    {"reference to an ambiguous name",
     R"({"objects": [{"name": "B"}, {"name": "B"}, {"name": "A", "components": [{"type": "Holder", "target": "B"}]}]})",
     "screens/S.json: object 'A', component Holder, field 'target': 'B' names 2 objects; a referenced object needs a unique name"},
    {"component reference to an object without it",
     R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "Holder", "label": "B"}]}]})",
     "screens/S.json: object 'A', component Holder, field 'label': object 'B' lacks the component this field needs"},
    {"missing template", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "prefab": "ghost"}]}]})",
     "screens/S.json: object 'A', component Holder, field 'prefab': no templates named 'ghost'"},
    {"unknown handler",
     R"({"objects": [{"name": "A", "components": [{"type": "Holder"}, {"type": "Button", "onClick": {"call": "Holder.Hitt"}}]}]})",
     "screens/S.json: object 'A', component Button, field 'onClick': Holder has no handler Hitt without an argument"},
    {"handler with the wrong argument",
     R"({"objects": [{"name": "A", "components": [{"type": "Holder"}, {"type": "Button", "onClick": {"call": "Holder.Hit", "arg": 2}}]}]})",
     "screens/S.json: object 'A', component Button, field 'onClick': Holder has no handler Hit taking a number"},
    {"handler on an object without the type",
     R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "Button", "onClick": {"call": "Holder.Hit", "on": "B"}}]}]})",
     "screens/S.json: object 'A', component Button, field 'onClick': object 'B' has no Holder"},
    {"enumeration value", R"({"objects": [{"name": "A", "components": [{"type": "Image", "fillMethod": "diagonal"}]}]})",
     "screens/S.json: object 'A', component Image, field 'fillMethod': expected one of \"none\", \"horizontal\", \"vertical\", \"radial\""},
    {"enabled that is not a flag", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "enabled": 0}]}]})",
     "screens/S.json: object 'A' (objects[0]), component Holder: 'enabled' must be true or false"},
    {"number out of range", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 3000000000}]}]})",
     "screens/S.json: object 'A', component Holder, field 'count': number out of the 32-bit range"},
    {"whole number past 64 bits, which once read as -1",
     R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 18446744073709551615}]}]})",
     "screens/S.json: object 'A', component Holder, field 'count': number out of the 32-bit range"},
    {"handler argument out of range",
     R"({"objects": [{"name": "A", "components": [{"type": "Holder"}, {"type": "Button", "onClick": {"call": "Holder.Add", "arg": 18446744073709551615}}]}]})",
     "screens/S.json: object 'A', component Button, field 'onClick': a handler argument out of the 32-bit range"},
    {"number too large for a double", R"({"objects": [{"name": "A", "position": [0, 1e309, 0]}]})",
     "screens/S.json: line 1, column 44: a number too large: 1e309"},
    {"number too large for a double in a field",
     "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"type\": \"Holder\", \"speed\": -1e999}]}]}",
     "screens/S.json: line 2, column 58: a number too large: -1e999"},
    {"number too large for a float", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": 1e39}]}]})",
     "screens/S.json: object 'A', component Holder, field 'speed': number out of the range of a float"},
    {"position too large for a float", R"({"objects": [{"name": "A", "position": [0, 0, -1e39]}]})",
     "screens/S.json: object 'A' (objects[0]): 'position' must be a list of 3 numbers, each within the range of a float"},
    {"font size beyond the glyph sheets", R"({"objects": [{"name": "A", "components": [{"type": "TextLabel", "fontSize": 100000}]}]})",
     "screens/S.json: object 'A', component TextLabel, field 'fontSize': expected a number from 0 to 1000"},
    {"a list 100000 deep in a field", deepList(100000),
     "screens/S.json: line 1, column 129: lists and objects nest more than 64 deep"},
    {"children 10000 deep", childChain(10000), "screens/S.json: line 1, column 851: lists and objects nest more than 64 deep"},
    {"a long unknown key is quoted in part", R"({"objects": [{"name": "A", ")" + std::string(100000, 'k') + R"(": 1}]})",
     "screens/S.json: object 'A' (objects[0]): unknown key '" + std::string(200, 'k') + "...'"},
    {"a runaway text is quoted in part", R"({"objects": [{"name": ")" + std::string(100000, 'x'),
     "screens/S.json: line 1, column 100024: syntax error while parsing value - invalid string: missing closing quote; "
     "last read: '\"" + std::string(200, 'x') + "...'"},
};

class BadScreens : public testing::TestWithParam<BadCase> {};

TEST_P(BadScreens, AreRefusedWithOneLineNamingTheFileObjectAndField) {
    test::EngineFixture f;
    registerHolder(f.types);
    // S is the only screen listed, so starting the engine has to read the bad file.
    f.screens({{"S", GetParam().file}});
    try {
        f.start();
        // Reached only when the file was accepted; without it such a case would pass unnoticed.
        FAIL() << "loaded: " << GetParam().what;
    } catch (const ContentError& e) {
        // Compares only as much as the row gives, so a row may leave out the tail of a long parser
        // message.
        EXPECT_EQ(std::string(e.what()).substr(0, GetParam().expected.size()), GetParam().expected) << GetParam().what;
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
        // Holds for the rows with 100000 character names too, because a quoted piece is cut to 200
        // characters.
        EXPECT_LT(std::string(e.what()).size(), 400u) << "quotes at most a short piece of the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BadScreens, testing::ValuesIn(kBad));

// Four small templates, each holding a hundred copies of the next: ten million objects.
TEST(TemplateFanOut, IsRefusedWithOneLineAndCopiesShareWhatTheirTemplateHolds) {
    test::EngineFixture f;
    // D counts 10 objects: itself and nine children.
    f.dir.write("templates/D.json", R"({"objects": [{"name": "D", "children": [{"name": "d1"}, {"name": "d2"}, {"name": "d3"},
        {"name": "d4"}, {"name": "d5"}, {"name": "d6"}, {"name": "d7"}, {"name": "d8"}, {"name": "d9"}]}]})");
    // Each file names the next template a hundred times. C holds 1 + 100 * 10 = 1001 objects, B 1
    // + 100 * 1001 = 100101, and A would hold 10010101.
    for (auto [name, next] : {std::pair{"C", "D"}, {"B", "C"}, {"A", "B"}}) {
        std::string children;
        // The comma goes before every entry but the first, as JSON allows none after the last.
        for (int i = 0; i < 100; ++i) children += std::string(i ? ", " : "") + R"({"name": "x", "template": ")" + next + "\"}";
        f.dir.write(std::string("templates/") + name + ".json",
                    std::string(R"({"objects": [{"name": ")") + name + R"(", "children": [)" + children + "]}]}");
    }
    f.screens({{"S", R"({"objects": [{"name": "One", "template": "C"}, {"name": "Two", "template": "C"}]})"}});
    try {
        f.start(); // every template is read, used or not
        FAIL() << "the fan-out was read";
    } catch (const ContentError& e) {
        // B is the smallest template over the limit, 101 objects too many, so the error names it
        // and not A, which holds it.
        EXPECT_STREQ(e.what(), "templates/B.json: object 'B' (objects[0]): holds 100101 objects with its templates; a "
                               "screen, template or resource holds at most 100000");
    }
    // B is too large even when no screen uses it, and A refers to B, so both must go before a
    // second start can succeed. C and D stay.
    std::filesystem::remove(f.dir.path() / "templates/A.json");
    std::filesystem::remove(f.dir.path() / "templates/B.json");
    f.start();
    auto file = f.engine->screens().file("screens", "S");
    // Two copies of C at 1001 objects each make 2002. The count is of objects as they will be
    // built, however few definitions stand behind them.
    EXPECT_EQ(file->objectCount, 2u * (1 + 100 * 10));
    // Both copies of C, and the hundred Ds in each, point at the one D read from its file.
    const ObjectDef& one = file->roots[0];
    const ObjectDef& two = file->roots[1];
    // Compares the child entries themselves, not their contents: equal means one shared
    // definition. The next line does the same one level down, for d1 under two different copies of
    // D.
    EXPECT_EQ(one.children[0], two.children[0]);
    EXPECT_EQ(one.children[0]->children[0], one.children[1]->children[0]);
    EXPECT_EQ(f.engine->world().objectCount(), 2u * (1 + 100 * 10)) << "built in full where the screen is shown";
}

TEST(BuildList, ProblemsAreNamed) {
    test::EngineFixture f;
    f.dir.write("screens/build.json", R"({"screens": ["A", "A"]})");
    f.dir.write("screens/A.json", R"({"objects": []})");
    // The inner catch checks the text and throws again, because EXPECT_THROW sees only the type
    // and needs the exception to reach it.
    EXPECT_THROW(
        {
            try {
                f.start();
            } catch (const ContentError& e) {
                EXPECT_STREQ(e.what(), "screens/build.json: screen 'A' is listed twice");
                throw;
            }
        },
        ContentError);
    // Replaces the list and keeps A.json, so the absent file is the only fault left. It is named
    // by its own path, while the duplicate above is blamed on the list.
    f.dir.write("screens/build.json", R"({"screens": ["A", "Missing"]})");
    EXPECT_THROW(
        {
            try {
                f.start();
            } catch (const ContentError& e) {
                EXPECT_STREQ(e.what(), "screens/Missing.json: no such file");
                throw;
            }
        },
        ContentError);
}

} // namespace
} // namespace np

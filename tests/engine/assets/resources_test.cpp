/*
 * Exercises loading of resources by name: one shared object for each name, refusal of unsuitable
 * names, error text for unreadable files, typed fields and unloading. The fixture first installs
 * the probe types and points the loader at the fixture assets; tests needing files of their own
 * create a TempAssets and write into it, after which Resources::root() is that temporary folder.
 * From there a name goes into Resources::Load, and the returned Ref and the captured log are
 * compared with exact text. Calls(), Probe::Live() and Chained::live are shared counters that show
 * whether anything ran or stayed behind.
 */
#include "engine/assets/resources.h"

#include "engine/assets/scene_manager.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/find.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/scene/probe.h"
#include "tests/engine/scene/recorder.h"
#include "tests/engine/scene/temp_assets.h"
#include "tests/support/fifo_without_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {
namespace {

using Testing::Calls;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::LevelList;
using Testing::Probe;

/// A data resource naming another, and counting the live ones.
class Chained final : public Resource {
  public:
    static constexpr std::string_view ResourceLabel = "a chain link";
    Chained() { ++live; }
    ~Chained() override { --live; }
    // Of the class's own type, so that two files can name each other and form a ring.
    // ZELTO_REFLECT lists it, which is how the "next" member of a JSON file reaches it.
    Ref<Chained> next;
    // Static, so it carries over from test to test. The ring test compares it with the absolute
    // numbers 2 and 0 and therefore needs no link alive when it starts.
    static inline int live = 0;
    ZELTO_REFLECT(Chained, (), (next))
};

class ResourcesTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so this runs before every test body
    // and undoes a root that an earlier test chose.
    ResourcesTest() {
        TypeRegistry::Install(&Testing::RegisterProbeTypes);
        Resources::SetRoot(Testing::FixtureAssets());
    }
};

TEST_F(ResourcesTest, LoadsATemplateOnceAndKeepsItDormant) {
    const Ref<Template> first = Resources::Load<Template>("templates/citizen");
    const Ref<Template> second = Resources::Load<Template>("templates/citizen");
    // A frame gives the template's behaviours the chance to wake and update. Without it, the empty
    // call list below would prove nothing.
    RunFrame(0.02f);

    ASSERT_TRUE(first);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first->name(), "citizen");
    EXPECT_EQ(first->resourceName(), "templates/citizen");
    EXPECT_EQ(first->root()->name(), "Citizen");
    // The template's objects exist but stand in no scene, which is why they count as inactive and
    // why the search for an active Probe misses them.
    EXPECT_FALSE(first->root()->scene());
    EXPECT_FALSE(first->root()->activeInHierarchy());
    EXPECT_FALSE(FindFirstActive<Probe>());
    EXPECT_THAT(Calls(), IsEmpty());
}

// A well-formed name without a file is an ordinary answer, not an error: log.entries() must be
// empty, whatever the level. Refused names and broken files, tested below, do log.
TEST_F(ResourcesTest, AnUnknownNameGivesAMissingRefQuietly) {
    const LogCapture log;
    EXPECT_FALSE(Resources::Load<Template>("templates/nobody"));
    EXPECT_FALSE(Resources::Load<LevelList>("data/nothing"));
    EXPECT_THAT(log.entries(), IsEmpty());
}

TEST_F(ResourcesTest, RefusesNamesOutsideTheAssetsRoot) {
    struct Case {
        const char* name;
        const char* problem;
    };
    // The message tells which rule caught the name. A trailing slash leaves an empty last part, so
    // "templates/citizen/" fails by the same rule as the doubled slash.
    const Case cases[] = {
        {"/etc/passwd", "absolute paths are refused, names are relative to the assets root"},
        {"../secret", "\"..\" leaves the assets root"},
        {"templates/../../secret", "\"..\" leaves the assets root"},
        {"", "the name is empty"},
        {"templates//citizen", "empty and \".\" parts are refused"},
        {"./templates/citizen", "empty and \".\" parts are refused"},
        {"templates/citizen/", "empty and \".\" parts are refused"},
        {"templates\\citizen", "folders are separated by '/'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogCapture log;
        EXPECT_FALSE(Resources::Load<Template>(c.name));
        // ElementsAre with a single element also checks that the refusal is logged once and not
        // repeated on the way out.
        EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("Resources: refused resource name \"" +
                                                               std::string(c.name) + "\": " + c.problem));
    }
}

// The length 28 is 22 characters up to ".json", the NUL and the 5 of ".tail". It has to be passed,
// because a std::string made from the bare literal would end at the NUL and hold a valid file
// name.
TEST_F(ResourcesTest, RefusesANameHoldingANulByte) {
    // Cut at the NUL, as the system would cut it, it names the file of "templates/citizen".
    const std::string name("templates/citizen.json\0.tail", 28);
    const LogCapture log;

    EXPECT_FALSE(Resources::Load<Template>(name));

    EXPECT_THAT(
        log.Messages(LogLevel::Error),
        ElementsAre(
            R"(Resources: refused resource name "templates/citizen.json\0.tail": NUL bytes are refused)"));
}

// The inner scope ends the test's own Ref before the links are counted, so the 2 found afterwards
// are kept by the loader and not by the test.
TEST_F(ResourcesTest, DataResourcesThatNameEachOtherAreFreedWhenUnloaded) {
    const Testing::TempAssets assets;
    assets.Write("data/a", R"({"next": "data/b"})");
    assets.Write("data/b", R"({"next": "data/a"})");
    {
        const Ref<Chained> a = Resources::Load<Chained>("data/a");
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->next);
        // While "data/a" is read it needs "data/b", which names "data/a" again. The ring must
        // close on the same object instead of loading a second one or recursing without end.
        EXPECT_TRUE(a->next->next == a);
    }
    EXPECT_EQ(Chained::live, 2);

    // Each link still names the other here, so unloading has to free them in spite of the ring.
    ResetForTests();

    EXPECT_EQ(Chained::live, 0);
}

TEST_F(ResourcesTest, RefusesANameThatResolvesOutsideTheAssetsRoot) {
    const Testing::TempAssets assets;
    assets.Write("templates/inside", R"({"root": {"name": "Inside"}})");
    const std::filesystem::path root = Resources::root();
    // A sibling folder whose path begins with the root's own text: comparing the paths as plain
    // strings would take it for a part of the root.
    const std::filesystem::path outside = root.string() + "-outside";
    std::filesystem::create_directories(outside / "templates");
    // Both outside files are sound templates, so only the check of the resolved path can make
    // these loads fail.
    Files::WriteAllText(outside / "secret.json", R"({"root": {"name": "Secret"}})");
    Files::WriteAllText(outside / "templates" / "citizen.json", R"({"root": {"name": "Secret"}})");
    std::filesystem::create_symlink(outside / "secret.json", root / "templates" / "escape.json");
    std::filesystem::create_symlink(outside / "templates", root / "linked");
    // The relative target is resolved from the link's own folder and stays under the root. Links
    // as such are therefore allowed; what counts is where they end.
    std::filesystem::create_symlink("inside.json", root / "templates" / "alias.json");
    struct Case {
        const char* name;
        bool refused;
    };
    const Case cases[] = {
        {"templates/escape", true},
        {"linked/citizen", true},
        {"templates/alias", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogCapture log;
        const Ref<Template> loaded = Resources::Load<Template>(c.name);
        if (c.refused) {
            EXPECT_FALSE(loaded);
            EXPECT_THAT(log.Messages(LogLevel::Error),
                        ElementsAre("Resources: refused resource name \"" + std::string(c.name) +
                                    "\": it resolves outside the assets root"));
        } else {
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->root()->name(), "Inside");
        }
    }
    // The folder lies beside the temporary root, not in it, so the test removes it itself.
    std::filesystem::remove_all(outside);
}

TEST_F(ResourcesTest, ABrokenFileIsLoggedAndNothingOfItStays) {
    struct Case {
        const char* name;
        const char* message;
    };
    // In the last case loop_a holds loop_b, which holds loop_a again. The error names loop_b.json,
    // the file where the ring closes, although loop_a was asked for.
    const Case cases[] = {
        {"templates/broken",
         "Resources: cannot load \"templates/broken\": assets/templates/broken.json: /Broken: "
         "Linker.nested.weight: expected an integer, got 1.5 (read as a template)"},
        {"scenes/errors/syntax",
         "Resources: cannot load \"scenes/errors/syntax\": assets/scenes/errors/syntax.json: line 4, column "
         "5: "
         "syntax error while parsing array - unexpected '{'; expected ']'"},
        {"templates/loop_a",
         "Resources: cannot load \"templates/loop_a\": assets/templates/loop_b.json: /B/Again: template: "
         "template \"templates/loop_a\" contains itself (read as a template)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int live = Probe::Live();
        // The second attempt must fail with the same message, which shows that the first left no
        // half-read resource under the name.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const LogCapture log;
            EXPECT_FALSE(Resources::Load<Template>(c.name));
            EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(c.message));
        }
        // Objects built before the error was met must be gone again, so the count returns to its
        // value before the loads.
        EXPECT_EQ(Probe::Live(), live);
    }
    RunFrame(0.02f);
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(ResourcesTest, AFileThatIsNoFileOrIsPastTheBoundIsLoggedNamingIt) {
    const Testing::TempAssets assets;
    const std::string text = R"({"next": null})";
    // Trailing spaces are valid JSON, so the padded file still parses at exactly the bound. `size`
    // must not be below the text's length, since the unsigned subtraction would wrap.
    const auto padded = [&](std::size_t size) { return text + std::string(size - text.size(), ' '); };
    assets.Write("data/at_the_bound", padded(Resources::MostFileBytes));
    assets.Write("data/past_the_bound", text);
    // Growing the file fills it with zero bytes, which are not JSON. The expected message speaks
    // of the size, so the size has to be checked before the text is parsed.
    std::filesystem::resize_file(Resources::root() / "data" / "past_the_bound.json",
                                 Resources::MostFileBytes + 1);
    std::filesystem::create_directories(Resources::root() / "data" / "folder.json");
    const Zelto::TestSupport::FifoWithoutWriter fifo(Resources::root() / "data" / "fifo.json");
    struct Case {
        const char* name;
        /// Empty: it loads.
        std::string message;
    };
    const Case cases[] = {
        {"data/at_the_bound", ""},
        {"data/past_the_bound",
         "Resources: cannot load \"data/past_the_bound\": assets/data/past_the_bound.json: it "
         "is larger than 16777216 bytes"},
        {"data/fifo",
         "Resources: cannot load \"data/fifo\": assets/data/fifo.json: it is a FIFO, not a file"},
        {"data/folder",
         "Resources: cannot load \"data/folder\": assets/data/folder.json: it is a directory, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LogCapture log;
        Ref<Chained> loaded;
        // Opening a FIFO for reading normally blocks until a writer appears. The load runs inside
        // ReturnsUnaided so that the test also checks that it comes back without one.
        EXPECT_TRUE(fifo.ReturnsUnaided([&] { loaded = Resources::Load<Chained>(c.name); }));
        EXPECT_EQ(static_cast<bool>(loaded), c.message.empty());
        if (c.message.empty()) {
            EXPECT_THAT(log.entries(), IsEmpty());
        } else {
            EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre(c.message));
        }
    }
}

TEST_F(ResourcesTest, ReadsDataResourcesIntoTheirFields) {
    const Ref<LevelList> list = Resources::Load<LevelList>("data/level_list");

    ASSERT_TRUE(list);
    EXPECT_THAT(list->levels, ElementsAre("scenes/level", "scenes/other"));
    // A field naming a template gets the same shared object that a direct load of that name
    // returns.
    EXPECT_TRUE(list->loadingPopup == Resources::Load<Template>("templates/newspaper"));
    EXPECT_TRUE(list == Resources::Load<LevelList>("data/level_list"));
}

TEST_F(ResourcesTest, AResourceOfAnotherKindIsMissing) {
    // Loaded as a level list first, so the name already belongs to a resource of a known kind when
    // a template is asked for.
    ASSERT_TRUE(Resources::Load<LevelList>("data/level_list"));
    const LogCapture log;

    EXPECT_FALSE(Resources::Load<Template>("data/level_list"));
    EXPECT_THAT(log.Messages(LogLevel::Error),
                ElementsAre("Resources: resource \"data/level_list\" is a level list, not a template"));
}

TEST_F(ResourcesTest, ARootShownAsItsPathNamesTheFilesReadThere) {
    const std::string root = Testing::FixtureAssets();
    // The second argument is the text that stands for the root in messages. Passing the path
    // itself replaces the usual "assets" prefix with the full location.
    Resources::SetRoot(root, root);
    const LogCapture log;

    EXPECT_FALSE(Resources::Load<Template>("templates/broken"));

    EXPECT_THAT(
        log.Messages(LogLevel::Error),
        ElementsAre("Resources: cannot load \"templates/broken\": " + root +
                    "/templates/broken.json: /Broken: Linker.nested.weight: expected an integer, got 1.5 "
                    "(read as a template)"));
    // The scene manager words its file names with the same label, so both kinds of message change
    // together.
    EXPECT_EQ(SceneManager::SceneProblem("scenes/nowhere"),
              "no scene \"scenes/nowhere\": no file " + root + "/scenes/nowhere.json");
}

TEST_F(ResourcesTest, ResetForTestsUnloadsEverythingAndRestoresTheRoot) {
    // The label "elsewhere" differs from the default, so the FileLabel check below shows that the
    // reset restores the label as well as the folder.
    Resources::SetRoot(Testing::FixtureAssets(), "elsewhere");
    const int live = Probe::Live();
    const Ref<Template> citizen = Resources::Load<Template>("templates/citizen");
    const Ref<SceneObject> root = citizen->root();

    ResetForTests();

    // Holding a Ref does not keep a resource loaded: after the unload, the Refs to the template
    // and to its root object both test false.
    EXPECT_FALSE(citizen);
    EXPECT_FALSE(root);
    // The template's behaviours hold each other; unloading lets go of them all.
    EXPECT_EQ(Probe::Live(), live);
    EXPECT_EQ(Resources::root(), std::filesystem::path(ZELTO_SOURCE_DIR "/assets"));
    EXPECT_EQ(Resources::FileLabel("templates/citizen.json"), "assets/templates/citizen.json");
    // The root is back at its default, so types and fixture assets are set up again before the
    // next load.
    TypeRegistry::Install(&Testing::RegisterProbeTypes);
    Resources::SetRoot(Testing::FixtureAssets());
    const Ref<Template> again = Resources::Load<Template>("templates/citizen");
    EXPECT_TRUE(again);
    // Loading the name again builds a new object, and the old Ref does not come back to life
    // through it.
    EXPECT_FALSE(again == citizen);
}

}  // namespace
}  // namespace Engine

/*
 * Tests the path of a game report from Analytics to its sink, by default a file with one JSON
 * object per line in the persistent data directory. The fixture points that directory at a
 * temporary folder, so tests can compare file contents and captured log messages exactly. Covered
 * are a line left unfinished, moving a full file aside, paths that hold something other than a
 * regular file, dropping stored reports and swapping the sink. The parameterised tests put FIFOs,
 * directories, devices and links where the file belongs, and use a timer and an inotify watch to
 * show that reporting neither blocks on them nor opens them.
 */
#include "engine/services/analytics.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/json_lines_analytics_sink.h"
#include "engine/services/services_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Kind = AnalyticsEvent::Kind;

/// The running test's name as one file name: a parameterised test's holds a '/'.
std::string TestFileName() {
    // Needs a running test, as the fixture's constructor has. A test ending in "/AFifo" ends in
    // "-AFifo" here, so the name adds no folder level to the path.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
}

class AnalyticsTest : public ::testing::Test {
  public:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    AnalyticsTest()
        : directory_(std::filesystem::temp_directory_path() /
                     ("zelto-analytics-" + std::to_string(::getpid()) + "-" + TestFileName())) {
        InstallModule<ServicesModule>();
        std::filesystem::create_directories(directory_);
        Files::SetPersistentDataPath(directory_);
    }
    ~AnalyticsTest() override {
        // Files is reset before the folder goes, so that the next test does not start with a data
        // path that no longer exists.
        Files::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

  protected:
    std::filesystem::path directory_;
};

TEST_F(AnalyticsTest, WritesOneJsonLinePerReportToTheDataDirectoryByDefault) {
    // No sink is installed here, so these reports go to the default one.
    Analytics::GameStarted("57");
    Analytics::GameFinished(true, 0.0f, "57");
    Analytics::GameStarted("-1");
    // Reports are appended in call order. The level is text and keeps its quotes even for "-1",
    // while the completed flag and the score are written as a JSON boolean and number.
    EXPECT_EQ(Files::ReadAllText(directory_ / "analytics.jsonl"),
              R"({"event":"GameStarted","level":"57"})"
              "\n"
              R"({"event":"GameFinished","completed":true,"score":0.0,"level":"57"})"
              "\n"
              R"({"event":"GameStarted","level":"-1"})"
              "\n");
}

TEST_F(AnalyticsTest, ClosesALineCutShortBeforeAppending) {
    const std::filesystem::path file = directory_ / "events.jsonl";
    // Stands for a write that was interrupted: no closing brace and no newline.
    Files::WriteAllText(file, R"({"event":"GameSta)");
    JsonLinesAnalyticsSink sink(file);
    sink.GameStarted("2");
    // The sink ends the broken line first, so the damage stays on that line and the new report can
    // still be parsed.
    EXPECT_EQ(Files::ReadAllText(file), R"({"event":"GameSta)"
                                        "\n"
                                        R"({"event":"GameStarted","level":"2"})"
                                        "\n");
}

TEST_F(AnalyticsTest, WarnsAndGoesOnWhenTheFileCannotBeWritten) {
    // The folder "missing" is never made, so the append has to fail.
    JsonLinesAnalyticsSink sink(directory_ / "missing" / "events.jsonl");
    const LogCapture log;
    // The failure shows up as one warning; the call itself returns normally, so a game is not
    // stopped by its analytics.
    sink.GameFinished(true, 0.0f, "3");
    EXPECT_THAT(log.Messages(LogLevel::Warning), ElementsAre(HasSubstr("analytics: cannot append to ")));
}

TEST_F(AnalyticsTest, AFileALineWouldTakePastTheBoundBecomesThePreviousOne) {
    const std::filesystem::path file = directory_ / "analytics.jsonl";
    const std::string line = std::string(R"({"event":"GameStarted","level":"2"})") + "\n";
    // Filled so that one more line just fits.
    const std::string filled =
        std::string(JsonLinesAnalyticsSink::RotateAtBytes - 2 * line.size() - 1, 'x') + "\n" + line;
    Files::WriteAllText(file, filled);
    // An earlier previous file, to show when it gets replaced.
    Files::WriteAllText(directory_ / "analytics.jsonl.1", "older reports\n");
    JsonLinesAnalyticsSink sink;

    sink.GameStarted("2");
    // Reaching the bound exactly is allowed; only going past it moves the file.
    EXPECT_EQ(std::filesystem::file_size(file), JsonLinesAnalyticsSink::RotateAtBytes);
    EXPECT_EQ(Files::ReadAllText(directory_ / "analytics.jsonl.1"), "older reports\n");

    sink.GameStarted("2");
    EXPECT_EQ(Files::ReadAllText(file), line);
    // The full file is moved whole, and the older reports are lost with the file it replaces. The
    // report that did not fit starts the new file.
    EXPECT_EQ(Files::ReadAllText(directory_ / "analytics.jsonl.1"), filled + line);
    EXPECT_FALSE(std::filesystem::exists(directory_ / "analytics.jsonl.2")) << "one previous file only";
}

TEST_F(AnalyticsTest, ThePreviousFileIsReplacedOnlyWhenItIsAFile) {
    const std::filesystem::path file = directory_ / "analytics.jsonl";
    const std::filesystem::path previous = directory_ / "analytics.jsonl.1";
    // Ten bytes below the bound, so a 36-byte line does not fit and the sink has to try to move
    // the file.
    const std::string filled(JsonLinesAnalyticsSink::RotateAtBytes - 10, 'x');
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& previous);
        std::filesystem::file_type type;
        // The words with which the warning describes what is in the way.
        const char* kind;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         std::filesystem::file_type::fifo, "a FIFO"},
        {"a directory",
         [](const std::filesystem::path& p) {
             std::filesystem::create_directory(p);
             // A file inside would show if the directory were emptied or replaced.
             Files::WriteAllText(p / "inside", "kept");
         },
         std::filesystem::file_type::directory, "a directory"},
        {"a link to a file",
         [](const std::filesystem::path& p) {
             // The link's target gets contents of its own, checked after the loop: neither the
             // sink nor the clean-up may reach through the link.
             Files::WriteAllText(p.parent_path() / "elsewhere", "kept");
             std::filesystem::create_symlink("elsewhere", p);
         },
         std::filesystem::file_type::symlink, "a symbolic link"},
        {"a dangling link",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("nowhere", p); },
         std::filesystem::file_type::symlink, "a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files::WriteAllText(file, filled);
        c.make(previous);
        const LogCapture log;
        // A new sink for each case, so that a warning already given in one case cannot silence the
        // next.
        JsonLinesAnalyticsSink().GameStarted("2");
        EXPECT_THAT(
            log.Messages(LogLevel::Warning),
            ElementsAre(AllOf(HasSubstr("analytics: cannot append to " + file.string()),
                              HasSubstr("cannot move it to " + previous.string() + ", which is " + c.kind))));
        // When the move is refused, the new report is given up rather than the stored ones:
        // nothing is added and nothing is cut off.
        EXPECT_EQ(Files::ReadAllText(file), filled) << "the reports stay where they are";
        // symlink_status looks at the link itself; status would follow it and give the target's
        // type.
        EXPECT_EQ(std::filesystem::symlink_status(previous).type(), c.type) << "left as it was";
        // Takes a directory with its contents, but of a link only the link, so "elsewhere"
        // outlives the loop.
        std::filesystem::remove_all(previous);
    }
    EXPECT_EQ(Files::ReadAllText(directory_ / "elsewhere"), "kept");

    // With the path free, the same full file is moved and the report gets through, so the refusals
    // above came from what stood there.
    JsonLinesAnalyticsSink().GameStarted("2");
    EXPECT_EQ(Files::ReadAllText(previous), filled) << "moved once nothing stands in the way";
    EXPECT_EQ(Files::ReadAllText(file), R"({"event":"GameStarted","level":"2"})"
                                        "\n");
}

/// The opens of the node a path leads to, as inotify reports them.
class OpenWatch {
  public:
    // Non-blocking, so that reading an empty queue fails at once and ends the loop in Opens
    // instead of waiting for an event.
    explicit OpenWatch(const std::filesystem::path& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << std::strerror(errno);
        // inotify follows links unless told otherwise, so for a link to a FIFO the FIFO itself is
        // watched.
        EXPECT_GE(::inotify_add_watch(fd_, path.c_str(), IN_OPEN), 0) << path << ": " << std::strerror(errno);
    }
    // The object owns the descriptor, and closing it ends the watch too. Copying is deleted
    // because two owners would close it twice.
    ~OpenWatch() { ::close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    /// The opens reported since the last call.
    int Opens() const {
        int opens = 0;
        // Aligned for inotify_event because the records are read in place from the bytes.
        alignas(inotify_event) std::array<char, 4096> buffer{};
        ssize_t got = 0;
        // One read can return several events, and the loop goes on until the queue is empty, so
        // the next call counts only later opens.
        while ((got = ::read(fd_, buffer.data(), buffer.size())) > 0) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                // Records vary in length: a 16-byte header, then `len` bytes of name. Two records
                // without names fill 32 bytes and are read at 0 and 16. Stepping by the header
                // alone would land inside a name.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opens;
    }

  private:
    int fd_;
};

/// Ends the process with SIGALRM unless it is gone within `seconds`: a report that waits on a FIFO
/// fails the test instead of hanging it.
class Deadline {
  public:
    // A process has a single alarm, so a second Deadline would replace the first one's time; use
    // one at a time.
    explicit Deadline(unsigned seconds) { ::alarm(seconds); }
    // Cancels the alarm, so it cannot end a later test.
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

struct NotAFile {
    const char* name;
    /// Puts it where the reports go.
    void (*make)(const std::filesystem::path& file);
    // The type of the path itself, links not followed. For a link this is symlink, while `reason`
    // describes what the link leads to.
    std::filesystem::file_type type;
    const char* reason;
    /// Whether making it needs root (a device node).
    bool needsRoot = false;
    /// Whether the node it leads to is watched for opens: not a node of the machine that other
    /// programs open.
    bool watched = true;
};

// GoogleTest finds this by argument lookup and prints the name; without it, it would dump the
// struct's bytes.
void PrintTo(const NotAFile& notAFile, std::ostream* out) {
    *out << notAFile.name;
}

class NotAFileTest : public AnalyticsTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileTest, IsNeverOpenedNorWaitedOnOneWarningNamesItAndReportsGoOnOnceItIsGone) {
    // Skipped rather than failed, so the suite can also be run by an ordinary user.
    if (GetParam().needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    const std::filesystem::path file = directory_ / "analytics.jsonl";
    GetParam().make(file);
    {
        // The watch has to be in place before the first report. An OpenWatch can be neither copied
        // nor moved, so it is built inside the optional.
        const std::optional<OpenWatch> watch =
            GetParam().watched ? std::make_optional<OpenWatch>(file) : std::nullopt;
        const Deadline deadline(30);
        const LogCapture log;
        // Two reports meet the same obstacle, yet one warning is expected.
        Analytics::GameStarted("1");
        Analytics::GameFinished(true, 0.0f, "1");
        EXPECT_THAT(log.Messages(LogLevel::Warning),
                    ElementsAre(AllOf(HasSubstr("analytics: cannot append to " + file.string()),
                                      HasSubstr(GetParam().reason))))
            << "said once, not at every report";
        if (watch) {
            EXPECT_EQ(watch->Opens(), 0) << "looked at, never opened";
            // A check on the watch itself: without an open that it does report, the zero above
            // might only mean it was not working. O_NONBLOCK lets a FIFO be opened for reading
            // with no writer.
            const int opened = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ::close(opened);
            EXPECT_EQ(watch->Opens(), 1) << "the watch sees an open";
        }
    }
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), GetParam().type) << "left as it was";

    // Removes a directory with its contents, but only the link where there is one.
    std::filesystem::remove_all(file);
    const LogCapture log;
    // The same default sink recovers by itself once the path is free, with no message, and makes a
    // regular file.
    Analytics::GameStarted("2");
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(Files::ReadAllText(file), R"({"event":"GameStarted","level":"2"})"
                                        "\n");
    std::filesystem::remove(file);
    GetParam().make(file);
    // The successful append in between ended the silence, so the obstacle put back is worth a new
    // warning. It is the only one in this log.
    Analytics::GameStarted("3");
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << "said again after an append went through";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    ::testing::Values(NotAFile{"AFifo",
                               [](const std::filesystem::path& file) {
                                   ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                               },
                               std::filesystem::file_type::fifo, "it is a FIFO"},
                      NotAFile{"ADirectory",
                               [](const std::filesystem::path& file) {
                                   std::filesystem::create_directory(file);
                                   Files::WriteAllText(file / "inside", "kept");
                               },
                               std::filesystem::file_type::directory, "it is a directory"},
                      NotAFile{"ALinkToAFifo",
                               [](const std::filesystem::path& file) {
                                   const std::filesystem::path fifo = file.parent_path() / "fifo";
                                   // The test calls this twice, and removing the link leaves its
                                   // FIFO behind. Making it again would fail because the name is
                                   // taken.
                                   if (!std::filesystem::exists(std::filesystem::symlink_status(fifo))) {
                                       ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
                                   }
                                   std::filesystem::create_symlink(fifo, file);
                               },
                               std::filesystem::file_type::symlink, "it is a FIFO"},
                      // The null device, made in the test's own directory.
                      NotAFile{"ADevice",
                               [](const std::filesystem::path& file) {
                                   ASSERT_EQ(::mknod(file.c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0);
                               },
                               std::filesystem::file_type::character, "it is a device", true},
                      NotAFile{"ALinkToADevice",
                               [](const std::filesystem::path& file) {
                                   // Linking to the existing node needs no root, unlike making
                                   // one.
                                   std::filesystem::create_symlink("/dev/null", file);
                               },
                               std::filesystem::file_type::symlink, "it is a device", false, false}),
    [](const ::testing::TestParamInfo<NotAFile>& info) { return info.param.name; });

TEST_F(AnalyticsTest, DroppingTheStoredReportsRemovesBothFilesAndSaysSo) {
    const std::filesystem::path file = directory_ / "analytics.jsonl";
    const std::filesystem::path previous = directory_ / "analytics.jsonl.1";
    Analytics::GameStarted("1");
    // Written by hand, as reaching it by reports would mean filling a file up to the bound.
    Files::WriteAllText(previous, "older reports\n");
    {
        const LogCapture log;
        // True means something was removed. Both paths are named in one warning, since stored data
        // has been given up.
        EXPECT_TRUE(Analytics::DropStoredReports());
        EXPECT_THAT(log.Messages(LogLevel::Warning),
                    ElementsAre(AllOf(HasSubstr(file.string() + " and " + previous.string()),
                                      HasSubstr("to make room for the save data"))));
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(previous));

    const LogCapture log;
    EXPECT_FALSE(Analytics::DropStoredReports()) << "nothing left to remove";
    // A FIFO under the reports' name does not count as a stored report: it stays, and the result
    // is false.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(Analytics::DropStoredReports()) << "only the reports' own files go";
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
    // Covers both calls above: removing nothing is not worth a message.
    EXPECT_TRUE(log.entries().empty());

    Analytics::SetSink(std::make_unique<AnalyticsRecorder>());
    EXPECT_FALSE(Analytics::DropStoredReports()) << "a sink that keeps nothing on disk";
}

TEST_F(AnalyticsTest, PassesReportsToTheInstalledSinkUntilReset) {
    auto owned = std::make_unique<AnalyticsRecorder>();
    // Taken before ownership moves to Analytics. The recorder lives as long as it is the installed
    // sink, so this reference must not be used after the reset below.
    const AnalyticsRecorder& recorder = *owned;
    Analytics::SetSink(std::move(owned));
    Analytics::GameStarted("4");
    Analytics::GameFinished(true, 0.0f, "4");
    // A start has no result, so its completed flag and score hold false and 0.
    EXPECT_THAT(recorder.events(), ElementsAre(AnalyticsEvent{Kind::GameStarted, false, 0.0f, "4"},
                                               AnalyticsEvent{Kind::GameFinished, true, 0.0f, "4"}));
    // The installed sink replaces the default one rather than adding to it, so no file appears.
    EXPECT_FALSE(std::filesystem::exists(directory_ / "analytics.jsonl"));

    Analytics::ResetForTests();  // as Engine::ResetForTests does through the services module
    // The cast gives null for another sink type, so this shows that the file sink is back.
    EXPECT_NE(dynamic_cast<JsonLinesAnalyticsSink*>(&Analytics::sink()), nullptr);
}

}  // namespace
}  // namespace Engine

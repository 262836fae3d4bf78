#include "engine/services/analytics.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/services/analytics_recorder.h"
#include "engine/services/json_lines_analytics_sink.h"
#include "engine/services/services_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Kind = AnalyticsEvent::Kind;

class AnalyticsTest : public ::testing::Test {
  public:
    AnalyticsTest()
        : directory_(std::filesystem::temp_directory_path() /
                     ("zelto-analytics-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        InstallModule<ServicesModule>();
        std::filesystem::create_directories(directory_);
        Files::SetPersistentDataPath(directory_);
    }
    ~AnalyticsTest() override {
        Files::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

  protected:
    std::filesystem::path directory_;
};

TEST_F(AnalyticsTest, WritesOneJsonLinePerReportToTheDataDirectoryByDefault) {
    Analytics::GameStarted("57");
    Analytics::GameFinished(true, 0.0f, "57");
    Analytics::GameStarted("-1");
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
    Files::WriteAllText(file, R"({"event":"GameSta)");
    JsonLinesAnalyticsSink sink(file);
    sink.GameStarted("2");
    EXPECT_EQ(Files::ReadAllText(file), R"({"event":"GameSta)"
                                        "\n"
                                        R"({"event":"GameStarted","level":"2"})"
                                        "\n");
}

TEST_F(AnalyticsTest, WarnsAndGoesOnWhenTheFileCannotBeWritten) {
    JsonLinesAnalyticsSink sink(directory_ / "missing" / "events.jsonl");
    const LogCapture log;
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
    Files::WriteAllText(directory_ / "analytics.jsonl.1", "older reports\n");
    JsonLinesAnalyticsSink sink;

    sink.GameStarted("2");
    EXPECT_EQ(std::filesystem::file_size(file), JsonLinesAnalyticsSink::RotateAtBytes);
    EXPECT_EQ(Files::ReadAllText(directory_ / "analytics.jsonl.1"), "older reports\n");

    sink.GameStarted("2");
    EXPECT_EQ(Files::ReadAllText(file), line);
    EXPECT_EQ(Files::ReadAllText(directory_ / "analytics.jsonl.1"), filled + line);
    EXPECT_FALSE(std::filesystem::exists(directory_ / "analytics.jsonl.2")) << "one previous file only";
}

/// Ends the process with SIGALRM unless it is gone within `seconds`: a report that waits on a FIFO
/// fails the test instead of hanging it.
class Deadline {
  public:
    explicit Deadline(unsigned seconds) { ::alarm(seconds); }
    ~Deadline() { ::alarm(0); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
};

struct NotAFile {
    const char* name;
    /// Puts it where the reports go.
    void (*make)(const std::filesystem::path& file);
    std::filesystem::file_type type;
    const char* reason;
};

class NotAFileTest : public AnalyticsTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileTest, IsNeverWaitedOnOneWarningNamesItAndReportsGoOnOnceItIsGone) {
    const std::filesystem::path file = directory_ / "analytics.jsonl";
    GetParam().make(file);
    {
        const Deadline deadline(30);
        const LogCapture log;
        Analytics::GameStarted("1");
        Analytics::GameFinished(true, 0.0f, "1");
        EXPECT_THAT(log.Messages(LogLevel::Warning),
                    ElementsAre(AllOf(HasSubstr("analytics: cannot append to " + file.string()),
                                      HasSubstr(GetParam().reason))))
            << "said once, not at every report";
    }
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), GetParam().type) << "left as it was";

    std::filesystem::remove_all(file);
    const LogCapture log;
    Analytics::GameStarted("2");
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(Files::ReadAllText(file), R"({"event":"GameStarted","level":"2"})"
                                        "\n");
    std::filesystem::remove(file);
    GetParam().make(file);
    Analytics::GameStarted("3");
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u) << "said again after an append went through";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileTest,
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
                                                    std::filesystem::file_type::directory,
                                                    "it is a directory"},
                                           NotAFile{"ALinkToADevice",
                                                    [](const std::filesystem::path& file) {
                                                        std::filesystem::create_symlink("/dev/null", file);
                                                    },
                                                    std::filesystem::file_type::symlink, "it is a device"}),
                         [](const ::testing::TestParamInfo<NotAFile>& info) { return info.param.name; });

TEST_F(AnalyticsTest, DroppingTheStoredReportsRemovesBothFilesAndSaysSo) {
    const std::filesystem::path file = directory_ / "analytics.jsonl";
    const std::filesystem::path previous = directory_ / "analytics.jsonl.1";
    Analytics::GameStarted("1");
    Files::WriteAllText(previous, "older reports\n");
    {
        const LogCapture log;
        EXPECT_TRUE(Analytics::DropStoredReports());
        EXPECT_THAT(log.Messages(LogLevel::Warning),
                    ElementsAre(AllOf(HasSubstr(file.string() + " and " + previous.string()),
                                      HasSubstr("to make room for the save data"))));
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(previous));

    const LogCapture log;
    EXPECT_FALSE(Analytics::DropStoredReports()) << "nothing left to remove";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(Analytics::DropStoredReports()) << "only the reports' own files go";
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), std::filesystem::file_type::fifo);
    EXPECT_TRUE(log.entries().empty());

    Analytics::SetSink(std::make_unique<AnalyticsRecorder>());
    EXPECT_FALSE(Analytics::DropStoredReports()) << "a sink that keeps nothing on disk";
}

TEST_F(AnalyticsTest, PassesReportsToTheInstalledSinkUntilReset) {
    auto owned = std::make_unique<AnalyticsRecorder>();
    const AnalyticsRecorder& recorder = *owned;
    Analytics::SetSink(std::move(owned));
    Analytics::GameStarted("4");
    Analytics::GameFinished(true, 0.0f, "4");
    EXPECT_THAT(recorder.events(), ElementsAre(AnalyticsEvent{Kind::GameStarted, false, 0.0f, "4"},
                                               AnalyticsEvent{Kind::GameFinished, true, 0.0f, "4"}));
    EXPECT_FALSE(std::filesystem::exists(directory_ / "analytics.jsonl"));

    Analytics::ResetForTests();  // as Engine::ResetForTests does through the services module
    EXPECT_NE(dynamic_cast<JsonLinesAnalyticsSink*>(&Analytics::sink()), nullptr);
}

}  // namespace
}  // namespace Engine

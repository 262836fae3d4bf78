/*
 * Runs the Files functions against a real file system, inside a temporary directory that the
 * fixture makes for one test and removes afterwards. The fixture also saves and restores the
 * environment variables that decide the data directory, since they belong to the whole process.
 * What a write does with the kind of node at its path is checked by a table: a row plants a node,
 * both write functions run on it, and snapshots from before and after are compared. Where a call
 * could block on a FIFO, it runs under a helper or on a second thread, so that a wait shows up as
 * a failed test.
 */
#include "engine/core/files.h"

#include "engine/core/errors.h"
#include "tests/support/fifo_reader.h"
#include "tests/support/fifo_without_writer.h"
#include "tests/support/test_resets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Zelto::TestSupport::Drain;
using Zelto::TestSupport::FifoReader;

// Registration is a side effect of initialising this constant, so it is in place before the tests
// start; nothing reads the value. Without the reset, a path given to SetPersistentDataPath by one
// test would still rule in the next.
[[maybe_unused]] const bool ResetRegistered =
    Zelto::TestSupport::ResetBeforeEachTest([] { Files::ResetForTests(); });

// Entry i is saved in saved_[i], whose size is written out separately, so a name added here needs
// a larger saved_ as well.
constexpr std::array<const char*, 3> DataEnvironment = {"ZELTO_DATA_DIR", "XDG_DATA_HOME", "HOME"};

/// A fresh directory per test, and the data-directory environment restored afterwards.
class FilesTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the directory's real name over the six X's, so it needs a writable
        // string, and root_ can be set only after the call.
        std::string pattern = (fs::temp_directory_path() / "zelto-files-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        for (std::size_t i = 0; i < DataEnvironment.size(); ++i) {
            // The text is copied at once because a later setenv or unsetenv may invalidate the
            // pointer. A null result becomes nullopt, which keeps "unset" apart from "set to
            // nothing".
            const char* value = std::getenv(DataEnvironment[i]);
            saved_[i] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
        }
    }

    void TearDown() override {
        for (std::size_t i = 0; i < DataEnvironment.size(); ++i) {
            // A variable that was unset before the test is removed again, not left behind as an
            // empty one.
            if (saved_[i]) {
                ::setenv(DataEnvironment[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(DataEnvironment[i]);
            }
        }
        // remove_all deletes symbolic links without following them, so links planted to /dev/zero
        // or /dev/null leave those devices alone.
        fs::remove_all(root_);
    }

    // nullopt removes the variable, while an empty string sets it to nothing; the data path table
    // has separate rows for the two.
    static void SetEnvironment(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    // Goes through Files::List, so the tests that compare whole vectors also rely on its order by
    // name. Directories are among the names.
    [[nodiscard]] std::vector<std::string> Names(const fs::path& directory) const {
        std::vector<std::string> names;
        for (const FileEntry& entry : Files::List(directory)) {
            names.push_back(entry.name);
        }
        return names;
    }

    fs::path root_;
    // One slot for each name in DataEnvironment, at the same index; nullopt means the variable was
    // not set.
    std::array<std::optional<std::string>, 3> saved_;
};

TEST_F(FilesTest, PersistentDataPathTakesTheOverrideThenTheEnvironmentAndCreatesIt) {
    const std::string dataDir = (root_ / "from-variable").string();
    const std::string xdg = (root_ / "xdg").string();
    const std::string home = (root_ / "home").string();
    // Spelled out by hand, so that the test does not take the expected default from the code it
    // checks.
    const fs::path homeDefault = root_ / "home" / ".local" / "share" / "zelto-delivery";
    struct Case {
        const char* name;
        std::optional<std::string> zeltoDataDir;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> homeDir;
        fs::path expected;
    };
    // The override is used as it stands, while the XDG and HOME answers get the application's
    // directory added: xdg becomes xdg/zelto-delivery, and home becomes
    // home/.local/share/zelto-delivery.
    const std::vector<Case> cases = {
        {"variable first", dataDir, xdg, home, dataDir},
        {"then XDG_DATA_HOME", std::nullopt, xdg, home, root_ / "xdg" / "zelto-delivery"},
        {"empty variable is unset", "", xdg, home, root_ / "xdg" / "zelto-delivery"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, "relative/dir", home, homeDefault},
        {"then HOME", std::nullopt, std::nullopt, home, homeDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three variables are set or removed for each row, so a row takes nothing over from
        // the one before.
        SetEnvironment("ZELTO_DATA_DIR", c.zeltoDataDir);
        SetEnvironment("XDG_DATA_HOME", c.xdgDataHome);
        SetEnvironment("HOME", c.homeDir);
        const fs::path got = Files::PersistentDataPath();
        EXPECT_EQ(got, c.expected);
        // Only root_ exists at first, so asking for the path must also create the parents, such as
        // .local and share under home.
        EXPECT_TRUE(fs::is_directory(got)) << got;
    }

    const fs::path chosen = root_ / "chosen" / "nested";
    // HOME is still set from the last row, which shows that an explicit path wins over the
    // environment.
    Files::SetPersistentDataPath(chosen);
    EXPECT_EQ(Files::PersistentDataPath(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    Files::ResetForTests();
    // The environment is still that of the last row, with HOME alone set, so dropping the explicit
    // path leads back to the HOME default.
    EXPECT_EQ(Files::PersistentDataPath(), homeDefault);

    // Now none of the three variables is set and there is nothing to fall back on; the answer is
    // an error, not a path relative to the working directory.
    SetEnvironment("HOME", std::nullopt);
    EXPECT_THROW((void)Files::PersistentDataPath(), FileError);
}

// A regular file stands where a parent directory is needed. That fails for root too, whereas a
// directory without write permission would not stop root.
TEST_F(FilesTest, PersistentDataPathThatCannotBeCreatedIsAFileError) {
    Files::WriteAllText(root_ / "occupied", "a file, not a directory");
    Files::SetPersistentDataPath(root_ / "occupied" / "data");
    try {
        (void)Files::PersistentDataPath();
        FAIL() << "no error";
    } catch (const FileError& error) {
        // The error carries the path that was asked for, not the parent that got in the way.
        EXPECT_EQ(error.path, root_ / "occupied" / "data");
        EXPECT_NE(std::string(error.what()).find("occupied"), std::string::npos) << error.what();
    }
}

TEST_F(FilesTest, WrittenBytesAndTextReadBackExactly) {
    const fs::path path = root_ / "data.bin";
    // Holds a NUL, both line-end bytes and values above 0x7F, so stopping at a NUL or translating
    // line ends would change what is read back.
    const std::vector<std::uint8_t> bytes = {0x00, 0x06, 0xFF, 0x0B, 0x0A, 0x0D, 0x80};
    Files::WriteAllBytes(path, bytes);
    EXPECT_EQ(Files::ReadAllBytes(path), bytes);

    // A shorter replacement leaves nothing of the old contents.
    Files::WriteAllText(path, "ab\r\n");
    EXPECT_EQ(Files::ReadAllText(path), "ab\r\n");
    // Empty contents are valid: the file stays and reads back as nothing, without an error.
    Files::WriteAllText(path, "");
    EXPECT_EQ(Files::ReadAllText(path), "");
    EXPECT_TRUE(Files::ReadAllBytes(path).empty());

    std::string large(200000, 'x');
    // A NUL in the middle shows that the length comes from the string and not from its terminator;
    // otherwise only 12345 bytes would come back.
    large[12345] = '\0';
    Files::WriteAllText(path, large);
    EXPECT_EQ(Files::ReadAllText(path), large);

    // No temporary files are left beside the target.
    EXPECT_EQ(Names(root_), std::vector<std::string>{"data.bin"});
}

// A write that formed its temporary's name by adding to the target's would fail here, because 250
// + 5 characters already fill the limit. The second write covers the case where the target exists.
TEST_F(FilesTest, ANameAsLongAsTheSystemAllowsCanBeWritten) {
    const std::string name = std::string(250, 'n') + ".data";  // 255 bytes, the longest a name may be
    Files::WriteAllText(root_ / name, "long");
    Files::WriteAllText(root_ / name, "longer");
    EXPECT_EQ(Files::ReadAllText(root_ / name), "longer");
    EXPECT_EQ(Names(root_), std::vector<std::string>{name});
}

TEST_F(FilesTest, AWriteKeepsTheFilesModeAndWritesThroughASymbolicLink) {
    const fs::path target = root_ / "real.data";
    Files::WriteAllText(target, "old");
    // The mode is 0640, which differs both from a private 0600 and from the usual 0644, so a
    // replacement that took either instead of the old file's mode would be noticed.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_directory(root_ / "links");
    // A relative link counts from the directory that holds it: links/../real.data is the target,
    // while the same text taken from root_ would point outside the test directory.
    fs::create_symlink("../real.data", root_ / "links" / "relative");
    // Gives two hops of different sorts: chained holds an absolute path to links/relative, which
    // in turn holds a relative one.
    fs::create_symlink(root_ / "links" / "relative", root_ / "chained");
    fs::create_symlink("missing.data", root_ / "dangling");

    Files::WriteAllText(root_ / "chained", "new");
    Files::WriteAllText(root_ / "dangling", "made");

    EXPECT_EQ(Files::ReadAllText(target), "new");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Renaming a new file onto the given path would have turned these links into plain files and
    // left real.data with its old text.
    EXPECT_TRUE(fs::is_symlink(root_ / "chained"));
    EXPECT_TRUE(fs::is_symlink(root_ / "links" / "relative"));
    EXPECT_TRUE(fs::is_symlink(root_ / "dangling"));
    // Writing through a dangling link creates the file that it names.
    EXPECT_EQ(Files::ReadAllText(root_ / "missing.data"), "made");
    EXPECT_EQ(Names(root_),
              (std::vector<std::string>{"chained", "dangling", "links", "missing.data", "real.data"}));
}

TEST_F(FilesTest, TheOldContentStaysReadableUntilTheNewOneReplacesIt) {
    const fs::path file = root_ / "save.data";
    Files::WriteAllText(file, "old");
    // A hard link keeps seeing the file that was there: the write must not have changed it in place.
    fs::create_hard_link(file, root_ / "before.data");

    Files::WriteAllText(file, "new");

    // Both names shared one inode before the second write. Writing in place would make this one
    // read "new" too.
    EXPECT_EQ(Files::ReadAllText(root_ / "before.data"), "old");
    EXPECT_EQ(Files::ReadAllText(file), "new");
}

TEST_F(FilesTest, AWriteSweepsTheTemporariesThatKilledWritesLeft) {
    // Process ids above the largest the system hands out belong to no process.
    const std::string dead = ".zelto-4194305-1.tmp";
    // This id belongs to the running test itself, yet the file is expected to go: a living process
    // is not enough to keep a temporary that bears its own id.
    const std::string ownEarlier = ".zelto-" + std::to_string(::getpid()) + "-999.tmp";
    const std::string alive = ".zelto-1-1.tmp";  // the init process lives
    for (const std::string& name :
         {dead, ownEarlier, alive, std::string(".zelto-notes.tmp"), std::string("other.tmp")}) {
        // The stream is a temporary object, so the file is flushed and closed at the end of this
        // statement, before the write that sweeps.
        std::ofstream(root_ / name) << "left";
    }
    // The sweep covers just the directory being written to, so the same dead name one level down
    // must survive.
    fs::create_directory(root_ / "elsewhere");
    std::ofstream(root_ / "elsewhere" / dead) << "left";

    Files::WriteAllText(root_ / "save.data", "new");

    // Only the dead process's file and this process's own earlier one are gone. The names that do
    // not fit the pattern stay, as does the one of a living process.
    EXPECT_EQ(Names(root_),
              (std::vector<std::string>{alive, ".zelto-notes.tmp", "elsewhere", "other.tmp", "save.data"}));
    EXPECT_EQ(Names(root_ / "elsewhere"), std::vector<std::string>{dead});
}

TEST_F(FilesTest, AFailedWriteLeavesNoTemporaryFileBehind) {
    fs::create_directory(root_ / "target-is-a-directory");
    EXPECT_THROW(Files::WriteAllText(root_ / "target-is-a-directory", "text"), FileError);
    EXPECT_EQ(Names(root_), std::vector<std::string>{"target-is-a-directory"});
    // The temporary must not have ended up inside the directory that stood at the target's path
    // either.
    EXPECT_TRUE(fs::is_empty(root_ / "target-is-a-directory"));
}

TEST_F(FilesTest, FailuresAreFileErrorsNamingThePathAndTheReason) {
    const fs::path missing = root_ / "missing.txt";
    const fs::path directory = root_ / "dir";
    fs::create_directory(directory);
    const fs::path endless = root_ / "endless";
    // Reading this to the end would never finish, so the refusal has to come from the kind of node
    // and not from a size reached while reading.
    fs::create_symlink("/dev/zero", endless);
    // Four bytes against a bound of 3 is the smallest excess, so a bound that is off by one would
    // let it through.
    const fs::path small = root_ / "small";
    Files::WriteAllText(small, "four");
    struct Case {
        const char* name;
        std::function<void()> operation;
        fs::path path;
        const char* reason;
    };
    // The lambdas capture the paths above by reference and run in the loop below, while those are
    // still alive. The expected path is the one passed in: the link itself for the device, and the
    // source for the rename.
    const std::vector<Case> cases = {
        {"read missing", [&] { (void)Files::ReadAllBytes(missing); }, missing, "No such file"},
        {"read text of a directory", [&] { (void)Files::ReadAllText(directory); }, directory,
         "is a directory"},
        {"read a device", [&] { (void)Files::ReadAllBytes(endless); }, endless, "it is a device, not a file"},
        {"read text past the bound", [&] { (void)Files::ReadAllText(small, 3); }, small,
         "it is larger than 3 bytes"},
        {"read bytes past the bound", [&] { (void)Files::ReadAllBytes(small, 3); }, small,
         "it is larger than 3 bytes"},
        {"write into a missing directory", [&] { Files::WriteAllText(root_ / "none" / "f", "x"); },
         root_ / "none" / "f", "No such file"},
        {"delete a directory", [&] { Files::Delete(directory); }, directory, "is a directory"},
        {"rename missing", [&] { Files::Rename(missing, root_ / "other"); }, missing, "No such file"},
        {"list missing", [&] { (void)Files::List(missing); }, missing, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            // ADD_FAILURE goes on with the remaining rows, where FAIL would leave the test at the
            // first one.
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path, c.path);
            // Looks for a part of the reason, since the full text may hold more than the table
            // states.
            EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
            EXPECT_NE(std::string(error.what()).find(c.path.string()), std::string::npos) << error.what();
        }
    }
}

/// What a write does with what stands at its path.
enum class Does { Replace, WriteThrough, Refuse };

/// What stands where a write goes, planted in a directory of its own, and the descriptors kept open
/// beside it (a FIFO's reader, a pipe's ends, a bound socket), closed at the end.
struct Planted {
    Planted() = default;
    // The destructor closes the descriptors, so a copy would close them a second time, perhaps
    // after their numbers had been given to something else.
    Planted(const Planted&) = delete;
    Planted& operator=(const Planted&) = delete;
    ~Planted() {
        for (const int fd : open) {
            ::close(fd);
        }
    }

    /// Keeps `fd` open for the test; returns it.
    int Hold(int fd) {
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void. A
        // failed open is still recorded; closing a negative descriptor merely returns an error.
        EXPECT_GE(fd, 0) << std::strerror(errno);
        open.push_back(fd);
        return fd;
    }

    // The path handed to the write function, set by the row's plant function. It need not lie in
    // the planted directory: two rows use a link under /proc.
    fs::path path;
    /// Where what is written through comes out; below 0 for nowhere to read it.
    int reader = -1;
    std::vector<int> open;
};

struct KindCase {
    const char* name;
    /// Whether planting it needs root (a device node).
    bool needsRoot;
    // A plain function pointer, so the table's lambdas capture nothing and work only from their
    // arguments. It is called once for each of the two write functions, with a fresh directory.
    void (*plant)(const fs::path& directory, Planted& planted);
    /// What WriteAllBytes and WriteAllBytesOrStream do.
    Does file;
    Does stream;
    /// What each says when it refuses.
    const char* fileReason;
    const char* streamReason;
    /// A path under the directory that the message names besides the written one, or none.
    const char* named = nullptr;
};

/// A node's kind and identity, from lstat and stat.
struct NodeState {
    // The two flags say whether the stat structures were filled in. For a dangling link, linkThere
    // is true and endThere false; for a regular file both are true and the two structures describe
    // the same inode.
    bool linkThere = false;
    struct stat link {};
    bool endThere = false;
    struct stat end {};

    static NodeState Of(const fs::path& path) {
        NodeState state;
        // lstat describes the node at the path itself, while stat follows links to the end; for
        // links in a loop only the first succeeds.
        state.linkThere = ::lstat(path.c_str(), &state.link) == 0;
        state.endThere = ::stat(path.c_str(), &state.end) == 0;
        return state;
    }
};

/// The names in `directory`, sorted; dangling links and links in a loop included.
std::vector<std::string> EntryNames(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // The directory iterator promises no order, and the lists from before and after a write are
    // compared as they stand.
    std::sort(names.begin(), names.end());
    return names;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in KindCase's namespace. It
// makes a failure show the row's name and not the bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

// The flags are compared first with ASSERT, because the structures mean something only where the
// call succeeded. The inode number reveals a node swapped for another of the same kind. Times are
// not compared, since writing through a stream may change them.
void ExpectSameNode(const NodeState& before, const NodeState& after) {
    ASSERT_EQ(after.linkThere, before.linkThere);
    ASSERT_EQ(after.endThere, before.endThere);
    if (before.linkThere) {
        EXPECT_EQ(after.link.st_mode, before.link.st_mode);
        EXPECT_EQ(after.link.st_ino, before.link.st_ino);
    }
    if (before.endThere) {
        EXPECT_EQ(after.end.st_mode, before.end.st_mode) << "the kind it leads to";
        EXPECT_EQ(after.end.st_ino, before.end.st_ino);
    }
}

void MakeFifo(const fs::path& path) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
}

void MakeNode(const fs::path& path, mode_t kind, dev_t device) {
    ASSERT_EQ(::mknod(path.c_str(), kind | 0600, device), 0) << std::strerror(errno);
}

// Device nodes are made in the test's own directory: char 1,3 is the null device; block 60 is a number
// kept for local use, with no driver behind it here, so a faulty write reaches no disk.
const std::vector<KindCase> KindCases = {
    {"Nothing", false, [](const fs::path& d, Planted& p) { p.path = d / "new.data"; }, Does::Replace,
     Does::Replace, "", ""},
    {"AFile", false,
     [](const fs::path& d, Planted& p) {
         p.path = d / "old.data";
         Files::WriteAllText(p.path, "old");
     },
     Does::Replace, Does::Replace, "", ""},
    {"ALinkToAFile", false,
     [](const fs::path& d, Planted& p) {
         Files::WriteAllText(d / "real.data", "old");
         p.path = d / "link";
         fs::create_symlink("real.data", p.path);
     },
     Does::Replace, Does::Replace, "", ""},
    {"ADanglingLink", false,
     [](const fs::path& d, Planted& p) {
         p.path = d / "link";
         // made.data does not exist, so success here means creating it where the link points.
         fs::create_symlink("made.data", p.path);
     },
     Does::Replace, Does::Replace, "", ""},
    {"ADirectory", false,
     [](const fs::path& d, Planted& p) {
         p.path = d / "directory";
         fs::create_directory(p.path);
     },
     Does::Refuse, Does::Refuse, "cannot write: it is a directory, not a file (Is a directory)",
     "cannot write: it is a directory, not a file (Is a directory)"},
    {"ALinkToADirectory", false,
     [](const fs::path& d, Planted& p) {
         fs::create_directory(d / "directory");
         p.path = d / "link";
         fs::create_symlink("directory", p.path);
     },
     Does::Refuse, Does::Refuse, "it leads to a directory, not a file",
     "it leads to a directory, not a file"},
    {"AFifoNoProgramReads", false,
     [](const fs::path& d, Planted& p) {
         p.path = d / "fifo";
         // With no reader, a non-blocking open for writing fails with ENXIO, which is the text "No
         // such device or address" expected below; a blocking open would wait.
         MakeFifo(p.path);
     },
     Does::Refuse, Does::Refuse, "cannot write: it is a FIFO, not a file",
     "cannot write: no program reads the FIFO (No such device or address)"},
    {"AFifoAProgramReads", false,
     [](const fs::path& d, Planted& p) {
         p.path = d / "fifo";
         MakeFifo(p.path);
         // O_NONBLOCK lets this open return although no writer exists yet. The descriptor then
         // counts as the reader, and the five bytes of the test fit in the pipe until they are
         // drained.
         p.reader = p.Hold(::open(p.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
     },
     Does::Refuse, Does::WriteThrough, "cannot write: it is a FIFO, not a file", ""},
    // As /dev/stdout into a pipe: a link of /proc whose text, "pipe:[123]", names no path.
    {"APipeByItsProcLink", false,
     [](const fs::path&, Planted& p) {
         std::array<int, 2> ends{};
         ASSERT_EQ(::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK), 0);
         p.reader = p.Hold(ends[0]);
         // The writing end must stay open, since the path is valid only while that descriptor is.
         // /proc/self stands for the process and not the thread, so the number also holds on the
         // thread that does the write.
         p.path = "/proc/self/fd/" + std::to_string(p.Hold(ends[1]));
     },
     Does::Refuse, Does::WriteThrough, "cannot write: it leads to a FIFO, not a file", ""},
    {"AProcLinkToADeletedFile", false,
     [](const fs::path& d, Planted& p) {
         Files::WriteAllText(d / "open.data", "old");
         const int fd = p.Hold(::open((d / "open.data").c_str(), O_RDONLY | O_CLOEXEC));
         // The open descriptor keeps the inode alive, so stat through the /proc link still finds a
         // regular file, while the link's text no longer names one. Replacing by that text would
         // create a stray file.
         fs::remove(d / "open.data");
         p.path = "/proc/self/fd/" + std::to_string(fd);
     },
     Does::Refuse, Does::Refuse, "does not hold what they lead to", "does not hold what they lead to"},
    {"ACharacterDevice", true,
     [](const fs::path& d, Planted& p) {
         p.path = d / "null";
         MakeNode(p.path, S_IFCHR, ::makedev(1, 3));
     },
     Does::Refuse, Does::WriteThrough, "cannot write: it is a character device, not a file", ""},
    // Not root, the link leads to the machine's own null device, which only root could replace.
    {"ALinkToACharacterDevice", false,
     [](const fs::path& d, Planted& p) {
         fs::path device = "/dev/null";
         if (::geteuid() == 0) {
             device = d / "null";
             MakeNode(device, S_IFCHR, ::makedev(1, 3));
         }
         p.path = d / "link";
         fs::create_symlink(device, p.path);
     },
     Does::Refuse, Does::WriteThrough, "cannot write: it leads to a character device, not a file", ""},
    {"ABlockDevice", true,
     [](const fs::path& d, Planted& p) {
         p.path = d / "block";
         MakeNode(p.path, S_IFBLK, ::makedev(60, 0));
     },
     Does::Refuse, Does::Refuse, "cannot write: it is a block device, not a file",
     "cannot write: it is a block device, not a file"},
    {"ASocket", false,
     [](const fs::path& d, Planted& p) {
         p.path = d / "socket";
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // Strictly less, so that a terminating NUL still fits after the path.
         ASSERT_LT(p.path.native().size(), sizeof address.sun_path);
         std::copy(p.path.native().begin(), p.path.native().end(), address.sun_path);
         const int fd = p.Hold(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
         // bind alone creates the socket's node; nothing has to listen for the test.
         ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
             << std::strerror(errno);
     },
     Does::Refuse, Does::Refuse, "cannot write: it is a socket, not a file",
     "cannot write: it is a socket, not a file"},
    {"LinksInALoop", false,
     [](const fs::path& d, Planted& p) {
         p.path = d / "one";
         fs::create_symlink("two", p.path);
         // one leads to two and two back to one, so following them ends in ELOOP.
         fs::create_symlink("one", d / "two");
     },
     Does::Refuse, Does::Refuse,
     "cannot write: its symbolic links lead round in a loop (Too many levels of symbolic links)",
     "cannot write: its symbolic links lead round in a loop (Too many levels of symbolic links)"},
    {"ALinkIntoAMissingDirectory", false,
     [](const fs::path& d, Planted& p) {
         p.path = d / "link";
         // The missing part is the directory, not just the file, so unlike a dangling link into an
         // existing directory this cannot be completed by creating the file.
         fs::create_symlink("missing/made.data", p.path);
     },
     Does::Refuse, Does::Refuse,
     ", where its symbolic link leads, does not exist (No such file or directory)",
     ", where its symbolic link leads, does not exist (No such file or directory)", "missing"},
    {"AMissingDirectory", false, [](const fs::path& d, Planted& p) { p.path = d / "missing" / "made.data"; },
     Does::Refuse, Does::Refuse, "does not exist (No such file or directory)",
     "does not exist (No such file or directory)", "missing"},
};

/// Runs `write` on a thread of its own. One that still waits after a while (on a FIFO that no program
/// reads) is a failure; the FIFO is then opened for reading, so that it comes back and the test can end.
/// What it throws goes through.
void WithoutWaiting(const fs::path& path, const std::function<void()>& write) {
    // The future's destructor waits for its thread, so giving up on a blocked write would not be
    // enough; it has to be released first.
    std::future<void> done = std::async(std::launch::async, write);
    if (done.wait_for(Zelto::TestSupport::FifoWithoutWriter::Patience) != std::future_status::ready) {
        ADD_FAILURE() << "the write waited on " << path;
        // A non-blocking open for reading succeeds at once and releases a writer stuck in its own
        // open. It is closed only after the write has ended, so that the writer keeps its reader
        // until then.
        const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        done.wait();
        ::close(reader);
    }
    // get rethrows in the calling thread what the write threw, which lets the test catch the
    // FileError.
    done.get();
}

// Combines the temporary directory of FilesTest with a row of the table as parameter, so a row
// starts with an empty root_.
class WriteKindTest : public FilesTest, public testing::WithParamInterface<KindCase> {};

TEST_P(WriteKindTest, ReplacesOnlyAFileWritesAStreamThroughAndRefusesTheRestAsItWas) {
    const KindCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    const std::vector<std::uint8_t> bytes = {'n', 'e', 'w', 0, 0xFF};
    for (const bool stream : {false, true}) {
        SCOPED_TRACE(stream ? "WriteAllBytesOrStream" : "WriteAllBytes");
        const fs::path directory = root_ / (stream ? "streams" : "files");
        fs::create_directory(directory);
        // Declared inside the loop, so the descriptors of one round are closed before the next
        // round plants its node.
        Planted planted;
        c.plant(directory, planted);
        // Taken after planting and before writing, so that the two snapshots differ only by what
        // the write did.
        const NodeState before = NodeState::Of(planted.path);
        const std::vector<std::string> namesBefore = EntryNames(directory);
        const Does does = stream ? c.stream : c.file;
        try {
            WithoutWaiting(planted.path, [&] {
                stream ? Files::WriteAllBytesOrStream(planted.path, bytes)
                       : Files::WriteAllBytes(planted.path, bytes);
            });
            // Reached only when the write threw nothing, which is wrong for a row that expects a
            // refusal.
            EXPECT_NE(does, Does::Refuse) << "written";
        } catch (const FileError& error) {
            EXPECT_EQ(does, Does::Refuse) << error.what();
            // Even when a link leads elsewhere, the error names the path that was passed in.
            EXPECT_EQ(error.path, planted.path);
            EXPECT_NE(error.reason.find(stream ? c.streamReason : c.fileReason), std::string::npos)
                << error.reason;
            if (c.named != nullptr) {
                EXPECT_NE(error.reason.find((directory / c.named).string()), std::string::npos)
                    << error.reason;
            }
        }
        const NodeState after = NodeState::Of(planted.path);
        switch (does) {
            case Does::Replace:
                ASSERT_TRUE(after.endThere);
                EXPECT_TRUE(S_ISREG(after.end.st_mode));
                EXPECT_EQ(Files::ReadAllBytes(planted.path), bytes);
                // Compares only whether the path is a link, since a replaced file may have a new
                // inode. For "Nothing" both sides are false; for the two link rows both are true.
                EXPECT_EQ(after.linkThere && S_ISLNK(after.link.st_mode),
                          before.linkThere && S_ISLNK(before.link.st_mode))
                    << "a link stays a link";
                break;
            case Does::WriteThrough:
                ExpectSameNode(before, after);
                // A device row has no reader, so there only the unchanged node can be checked.
                if (planted.reader >= 0) {
                    EXPECT_EQ(Drain(planted.reader), std::string(bytes.begin(), bytes.end()));
                }
                break;
            case Does::Refuse:
                ExpectSameNode(before, after);
                if (planted.reader >= 0) {
                    EXPECT_EQ(Drain(planted.reader), "") << "nothing written through";
                }
                break;
        }
        for (const std::string& name : EntryNames(directory)) {
            // rfind with position 0 tests for a prefix: it gives 0 when the name starts with the
            // text, and npos otherwise.
            EXPECT_NE(name.rfind(".zelto-", 0), 0u) << "a temporary left behind";
        }
        // A replacing write may add a name, such as new.data or made.data; in the other two cases
        // the listing must stay as it was.
        if (does != Does::Replace) {
            EXPECT_EQ(EntryNames(directory), namesBefore);
        }
    }
}

// The row's name becomes part of the test's name, so the names must be unique and made of letters
// and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, WriteKindTest, testing::ValuesIn(KindCases),
                         [](const testing::TestParamInfo<KindCase>& info) { return info.param.name; });

TEST_F(FilesTest, AStreamIsWrittenAsFastAsItsReaderTakesItAndAReaderThatStopsIsAFileError) {
    const fs::path path = root_ / "fifo";
    MakeFifo(path);
    // Far more than a pipe holds, so the write waits on the reader many times.
    std::vector<std::uint8_t> bytes(1 << 20);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cast keeps the product modulo 256, so i = 37 gives 259 and is stored as 3.
        // Neighbouring bytes differ, which makes a lost or repeated piece visible in the
        // comparison.
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    {
        FifoReader reader(path, bytes.size());
        Files::WriteAllBytesOrStream(path, bytes);
        EXPECT_EQ(reader.Taken(), std::string(bytes.begin(), bytes.end()));
    }
    // This reader takes 10 bytes of the 1048576, so the write fails partway, after it has started
    // well.
    FifoReader stops(path, 10);
    try {
        Files::WriteAllBytesOrStream(path, bytes);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.path, path);
        EXPECT_EQ(error.reason, "cannot write: the program reading it stopped before the end (Broken pipe)");
    }
    EXPECT_EQ(stops.Taken().size(), 10u);
    // Writing to a pipe without readers raises SIGPIPE, whose default action ends the process. A
    // write that merely blocked the signal would leave it pending, to strike once it was
    // unblocked.
    sigset_t pending;
    ::sigpending(&pending);
    EXPECT_EQ(::sigismember(&pending, SIGPIPE), 0) << "the signal of the broken pipe is not left behind";
    // The failure must not have replaced the FIFO by a regular file.
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::fifo);
}

TEST_F(FilesTest, ReadingAFifoIsAFileErrorWithoutWaitingForAWriter) {
    const fs::path path = root_ / "fifo";
    const Zelto::TestSupport::FifoWithoutWriter fifo(path);
    // Catches the error within the operation, so that ReturnsUnaided has only to judge whether the
    // call came back, and a read that succeeds is reported too.
    const auto read = [&](const std::function<void()>& operation) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path, path);
            EXPECT_EQ(error.reason, "it is a FIFO, not a file");
        }
    };
    EXPECT_TRUE(fifo.ReturnsUnaided([&] { read([&] { (void)Files::ReadAllText(path); }); }));
    EXPECT_TRUE(fifo.ReturnsUnaided([&] { read([&] { (void)Files::ReadAllBytes(path); }); }));
}

TEST_F(FilesTest, APathHoldingANulByteIsRefused) {
    // Cut at the NUL, as the system would cut it, each names "save.data" in the test directory.
    const fs::path cut = root_ / std::string("save.data\0.old", 14);
    Files::WriteAllText(root_ / "save.data", "kept");
    // Rename appears twice, with the bad path first as source and then as target; the error must
    // name the bad one in both.
    const std::vector<std::function<void()>> operations = {
        [&] { Files::WriteAllText(cut, "lost"); },
        [&] { (void)Files::ReadAllText(cut); },
        [&] { Files::Delete(cut); },
        [&] { Files::Rename(cut, root_ / "moved"); },
        [&] { Files::Rename(root_ / "save.data", cut); },
        [&] { (void)Files::List(cut); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(i);
        try {
            operations[i]();
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path, cut);
            EXPECT_EQ(error.reason, "the path holds a NUL byte");
        }
    }
    // Exists answers false and does not throw, although the path cut at the NUL would name a file
    // that is there.
    EXPECT_FALSE(Files::Exists(cut));
    EXPECT_EQ(Names(root_), std::vector<std::string>{"save.data"});
    EXPECT_EQ(Files::ReadAllText(root_ / "save.data"), "kept");
}

TEST_F(FilesTest, ExistsIsTrueForFilesOnly) {
    Files::WriteAllText(root_ / "file", "x");
    fs::create_directory(root_ / "dir");
    EXPECT_TRUE(Files::Exists(root_ / "file"));
    EXPECT_FALSE(Files::Exists(root_ / "dir"));
    EXPECT_FALSE(Files::Exists(root_ / "missing"));
    // A path that runs through a regular file is simply not there; it is no error.
    EXPECT_FALSE(Files::Exists(root_ / "file" / "below-a-file"));
}

TEST_F(FilesTest, DeleteRemovesAFileAndIgnoresAMissingOne) {
    const fs::path path = root_ / "file";
    Files::WriteAllText(path, "x");
    Files::Delete(path);
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_NO_THROW(Files::Delete(path));
    // A missing parent directory counts as a missing file as well.
    EXPECT_NO_THROW(Files::Delete(root_ / "missing-dir" / "file"));
}

TEST_F(FilesTest, RenameMovesAndReplacesTheTarget) {
    Files::WriteAllText(root_ / "save", "new");
    Files::WriteAllText(root_ / "save.corrupt", "old");
    // The target exists already, and its old text must give way without a separate delete.
    Files::Rename(root_ / "save", root_ / "save.corrupt");
    EXPECT_FALSE(Files::Exists(root_ / "save"));
    EXPECT_EQ(Files::ReadAllText(root_ / "save.corrupt"), "new");
}

TEST_F(FilesTest, ListGivesEntriesSortedByNameWithTheirLastWriteTimes) {
    Files::WriteAllText(root_ / "b.rec", "b");
    Files::WriteAllText(root_ / "a.rec", "a");
    fs::create_directory(root_ / "c");
    // b was created first and is now a day older than a, so neither creation order nor
    // oldest-first order would give the a, b, c expected below. The large gap also keeps a mix-up
    // of the two times from passing unnoticed.
    const fs::file_time_type older = fs::last_write_time(root_ / "a.rec") - std::chrono::hours(24);
    fs::last_write_time(root_ / "b.rec", older);

    const std::vector<FileEntry> entries = Files::List(root_);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "a.rec");
    EXPECT_EQ(entries[1].name, "b.rec");
    EXPECT_EQ(entries[2].name, "c");
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_TRUE(entries[2].isDirectory);
    EXPECT_EQ(entries[0].lastWriteTime, fs::last_write_time(root_ / "a.rec"));
    EXPECT_EQ(entries[1].lastWriteTime, older);
    // An empty directory gives an empty list, without entries for "." and "..".
    EXPECT_TRUE(Files::List(root_ / "c").empty());
}

}  // namespace
}  // namespace Engine

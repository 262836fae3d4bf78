/*
 * Makes saving fail in a chosen way and undoes it again. The constructor sets up the obstacle and
 * the destructor takes the matching branch to remove it, using the limit, signal handler or held
 * file left by the constructor. The disk-full block changes the whole process, not just one
 * directory, so other file writes are limited while it lives.
 */
#include "tests/lib/blocked_save.h"

#include <csignal>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace ZeltoLib::Testing {
namespace {

/// Below the smallest save file (298 bytes).
constexpr rlim_t FullDiskBytes = 100;

}  // namespace

std::string ToString(SaveBlock block) {
    switch (block) {
        case SaveBlock::DiskFull:
            return "DiskFull";
        case SaveBlock::DirectoryInItsPlace:
            return "DirectoryInItsPlace";
        case SaveBlock::DanglingLink:
            return "DanglingLink";
        case SaveBlock::ReadOnlyDirectory:
            return "ReadOnlyDirectory";
    }
    // Reached just for a value outside the enum; the switch has no default, so a compiler can warn
    // about a missing case.
    return "?";
}

bool PermissionsBind() {
    // The effective user is the one file access is judged by, so the real user id would give the
    // wrong answer in a set-uid process.
    return ::geteuid() != 0;
}

bool Blocks(SaveBlock block) {
    return block != SaveBlock::ReadOnlyDirectory || PermissionsBind();
}

void FillTheSetAsideNamesWithDirectories(const std::filesystem::path& directory) {
    // The empty suffix gives the plain "zelto.data.corrupt"; the others give the numbered names.
    for (const char* suffix : {"", ".1", ".2", ".3", ".4"}) {
        const std::filesystem::path name = directory / (std::string("zelto.data.corrupt") + suffix);
        std::filesystem::create_directory(name);
        // With a file inside, the directory can be neither replaced by a rename nor deleted by a
        // plain remove.
        std::ofstream(name / "inside") << "kept";
    }
}

BlockedSave::BlockedSave(std::filesystem::path directory, std::string fileName, SaveBlock block)
    : directory_(std::move(directory)), fileName_(std::move(fileName)), block_(block) {
    switch (block_) {
        case SaveBlock::DiskFull: {
            ::getrlimit(RLIMIT_FSIZE, &previousLimit_);
            // A write past the limit would end the process with this signal; it fails with EFBIG instead.
            previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
            // Copied so the hard limit stays as it was; lowering that too would keep an
            // unprivileged process from raising the limit again in the destructor.
            rlimit limit = previousLimit_;
            limit.rlim_cur = FullDiskBytes;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            break;
        }
        case SaveBlock::DirectoryInItsPlace:
            if (std::filesystem::exists(File())) {
                // Moved within the same directory, so this is a plain rename and the file's
                // content is not touched.
                std::filesystem::rename(File(), Held());
            }
            std::filesystem::create_directory(File());
            break;
        case SaveBlock::DanglingLink:
            if (std::filesystem::exists(File())) {
                std::filesystem::rename(File(), Held());
            }
            // The target's parent directory does not exist, so opening the link for writing cannot
            // create the file.
            std::filesystem::create_symlink(directory_ / "missing" / fileName_, File());
            break;
        case SaveBlock::ReadOnlyDirectory:
            std::filesystem::permissions(directory_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
            break;
    }
}

BlockedSave::~BlockedSave() {
    // A destructor must not throw, so the calls below use the overloads that report through an
    // error code.
    std::error_code ignored;
    switch (block_) {
        case SaveBlock::DiskFull:
            ::setrlimit(RLIMIT_FSIZE, &previousLimit_);
            // Put back after the limit, so no write can meet the low limit with the signal's
            // default action in force.
            std::signal(SIGXFSZ, previousHandler_);
            break;
        case SaveBlock::DirectoryInItsPlace:
        case SaveBlock::DanglingLink:
            // Removes the link itself, not its target, or the empty directory. The name has to be
            // free before the held file can return to it.
            std::filesystem::remove(File(), ignored);
            // There is a held file just when a save existed at the start.
            if (std::filesystem::exists(Held(), ignored)) {
                std::filesystem::rename(Held(), File(), ignored);
            }
            break;
        case SaveBlock::ReadOnlyDirectory:
            std::filesystem::permissions(directory_, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add, ignored);
            break;
    }
}

}  // namespace ZeltoLib::Testing

/*
 * Looks at a directory before use and turns the first thing wrong with it into one phrase. Problem
 * goes from the path's text to its type, the right to search it, its listing and the boot scene,
 * and stops at the first failure. Check wraps that phrase in an exception; an empty phrase means
 * there is nothing to throw.
 */
#include "app/assets_directory.h"

#include "app/options.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Zelto::App {
namespace {

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

/// Whether the directory holds an entry besides "." and ".."; a system error number when it cannot
/// be listed.
struct Listing {
    bool empty = true;
    int error = 0;
};

Listing List(const std::filesystem::path& directory) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(directory.c_str()), &::closedir);
    if (dir == nullptr) {
        return {true, errno};
    }
    // readdir returns null both at the end and on failure, and sets errno only on failure, so the
    // zero set here tells the two apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            return {false, 0};
        }
    }
    // The result is built before closedir runs, so closing cannot change the errno returned.
    return {true, errno};
}

}  // namespace

std::string AssetsDirectory::Problem(const std::filesystem::path& directory) {
    // c_str() ends at the first NUL, so the system calls below would look at a shorter path than
    // the one given.
    if (directory.native().find('\0') != std::string::npos) {
        return "the path holds a NUL byte";
    }
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0) {
        return errno == ENOENT ? "no such directory" : "cannot look at it: " + SystemReason(errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return "not a directory";
    }
    // The files below are opened by name, which takes the right to search the directory.
    if (::access(directory.c_str(), X_OK) != 0) {
        return "cannot search the directory: " + SystemReason(errno);
    }
    const Listing listing = List(directory);
    // A failed listing also says empty, so the error has to be looked at first.
    if (listing.error != 0) {
        return "cannot read the directory: " + SystemReason(listing.error);
    }
    if (listing.empty) {
        return "the directory is empty, it holds none of the game's assets";
    }
    // A dangling link there is missing, as it is to the scene loader.
    const std::string boot = std::string(Options::DefaultScene) + ".json";
    if (::stat((directory / boot).c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return "it holds no boot scene (" + boot + "), so it is not the game's assets directory";
        }
        return "cannot look at " + boot + ": " + SystemReason(errno);
    }
    return {};
}

void AssetsDirectory::Check(const std::filesystem::path& directory, bool given) {
    if (const std::string problem = Problem(directory); !problem.empty()) {
        throw std::runtime_error((given ? "--assets " : "the assets directory ") + directory.string() + ": " +
                                 problem);
    }
}

}  // namespace Zelto::App

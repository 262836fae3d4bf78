/*
 * Gives a test its own folder in the system's temporary directory and makes it the Resources root,
 * so JSON written inline can be loaded as an asset.
 */
#include "tests/engine/scene/temp_assets.h"

#include "engine/assets/resources.h"
#include "engine/core/files.h"

#include <string>
#include <system_error>
#include <unistd.h>

namespace Engine::Testing {
namespace {

// With the process id it keeps roots apart, both within a process and between test processes
// running at once.
int created = 0;

}  // namespace

TempAssets::TempAssets()
    : root_(std::filesystem::temp_directory_path() /
            ("zelto-scene-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++created))) {
    std::filesystem::create_directories(root_);
    Resources::SetRoot(root_);
}

TempAssets::~TempAssets() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TempAssets::Write(std::string_view name, std::string_view text) const {
    const std::filesystem::path file = root_ / (std::string(name) + ".json");
    std::filesystem::create_directories(file.parent_path());
    Files::WriteAllText(file, text);
}

}  // namespace Engine::Testing

// The interface pictures under assets/ui are what scripts/draw-ui-images draws: a changed script
// with pictures not drawn again, or a picture edited by hand, shows here. Both are read with the
// game's own decoder, so a picture it would refuse shows here too.

#include "engine/assets/texture.h"
#include "tests/app/program_run.h"
#include "tests/lib/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace Zelto::App {
namespace {

using Testing::Outcome;
using Testing::Quoted;
using Testing::RunShell;

const std::filesystem::path Pictures = ZELTO_SHIPPED_ASSETS_DIR "/ui";
const std::filesystem::path Script = ZELTO_SHIPPED_ASSETS_DIR "/../scripts/draw-ui-images";

std::set<std::string> PngNames(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().extension() == ".png") {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

/// The picture in `file` as the game decodes it.
Engine::Texture Decode(const std::filesystem::path& file) {
    return Engine::Texture::Decode(ZeltoLib::Testing::ReadBytes(file), "ui/" + file.stem().string());
}

TEST(UiPictures, TheCheckedInPicturesAreWhatTheScriptDraws) {
    if (RunShell("command -v python3").status != 0) {
        GTEST_SKIP() << "python3 is not installed";
    }
    const ZeltoLib::Testing::TempDirectory drawn;
    const Outcome outcome = RunShell("python3 " + Quoted(Script) + " " + Quoted(drawn.path()));
    ASSERT_EQ(outcome.status, 0) << outcome.output;

    const std::set<std::string> names = PngNames(drawn.path());
    EXPECT_EQ(PngNames(Pictures), names) << "the script draws every picture and only those";
    EXPECT_TRUE(names.contains("cog.png")) << "the settings button's picture";
    for (const std::string& name : names) {
        const Engine::Texture fresh = Decode(drawn.path() / name);
        const Engine::Texture shipped = Decode(Pictures / name);
        ASSERT_EQ(shipped.width, fresh.width) << name;
        ASSERT_EQ(shipped.height, fresh.height) << name;
        EXPECT_TRUE(fresh.rgba == shipped.rgba)
            << name << " differs from what scripts/draw-ui-images draws: run it and check the pictures in";
    }
}

}  // namespace
}  // namespace Zelto::App

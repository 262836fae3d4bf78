/*
 * Creates a uniquely named directory for a test, writes files below it and deletes the whole tree
 * at the end. Creation and writing report failure by throwing, while clean-up ignores errors.
 */
#include "tests/lib/temp_directory.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ZeltoLib::Testing {

TempDirectory::TempDirectory() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("zelto-lib-test-" + std::to_string(random()));
        // Returns false when the directory already exists, so a name taken by another process
        // leads to a new attempt and is never adopted, and later deleted, as this object's own.
        if (std::filesystem::create_directory(candidate)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

TempDirectory::~TempDirectory() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDirectory::Write(std::string_view relative, std::span<const std::uint8_t> bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void TempDirectory::Write(std::string_view relative, std::string_view text) const {
    // Passes on exactly text.size() bytes, so no terminating zero reaches the file.
    Write(relative, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that did not open gives an iterator already at its end, hence the empty list. The
    // braces choose the range constructor, as iterators cannot convert to bytes.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ZeltoLib::Testing

/*
 * Gives a test a private folder on disk and moves whole files in and out as byte strings. The
 * constructor tries random names until it creates a folder that was not there, and stores the path
 * only then. The destructor loosens permissions under that path and deletes the tree. Making the
 * folder can throw; cleaning up ignores its errors.
 */
#include "tests/test_support.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

// A name nobody else has made: create_directory is atomic and fails on an existing one.
ScratchDir::ScratchDir() {
    // Static, so all instances in one process draw from a single sequence instead of reseeding.
    static std::mt19937_64 names{std::random_device{}()};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            base / ("vantoria-test-" + std::to_string(names() % 1000000000000ULL));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            // Private, as mkdtemp makes its folders.
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all, error);
            path_ = candidate;
            return;
        }
        // A folder that already exists gives false with no error, and the loop tries another name.
        // A real error, such as a missing parent, would meet every name, so it ends the search.
        if (error) throw std::runtime_error("cannot make a scratch folder: " + error.message());
    }
    throw std::runtime_error("cannot make a scratch folder: every name taken");
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // Tests may leave read-only folders behind; make them writable so they can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Runs before the iterator steps into the folder, so a locked one can be entered next.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

// Binary mode keeps line endings as they are. A file that cannot be opened gives an empty string.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any earlier content; the stream is flushed and closed on return.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

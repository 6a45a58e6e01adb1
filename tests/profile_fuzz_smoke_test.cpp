// The profile fuzz driver on the committed corpus and regression cases and on mutated profiles,
// so every test run checks load, play, save and reload without a fuzzing compiler.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fuzz/profile_fuzz_driver.h"

namespace {

namespace fs = std::filesystem;

// The driver answers with a text, and an empty one means that it found no problem.
std::string RunDriver(const std::string& input) {
    return profile_fuzz::RunOne(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

class ProfileFuzzSmoke : public ::testing::Test {
   protected:
    // GoogleTest calls this after each test, even when an ASSERT has left the body early, so what
    // the driver holds is released before the next test starts.
    void TearDown() override { profile_fuzz::Release(); }
};

// Looks at the folder's own regular files and not into subfolders. A missing folder gives an empty
// list, where directory_iterator would throw.
std::vector<fs::path> Files(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

TEST_F(ProfileFuzzSmoke, CorpusAndRegressions) {
    const fs::path fuzz = fs::path(VANTORIA_SOURCE_DIR) / "tests" / "fuzz";
    std::vector<fs::path> files = Files(fuzz / "corpus" / "profile");
    for (const fs::path& f : Files(fuzz / "regressions" / "profile")) files.push_back(f);
    // Without this check a wrong source path would give two empty lists and the test would pass
    // without running anything.
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) {
        EXPECT_EQ(RunDriver(profile_fuzz::ReadAll(f.c_str())), "") << f;
    }
}

TEST_F(ProfileFuzzSmoke, MutatedProfiles) {
    const fs::path corpus = fs::path(VANTORIA_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / "profile";
    std::vector<std::string> seeds;
    // Seeds are picked by index below, so adding or removing a corpus file changes which bytes a
    // given i stands for.
    for (const fs::path& f : Files(corpus)) seeds.push_back(profile_fuzz::ReadAll(f.c_str()));
    ASSERT_FALSE(seeds.empty());
    std::uint64_t state = 2024;
    auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The top 31 bits are returned because the low bits of such a generator repeat quickly:
        // with an odd factor and an odd addend the lowest one simply alternates.
        return state >> 33;
    };
    // Beside syntax fragments there are the two ends of the 32-bit range and a number too large
    // for it.
    const std::vector<std::string> pieces = {"\r\n",
                                             "[",
                                             "]",
                                             "=",
                                             " = ",
                                             "ElementX",
                                             "ElementID",
                                             "-2147483648",
                                             "2147483647",
                                             "99999999999",
                                             "\xFF",
                                             std::string(1, '\0'),
                                             "[Element 1]\r\n",
                                             "ElementType = Steam\r\n",
                                             "\xEF\xBB\xBF"};
    for (int i = 0; i < 300; ++i) {
        std::string bytes = seeds[next() % seeds.size()];
        // The edit count, 1 to 6, is drawn once in the initializer and not again on each pass.
        for (int edit = 0, edits = 1 + static_cast<int>(next() % 6); edit < edits; ++edit) {
            // The empty check avoids a remainder by zero; an emptied profile can grow again
            // through the insert case.
            const std::size_t at = bytes.empty() ? 0 : next() % bytes.size();
            switch (next() % 3) {
                case 0:
                    if (!bytes.empty()) bytes[at] = static_cast<char>(next());
                    break;
                case 1:
                    bytes.insert(at, pieces[next() % pieces.size()]);
                    break;
                case 2:
                    if (!bytes.empty()) bytes.erase(at, 1 + next() % 8);
                    break;
            }
        }
        // Stops at the first failure, so i names the earliest failing input.
        ASSERT_EQ(RunDriver(bytes), "") << "mutated input " << i;
    }
}

}  // namespace

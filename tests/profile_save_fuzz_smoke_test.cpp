// The save's fuzz driver on fixed inputs, so every test run holds the direct formatting of the
// profile to the document's bytes without a fuzzing compiler.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/fuzz/profile_save_fuzz_driver.h"
#include "tests/test_support.h"

namespace {

std::string RunDriver(const std::string& input) {
    return profile_save_fuzz::RunOne(reinterpret_cast<const std::uint8_t*>(input.data()),
                                     input.size());
}

TEST(ProfileSaveFuzzSmoke, CorpusAndRandomStates) {
    const std::filesystem::path corpus =
        std::filesystem::path(VANTORIA_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / "profile_save";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        EXPECT_EQ(RunDriver(ReadFileBytes(entry.path())), "") << entry.path();
        seeds += 1;
    }
    EXPECT_GT(seeds, 0);
    std::uint64_t state = 23;
    for (int i = 0; i < 200; ++i) {
        std::string input(static_cast<std::size_t>(i * 37 % 3000), '\0');
        for (char& c : input) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            c = static_cast<char>(state >> 56);
        }
        ASSERT_EQ(RunDriver(input), "") << "random state " << i;
    }
}

}  // namespace

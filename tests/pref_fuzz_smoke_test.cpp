// The preference fuzz driver on a fixed set of generated and mutated inputs, so every test run
// checks the document against the step-by-step model without needing a fuzzing compiler.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/pref_fuzz_driver.h"

namespace {

// Deterministic, so a failure names an input that can be made again.
struct SplitMix {
    // Holds the whole generator state, so the seed put here fixes every later draw.
    std::uint64_t State;
    std::uint64_t Next() {
        // Unsigned arithmetic wraps by definition, and the odd step takes State through all 2^64
        // values before one repeats. The shifts and multiplications below only scramble a copy, so
        // State itself stays a plain counter.
        std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // n must not be zero, since the remainder would be undefined; Mutate checks for an empty
    // string before it asks for a position.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
};

// Pieces that matter to the reader: brackets, semicolons, equals, blanks, every line ending,
// case twins, a Latin-1 byte, UTF-8, a byte-order mark and NUL.
const std::vector<std::string>& Tokens() {
    // Built once, on the first call. The NUL entry needs the count constructor, because a plain
    // "\0" literal would end at its first byte and give an empty string.
    static const std::vector<std::string> tokens = {"[",
                                                    "]",
                                                    ";",
                                                    "=",
                                                    " ",
                                                    "\t",
                                                    "\r",
                                                    "\n",
                                                    "\r\n",
                                                    "k",
                                                    "K",
                                                    "Element 1",
                                                    "element 1",
                                                    "ElementX",
                                                    "\xE4",
                                                    "\xC3\xA4",
                                                    "\xC3\x84",
                                                    "\xEF\xBB\xBF",
                                                    std::string(1, '\0'),
                                                    "a",
                                                    "1",
                                                    "-",
                                                    "12abc",
                                                    "@",
                                                    "`",
                                                    "[A]\r\n",
                                                    "; c\r\n",
                                                    "k = v\r\n"};
    return tokens;
}

// Joins 0 to 59 tokens, with a byte-order mark in front about half the time. A count of 0 leaves
// an empty file or a lone mark.
std::string RandomFile(SplitMix& rng) {
    std::string file = rng.Below(2) ? "\xEF\xBB\xBF" : "";
    const std::size_t count = rng.Below(60);
    for (std::size_t i = 0; i < count; ++i) file += Tokens()[rng.Below(Tokens().size())];
    return file;
}

// The length is even and at most 127 * 2 = 254, so it fits the single length byte that Input
// writes.
std::string RandomScript(SplitMix& rng) {
    std::string script(rng.Below(128) * 2, '\0');
    for (char& c : script) c = static_cast<char>(rng.Next());
    return script;
}

// Works on its own copy, so the seed text stays intact for later rounds. Between one and eight
// edits are made, each on the result of the one before.
std::string Mutate(std::string bytes, SplitMix& rng) {
    const std::size_t edits = 1 + rng.Below(8);
    for (std::size_t i = 0; i < edits; ++i) {
        // Drawn anew for each edit because the size changes. It stays below the size, or is 0 for
        // an empty string, so insert, erase and substr never get a position out of range. Of the
        // four cases only the token insert acts on an empty string.
        const std::size_t at = bytes.empty() ? 0 : rng.Below(bytes.size());
        switch (rng.Below(4)) {
            case 0:
                if (!bytes.empty()) bytes[at] = static_cast<char>(rng.Next());
                break;
            case 1:
                bytes.insert(at, Tokens()[rng.Below(Tokens().size())]);
                break;
            case 2:
                // erase stops at the end of the string: with 10 bytes, at = 8 and a count of 6,
                // just the last two go.
                if (!bytes.empty()) bytes.erase(at, 1 + rng.Below(6));
                break;
            case 3:
                // substr makes a separate copy first, so up to 19 bytes are repeated right before
                // themselves; a length of 0 changes nothing.
                if (!bytes.empty()) bytes.insert(at, bytes.substr(at, rng.Below(20)));
                break;
        }
    }
    return bytes;
}

// Puts one length byte before the script and the file after it. A byte counts no further than 255,
// so a longer script would still be announced as 255.
std::string Input(const std::string& script, const std::string& file) {
    std::string input(1, static_cast<char>(script.size() > 255 ? 255 : script.size()));
    return input + script + file;
}

std::string RunDriver(const std::string& input) {
    return pref_fuzz::RunOne(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

const std::string kProfileExample =
    "\xEF\xBB\xBF\r\n; ====================================\r\n"
    "; Hier Werden Die Elemente Gespeichert\r\n; ====================================\r\n"
    "[ElementsFound]\r\nElementsFound = 2\r\nElementFoundSteam = 1\r\nElementFoundLava = 1\r\n"
    "[Element 1]\r\nElementID = 7\r\nElementType = Steam\r\nElementSprite2D = 99\r\n"
    "ElementSprite3D = 100\r\nElementX = 300\r\nElementY = 200\r\n"
    "[Element 2]\r\nElementID = 9\r\nElementType = Fire\r\nElementSprite2D = 29\r\n"
    "ElementSprite3D = 30\r\nElementX = 412\r\nElementY = 388\r\n";

TEST(PrefFuzzSmoke, EdgeInputs) {
    // In order: no bytes at all, a length of 0 with nothing after it, a length of 255 with nothing
    // after it, a length of 2 followed by exactly two bytes, a file without a script, and a script
    // without a file. The third needs no script bytes to exist, and the fourth passes its size of
    // 3 because the literal contains a NUL.
    for (const std::string& input : {std::string(), std::string(1, '\0'), std::string(1, '\xFF'),
                                     std::string("\x02\x00\x07", 3), Input("", kProfileExample),
                                     Input(std::string(254, '\x03'), "")}) {
        EXPECT_EQ(RunDriver(input), "");
    }
}

TEST(PrefFuzzSmoke, GeneratedInputs) {
    // One generator runs through the whole loop, so input i depends on all draws before it and is
    // made again by starting from this seed.
    SplitMix rng{20240611};
    for (int i = 0; i < 3000; ++i) {
        const std::string input = Input(RandomScript(rng), RandomFile(rng));
        const std::string problem = RunDriver(input);
        ASSERT_EQ(problem, "") << "generated input " << i;
    }
}

TEST(PrefFuzzSmoke, MutatedProfiles) {
    SplitMix rng{7};
    // The last seed packs in bare line feeds, groups and keys that differ only in case, an
    // indented group with text behind it, a line with no key and a word with no equals sign.
    const std::vector<std::string> seeds = {kProfileExample,
                                            "\xEF\xBB\xBF\r\n; abc\r\n[G]\r\nk = 1\r\n",
                                            "[A]\nk=1\n[a]\nK = 2\n; c\n  [B] x\n=v\nword\n"};
    for (int i = 0; i < 2000; ++i) {
        // Edits touch the file part alone; the script is added afterwards, so the length byte
        // still matches it.
        const std::string file = Mutate(seeds[rng.Below(seeds.size())], rng);
        const std::string input = Input(RandomScript(rng), file);
        const std::string problem = RunDriver(input);
        ASSERT_EQ(problem, "") << "mutated input " << i;
    }
}

}  // namespace

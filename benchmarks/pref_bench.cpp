// Load and save of large profiles through the preference file, as the profile code drives it (a
// save written directly, a load read line by line): a board of N elements is N groups of six
// keys. Also the reference document's parse and serialize (tests/reference).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/catalogue.h"
#include "profile/pref_file.h"
#include "tests/reference/pref_document.h"

namespace {

constexpr int kDerivedKinds = DerivedKindCount;

// A scratch folder for the whole run, removed at exit; every save rewrites the profile in it.
struct ScratchFolder {
    std::string Dir;
    ScratchFolder() {
        // mkdtemp replaces the six X's in place, so Dir must be a writable string and holds the
        // real folder name afterwards.
        Dir = (std::filesystem::temp_directory_path() / "vantoria-bench-XXXXXX").string();
        if (::mkdtemp(Dir.data()) == nullptr) std::abort();
    }
    ~ScratchFolder() {
        // With an error code remove_all reports a failure instead of throwing, which in a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
};

const std::string& ProfilePath() {
    // The folder must come before the path, which is built from its Dir. Both are made on the
    // first call and shared by every benchmark here.
    static const ScratchFolder folder;
    static const std::string path = folder.Dir + "/Zozevoro Profile.pref";
    return path;
}

std::string FoundKey(int kind) {
    return "ElementFoundKind" + std::to_string(kind);
}

bool SaveProfileOf(int elements) {
    return PrefSaveFile(ProfilePath(), [elements](PrefWriter& out) {
        const std::string ruler(36, '=');
        out.Comment(ruler);
        out.Comment("Hier Werden Die Elemente Gespeichert");
        out.Comment(ruler);
        out.Group("ElementsFound");
        out.Key("ElementsFound", kDerivedKinds);
        // Kinds count from 0, so the last key carries kDerivedKinds - 1.
        for (int kind = 0; kind < kDerivedKinds; ++kind) out.Key(FoundKey(kind), 1);
        for (int p = 1; p <= elements; ++p) {
            out.GroupNumbered("Element ", p);
            out.Key("ElementID", p);
            out.Key("ElementType", "Steam");
            out.Key("ElementSprite2D", 99);
            out.Key("ElementSprite3D", 100);
            // Positions repeat within 300 to 699 across and 200 to 499 down; element 1000 lands at
            // 500, 300.
            out.Key("ElementX", 300 + p % 400);
            out.Key("ElementY", 200 + p % 300);
        }
    });
}

// Goes through every key line and folds the trimmed value lengths and the last id's length into
// one number. Returning it gives the caller something to keep, so the reading can't be optimised
// away.
std::int64_t LoadProfileOnce() {
    std::int64_t sum = 0;
    std::string lastId;
    PrefReadLines(ProfilePath(), [&](const PrefLine& line) {
        if (line.Kind != PrefEntryKind::Key) return;
        if (PrefNamesEqual(line.Name, "ElementID")) lastId.assign(line.Value);
        sum += static_cast<std::int64_t>(PrefTrimmed(line.Value).size());
    });
    return sum + static_cast<std::int64_t>(lastId.size());
}

void BM_SaveProfile(benchmark::State& state) {
    const int elements = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!SaveProfileOf(elements)) state.SkipWithError(PrefLastError().c_str());
    }
    // Every save of one run writes the same content, so the size of the last file times the
    // iterations gives the bytes written.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(ProfilePath())));
}

void BM_LoadProfile(benchmark::State& state) {
    // Saved before the loop, so writing the file isn't timed.
    SaveProfileOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(LoadProfileOnce());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(ProfilePath())));
}

// The bytes of the file a save of that many elements writes.
std::string ProfileBytes(int elements) {
    // Overwrites the shared profile, so the bytes are those BM_LoadProfile reads for the same
    // count.
    SaveProfileOf(elements);
    std::ifstream in(ProfilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_Parse(benchmark::State& state) {
    const std::string bytes = ProfileBytes(static_cast<int>(state.range(0)));
    // The document is a temporary, so each iteration times its destruction as well as the parse.
    for (auto _ : state) benchmark::DoNotOptimize(PrefDocument::Parse(bytes).EntryCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}

void BM_Serialize(benchmark::State& state) {
    const PrefDocument doc = PrefDocument::Parse(ProfileBytes(static_cast<int>(state.range(0))));
    // Declared outside the loop because the byte count below needs the serialized size afterwards.
    std::size_t size = 0;
    for (auto _ : state) {
        size = doc.Serialize().size();
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
}

// Tenfold steps show whether time grows in line with the profile: 1000 elements make 6000 element
// keys, 100000 make 600000.
BENCHMARK(BM_SaveProfile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProfile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Serialize)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// One fuzz input for the profile's save, shared by the libFuzzer target and the smoke test.
//
// The input is read as a game state: the language, the found flags, the found count and a board
// of elements with any ids, types (any bytes, line breaks and NUL included), sprites and
// positions. The save formats it straight into the file; the file must hold exactly the bytes a
// preference document of the same entries writes.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/program.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "profile/profile.h"
#include "tests/profile_document.h"

namespace profile_save_fuzz {

inline const char* kProfile = "Zozevoro Profile.pref";

// Reads the input front to back; past its end everything reads as zero.
struct Input {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
    bool More() const { return At < Size; }
    std::uint8_t Byte() { return At < Size ? Data[At++] : 0; }
    std::int32_t Int() {
        // Small numbers mostly, the extremes now and then.
        switch (Byte() % 4) {
            case 0:
                return Byte();
            case 1:
                return -static_cast<std::int32_t>(Byte());
            default: {
                std::uint32_t v = 0;
                for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
                return static_cast<std::int32_t>(v);
            }
        }
    }
    std::string Text() {
        std::size_t length = Byte() % 24;
        std::string text;
        while (length-- > 0 && More()) text += static_cast<char>(Byte());
        return text;
    }
};

inline bool InScratchFolder() {
    static bool ready = false;
    if (ready) return true;
    char folder[] = "/tmp/vantoria-save-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) return false;
    static const std::string made = folder;
    std::atexit([] {
        unlink((made + "/" + kProfile).c_str());
        rmdir(made.c_str());
    });
    CreateGlobalLists();
    ready = true;
    return true;
}

// Returns a description of the first property that does not hold, or an empty string.
inline std::string RunOne(const std::uint8_t* data, std::size_t size) {
    if (!InScratchFolder()) return "no scratch folder";
    Input in{data, size};
    const std::uint8_t language = in.Byte();
    SetSettingsAndDefaults(language % 3 == 0 ? "Ger" : (language % 3 == 1 ? "Eng" : "Xyz"));
    ClearFoundState();
    for (const ElementKind* kind : DerivedKindsBySlot()) {
        if (in.Byte() & 1) MarkFound(*kind);
    }
    FoundCount = in.Int();
    ListClear(BoardList);
    while (in.More() && ListItems(BoardList).size() < 4096) {
        const std::int32_t id = in.Int();
        const std::uint8_t pick = in.Byte();
        std::string type =
            pick < Catalogue().size() ? std::string(Catalogue()[pick].Key) : in.Text();
        const std::int32_t sprite2D = in.Int();
        const std::int32_t sprite3D = in.Int();
        const std::int32_t x = in.Int();
        const std::int32_t y = in.Int();
        AddBoardElement(id, type, sprite2D, sprite3D, x, y);
    }
    if (!SaveProfile()) return "the save failed";
    std::string saved;
    if (FILE* f = std::fopen(kProfile, "rb")) {
        char buffer[65536];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) saved.append(buffer, got);
        std::fclose(f);
    }
    if (saved != ProfileThroughDocument()) return "the save differs from the document's bytes";
    return {};
}

}  // namespace profile_save_fuzz

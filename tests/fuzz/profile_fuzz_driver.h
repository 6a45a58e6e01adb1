#pragma once
// One fuzz input for the profile loader, shared by the libFuzzer target and the smoke test.
//
// The input is a profile file. It is loaded as the game loads it at start, a few board frames
// are played over it through the real frame step (pointer moves and presses taken from the
// input's first bytes, a right click, a drop), then it is saved, loaded again and saved again.
// Both saves must be equal, but for the ids, which a load numbers 1, 2, 3 in file order, and
// the ids must be unique after every step. Each save must hold exactly the bytes a preference
// document of the same entries writes, and the load must make of the file what a load through a
// document makes of it.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "app/board_screen.h"
#include "app/program.h"
#include "game/archive_content.h"
#include "game/board.h"
#include "game/catalogue.h"
#include "game/settings.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "profile/profile.h"
#include "tests/profile_document.h"
#include "tests/seams/platform_seams.h"
#include "ui/frame_services.h"

namespace profile_fuzz {

inline const char* kProfile = "Zozevoro Profile.pref";

// The game started once on the headless display, in a scratch folder of its own, until Release.
struct Started {
    bool ready = false;
    std::string folder;
    std::string previous;
};
inline Started& Game() {
    static Started game;
    return game;
}

inline void RemoveFolder();

inline bool Prepare() {
    Started& game = Game();
    if (game.ready) return true;
    // Registered after the record above exists, so it runs before the record is destroyed.
    static const bool removedAtExit = std::atexit([] { RemoveFolder(); }) == 0;
    (void)removedAtExit;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    char folder[] = "/tmp/vantoria-profile-fuzz-XXXXXX";
    char previous[4096];
    if (getcwd(previous, sizeof previous) == nullptr || mkdtemp(folder) == nullptr ||
        chdir(folder) != 0) {
        return false;
    }
    game.folder = folder;
    game.previous = previous;
    SeamSetFramePacing(false);
    // A still full screen sleeps until the next event: the driver's steps are its only events.
    SeamOnWindowWait(SeamPushHarmlessEvent);
    if (PrepareGame() == 0 || OpenChosenDisplay(kFullScreen) == 0) return false;
    CompleteStartUp(false);
    game.ready = true;
    return true;
}

// Removes the game's folder; what an ending fuzz run does (the layer is then being torn down by
// the process's exit itself).
inline void RemoveFolder() {
    Started& game = Game();
    if (!game.folder.empty()) {
        unlink((game.folder + "/" + kProfile).c_str());
        if (chdir(game.previous.c_str()) == 0) rmdir(game.folder.c_str());
    }
    game = Started();
}

// Releases the game and removes its folder (the smoke test does, between tests).
inline void Release() {
    ReleasePlatform();
    RemoveFolder();
}

inline std::string ReadAll(const char* path) {
    std::string bytes;
    if (FILE* f = std::fopen(path, "rb")) {
        char buffer[65536];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
        std::fclose(f);
    }
    return bytes;
}

inline bool WriteAll(const char* path, std::string_view bytes) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A fresh start up to the profile load, without building the sprites again.
inline void Restart() {
    CreateGlobalLists();
    SetGameDefaults();
    ClearHoverState();
    BuildArchiveLayout();
    PlacePointer(PointerStartX, PointerStartY);
    LoadProfile();
}

inline std::string WithoutIds(const std::string& saved) {
    std::string out;
    std::size_t at = 0;
    while (at < saved.size()) {
        std::size_t end = saved.find('\n', at);
        end = end == std::string::npos ? saved.size() : end + 1;
        const std::string_view line(saved.data() + at, end - at);
        if (line.substr(0, 12) != "ElementID = ") out += line;
        at = end;
    }
    return out;
}

inline bool IdsUnique() {
    std::set<std::int32_t> ids;
    for (const BoardElement& e : ListItems(BoardList)) {
        if (!ids.insert(e.Id).second) return false;
    }
    return true;
}

// Returns a description of the first property that does not hold, or an empty string.
inline std::string RunOne(const std::uint8_t* data, std::size_t size) {
    if (!Prepare()) return "the game could not start: " + PlatformError();
    if (!WriteAll(kProfile, std::string_view(reinterpret_cast<const char*>(data), size))) {
        return "the profile could not be written";
    }
    Restart();
    if (!IdsUnique()) return "ids repeat after the load";
    if (!(LoadedNow() ==
          LoadThroughDocument(std::string(reinterpret_cast<const char*>(data), size)))) {
        return "the load differs from a load through a document";
    }

    auto byte = [&](std::size_t i) -> int { return size == 0 ? 0 : data[i % size]; };
    BoardScreenRun run;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) StepBoardScreen(run);
    };
    // Onto the first element, if any lies on the screen, else where the input says.
    int x = byte(0) * 3, y = byte(1) * 2;
    if (!ListItems(BoardList).empty()) {
        const BoardElement& e = ListItems(BoardList).front();
        if (e.X >= -5 && e.X < 795 && e.Y >= -5 && e.Y < 595) x = e.X + 5, y = e.Y + 5;
    }
    SeamPushPointer(x % 800, y % 600);
    frames(1);
    SeamPushButton(2, true);
    frames(1);
    SeamPushButton(2, false);
    SeamPushButton(1, true);
    frames(2);
    SeamPushPointer(byte(2) * 3 % 800, byte(3) * 2 % 600);
    frames(1);
    if (byte(4) & 1) SeamPushKey(ScanCode::LeftCtrl, true);
    SeamPushButton(1, false);
    frames(2);
    SeamPushKey(ScanCode::LeftCtrl, false);
    frames(1);
    if (!IdsUnique()) return "ids repeat after play";

    if (!SaveProfile()) return "the save failed";
    const std::string first = ReadAll(kProfile);
    if (first != ProfileThroughDocument()) return "the save differs from the document's bytes";
    Restart();
    if (!IdsUnique()) return "ids repeat after the reload";
    if (!SaveProfile()) return "the second save failed";
    const std::string second = ReadAll(kProfile);
    if (second != ProfileThroughDocument()) {
        return "the second save differs from the document's bytes";
    }
    if (WithoutIds(first) != WithoutIds(second)) return "the reloaded profile saves differently";
    return {};
}

}  // namespace profile_fuzz

// What the page calls in the game besides main (browser build only): the save when the page is
// hidden or closed and for a download, and the check of a profile file the player loads.

#ifdef __EMSCRIPTEN__

#include <string>

#include "app/program.h"
#include "profile/pref_file.h"
#include "profile/profile.h"

extern "C" {

// Saves the progress as S does; nothing before the profile is loaded or after the last save, when
// there is no progress of this page to keep. 1 when the profile is saved as it stands.
int VantoriaSaveForPage() {
    if (!GameInPlay()) return 0;
    return SaveProfile() ? 1 : 0;
}

// Reads the file as the game reads its profile at the start, taking nothing from it: empty when
// the game can load it, else why not, for the player.
const char* VantoriaCheckProfileFile(const char* path) {
    static std::string reason;
    reason.clear();
    if (PrefReadLines(path, [](const PrefLine&) {}) == 0) {
        reason = PrefLastError();
        if (reason.empty()) reason = "die Datei konnte nicht gelesen werden";
    }
    return reason.c_str();
}
}

#endif

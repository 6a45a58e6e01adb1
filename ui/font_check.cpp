/*
 * Looks through the loaded fonts for one without a family name and reports the first it meets, so
 * it has to run after the fonts are loaded.
 */
#include "ui/font_check.h"

#include <cstdio>
#include <string>

#include "platform/canvas.h"
#include "platform/message_box.h"

namespace {

// Matches LoadFonts, which fills 0 to 21: eleven sizes, each plain and bold.
constexpr int kFontCount = 22;

}  // namespace

void ReportMissingFonts() {
    for (int n = 0; n < kFontCount; ++n) {
        if (!FontFamilyName(n).empty()) continue;
        std::fprintf(stderr,
                     "vantoria: no \"Arial\"-compatible font was found (such as Liberation Sans); "
                     "playing on without text\n");
        ShowMessageBox("",
                       "Es wurde keine mit \"Arial\" kompatible Schrift gefunden (etwa Liberation "
                       "Sans).\r\rDas Spiel läuft ohne Schrift weiter.",
                       MessageButtons::Ok);
        return;
    }
}

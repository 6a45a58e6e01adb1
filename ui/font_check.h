#pragma once
// Start-up check that the fonts could be loaded.

// Says once, on stderr and in a message box, when no "Arial"-compatible font was found; the game
// then plays on without text.
void ReportMissingFonts();

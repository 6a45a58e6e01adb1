#pragma once
// The keys every screen checks at the end of a frame.

// S saves, the key left of 1 toggles the information panel, F5 asks for the display anew.
void HotkeyService();

#pragma once
// The information panel along the bottom and the found counter at the top.

enum class CounterScreen { Board, Archive };

// Details of the board element last hovered.
void DrawInfoPanel();
// "Gefundene Elemente: N/DerivedKindCount", centred, in the screen's own variant.
void DrawFoundCounter(CounterScreen screen);

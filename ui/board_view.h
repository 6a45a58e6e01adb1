#pragma once
// Drawing the board as the frame walk decided it.

// Draws what the last UpdateBoard recorded, in its order.
void DrawBoard();

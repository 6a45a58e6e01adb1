#pragma once
// Drawing the archive screen: the board behind it, the grid of plates, the recipes found, the
// titles and signs.

// Every quad of the archive (the close button lit or dim), then every text.
void DrawArchive(bool closeButtonLit);

#pragma once
// The sprite set's fixed numbers, each surface beside the quad made from it. A kind with sprite
// base n (28 + 5 * its catalogue index) owns image n, its plain surface n + 1 and quad n + 2, and
// its framed surface n + 3 and quad n + 4 (see ElementKind). Images, surfaces and quads are
// three number spaces of their own.

inline constexpr int kPointerSurface = 0;
inline constexpr int kPointerQuad = 1;

inline constexpr int kQuitButtonSurface = 4;
inline constexpr int kQuitButtonQuad = 5;

inline constexpr int kArchiveButtonSurface = 9;
inline constexpr int kArchiveButtonQuad = 10;

inline constexpr int kPlateImage = 13;
inline constexpr int kPlateSurface = 14;
inline constexpr int kPlateQuad = 15;

inline constexpr int kCloseButtonSurface = 19;
inline constexpr int kCloseButtonQuad = 20;

inline constexpr int kTrashSurface = 24;
inline constexpr int kTrashQuad = 25;

inline constexpr int kBackdropSurface = 796;
inline constexpr int kBackdropQuad = 797;

#pragma once
// Where the logical picture sits in a window or on a screen, and how big a window starts. Pure
// integer arithmetic, so the table of sizes can be checked without any window.

struct PictureRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PictureRect&) const = default;
};

enum class PictureFit {
    WholeFactors,  // a window: the largest whole factor that fits, sharp pixels
    Fill,          // full screen: as large as fits, keeping the shape
};

// The picture of pictureW x pictureH placed centred in an output of outputW x outputH, black bars
// around it. WholeFactors scales by the largest whole factor that fits; only an output smaller than
// the picture shrinks it, keeping its shape, as Fill always does.
PictureRect FitPicture(int outputW, int outputH, int pictureW, int pictureH, PictureFit fit);

// The whole factor a window starts at: the largest multiple of the picture that fits within 80 %
// of the desktop's usable width and height, at least 1.
int StartWindowFactor(int usableW, int usableH, int pictureW, int pictureH);

// An output point (window coordinates) to the picture pixel under it, and a picture pixel to the
// first output point that maps back onto it. Points outside the picture map outside 0..w-1.
void OutputToPicture(const PictureRect& rect, int pictureW, int pictureH, int ox, int oy, int* px,
                     int* py);
void PictureToOutput(const PictureRect& rect, int pictureW, int pictureH, int px, int py, int* ox,
                     int* oy);

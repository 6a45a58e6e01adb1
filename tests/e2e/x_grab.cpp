// Reads what the X server shows, as a player would see it: a rectangle of the root window, every
// step-th pixel, written as a binary PPM; prints how many of those pixels are not black.
//
//   x_grab <x> <y> <width> <height> <step> <out.ppm>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Copies a rectangle of the root window through XGetImage, keeps the pixels whose column and row
// are multiples of the step, and writes them as a PPM. Each colour is cut out of the packed pixel
// with the image's own mask and moved down by the count of zero bits below it, which is 0 for an
// empty mask. Bad arguments exit with 2, a display or file failure with 1.
int Shift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s <x> <y> <width> <height> <step> <out.ppm>\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]), step = std::atoi(argv[5]);
    // atoi gives 0 for text that is no number, so that ends here too; a step of 0 would keep the
    // loops below from ever advancing.
    if (w <= 0 || h <= 0 || step <= 0) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_grab: no X display\n");
        return 1;
    }
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "x_grab: the rectangle cannot be read\n");
        XCloseDisplay(display);
        return 1;
    }
    const int rs = Shift(image->red_mask), gs = Shift(image->green_mask),
              bs = Shift(image->blue_mask);
    // Rounded up to match the loops: width 10 with step 4 visits columns 0, 4 and 8, and (10 + 3)
    // / 4 is 3.
    const int outW = (w + step - 1) / step, outH = (h + step - 1) / step;
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(outW) * outH * 3);
    long lit = 0;
    for (int j = 0; j < h; j += step) {
        for (int i = 0; i < w; i += step) {
            const unsigned long p = XGetPixel(image, i, j);
            const unsigned char px[3] = {static_cast<unsigned char>((p & image->red_mask) >> rs),
                                         static_cast<unsigned char>((p & image->green_mask) >> gs),
                                         static_cast<unsigned char>((p & image->blue_mask) >> bs)};
            if (px[0] != 0 || px[1] != 0 || px[2] != 0) ++lit;
            rgb.insert(rgb.end(), px, px + 3);
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    FILE* out = std::fopen(argv[6], "wb");
    if (out == nullptr) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", outW, outH);
    // Buffered bytes may fail to reach the disk only at fclose, so both results count, and the
    // number is printed only once the picture is complete.
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
    if (std::fclose(out) != 0 || !written) return 1;
    std::printf("%ld\n", lit);
    return 0;
}

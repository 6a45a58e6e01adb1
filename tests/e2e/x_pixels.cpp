// Reads what an X window shows, as a player's eyes would: no input is sent, nothing is woken.
//
//   x_pixels <window id> box <x0> <y0> <x1> <y1> [threshold]   bright pixels' box, or "none"
//   x_pixels <window id> count <x0> <y0> <x1> <y1>             pixels that are not black
//   x_pixels <window id> save <file.ppm>                        the whole window, for a look
//
// Coordinates are the window's own, inclusive. A pixel is bright when r + g + b > 3 * threshold
// (default 128).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Pixels {
    XImage* image = nullptr;
    int w = 0;
    int h = 0;
};

void Channels(XImage* image, int x, int y, int& r, int& g, int& b) {
    const unsigned long p = XGetPixel(image, x, y);
    auto channel = [p](unsigned long mask) {
        if (mask == 0) return 0;
        int shift = 0;
        while (((mask >> shift) & 1ul) == 0) ++shift;
        const unsigned long max = mask >> shift;
        return static_cast<int>(((p & mask) >> shift) * 255 / max);
    };
    r = channel(image->red_mask);
    g = channel(image->green_mask);
    b = channel(image->blue_mask);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: x_pixels <window id> box|count <x0> <y0> <x1> <y1> [threshold]\n"
                 "       x_pixels <window id> save <file.ppm>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_pixels: no X display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fprintf(stderr, "x_pixels: no window %s\n", argv[1]);
        return 1;
    }
    Pixels px;
    px.w = attributes.width;
    px.h = attributes.height;
    px.image = XGetImage(display, window, 0, 0, px.w, px.h, AllPlanes, ZPixmap);
    if (px.image == nullptr) {
        std::fprintf(stderr, "x_pixels: the window could not be read\n");
        return 1;
    }
    const std::string what = argv[2];
    int rc = 0;
    if (what == "save") {
        FILE* out = std::fopen(argv[3], "wb");
        if (out == nullptr) return 1;
        std::fprintf(out, "P6\n%d %d\n255\n", px.w, px.h);
        for (int y = 0; y < px.h; ++y) {
            for (int x = 0; x < px.w; ++x) {
                int r, g, b;
                Channels(px.image, x, y, r, g, b);
                const unsigned char rgb[3] = {static_cast<unsigned char>(r),
                                              static_cast<unsigned char>(g),
                                              static_cast<unsigned char>(b)};
                std::fwrite(rgb, 1, 3, out);
            }
        }
        std::fclose(out);
    } else if ((what == "box" || what == "count") && argc >= 7) {
        const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
        const int x1 = std::atoi(argv[5]), y1 = std::atoi(argv[6]);
        const int threshold = argc >= 8 ? std::atoi(argv[7]) : 128;
        int left = x1 + 1, top = y1 + 1, right = x0 - 1, bottom = y0 - 1;
        long count = 0;
        for (int y = std::max(y0, 0); y <= y1 && y < px.h; ++y) {
            for (int x = std::max(x0, 0); x <= x1 && x < px.w; ++x) {
                int r, g, b;
                Channels(px.image, x, y, r, g, b);
                if (r + g + b > 0) ++count;
                if (r + g + b > 3 * threshold) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        if (what == "count") {
            std::printf("%ld\n", count);
        } else if (left > right) {
            std::printf("none\n");
        } else {
            std::printf("%d %d %d %d\n", left, top, right, bottom);
        }
    } else {
        rc = Usage();
    }
    XDestroyImage(px.image);
    XCloseDisplay(display);
    return rc;
}

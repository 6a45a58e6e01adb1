// Reads what the X server shows, as a player's eyes would: no input is sent, nothing is woken.
//
//   x_pixels <window id|root> count <x0> <y0> <x1> <y1>              pixels that are not black
//   x_pixels <window id|root> box <x0> <y0> <x1> <y1> [threshold]    bright pixels' box, or "none"
//   x_pixels <window id|root> grab <x> <y> <w> <h> <step> <out.ppm>  every step-th pixel as a PPM;
//                                                                     prints how many are not black
//   x_pixels <window id|root> save <out.ppm>                         the whole window
//
// Coordinates are the window's own; count and box take inclusive corners. A pixel is bright when
// r + g + b > 3 * threshold (default 128).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
    bool Black() const { return r + g + b == 0; }
};

// A rectangle of a window, read once.
class Rectangle {
   public:
    Rectangle(Display* display, Window window, int x, int y, int w, int h)
        : x_(x),
          y_(y),
          image_(w > 0 && h > 0 ? XGetImage(display, window, x, y, static_cast<unsigned>(w),
                                            static_cast<unsigned>(h), AllPlanes, ZPixmap)
                                : nullptr) {}
    ~Rectangle() {
        if (image_ != nullptr) XDestroyImage(image_);
    }
    Rectangle(const Rectangle&) = delete;
    Rectangle& operator=(const Rectangle&) = delete;
    bool Ok() const { return image_ != nullptr; }

    // The pixel at window coordinates (x, y), which must lie in the rectangle.
    Rgb At(int x, int y) const {
        const unsigned long p = XGetPixel(image_, x - x_, y - y_);
        return Rgb{Channel(p, image_->red_mask), Channel(p, image_->green_mask),
                   Channel(p, image_->blue_mask)};
    }

   private:
    static int Channel(unsigned long p, unsigned long mask) {
        if (mask == 0) return 0;
        int shift = 0;
        while (((mask >> shift) & 1ul) == 0) ++shift;
        return static_cast<int>(((p & mask) >> shift) * 255 / (mask >> shift));
    }
    int x_, y_;
    XImage* image_;
};

bool WritePpm(const char* path, int w, int h, const std::vector<unsigned char>& rgb) {
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P6\n%d %d\n255\n", w, h);
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
    return std::fclose(out) == 0 && written;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: x_pixels <window id|root> count|box <x0> <y0> <x1> <y1> [threshold]\n"
                 "       x_pixels <window id|root> grab <x> <y> <w> <h> <step> <out.ppm>\n"
                 "       x_pixels <window id|root> save <out.ppm>\n");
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
    const Window window = std::strcmp(argv[1], "root") == 0 ? DefaultRootWindow(display)
                                                            : std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fprintf(stderr, "x_pixels: no window %s\n", argv[1]);
        return 1;
    }
    const std::string what = argv[2];
    int rc = 0;
    if ((what == "count" || what == "box") && argc >= 7) {
        const int x0 = std::max(std::atoi(argv[3]), 0), y0 = std::max(std::atoi(argv[4]), 0);
        const int x1 = std::min(std::atoi(argv[5]), attributes.width - 1);
        const int y1 = std::min(std::atoi(argv[6]), attributes.height - 1);
        const int threshold = argc >= 8 ? std::atoi(argv[7]) : 128;
        Rectangle rect(display, window, x0, y0, x1 - x0 + 1, y1 - y0 + 1);
        int left = x1 + 1, top = y1 + 1, right = x0 - 1, bottom = y0 - 1;
        long count = 0;
        for (int y = y0; rect.Ok() && y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Rgb p = rect.At(x, y);
                if (!p.Black()) ++count;
                if (p.r + p.g + p.b > 3 * threshold) {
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
    } else if ((what == "grab" && argc == 9) || (what == "save" && argc == 4)) {
        const bool grab = what == "grab";
        const int x = grab ? std::atoi(argv[3]) : 0, y = grab ? std::atoi(argv[4]) : 0;
        const int w = grab ? std::atoi(argv[5]) : attributes.width;
        const int h = grab ? std::atoi(argv[6]) : attributes.height;
        const int step = grab ? std::atoi(argv[7]) : 1;
        if (w <= 0 || h <= 0 || step <= 0) return Usage();
        Rectangle rect(display, window, x, y, w, h);
        if (!rect.Ok()) {
            std::fprintf(stderr, "x_pixels: the rectangle cannot be read\n");
            rc = 1;
        } else {
            std::vector<unsigned char> rgb;
            long lit = 0;
            for (int j = 0; j < h; j += step) {
                for (int i = 0; i < w; i += step) {
                    const Rgb p = rect.At(x + i, y + j);
                    if (!p.Black()) ++lit;
                    rgb.push_back(static_cast<unsigned char>(p.r));
                    rgb.push_back(static_cast<unsigned char>(p.g));
                    rgb.push_back(static_cast<unsigned char>(p.b));
                }
            }
            if (!WritePpm(argv[grab ? 8 : 3], (w + step - 1) / step, (h + step - 1) / step, rgb)) {
                rc = 1;
            } else if (grab) {
                std::printf("%ld\n", lit);
            }
        }
    } else {
        rc = Usage();
    }
    XCloseDisplay(display);
    return rc;
}

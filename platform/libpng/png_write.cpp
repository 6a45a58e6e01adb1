// RGBA into a PNG file, for the tests' and tools' screenshots; the game itself never writes one.
// libpng reports errors by longjmp, so the function that calls it holds no objects with
// destructors.

#include "platform/libpng/png_write.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace platform_internal {

namespace {

// Passed to libpng in place of its default handler, which prints warnings to stderr.
void IgnoreWarning(png_structp, png_const_charp) {}

// Owned by WritePngFile, so a longjmp back into RunWrite skips no destructor and the row vector is
// still freed on return.
struct WriteJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    const Picture* picture = nullptr;
    std::vector<png_bytep> rows;
};

// Returns 0 on success and 2 after a libpng error. Either way the caller releases the structs and
// closes the file.
int RunWrite(WriteJob& job) {
    // Must come before the other libpng calls here: their errors jump back to this point.
    if (setjmp(png_jmpbuf(job.png))) return 2;
    png_init_io(job.png, job.file);
    png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(job.picture->w),
                 static_cast<png_uint_32>(job.picture->h), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job.png, job.info);
    png_write_image(job.png, job.rows.data());
    png_write_end(job.png, nullptr);
    return 0;
}

}  // namespace

bool WritePngFile(const std::string& path, const Picture& picture) {
    if (picture.w <= 0 || picture.h <= 0) return false;
    WriteJob job;
    job.picture = &picture;
    job.rows.resize(static_cast<std::size_t>(picture.h));
    for (int y = 0; y < picture.h; ++y) {
        // Libpng's row type is not const, though writing only reads the rows. Row y starts at byte
        // y * w * 4: at width 10, row 2 starts at 80.
        job.rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
            picture.rgba.data() + static_cast<std::size_t>(y) * picture.w * 4);
    }
    job.file = std::fopen(path.c_str(), "wb");
    if (job.file == nullptr) return false;
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
    if (job.png != nullptr) job.info = png_create_info_struct(job.png);
    const int result = job.info != nullptr ? RunWrite(job) : 2;
    png_destroy_write_struct(&job.png, job.info != nullptr ? &job.info : nullptr);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    const bool closed = std::fclose(job.file) == 0;
    return result == 0 && closed;
}

}  // namespace platform_internal

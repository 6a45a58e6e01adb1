// PNG from memory, with libpng. libpng reports errors by longjmp, so the functions that call it
// hold no objects with destructors: everything they touch lives in a job owned by the caller.

#include "platform/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform_internal {

namespace {

struct ReadSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (length > src->size - src->offset) png_error(png, "truncated");
    std::memcpy(out, src->data + src->offset, length);
    src->offset += length;
}

// Damaged pictures are expected input, not something to print about.
void IgnoreWarning(png_structp, png_const_charp) {}
[[noreturn]] void GiveUp(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

struct DecodeJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ReadSource source{};
    Picture* out = nullptr;
    std::vector<png_bytep> rows;
};

// Reads the header and sets up the conversion to 8-bit RGBA; false on an unacceptable picture.
bool ReadHeader(DecodeJob& job, png_uint_32& width, png_uint_32& height) {
    png_structp png = job.png;
    png_infop info = job.info;
    png_read_info(png, info);
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    if (depth == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if ((colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) &&
        depth < 8) {
        png_set_expand_gray_1_2_4_to_8(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == static_cast<png_size_t>(width) * 4;
}

// 0 on success, 1 on an unacceptable picture, 2 when libpng gave up.
int RunDecode(DecodeJob& job) {
    if (setjmp(png_jmpbuf(job.png))) return 2;
    png_uint_32 width = 0, height = 0;
    if (!ReadHeader(job, width, height)) return 1;
    job.out->w = static_cast<int>(width);
    job.out->h = static_cast<int>(height);
    job.out->rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    job.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        job.rows[y] = job.out->rgba.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(job.png, job.rows.data());
    png_read_end(job.png, nullptr);
    return 0;
}

}  // namespace

bool DecodePng(std::span<const unsigned char> png, Picture& out) {
    out = Picture();
    if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) return false;
    DecodeJob job;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, IgnoreWarning);
    if (job.png == nullptr) return false;
    job.info = png_create_info_struct(job.png);
    if (job.info == nullptr) {
        png_destroy_read_struct(&job.png, nullptr, nullptr);
        return false;
    }
    // Guard against pictures that claim huge sizes or chunks before any pixel is allocated.
    png_set_user_limits(job.png, kMaxPictureSide, kMaxPictureSide);
    png_set_chunk_malloc_max(job.png, 16u << 20);
    job.source = ReadSource{png.data(), png.size(), 0};
    png_set_read_fn(job.png, &job.source, ReadFromMemory);
    job.out = &out;
    const int result = RunDecode(job);
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    if (result != 0) {
        out = Picture();
        return false;
    }
    return true;
}

}  // namespace platform_internal

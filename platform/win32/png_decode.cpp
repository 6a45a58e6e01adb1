// PNG through the Windows Imaging Component: the system's decoder, converted to straight 8-bit
// RGBA, and its encoder for screenshots.

#include "platform/png_decode.h"

#include <objbase.h>
#include <wincodec.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace platform_internal {

namespace {

// Releases a COM object when it goes out of scope.
template <typename T>
class Com {
   public:
    Com() = default;
    ~Com() {
        if (p_ != nullptr) p_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    T** operator&() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }

   private:
    T* p_ = nullptr;
};

// Made once: creating the factory is the slow part of a decode.
IWICImagingFactory* Factory() {
    static IWICImagingFactory* factory = [] {
        IWICImagingFactory* f = nullptr;
        if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&f)))) {
            return static_cast<IWICImagingFactory*>(nullptr);
        }
        return f;
    }();
    return factory;
}

// A PNG starts with its eight-byte signature; the decoder would otherwise take any format.
bool HasPngSignature(std::span<const unsigned char> png) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < sizeof(kSignature)) return false;
    for (std::size_t i = 0; i < sizeof(kSignature); ++i) {
        if (png[i] != kSignature[i]) return false;
    }
    return true;
}

std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t Read32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Every chunk whole and its checksum right, from the header to the end chunk. The system's
// decoder forgives a missing end or a damaged checksum (Wine's does); the game takes such a
// picture for damaged, as its other builds do.
bool ChunksAreWhole(std::span<const unsigned char> png) {
    std::size_t at = 8;
    bool first = true;
    while (png.size() - at >= 12) {
        const std::uint32_t length = Read32(&png[at]);
        if (length > png.size() - at - 12) return false;
        const unsigned char* type = &png[at + 4];
        if (Crc32(type, length + 4) != Read32(&png[at + 8 + length])) return false;
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        first = false;
        at += 12 + length;
    }
    return false;
}

bool Decode(std::span<const unsigned char> png, Picture& out) {
    IWICImagingFactory* factory = Factory();
    if (factory == nullptr || !HasPngSignature(png) || png.size() > 0x7FFFFFFF ||
        !ChunksAreWhole(png)) {
        return false;
    }
    Com<IWICStream> stream;
    if (FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()),
                                            static_cast<DWORD>(png.size())))) {
        return false;
    }
    Com<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), &GUID_ContainerFormatPng,
                                                WICDecodeMetadataCacheOnDemand, &decoder))) {
        return false;
    }
    Com<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, &frame))) return false;
    UINT w = 0, h = 0;
    if (FAILED(frame->GetSize(&w, &h)) || w == 0 || h == 0 || w > kMaxPictureSide ||
        h > kMaxPictureSide) {
        return false;
    }
    // Straight (not premultiplied) alpha, as the canvas blends it.
    Com<IWICBitmapSource> rgba;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppRGBA, frame.get(), &rgba)))
        return false;
    out.w = static_cast<int>(w);
    out.h = static_cast<int>(h);
    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    // Decoding happens here: a damaged body fails now.
    return SUCCEEDED(
        rgba->CopyPixels(nullptr, w * 4, static_cast<UINT>(out.rgba.size()), out.rgba.data()));
}

}  // namespace

bool DecodePng(std::span<const unsigned char> png, Picture& out) {
    if (Decode(png, out)) return true;
    out = Picture();
    return false;
}

}  // namespace platform_internal

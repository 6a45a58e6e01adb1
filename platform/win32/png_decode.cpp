// PNG through the Windows Imaging Component: the system's decoder, converted to straight 8-bit
// RGBA, and its encoder for screenshots.

#include "platform/png_decode.h"

#include <objbase.h>
#include <wincodec.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/png_chunks.h"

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

bool Decode(std::span<const unsigned char> png, Picture& out) {
    IWICImagingFactory* factory = Factory();
    if (factory == nullptr || png.size() > 0x7FFFFFFF || !ChunksAreWhole(png)) {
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

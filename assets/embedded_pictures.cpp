#include "assets/embedded_pictures.h"

#include <algorithm>

std::span<const unsigned char> EmbeddedPictureBytes(std::string_view name) {
    const EmbeddedPicture* begin = kEmbeddedPictures;
    const EmbeddedPicture* end = kEmbeddedPictures + kEmbeddedPictureCount;
    // The table is sorted by file name (the generator sorts the paths).
    auto it = std::lower_bound(begin, end, name, [](const EmbeddedPicture& p, std::string_view n) {
        return std::string_view(p.name) < n;
    });
    if (it == end || std::string_view(it->name) != name) return {};
    return {it->data, it->size};
}

#pragma once
// The PNG pictures carried inside the binary, by file name without extension
// (the kind pictures are named by kind key, e.g. "Fire"; the others are
// "QuitButton", "ArchiveButton", "CloseButton", "Trash" and "Plate").

#include <cstddef>
#include <span>
#include <string_view>

struct EmbeddedPicture {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedPicture kEmbeddedPictures[];
extern const std::size_t kEmbeddedPictureCount;
// The game's icon at 64 pixels (assets/icons/vantoria-64.png), for the windows; not a sprite.
extern const EmbeddedPicture kWindowIcon;

// The bytes of the named picture, or an empty span when there is none.
std::span<const unsigned char> EmbeddedPictureBytes(std::string_view name);

// Packs PNG pictures into one Windows icon file, each picture kept as its PNG (Windows Vista and
// later read PNG entries of any size). Built for the build machine and run by the Windows build:
//   ico_from_pngs out.ico in-16.png in-32.png ...
// The pictures go in as given; their sizes come from their PNG headers.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool ReadFile(const char* path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

void PutLittle16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void PutLittle32(std::string& out, std::uint32_t value) {
    PutLittle16(out, value & 0xFFFF);
    PutLittle16(out, value >> 16);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s out.ico picture.png...\n", argv[0]);
        return 2;
    }
    const std::string signature = "\x89PNG\r\n\x1A\n";
    struct Picture {
        std::string bytes;
        std::uint32_t width, height;
    };
    std::vector<Picture> pictures;
    for (int i = 2; i < argc; ++i) {
        Picture p;
        if (!ReadFile(argv[i], p.bytes)) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
            return 1;
        }
        // The signature, then the IHDR chunk: length, type, width, height.
        if (p.bytes.size() < 24 || p.bytes.compare(0, 8, signature) != 0 ||
            p.bytes.compare(12, 4, "IHDR") != 0) {
            std::fprintf(stderr, "%s: %s is no PNG picture\n", argv[0], argv[i]);
            return 1;
        }
        p.width = BigEndian32(p.bytes, 16);
        p.height = BigEndian32(p.bytes, 20);
        if (p.width == 0 || p.width > 256 || p.height == 0 || p.height > 256) {
            std::fprintf(stderr, "%s: %s is %ux%u; an icon holds 1 to 256 pixels a side\n", argv[0],
                         argv[i], p.width, p.height);
            return 1;
        }
        pictures.push_back(std::move(p));
    }

    std::string out;
    PutLittle16(out, 0);  // reserved
    PutLittle16(out, 1);  // an icon, not a cursor
    PutLittle16(out, static_cast<std::uint32_t>(pictures.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
    for (const Picture& p : pictures) {
        out += static_cast<char>(p.width & 0xFF);  // 256 is written as 0
        out += static_cast<char>(p.height & 0xFF);
        out += '\0';          // no palette
        out += '\0';          // reserved
        PutLittle16(out, 1);  // colour planes
        PutLittle16(out, 32);
        PutLittle32(out, static_cast<std::uint32_t>(p.bytes.size()));
        PutLittle32(out, offset);
        offset += static_cast<std::uint32_t>(p.bytes.size());
    }
    for (const Picture& p : pictures) out += p.bytes;

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}

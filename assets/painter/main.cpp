// Renders every picture of the game to <directory>/<name>.png, or the game's icon at each of its
// sizes to <directory>/vantoria-<size>.png.
//   vantoria_painter <directory> [name...]
//   vantoria_painter --icons <directory>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/painter/pictures.h"

namespace {

bool Write(const painter::Picture& picture, const std::string& path) {
    if (picture.WritePng(path)) return true;
    std::fprintf(stderr, "could not write %s\n", path.c_str());
    return false;
}

int RenderIcons(const std::string& directory) {
    int failures = 0;
    for (int size : painter::IconSizes()) {
        // The big sizes have pixels enough; fewer samples keep them quick.
        painter::Picture picture(size, size, size > 64 ? 4 : 8);
        painter::DrawGameIcon(picture);
        if (!Write(picture, directory + "/vantoria-" + std::to_string(size) + ".png")) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::string(argv[1]) == "--icons" && argc != 3)) {
        std::fprintf(stderr, "usage: %s <directory> [name...]\n       %s --icons <directory>\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (std::string(argv[1]) == "--icons") return RenderIcons(argv[2]);
    std::string directory = argv[1];
    std::vector<std::string> only(argv + 2, argv + argc);
    int failures = 0;
    for (const painter::PictureSource& source : painter::AllPictures()) {
        if (!only.empty() && std::find(only.begin(), only.end(), source.name) == only.end())
            continue;
        painter::Picture picture(source.width, source.height);
        source.draw(picture);
        if (!Write(picture, directory + "/" + source.name + ".png")) ++failures;
    }
    return failures == 0 ? 0 : 1;
}

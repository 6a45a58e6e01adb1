// Renders every picture of the game to <directory>/<name>.png.
//   vantoria_painter <directory> [name...]

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/painter/pictures.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <directory> [name...]\n", argv[0]);
        return 2;
    }
    std::string directory = argv[1];
    std::vector<std::string> only(argv + 2, argv + argc);
    int failures = 0;
    for (const painter::PictureSource& source : painter::AllPictures()) {
        if (!only.empty() && std::find(only.begin(), only.end(), source.name) == only.end())
            continue;
        painter::Picture picture(source.width, source.height);
        source.draw(picture);
        std::string path = directory + "/" + source.name + ".png";
        if (!picture.WritePng(path)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

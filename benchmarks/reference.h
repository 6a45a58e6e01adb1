#pragma once
// The reference sides the game is measured against: inih reading a profile straight into board
// elements, and a plain formatting loop with a durable write. Shared by the benchmark suite and
// the bare start-up program, so both read the file the same way.

#include <ini.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace reference {

struct Element {
    std::int32_t Id;
    std::string Type;
    std::int32_t Sprite2D;
    std::int32_t Sprite3D;
    std::int32_t X;
    std::int32_t Y;
    bool operator==(const Element&) const = default;
};

struct Loaded {
    std::vector<Element> Board;
    std::int32_t FoundCount = 0;
    int FoundKeys = 0;
    std::string LastId;
    std::string Section;  // the group the last line belonged to
};

inline std::int32_t ToInt(const char* text) {
    return static_cast<std::int32_t>(std::strtol(text, nullptr, 10));
}

// One call per key line; a change of section starts the next board element.
inline int OnLine(void* user, const char* section, const char* name, const char* value) {
    Loaded& out = *static_cast<Loaded*>(user);
    if (std::strcmp(section, "ElementsFound") == 0) {
        if (std::strcmp(name, "ElementsFound") == 0) {
            out.FoundCount = ToInt(value);
        } else if (*value != '\0') {
            out.FoundKeys += 1;
        }
        return 1;
    }
    if (out.Section != section) {
        out.Section = section;
        out.Board.push_back(
            Element{static_cast<std::int32_t>(out.Board.size() + 1), {}, 0, 0, 0, 0});
    }
    Element& e = out.Board.back();
    if (std::strcmp(name, "ElementID") == 0) {
        out.LastId = value;
    } else if (std::strcmp(name, "ElementType") == 0) {
        e.Type = value;
    } else if (std::strcmp(name, "ElementSprite2D") == 0) {
        e.Sprite2D = ToInt(value);
    } else if (std::strcmp(name, "ElementSprite3D") == 0) {
        e.Sprite3D = ToInt(value);
    } else if (std::strcmp(name, "ElementX") == 0) {
        e.X = ToInt(value);
    } else if (std::strcmp(name, "ElementY") == 0) {
        e.Y = ToInt(value);
    }
    return 1;
}

inline bool LoadWithInih(const char* path, Loaded& out) {
    return ini_parse(path, OnLine, &out) == 0;
}

}  // namespace reference

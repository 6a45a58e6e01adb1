// The game's texts measure alike wherever the layout must come out as on Linux: the widths of
// every text the game draws, in the fonts it draws them with, against those Linux measured
// (tests/golden/text_widths.txt; VANTORIA_UPDATE_GOLDEN=1 writes them anew from this backend).

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform_fixture.h"

namespace {

// One row of the golden file: size, bold as 0 or 1, and width, separated by spaces, then a tab and
// the text.
struct Measured {
    int points = 0;
    bool bold = false;
    int width = 0;
    std::string text;
};

std::string GoldenPath() {
    return std::string(VANTORIA_SOURCE_DIR) + "/tests/golden/text_widths.txt";
}

// Collects the lines starting with #, which Golden skips, so an update can write them back.
std::vector<std::string> Comments(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind('#', 0) == 0) lines.push_back(line);
    }
    return lines;
}

std::vector<Measured> Golden(const std::string& path) {
    std::vector<Measured> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first tab, so the text keeps its spaces. A line "12 1 87", tab, "New game"
        // gives 12 points, bold, width 87 and "New game".
        const auto tab = line.find('\t');
        Measured m;
        int bold = 0;
        std::istringstream(line.substr(0, tab)) >> m.points >> bold >> m.width;
        m.bold = bold != 0;
        m.text = line.substr(tab + 1);
        rows.push_back(m);
    }
    return rows;
}

}  // namespace

using TextWidthsTest = PlatformTest;

TEST_F(TextWidthsTest, EveryTextMeasuresAsOnLinux) {
    std::vector<Measured> rows = Golden(GoldenPath());
    // With no rows the loop would check nothing and pass. It also stops an update before it can
    // replace the file with an empty one.
    ASSERT_GT(rows.size(), 100u) << "no widths in " << GoldenPath();
    int font = 0;
    for (Measured& row : rows) {
        // Every row loads its face into the same font number, so the handle is fetched anew after
        // each load.
        ASSERT_NE(LoadFontFace(font, "Arial", row.points, row.bold), 0) << PlatformError();
        SetCanvasFont(FontHandle(font));
        const int width = MeasureText(row.text);
        if (std::getenv("VANTORIA_UPDATE_GOLDEN") != nullptr) {
            row.width = width;
        } else {
            EXPECT_EQ(width, row.width)
                << row.points << " pt" << (row.bold ? " bold" : "") << ": " << row.text;
        }
    }
    if (std::getenv("VANTORIA_UPDATE_GOLDEN") != nullptr) {
        // Must be read before the output stream opens, since opening it empties the file. The
        // comments all go to the top, ahead of the rows.
        const std::vector<std::string> comments = Comments(GoldenPath());
        std::ofstream out(GoldenPath());
        for (const std::string& c : comments) out << c << "\n";
        for (const Measured& row : rows) {
            out << row.points << " " << (row.bold ? 1 : 0) << " " << row.width << "\t" << row.text
                << "\n";
        }
    }
}

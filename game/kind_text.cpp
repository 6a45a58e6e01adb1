/*
 * Gives each distinct kind text one number, its place in a table built on first use from the empty
 * text and the catalogue's keys. Making a KindText looks its text up and adds it if new, and str()
 * reads it back by number, so equal numbers mean equal texts.
 */
#include "game/kind_text.h"

#include <deque>
#include <unordered_map>

#include "game/catalogue.h"

namespace {

struct KindTextTable {
    std::deque<std::string> texts;  // stable addresses for the index's keys
    std::unordered_map<std::string_view, std::uint32_t> index;
    std::size_t known = 0;  // the empty text and the catalogue's keys, never forgotten

    std::uint32_t Add(std::string_view text) {
        texts.emplace_back(text);
        const auto n = static_cast<std::uint32_t>(texts.size() - 1);
        index.emplace(texts.back(), n);
        return n;
    }
};

KindTextTable& Table() {
    static KindTextTable table = [] {
        KindTextTable t;
        t.Add("");
        for (const ElementKind& kind : Catalogue()) t.Add(kind.Key);
        t.known = t.texts.size();
        return t;
    }();
    return table;
}

}  // namespace

KindText::KindText(std::string_view text) {
    KindTextTable& t = Table();
    auto it = t.index.find(text);
    Index = it != t.index.end() ? it->second : t.Add(text);
}

const std::string& KindText::str() const {
    return Table().texts[Index];
}

void ForgetUnknownKindTexts() {
    KindTextTable& t = Table();
    while (t.texts.size() > t.known) {
        // The index entry goes first, since its key is a view into the text that pop_back
        // destroys.
        t.index.erase(t.texts.back());
        t.texts.pop_back();
    }
}

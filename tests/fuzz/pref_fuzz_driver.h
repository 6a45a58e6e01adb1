#pragma once
// One fuzz input for the preference file, shared by the libFuzzer target and the smoke test.
//
// Input layout: byte 0 is the length L of an operation script, bytes 1..L are the script (two
// bytes per operation: opcode, argument), the rest are the file bytes.
//
// RunShipped, which the fuzz target runs, holds what the game runs to the reference document: the
// line reader fed the file in pieces the script cuts reads the lines the document parses, the
// writer writes those entries as the document writes them, numbers included, and what it wrote
// reads back as the same lines.
//
// RunOne, which the smoke test runs as well, also holds the reference itself to a plain model: the
// document parsed from the file runs the script next to a model that follows the written rules
// step by step with linear searches, so any shortcut the indexed document takes shows up as a
// difference. Then the written form must read back as the same entries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/int_text.h"
#include "profile/pref_file.h"
#include "profile/pref_lines.h"
#include "tests/reference/pref_document.h"

namespace pref_fuzz {

inline std::string Show(const std::vector<PrefEntry>& entries) {
    std::string out;
    for (const PrefEntry& e : entries) {
        const char* kind = e.Kind == PrefEntryKind::Group ? "G"
                           : e.Kind == PrefEntryKind::Key ? "K"
                                                          : "C";
        out += std::string(kind) + "<" + e.Name + "><" + e.Value + "> ";
    }
    return out;
}

inline std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// The rules as written: a list of entries, cursors as positions (-1 for none).
struct Model {
    std::vector<PrefEntry> E;
    long Gc = -1;
    long Kc = -1;
    std::optional<std::string> Pending;

    long Size() const { return static_cast<long>(E.size()); }
    bool IsGroup(long i) const {
        return E[static_cast<std::size_t>(i)].Kind == PrefEntryKind::Group;
    }

    void Insert(long at, PrefEntry entry) {
        E.insert(E.begin() + at, std::move(entry));
        if (Gc >= at) ++Gc;
        if (Kc >= at) ++Kc;
    }
    int Select(const std::string& name) {
        if (name.empty()) {
            Gc = Kc = -1;
            Pending.reset();
            return 1;
        }
        for (long i = 0; i < Size(); ++i) {
            if (IsGroup(i) && PrefNamesEqual(E[static_cast<std::size_t>(i)].Name, name)) {
                Gc = Kc = i;
                Pending.reset();
                return 1;
            }
        }
        Pending = name;
        return 0;
    }
    void CreatePending() {
        if (!Pending) return;
        E.push_back(PrefEntry{PrefEntryKind::Group, *Pending, {}});
        Gc = Kc = Size() - 1;
        Pending.reset();
    }
    long Find(const std::string& key) const {
        for (long i = Gc + 1; i < Size() && !IsGroup(i); ++i) {
            const PrefEntry& e = E[static_cast<std::size_t>(i)];
            if (e.Kind == PrefEntryKind::Key && PrefNamesEqual(e.Name, key)) return i;
        }
        return -1;
    }
    std::string Read(const std::string& key, const std::string& def) const {
        if (Pending) return def;
        const long i = Find(key);
        return i < 0 ? def : TrimBlanks(E[static_cast<std::size_t>(i)].Value);
    }
    std::int32_t ReadInt(const std::string& key, std::int32_t def) const {
        if (Pending) return def;
        const long i = Find(key);
        return i < 0 ? def : ParseInteger(E[static_cast<std::size_t>(i)].Value, kPrefFileIntegers);
    }
    void Write(const std::string& key, const std::string& value) {
        CreatePending();
        const long i = Find(key);
        if (i >= 0) {
            E[static_cast<std::size_t>(i)].Name = key;
            E[static_cast<std::size_t>(i)].Value = value;
            Kc = i;
            return;
        }
        long at = Gc + 1;
        while (at < Size() && !IsGroup(at)) ++at;
        Insert(at, PrefEntry{PrefEntryKind::Key, key, value});
        Kc = at;
    }
    void Comment(const std::string& text) {
        CreatePending();
        const long at = Kc + 1;
        Insert(at, PrefEntry{PrefEntryKind::Comment, text, {}});
        Kc = at;
    }
    int NextGroup() {
        for (long i = Gc + 1; i < Size(); ++i) {
            if (IsGroup(i)) {
                Gc = i;
                Pending.reset();
                return 1;
            }
        }
        return 0;
    }
    int ScanKeys() {
        if (Pending) return 0;
        Kc = Gc;
        return 1;
    }
    int NextKey() {
        if (Pending) return 0;
        long i = Kc + 1;
        while (i < Size() && E[static_cast<std::size_t>(i)].Kind == PrefEntryKind::Comment) ++i;
        if (i >= Size() || IsGroup(i)) return 0;
        Kc = i;
        return 1;
    }
    std::string KeyName() const {
        if (Kc < 0 || E[static_cast<std::size_t>(Kc)].Kind != PrefEntryKind::Key) return {};
        return E[static_cast<std::size_t>(Kc)].Name;
    }
    std::string KeyValue() const {
        if (Kc < 0 || E[static_cast<std::size_t>(Kc)].Kind != PrefEntryKind::Key) return {};
        return TrimBlanks(E[static_cast<std::size_t>(Kc)].Value);
    }
};

// Names and texts the script picks from: case twins, bytes that differ by 0x20 without being
// letters, umlauts in both cases, blanks, the empty name. All of them survive the written form.
inline const std::vector<std::string>& GroupNames() {
    static const std::vector<std::string> names = {
        "",         "A",        "a",    "Element 1", "element 1", "ELEMENT 1",    "Element 2",
        "\xC3\x84", "\xC3\xA4", " sp ", "@",         "`",         "ElementsFound"};
    return names;
}
inline const std::vector<std::string>& KeyNames() {
    static const std::vector<std::string> names = {
        "k", "K", "ElementX", "elementx", "", "\xC3\x84", "\xC3\xA4", "x y", "@", "`", "ElementID"};
    return names;
}
inline const std::vector<std::string>& Texts() {
    static const std::vector<std::string> texts = {
        "",         "1",           "-5",
        " lead",    "trail \t",    "a=b",
        "12abc",    "99999999999", std::string("a\0b", 3),
        "\xC3\xA4", "[x]",         ";",
        "k = v",    " \t "};
    return texts;
}

// Returns a description of the first property that does not hold, or an empty string.
// The lines a PrefLineReader makes of file fed in pieces whose lengths come from cuts (1 to 8
// bytes, over and over), shown as Show shows entries.
inline std::string LinesInPieces(std::string_view file, const std::uint8_t* cuts,
                                 std::size_t cutCount) {
    std::vector<PrefEntry> lines;
    auto take = [&](const PrefLine& line) {
        lines.push_back(PrefEntry{line.Kind, std::string(line.Name), std::string(line.Value)});
    };
    PrefLineReader reader;
    std::size_t at = 0;
    for (std::size_t i = 0; at < file.size(); ++i) {
        const std::size_t n = cutCount == 0 ? file.size() : 1 + cuts[i % cutCount] % 8;
        reader.Feed(file.substr(at, n), take);
        at += std::min(n, file.size() - at);
    }
    reader.Finish(take);
    return Show(lines);
}

// The bytes the game's writer makes of these entries.
inline std::string WrittenByTheGame(const std::vector<PrefEntry>& entries) {
    std::string bytes;
    PrefWriter out(bytes);
    for (const PrefEntry& e : entries) {
        if (e.Kind == PrefEntryKind::Group) out.Group(e.Name);
        if (e.Kind == PrefEntryKind::Comment) out.Comment(e.Name);
        if (e.Kind == PrefEntryKind::Key) out.Key(e.Name, e.Value);
    }
    std::uint64_t size = 0;
    out.Finish(size);
    return size == bytes.size() ? bytes : "(size " + std::to_string(size) + " told wrongly)";
}

inline std::string RunShipped(const std::uint8_t* data, std::size_t size) {
    const std::size_t scriptLength = size == 0 ? 0 : std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* script = data + (size == 0 ? 0 : 1);
    const std::string_view file(reinterpret_cast<const char*>(script + scriptLength),
                                size - (size == 0 ? 0 : 1) - scriptLength);

    const PrefDocument doc = PrefDocument::Parse(file);
    const std::vector<PrefEntry> entries = doc.Entries();
    const std::string pieces = LinesInPieces(file, script, scriptLength);
    if (pieces != Show(entries)) return "lines read in pieces differ: " + pieces;

    // The game's writer against the reference's written form; a file of no entries is empty.
    const std::string written = WrittenByTheGame(entries);
    if (written != (entries.empty() ? std::string() : doc.Serialize())) {
        return "the writer's bytes differ from the document's: " + written;
    }
    const std::string back = LinesInPieces(written, script, scriptLength);
    if (back != Show(entries)) return "written lines read back differently: " + back;

    // Numbered groups and integer keys, at values the script picks over the whole range, written
    // as their decimal texts would be.
    std::string numbers, texts;
    PrefWriter byNumber(numbers), byText(texts);
    for (std::size_t i = 0; i + 4 < scriptLength; i += 5) {
        std::uint32_t bits = 0;
        for (std::size_t b = 1; b < 5; ++b) bits = bits << 8 | script[i + b];
        const auto value = static_cast<std::int32_t>(bits);
        const std::string name = KeyNames()[script[i] % KeyNames().size()];
        if (script[i] & 1) {
            byNumber.GroupNumbered("Element ", value);
            byText.Group("Element " + std::to_string(value));
        } else {
            byNumber.Key(name, value);
            byText.Key(name, std::to_string(value));
        }
    }
    std::uint64_t ignored = 0;
    byNumber.Finish(ignored);
    byText.Finish(ignored);
    if (numbers != texts) return "numbers are written differently: " + numbers;
    return {};
}

inline std::string RunOne(const std::uint8_t* data, std::size_t size) {
    if (std::string problem = RunShipped(data, size); !problem.empty()) return problem;
    const std::size_t scriptLength = size == 0 ? 0 : std::min<std::size_t>(data[0], size - 1);
    const std::uint8_t* script = data + (size == 0 ? 0 : 1);
    const std::string_view file(reinterpret_cast<const char*>(script + scriptLength),
                                size - (size == 0 ? 0 : 1) - scriptLength);

    PrefDocument doc = PrefDocument::Parse(file);
    {
        // The same lines when the file arrives in pieces, cut where the script's bytes say.
        const std::vector<PrefEntry> whole = doc.Entries();
        const std::string pieces = LinesInPieces(file, script, scriptLength);
        if (pieces != Show(whole)) return "lines read in pieces differ: " + pieces;
    }
    {
        const std::string written = doc.Serialize();
        PrefDocument again = PrefDocument::Parse(written);
        if (again.Entries() != doc.Entries()) {
            return "parsed document does not read back: " + Show(doc.Entries()) + " vs " +
                   Show(again.Entries());
        }
        if (again.Serialize() != written) return "written form is not stable";
    }

    Model model;
    model.E = doc.Entries();
    std::vector<std::string> existing;
    for (const PrefEntry& e : model.E) {
        if (e.Kind == PrefEntryKind::Group) existing.push_back(e.Name);
    }
    auto pick = [](const std::vector<std::string>& pool, std::uint8_t arg) {
        return pool[arg % pool.size()];
    };

    for (std::size_t i = 0; i < scriptLength; i += 2) {
        const std::uint8_t op = script[i];
        const std::uint8_t arg = i + 1 < scriptLength ? script[i + 1] : 0;
        const std::string where =
            "operation " + std::to_string(i / 2) + " (" + std::to_string(op % 12) + ")";
        switch (op % 12) {
            case 0: {
                const std::string name = (arg & 0x80) && !existing.empty()
                                             ? pick(existing, arg & 0x7F)
                                             : pick(GroupNames(), arg);
                if (doc.SelectGroup(name) != model.Select(name)) return where + ": select " + name;
                break;
            }
            case 1: {
                const std::string key = pick(KeyNames(), arg);
                if (doc.ReadString(key, "def") != model.Read(key, "def")) return where + ": read";
                break;
            }
            case 2: {
                const std::string key = pick(KeyNames(), arg);
                if (doc.ReadInteger(key, -77) != model.ReadInt(key, -77))
                    return where + ": read int";
                break;
            }
            case 3:
            case 4: {
                const std::string key = pick(KeyNames(), arg);
                const std::string text = pick(Texts(), static_cast<std::uint8_t>(arg / 11));
                doc.WriteString(key, text);
                model.Write(key, text);
                break;
            }
            case 5: {
                // Spans the whole range: 0 gives INT32_MIN, 255 gives INT32_MAX.
                const auto value =
                    static_cast<std::int32_t>(std::int64_t{arg} * 16843009 - 2147483648LL);
                doc.WriteInteger(pick(KeyNames(), arg), value);
                model.Write(pick(KeyNames(), arg), std::to_string(value));
                break;
            }
            case 6: {
                const std::string text = pick(Texts(), arg);
                doc.WriteComment(text);
                model.Comment(text);
                break;
            }
            case 7:
                if (doc.NextGroup() != model.NextGroup()) return where + ": next group";
                break;
            case 8:
                if (doc.ScanKeys() != model.ScanKeys()) return where + ": scan keys";
                break;
            case 9:
            case 10:
                if (doc.NextKey() != model.NextKey()) return where + ": next key";
                break;
            case 11:
                if (doc.KeyName() != model.KeyName() || doc.KeyValue() != model.KeyValue()) {
                    return where + ": key at cursor";
                }
                break;
        }
        if (doc.KeyName() != model.KeyName()) return where + ": key cursor moved differently";
    }

    const std::vector<PrefEntry> entries = doc.Entries();
    if (entries != model.E) return "entries differ: " + Show(entries) + " vs " + Show(model.E);

    // Leading blanks of a value are all the written form loses.
    std::vector<PrefEntry> expected = model.E;
    for (PrefEntry& e : expected) {
        if (e.Kind == PrefEntryKind::Key) {
            const std::size_t first = e.Value.find_first_not_of(" \t");
            e.Value.erase(0, first == std::string::npos ? e.Value.size() : first);
        }
    }
    const std::vector<PrefEntry> back = PrefDocument::Parse(doc.Serialize()).Entries();
    if (back != expected) return "written document reads back differently: " + Show(back);
    return {};
}

}  // namespace pref_fuzz

/*
 * Turns profile text into a chain of entries and back, and serves selecting, reading, writing and
 * walking on it. Parse appends entries line by line; writes go through the same InsertAfter and
 * AppendGroup, which keep the chain, each section's Last and the group index in step. The group
 * cursor picks the section that is searched, the key cursor marks where a walk or a comment goes
 * on. A selected name that is not found stays pending, and its group is made only by a write.
 */
#include "profile/pref_document.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/int_text.h"

namespace {

// A section scanned key by key is fine for the handful of keys a profile group holds; past this
// many keys it gets its own index so hand-made giant sections do not turn writes quadratic.
constexpr std::size_t kSectionIndexThreshold = 32;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

char FoldLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The form of a name used in both kinds of index. It must fold just as PrefNamesEqual does, or a
// section would match other keys once it gets an index.
std::string Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = FoldLetter(c);
    return folded;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimLeading(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    return text.substr(i);
}

std::string_view TrimTrailing(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && IsBlank(text[n - 1])) --n;
    return text.substr(0, n);
}

std::string Trim(std::string_view text) {
    return std::string(TrimTrailing(TrimLeading(text)));
}

// Files without a byte-order mark come from editors of old: every byte is one Latin-1 character.
std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else {
            // The first byte carries the upper two bits, the second the lower six: 0xE9 becomes
            // 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

bool PrefNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldLetter(a[i]) != FoldLetter(b[i])) return false;
    }
    return true;
}

// Section 0 starts and ends at the head, so sections_.back() and the start of the chain exist even
// in an empty document.
PrefDocument::PrefDocument() {
    nodes_.push_back(Node{PrefEntry{}, 0, kEnd});
    sections_.push_back(Section{kHead, kHead, 0, nullptr});
}

PrefDocument PrefDocument::Parse(std::string_view bytes) {
    PrefDocument doc;
    std::string converted;
    std::string_view text;
    if (bytes.size() >= kByteOrderMark.size() && bytes.substr(0, 3) == kByteOrderMark) {
        text = bytes.substr(kByteOrderMark.size());
    } else {
        converted = Latin1ToUtf8(bytes);
        text = converted;
    }
    // Every group line holds a "[" and all but the last line an LF in the usual case: room
    // enough, found without a parse of its own.
    const auto brackets = static_cast<std::size_t>(std::count(text.begin(), text.end(), '['));
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    doc.nodes_.reserve(lines + 2);
    doc.sections_.reserve(brackets + 1);
    doc.groupIndex_.reserve(brackets);
    std::size_t pos = 0;
    const std::size_t size = text.size();
    // A run of CR and LF counts as one break, so all three line-end styles split alike and empty
    // lines leave no entry, the one Serialize writes first included.
    while (pos < size) {
        while (pos < size && IsLineBreak(text[pos])) ++pos;
        if (pos == size) break;
        std::size_t end = pos;
        while (end < size && !IsLineBreak(text[end])) ++end;
        doc.AppendParsedLine(text.substr(pos, end - pos));
        pos = end;
    }
    return doc;
}

void PrefDocument::AppendParsedLine(std::string_view line) {
    line = TrimLeading(line);
    const std::size_t section = sections_.size() - 1;
    if (!line.empty() && line[0] == ';') {
        std::string_view text = line.substr(1);
        // Serialize puts "; " before the text, so exactly one blank goes; further ones belong to
        // the comment and survive a round trip.
        if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
        InsertAfter(sections_.back().Last, PrefEntry{PrefEntryKind::Comment, std::string(text), {}},
                    section);
    } else if (!line.empty() && line[0] == '[') {
        std::string_view name = line.substr(1);
        // Without a "]" the rest of the line is the name; text behind the first "]" is dropped.
        name = name.substr(0, name.find(']'));
        AppendGroup(std::string(name));
    } else {
        // A line of blanks only lands here too: a key with an empty name and an empty value.
        const std::size_t eq = line.find('=');
        // Only the first "=" splits: "a = b=c" gives the name "a" and the value "b=c". Without one
        // the whole line is the name.
        std::string_view name = TrimTrailing(line.substr(0, eq));
        std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : TrimLeading(line.substr(eq + 1));
        const NodeId key = InsertAfter(
            sections_.back().Last,
            PrefEntry{PrefEntryKind::Key, std::string(name), std::string(value)}, section);
        NoteNewKey(section, key);
    }
}

PrefDocument::NodeId PrefDocument::AppendGroup(std::string name) {
    const std::size_t section = sections_.size();
    std::string folded = Fold(name);
    const NodeId tail = sections_.back().Last;  // the last section runs to the document's end
    const NodeId group = nodes_.size();
    nodes_.push_back(Node{PrefEntry{PrefEntryKind::Group, std::move(name), {}}, section, kEnd});
    nodes_[tail].Next = group;
    sections_.push_back(Section{group, group, 0, nullptr});
    groupIndex_.try_emplace(std::move(folded), section);  // the first group of a name keeps it
    return group;
}

// Links a new entry behind pos without moving any other. The section must be the one pos belongs
// to, since its Last advances when pos was the last entry. A key also needs NoteNewKey afterwards.
PrefDocument::NodeId PrefDocument::InsertAfter(NodeId pos, PrefEntry entry, std::size_t section) {
    const NodeId inserted = nodes_.size();
    nodes_.push_back(Node{std::move(entry), section, nodes_[pos].Next});
    nodes_[pos].Next = inserted;
    if (sections_[section].Last == pos) sections_[section].Last = inserted;
    return inserted;
}

// Must follow the key's InsertAfter: the 33rd key triggers the build, which walks the chain and so
// picks up that key too. try_emplace leaves a name already there alone, so duplicates resolve to
// the first key, as in FindKey's plain scan.
void PrefDocument::NoteNewKey(std::size_t sectionId, NodeId key) {
    Section& section = sections_[sectionId];
    ++section.KeyCount;
    if (section.KeyIndex) {
        section.KeyIndex->try_emplace(Fold(nodes_[key].Entry.Name), key);
        return;
    }
    if (section.KeyCount <= kSectionIndexThreshold) return;
    section.KeyIndex = std::make_unique<std::unordered_map<std::string, NodeId>>();
    for (NodeId id = nodes_[section.Group].Next; id != kEnd; id = nodes_[id].Next) {
        const PrefEntry& e = nodes_[id].Entry;
        if (e.Kind == PrefEntryKind::Group) break;
        if (e.Kind == PrefEntryKind::Key) section.KeyIndex->try_emplace(Fold(e.Name), id);
    }
}

// The first pass adds up the exact length so the second fills the string without growing it; the
// sizes per kind must match what is written, such as 3 for " = ".
std::string PrefDocument::Serialize() const {
    std::size_t size = kByteOrderMark.size() + kLineEnd.size();
    for (NodeId id = nodes_[kHead].Next; id != kEnd; id = nodes_[id].Next) {
        const PrefEntry& e = nodes_[id].Entry;
        size += e.Name.size() + kLineEnd.size();
        switch (e.Kind) {
            case PrefEntryKind::Group:
                size += 2;
                break;
            case PrefEntryKind::Comment:
                size += 2;
                break;
            case PrefEntryKind::Key:
                size += 3 + e.Value.size();
                break;
        }
    }
    std::string out;
    out.reserve(size);
    out += kByteOrderMark;
    out += kLineEnd;
    for (NodeId id = nodes_[kHead].Next; id != kEnd; id = nodes_[id].Next) {
        const PrefEntry& e = nodes_[id].Entry;
        switch (e.Kind) {
            case PrefEntryKind::Group:
                out += '[';
                out += e.Name;
                out += ']';
                break;
            case PrefEntryKind::Comment:
                out += "; ";
                out += e.Name;
                break;
            case PrefEntryKind::Key:
                out += e.Name;
                out += " = ";
                out += e.Value;
                break;
        }
        out += kLineEnd;
    }
    return out;
}

// A name not found leaves both cursors in the old group; only pending_ changes, and while it is
// set, reads, ScanKeys and NextKey answer without looking there.
int PrefDocument::SelectGroup(std::string_view name) {
    if (name.empty()) {
        groupCursor_ = 0;
        keyCursor_ = kHead;
        pending_.reset();
        return 1;
    }
    auto found = groupIndex_.find(Fold(name));
    if (found == groupIndex_.end()) {
        pending_ = std::string(name);
        return 0;
    }
    groupCursor_ = found->second;
    keyCursor_ = sections_[groupCursor_].Group;
    pending_.reset();
    return 1;
}

void PrefDocument::CreatePendingGroup() {
    if (!pending_) return;
    // The new group goes to the document's end, and the key cursor on its heading lets a first
    // comment land right beneath it.
    const NodeId group = AppendGroup(std::move(*pending_));
    pending_.reset();
    groupCursor_ = nodes_[group].Section;
    keyCursor_ = group;
}

// Looks only at groupCursor_, so callers deal with pending_ first. The scan stops at the next
// group because the chain runs on through all sections.
PrefDocument::NodeId PrefDocument::FindKey(std::string_view key) const {
    const Section& section = sections_[groupCursor_];
    if (section.KeyIndex) {
        auto found = section.KeyIndex->find(Fold(key));
        return found == section.KeyIndex->end() ? kEnd : found->second;
    }
    for (NodeId id = nodes_[section.Group].Next; id != kEnd; id = nodes_[id].Next) {
        const PrefEntry& e = nodes_[id].Entry;
        if (e.Kind == PrefEntryKind::Group) break;
        if (e.Kind == PrefEntryKind::Key && PrefNamesEqual(e.Name, key)) return id;
    }
    return kEnd;
}

std::string PrefDocument::ReadString(std::string_view key, std::string_view def) const {
    if (pending_) return std::string(def);
    const NodeId found = FindKey(key);
    if (found == kEnd) return std::string(def);
    return Trim(nodes_[found].Entry.Value);
}

// The default covers only a pending group or an absent key; a key that is there has its stored
// text handed to ParseInteger, whatever it holds.
std::int32_t PrefDocument::ReadInteger(std::string_view key, std::int32_t def) const {
    if (pending_) return def;
    const NodeId found = FindKey(key);
    if (found == kEnd) return def;
    return ParseInteger(nodes_[found].Entry.Value, kPrefFileIntegers);
}

// Goes in behind the key cursor, not at the section's end, and takes the cursor along, so comments
// written in a row keep their order. The section comes from the cursor's node because NextGroup
// can move the group cursor ahead of it.
void PrefDocument::WriteComment(std::string_view text) {
    modified_ = true;
    CreatePendingGroup();
    keyCursor_ = InsertAfter(keyCursor_, PrefEntry{PrefEntryKind::Comment, std::string(text), {}},
                             nodes_[keyCursor_].Section);
}

// Changes an existing key in its place, the first one among duplicates, and adds a new key behind
// the section's last entry. The document counts as modified even when the text is the same as
// before.
void PrefDocument::WriteString(std::string_view key, std::string_view text) {
    modified_ = true;
    CreatePendingGroup();
    const NodeId found = FindKey(key);
    if (found != kEnd) {
        // The name takes the letters of this call; the folded form, and so any index, is unchanged.
        nodes_[found].Entry.Name = std::string(key);
        nodes_[found].Entry.Value = std::string(text);
        keyCursor_ = found;
        return;
    }
    const NodeId inserted = InsertAfter(
        sections_[groupCursor_].Last,
        PrefEntry{PrefEntryKind::Key, std::string(key), std::string(text)}, groupCursor_);
    NoteNewKey(groupCursor_, inserted);
    keyCursor_ = inserted;
}

void PrefDocument::WriteInteger(std::string_view key, std::int32_t value) {
    WriteString(key, std::to_string(value));
}

int PrefDocument::NextGroup() {
    // Groups are only ever appended, so the sections are in file order and the next group is
    // simply the next section. Moving onto a real group ends a pending selection.
    if (groupCursor_ + 1 >= sections_.size()) return 0;
    // The key cursor stays behind, so ScanKeys has to follow before NextKey can walk the new
    // group.
    ++groupCursor_;
    pending_.reset();
    return 1;
}

int PrefDocument::ScanKeys() {
    if (pending_) return 0;
    keyCursor_ = sections_[groupCursor_].Group;
    return 1;
}

// Steps over comments and stops before the next group, returning 0 with the cursor unmoved. After
// ScanKeys the cursor is on the heading, so the first call yields the first key.
int PrefDocument::NextKey() {
    if (pending_) return 0;
    NodeId id = nodes_[keyCursor_].Next;
    while (id != kEnd && nodes_[id].Entry.Kind == PrefEntryKind::Comment) id = nodes_[id].Next;
    if (id == kEnd || nodes_[id].Entry.Kind == PrefEntryKind::Group) return 0;
    keyCursor_ = id;
    return 1;
}

// Empty on the head, a group or a comment, but also for a key line that begins with "=", so the
// result of NextKey is what tells that a key is there.
std::string PrefDocument::KeyName() const {
    return IsKey(keyCursor_) ? nodes_[keyCursor_].Entry.Name : std::string();
}

std::string PrefDocument::KeyValue() const {
    return IsKey(keyCursor_) ? Trim(nodes_[keyCursor_].Entry.Value) : std::string();
}

std::vector<PrefEntry> PrefDocument::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(EntryCount());
    // Follows the chain, as the vector holds entries in the order they were added, not in document
    // order.
    for (NodeId id = nodes_[kHead].Next; id != kEnd; id = nodes_[id].Next) {
        entries.push_back(nodes_[id].Entry);
    }
    return entries;
}

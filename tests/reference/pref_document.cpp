/*
 * Holds a preference file as one text buffer and a linked list of nodes whose offsets point into
 * it, with a section per group for lookup. Section 0 is the part ahead of the first group, which
 * lets 0 also mean that no group was found. Selecting a missing group merely remembers its name,
 * and the next write creates it. While textIsLines_ holds, the buffer is itself the finished file
 * and is handed out as it stands; an edit that breaks this clears the flag, and the output is
 * rebuilt from the nodes.
 */
#include "tests/reference/pref_document.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/int_text.h"

namespace {

// A section scanned key by key is fine for the handful of keys a profile group holds; past this
// many keys it gets its own index so hand-made giant sections do not turn writes quadratic.
constexpr std::size_t kSectionIndexThreshold = 32;

// Input that opens with these three bytes is read as UTF-8, other input as Latin-1. Output starts
// with them in either case.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// Folds ASCII letters alone. Bytes of multi-byte UTF-8 characters pass through, so a folded name
// keeps its length.
char FoldLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The key index looks names up in this form, while scans use PrefNamesEqual. Both must treat
// letters alike, or a match would depend on how many keys a section holds.
std::string Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = FoldLetter(c);
    return folded;
}

std::string Trim(std::string_view text) {
    return std::string(PrefTrimmed(text));
}

// Files without a byte-order mark come from editors of old: every byte is one Latin-1 character.
std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    pref_detail::Latin1ToUtf8Into(bytes, out);
    return out;
}

// Either character ends a line, so CR, LF and CRLF files all parse; the empty line between the two
// halves of a CRLF is skipped like any other.
bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

// The first node is a sentinel ahead of all entries. With it an insertion always has a node to
// follow, and the keys before the first group have a section like the rest.
PrefDocument::PrefDocument() {
    nodes_.Push(Node{0, 0, 0, 0, kEnd, PrefEntryKind::Key});
    sections_.push_back(Section{kHead, kHead, 0, nullptr});
}

PrefDocument PrefDocument::Parse(std::string_view bytes) {
    if (bytes.size() >= kByteOrderMark.size() && bytes.substr(0, 3) == kByteOrderMark) {
        return ParseText(std::string(bytes.substr(kByteOrderMark.size())), 0);
    }
    return ParseText(Latin1ToUtf8(bytes), 0);
}

// Keeps the caller's buffer, mark included, and starts parsing behind the mark, where Parse has to
// copy the remaining text. Latin-1 input is converted into a new string in both.
PrefDocument PrefDocument::ParseOwned(std::string&& bytes) {
    if (bytes.size() >= kByteOrderMark.size() &&
        std::string_view(bytes).substr(0, 3) == kByteOrderMark) {
        return ParseText(std::move(bytes), kByteOrderMark.size());
    }
    return ParseText(Latin1ToUtf8(bytes), 0);
}

PrefDocument PrefDocument::ParseText(std::string text, std::size_t from) {
    PrefDocument doc;
    // Every group line holds a "[" in the usual case: room enough for the sections, found without
    // a parse of its own.
    const std::string_view all(text);
    // Just an estimate for the reservation: a "[" inside a value makes it too large, which costs a
    // little memory and nothing else. The extra one is for section 0.
    const auto brackets = static_cast<std::size_t>(std::count(all.begin() + from, all.end(), '['));
    doc.sections_.reserve(brackets + 1);
    doc.text_.Adopt(std::move(text));
    // Parsed text may have other spacing, line ends or empty lines than a save writes, so it
    // cannot serve as output directly.
    doc.textIsLines_ = false;
    // Fetched after the text has been adopted, because moving a short string relocates its bytes.
    // The view used for counting must not be used from here on.
    const char* data = doc.text_.Data();
    const std::size_t size = doc.text_.Size();
    std::size_t pos = from;
    while (pos < size) {
        while (pos < size && IsLineBreak(data[pos])) ++pos;
        if (pos == size) break;
        std::size_t end = pos;
        while (end < size && !IsLineBreak(data[end])) ++end;
        doc.AppendParsedLine(pos, end);
        pos = end;
    }
    return doc;
}

// Copies no text: the parsed pieces are turned into offsets in the buffer. Lines arrive in file
// order, so the entry goes behind the last node of the last section.
void PrefDocument::AppendParsedLine(std::size_t begin, std::size_t end) {
    const char* data = text_.Data();
    const PrefLine line = PrefParseLine(std::string_view(data + begin, end - begin));
    const std::size_t section = sections_.size() - 1;
    const NodeId last = sections_.back().Last;
    // Relies on the parsed views pointing into the line itself, empty ones included; a view of
    // other memory would give a meaningless offset.
    auto offset = [data](std::string_view text) {
        return static_cast<std::size_t>(text.data() - data);
    };
    auto size = [](std::string_view text) { return static_cast<std::uint32_t>(text.size()); };
    switch (line.Kind) {
        case PrefEntryKind::Comment: {
            const std::size_t text = offset(line.Name);
            InsertAfter(last, Node{text, text, size(line.Name), 0, kEnd, PrefEntryKind::Comment},
                        section);
            break;
        }
        case PrefEntryKind::Group:
            AppendGroup(offset(line.Name), line.Name.size());
            break;
        case PrefEntryKind::Key: {
            const NodeId key =
                InsertAfter(last,
                            Node{offset(line.Name), offset(line.Value), size(line.Name),
                                 size(line.Value), kEnd, PrefEntryKind::Key},
                            section);
            NoteNewKey(section, key);
            break;
        }
    }
}

// Returns an offset and not a pointer, since a later append may move the buffer.
std::size_t PrefDocument::Store(std::string_view text) {
    const std::size_t at = text_.Size();
    text_.Append(text);
    return at;
}

// The mark and the empty line are written with the first real line, so a document without entries
// keeps an empty buffer. Bytes supplies the same five bytes for that case.
void PrefDocument::BeginLines() {
    if (text_.Size() != 0) return;
    text_.Append(kByteOrderMark);
    text_.Append(kLineEnd);
}

PrefText& PrefText::operator=(PrefText&& other) noexcept {
    // Without this check a self-assignment would free the buffer and then keep pointing at it.
    if (this == &other) return *this;
    std::free(grown_);
    // Swapped through a temporary: a move from a short string would keep this one's large buffer.
    std::string(std::move(other.adopted_)).swap(adopted_);
    // Emptying the source passes ownership on: its destructor then frees a null pointer, and the
    // buffer is released once.
    grown_ = std::exchange(other.grown_, nullptr);
    size_ = std::exchange(other.size_, 0);
    cap_ = std::exchange(other.cap_, 0);
    other.adopted_.clear();
    return *this;
}

PrefText::~PrefText() {
    std::free(grown_);
}

// Replaces the contents. A null grown_ means that the adopted string holds the bytes, until the
// first Grow copies them out.
void PrefText::Adopt(std::string&& bytes) {
    std::free(grown_);
    grown_ = nullptr;
    cap_ = 0;
    adopted_ = std::move(bytes);
    size_ = adopted_.size();
}

void PrefText::Grow(std::size_t more) {
    // Doubling keeps the cost of many small appends low. Adopting 1000 bytes and adding 5 gives
    // 1005, as cap_ was 0; the next growth by a few bytes gives 2010.
    const std::size_t cap = std::max({std::size_t{256}, 2 * cap_, size_ + more});
    if (grown_ == nullptr) {
        // The first write to adopted bytes moves them into a buffer of our own.
        auto* fresh = static_cast<char*>(std::malloc(cap));
        if (fresh == nullptr) throw std::bad_alloc();
        if (size_ != 0) std::memcpy(fresh, adopted_.data(), size_);
        adopted_ = std::string();
        grown_ = fresh;
    } else {
        auto* moved = static_cast<char*>(std::realloc(grown_, cap));
        // A failed realloc leaves the old block valid, and grown_ still points to it, so the text
        // survives the exception.
        if (moved == nullptr) throw std::bad_alloc();
        grown_ = moved;
    }
    cap_ = cap;
}

// Appends a group at the document's end; the name must already be in the buffer. The section is
// pushed before it is indexed, because IndexGroup reads the name through it.
PrefDocument::NodeId PrefDocument::AppendGroup(std::size_t name, std::size_t size) {
    const std::size_t section = sections_.size();
    const NodeId tail = sections_.back().Last;  // the last section runs to the document's end
    const NodeId group = nodes_.Push(
        Node{name, name, static_cast<std::uint32_t>(size), 0, kEnd, PrefEntryKind::Group});
    nodes_.At(tail).Next = group;
    sections_.push_back(Section{group, group, 0, nullptr});
    if (groupIndexBuilt_) IndexGroup(section);
    return group;
}

PrefDocument::NodeId PrefDocument::InsertAfter(NodeId pos, Node node, std::size_t section) {
    node.Next = nodes_.At(pos).Next;
    const NodeId inserted = nodes_.Push(node);
    nodes_.At(pos).Next = inserted;
    // An entry placed behind a middle node leaves the section's end alone. If this were missed at
    // the end, the next key would be linked in ahead of this one.
    if (sections_[section].Last == pos) sections_[section].Last = inserted;
    return inserted;
}

// Must run after the key is linked, because building the index walks the list and has to meet it.
// Up to 32 keys there is no index; the 33rd builds it.
void PrefDocument::NoteNewKey(std::size_t sectionId, NodeId key) {
    Section& section = sections_[sectionId];
    ++section.KeyCount;
    if (section.KeyIndex) {
        // An existing entry is kept, so the first of two equal names wins, just as in a scan from
        // the front.
        section.KeyIndex->try_emplace(Fold(NameOf(key)), key);
        return;
    }
    if (section.KeyCount <= kSectionIndexThreshold) return;
    section.KeyIndex = std::make_unique<std::unordered_map<std::string, NodeId>>();
    for (NodeId id = nodes_.At(section.Group).Next; id != kEnd; id = nodes_.At(id).Next) {
        if (nodes_.At(id).Kind == PrefEntryKind::Group) break;
        if (nodes_.At(id).Kind == PrefEntryKind::Key)
            section.KeyIndex->try_emplace(Fold(NameOf(id)), id);
    }
}

namespace {

// Folds while hashing, so "Fire" and "FIRE" get the same hash without a folded copy being made.
std::uint64_t HashFolded(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(FoldLetter(c));
        h *= 1099511628211ull;
    }
    // Names that differ only in their last digits differ only in a few low bits: mix them all.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

// A document opened to be read is searched for a group or two, almost always the first one:
// a scan this long finds it without indexing every group of a large file.
constexpr std::size_t kGroupScanLimit = 16;

}  // namespace

namespace {

// A slot holds a section number in its low half and the top half of its name's hash above, so a
// search compares names only where the hashes agree.
std::uint64_t Slot(std::size_t section, std::size_t hash) {
    // Section numbers must fit in 32 bits. Indexed sections start at 1, so a used slot is never 0
    // and 0 can mark a free one. Hash 0xABCD123400000009 with section 5 becomes
    // 0xABCD123400000005.
    return (static_cast<std::uint64_t>(hash) & 0xFFFFFFFF00000000ull) | section;
}
std::size_t SlotSection(std::uint64_t slot) {
    return static_cast<std::size_t>(slot & 0xFFFFFFFFull);
}
bool SlotHashMatches(std::uint64_t slot, std::size_t hash) {
    return ((slot ^ static_cast<std::uint64_t>(hash)) & 0xFFFFFFFF00000000ull) == 0;
}

}  // namespace

// Enters a section in an open-addressing table that is probed one slot at a time. The search in
// FindGroup must start and step in the same way.
void PrefDocument::IndexGroup(std::size_t section) {
    const std::string_view name = NameOf(sections_[section].Group);
    const std::uint64_t hash = HashFolded(name);
    // At most half of the slots are filled, so a probe always meets a free one and ends. With 64
    // slots the 33rd name makes 66 and doubles the table to 128.
    if ((groupSlotsUsed_ + 1) * 2 > groupSlots_.size()) {
        // Names in the table are distinct already: moving them needs no comparisons.
        std::vector<std::uint64_t> old = std::move(groupSlots_);
        groupSlots_.assign(std::max<std::size_t>(64, old.size() * 2), 0);
        // Works as a mask because the table size is a power of two: 64, doubled as needed.
        const std::size_t mask = groupSlots_.size() - 1;
        for (std::uint64_t slot : old) {
            if (slot == 0) continue;
            // The start position comes from the hash half kept in the slot, so moving an entry
            // does not need its name hashed again.
            std::size_t i = static_cast<std::size_t>(slot >> 32) & mask;
            while (groupSlots_[i] != 0) i = (i + 1) & mask;
            groupSlots_[i] = slot;
        }
    }
    const std::size_t mask = groupSlots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash >> 32) & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = groupSlots_[i];
        if (slot == 0) {
            groupSlots_[i] = Slot(section, hash);
            ++groupSlotsUsed_;
            return;
        }
        // The first group of a name keeps it.
        if (SlotHashMatches(slot, hash) &&
            PrefNamesEqual(NameOf(sections_[SlotSection(slot)].Group), name))
            return;
    }
}

void PrefDocument::BuildGroupIndex() {
    groupIndexBuilt_ = true;
    // Sized for at least twice the number of sections, so the table does not have to grow while it
    // is filled: 40 sections need 80 and get 128.
    std::size_t slots = 64;
    while (slots < sections_.size() * 2) slots *= 2;
    groupSlots_.assign(slots, 0);
    groupSlotsUsed_ = 0;
    // Goes in file order, which lets the first group of a repeated name win, as it does in the
    // scan. Section 0 has no group name and is left out.
    for (std::size_t s = 1; s < sections_.size(); ++s) IndexGroup(s);
}

// Returns the section number, or 0 if there is no such group.
std::size_t PrefDocument::FindGroup(std::string_view name) {
    if (!groupIndexBuilt_) {
        const std::size_t scan = std::min(sections_.size(), kGroupScanLimit + 1);
        for (std::size_t s = 1; s < scan; ++s) {
            if (PrefNamesEqual(NameOf(sections_[s].Group), name)) return s;
        }
        // A miss ends here with up to 15 groups. From 16 on the index is built, even though a
        // document of exactly 16 has been scanned completely.
        if (scan == sections_.size() && sections_.size() <= kGroupScanLimit) {
            // A short document: scanning stays cheaper than an index, until it grows.
            return 0;
        }
        BuildGroupIndex();
    }
    const std::uint64_t hash = HashFolded(name);
    const std::size_t mask = groupSlots_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash >> 32) & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = groupSlots_[i];
        // Entries are not removed from the table, so a free slot proves that the name is absent.
        if (slot == 0) return 0;
        if (SlotHashMatches(slot, hash) &&
            PrefNamesEqual(NameOf(sections_[SlotSection(slot)].Group), name))
            return SlotSection(slot);
    }
}

std::string PrefDocument::Serialize() const {
    // Bytes returns its own text while the flag holds and calls back here when it does not, so the
    // two cannot call each other endlessly.
    if (textIsLines_) {
        std::string scratch;
        return std::string(Bytes(scratch));
    }
    std::size_t size = kByteOrderMark.size() + kLineEnd.size();
    for (NodeId id = nodes_.At(kHead).Next; id != kEnd; id = nodes_.At(id).Next) {
        const Node& n = nodes_.At(id);
        // Must match what the second pass writes, because put copies into the sized buffer without
        // a check. A group or comment adds 2 to its name and the line end, a key 3 and its value:
        // "ElementX = 300" takes 8 + 3 + 3 + 2 = 16 bytes.
        size += n.NameSize + kLineEnd.size() + (n.Kind == PrefEntryKind::Key ? 3 + n.ValueSize : 2);
    }
    std::string out;
    out.resize(size);
    char* at = out.data();
    auto put = [&at](std::string_view piece) {
        std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    };
    put(kByteOrderMark);
    put(kLineEnd);
    for (NodeId id = nodes_.At(kHead).Next; id != kEnd; id = nodes_.At(id).Next) {
        switch (nodes_.At(id).Kind) {
            case PrefEntryKind::Group:
                *at++ = '[';
                put(NameOf(id));
                *at++ = ']';
                break;
            case PrefEntryKind::Comment:
                put("; ");
                put(NameOf(id));
                break;
            case PrefEntryKind::Key:
                put(NameOf(id));
                put(" = ");
                put(ValueOf(id));
                break;
        }
        put(kLineEnd);
    }
    return out;
}

// The view points into the document or into scratch, so it is valid until either is changed or
// destroyed.
std::string_view PrefDocument::Bytes(std::string& scratch) const {
    if (textIsLines_) {
        static constexpr std::string_view kEmpty = "\xEF\xBB\xBF\r\n";
        return text_.Size() == 0 ? kEmpty : text_.View();
    }
    scratch = Serialize();
    return scratch;
}

// An empty name selects the part before the first group. For an unknown name the group cursor
// stays where it was, and pending_ makes reads return their defaults instead of looking in that
// earlier group.
int PrefDocument::SelectGroup(std::string_view name) {
    if (name.empty()) {
        groupCursor_ = 0;
        keyCursor_ = kHead;
        keyCursorSection_ = 0;
        pending_.reset();
        return 1;
    }
    const std::size_t found = FindGroup(name);
    if (found == 0) {
        pending_ = std::string(name);
        return 0;
    }
    groupCursor_ = found;
    keyCursor_ = sections_[groupCursor_].Group;
    keyCursorSection_ = groupCursor_;
    pending_.reset();
    return 1;
}

void PrefDocument::CreatePendingGroup() {
    if (!pending_) return;
    std::size_t name;
    if (textIsLines_) {
        BeginLines();
        text_.Append('[');
        // Stored between the brackets, so the node's offset points at the name itself while the
        // buffer gains a complete line.
        name = Store(*pending_);
        text_.Append(']');
        text_.Append(kLineEnd);
    } else {
        name = Store(*pending_);
    }
    const NodeId group = AppendGroup(name, pending_->size());
    pending_.reset();
    groupCursor_ = sections_.size() - 1;
    keyCursor_ = group;
    keyCursorSection_ = groupCursor_;
}

// Returns the first key of that name in the current section, or kEnd. Callers deal with a pending
// group first, as groupCursor_ still refers to the previous one.
PrefDocument::NodeId PrefDocument::FindKey(std::string_view key) const {
    const Section& section = sections_[groupCursor_];
    if (section.KeyIndex) {
        auto found = section.KeyIndex->find(Fold(key));
        return found == section.KeyIndex->end() ? kEnd : found->second;
    }
    for (NodeId id = nodes_.At(section.Group).Next; id != kEnd; id = nodes_.At(id).Next) {
        const Node& n = nodes_.At(id);
        if (n.Kind == PrefEntryKind::Group) break;
        if (n.Kind == PrefEntryKind::Key && n.NameSize == key.size() &&
            PrefNamesEqual(NameOf(id), key))
            return id;
    }
    return kEnd;
}

// The default stands in for a missing key or group; a key with an empty value returns the empty
// string.
std::string PrefDocument::ReadString(std::string_view key, std::string_view def) const {
    if (pending_) return std::string(def);
    const NodeId found = FindKey(key);
    if (found == kEnd) return std::string(def);
    return Trim(ValueOf(found));
}

std::int32_t PrefDocument::ReadInteger(std::string_view key, std::int32_t def) const {
    if (pending_) return def;
    const NodeId found = FindKey(key);
    if (found == kEnd) return def;
    // A key that exists does not fall back to the default, whatever its text is; the parser
    // decides the number.
    return ParseInteger(ValueOf(found), kPrefFileIntegers);
}

// Goes behind the key cursor, not at the section's end, so a comment can follow a particular key.
void PrefDocument::WriteComment(std::string_view text) {
    modified_ = true;
    CreatePendingGroup();
    std::size_t at;
    // A line may be appended to the buffer when the entry also comes last in the list. Otherwise
    // the buffer's order would differ from the document's, and the output has to be rebuilt.
    if (textIsLines_ && nodes_.At(keyCursor_).Next == kEnd) {
        BeginLines();
        text_.Append("; ");
        at = Store(text);
        text_.Append(kLineEnd);
    } else {
        textIsLines_ = false;
        at = Store(text);
    }
    // The cursor moves onto the new comment, so several in a row keep the order in which they were
    // written.
    keyCursor_ = InsertAfter(
        keyCursor_,
        Node{at, at, static_cast<std::uint32_t>(text.size()), 0, kEnd, PrefEntryKind::Comment},
        keyCursorSection_);
}

// Changes the first key of that name in the selected group, or adds one at the section's end.
// Either way the cursor ends on that key, where a following comment will go.
void PrefDocument::WriteString(std::string_view key, std::string_view text) {
    modified_ = true;
    CreatePendingGroup();
    const NodeId found = FindKey(key);
    if (found != kEnd) {
        // The name takes the letters of this call: same length, so it is overwritten in place;
        // the folded form, and so any index, is unchanged. A value that fits stays in place too.
        Node& n = nodes_.At(found);
        if (!key.empty()) std::memcpy(text_.Data() + n.Name(), key.data(), key.size());
        // A new length breaks the line in the buffer: writing "42" over "300" leaves "420" there,
        // and ValueSize alone says that two characters count.
        if (text.size() != n.ValueSize) textIsLines_ = false;
        if (text.size() <= n.ValueSize) {
            if (!text.empty()) std::memcpy(text_.Data() + n.Value(), text.data(), text.size());
        } else {
            // A longer value goes to the end of the buffer and the node is pointed at it; the old
            // bytes stay behind unused.
            nodes_.At(found).SetValue(Store(text));
        }
        nodes_.At(found).ValueSize = static_cast<std::uint32_t>(text.size());
        keyCursor_ = found;
        keyCursorSection_ = groupCursor_;
        return;
    }
    const NodeId last = sections_[groupCursor_].Last;
    std::size_t name;
    std::size_t value;
    if (textIsLines_ && nodes_.At(last).Next == kEnd) {
        BeginLines();
        name = Store(key);
        text_.Append(" = ");
        value = Store(text);
        text_.Append(kLineEnd);
    } else {
        textIsLines_ = false;
        name = Store(key);
        value = Store(text);
    }
    const NodeId inserted =
        InsertAfter(last,
                    Node{name, value, static_cast<std::uint32_t>(key.size()),
                         static_cast<std::uint32_t>(text.size()), kEnd, PrefEntryKind::Key},
                    groupCursor_);
    NoteNewKey(groupCursor_, inserted);
    keyCursor_ = inserted;
    keyCursorSection_ = groupCursor_;
}

void PrefDocument::WriteInteger(std::string_view key, std::int32_t value) {
    char digits[16];
    // Cannot run out of room: the longest value, -2147483648, takes 11 of the 16 characters.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    WriteString(key, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

// Leaves the key cursor alone, so ScanKeys has to be called before NextKey can walk the new group.
int PrefDocument::NextGroup() {
    // Groups are only ever appended, so the sections are in file order and the next group is
    // simply the next section. Moving onto a real group ends a pending selection.
    if (groupCursor_ + 1 >= sections_.size()) return 0;
    ++groupCursor_;
    pending_.reset();
    return 1;
}

int PrefDocument::ScanKeys() {
    if (pending_) return 0;
    // Set on the group line itself, one step before the first key, which the first NextKey then
    // reaches.
    keyCursor_ = sections_[groupCursor_].Group;
    keyCursorSection_ = groupCursor_;
    return 1;
}

int PrefDocument::NextKey() {
    if (pending_) return 0;
    NodeId id = nodes_.At(keyCursor_).Next;
    while (id != kEnd && nodes_.At(id).Kind == PrefEntryKind::Comment) id = nodes_.At(id).Next;
    // The cursor moves only on success, so after the last key it still rests on that key.
    if (id == kEnd || nodes_.At(id).Kind == PrefEntryKind::Group) return 0;
    keyCursor_ = id;
    return 1;
}

std::string PrefDocument::KeyName() const {
    return IsKey(keyCursor_) ? std::string(NameOf(keyCursor_)) : std::string();
}

std::string PrefDocument::KeyValue() const {
    return IsKey(keyCursor_) ? Trim(ValueOf(keyCursor_)) : std::string();
}

// Copies the entries in document order, leaving out the sentinel. Values are given as stored,
// without the trimming that KeyValue and ReadString apply.
std::vector<PrefEntry> PrefDocument::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(EntryCount());
    for (NodeId id = nodes_.At(kHead).Next; id != kEnd; id = nodes_.At(id).Next) {
        const Node& n = nodes_.At(id);
        entries.push_back(
            PrefEntry{n.Kind, std::string(NameOf(id)),
                      n.Kind == PrefEntryKind::Key ? std::string(ValueOf(id)) : std::string()});
    }
    return entries;
}

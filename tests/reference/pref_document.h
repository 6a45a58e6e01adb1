#pragma once
// The preference document in memory: parsing file bytes into entries, writing entries back to
// bytes, and the select/read/write/walk operations with their cursors and pending group. The
// game reads and writes its profile line by line; the document is the reference the tests, the
// fuzz targets and the benchmarks hold that to. Nothing here touches a disk.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile/pref_lines.h"

struct PrefEntry {
    PrefEntryKind Kind = PrefEntryKind::Key;
    std::string Name;   // group name, comment text or key name
    std::string Value;  // key value as stored (leading blanks dropped when read from a file)
    bool operator==(const PrefEntry&) const = default;
};

// The texts of a document: the file's bytes as read, kept as they came, or a buffer that writes
// grow. It grows with realloc, which moves a large buffer by remapping its pages instead of
// copying them, so a save of any size copies no text twice.
class PrefText {
   public:
    PrefText() = default;
    PrefText(PrefText&& other) noexcept { *this = std::move(other); }
    PrefText& operator=(PrefText&& other) noexcept;
    PrefText(const PrefText&) = delete;
    PrefText& operator=(const PrefText&) = delete;
    ~PrefText();

    void Adopt(std::string&& bytes);
    const char* Data() const { return grown_ != nullptr ? grown_ : adopted_.data(); }
    char* Data() { return grown_ != nullptr ? grown_ : adopted_.data(); }
    std::size_t Size() const { return size_; }
    std::string_view View() const { return std::string_view(Data(), size_); }
    void Append(std::string_view text) {
        if (text.empty()) return;
        if (grown_ == nullptr || cap_ - size_ < text.size()) Grow(text.size());
        std::memcpy(grown_ + size_, text.data(), text.size());
        size_ += text.size();
    }
    void Append(char c) { Append(std::string_view(&c, 1)); }

   private:
    void Grow(std::size_t more);
    std::string adopted_;
    char* grown_ = nullptr;
    std::size_t size_ = 0;
    std::size_t cap_ = 0;  // of grown_; 0 while the text is the adopted bytes
};

class PrefDocument {
   public:
    PrefDocument();
    PrefDocument(PrefDocument&&) noexcept = default;
    PrefDocument& operator=(PrefDocument&&) noexcept = default;
    PrefDocument(const PrefDocument&) = delete;
    PrefDocument& operator=(const PrefDocument&) = delete;

    // File bytes to a document: a leading byte-order mark means UTF-8, anything else is read as
    // ISO 8859-1. Any byte, NUL included, is an ordinary character; lines have no length limit.
    static PrefDocument Parse(std::string_view bytes);
    // As above, keeping the bytes themselves as the document's text instead of a copy.
    static PrefDocument ParseOwned(std::string&& bytes);
    // The document as file bytes: byte-order mark, CR LF, then one CR LF line per entry.
    std::string Serialize() const;
    // The same bytes, as a view of the document's own text where it holds them already (a
    // document written front to back), else of scratch. Valid while both live unchanged.
    std::string_view Bytes(std::string& scratch) const;

    // 1 when the group exists (or the name is empty: the top section), else 0 and it is pending.
    int SelectGroup(std::string_view name);
    // Reads give the default while a group is pending or when the key is absent.
    std::string ReadString(std::string_view key, std::string_view def) const;
    std::int32_t ReadInteger(std::string_view key, std::int32_t def) const;
    void WriteComment(std::string_view text);
    void WriteString(std::string_view key, std::string_view text);
    void WriteInteger(std::string_view key, std::int32_t value);
    int NextGroup();
    int ScanKeys();
    int NextKey();
    std::string KeyName() const;
    std::string KeyValue() const;

    bool Modified() const { return modified_; }
    bool HasPendingGroup() const { return pending_.has_value(); }
    std::size_t EntryCount() const { return nodes_.Size() - 1; }
    // Group entries in the document, the top section not counted.
    std::size_t GroupCount() const { return sections_.size() - 1; }
    std::vector<PrefEntry> Entries() const;

   private:
    // Every text lives in one buffer, text_: the file's own bytes as read, with the texts of later
    // writes appended. An entry holds only places in it, so a large document costs a few words per
    // line beyond its bytes.
    //
    // The entries live in one store and are chained in document order by index, so inserting
    // in the middle never moves an entry and every index held by a cursor or a section stays valid.
    using NodeId = std::uint32_t;
    static constexpr NodeId kHead = 0;
    static constexpr NodeId kEnd = static_cast<NodeId>(-1);

    // 24 bytes: offsets of 40 bits (a terabyte of text) in a low word and a high byte each.
    struct Node {
        Node() = default;
        Node(std::size_t name, std::size_t value, std::uint32_t nameSize, std::uint32_t valueSize,
             NodeId next, PrefEntryKind kind)
            : NameLow(static_cast<std::uint32_t>(name)),
              ValueLow(static_cast<std::uint32_t>(value)),
              NameSize(nameSize),
              ValueSize(valueSize),
              Next(next),
              NameHigh(static_cast<std::uint8_t>(std::uint64_t{name} >> 32)),
              ValueHigh(static_cast<std::uint8_t>(std::uint64_t{value} >> 32)),
              Kind(kind) {}
        // Offsets in text_ of the name (group name, comment text or key name) and of the value.
        std::size_t Name() const {
            return static_cast<std::size_t>((std::uint64_t{NameHigh} << 32) | NameLow);
        }
        std::size_t Value() const {
            return static_cast<std::size_t>((std::uint64_t{ValueHigh} << 32) | ValueLow);
        }
        void SetValue(std::size_t value) {
            ValueLow = static_cast<std::uint32_t>(value);
            ValueHigh = static_cast<std::uint8_t>(std::uint64_t{value} >> 32);
        }
        std::uint32_t NameLow;
        std::uint32_t ValueLow;
        std::uint32_t NameSize;
        std::uint32_t ValueSize;
        NodeId Next;  // the following entry, or kEnd
        std::uint8_t NameHigh;
        std::uint8_t ValueHigh;
        PrefEntryKind Kind;
    };

    // Entries in segments that double in size: growing never copies an entry, and memory is
    // touched only as entries arrive.
    class NodeStore {
       public:
        Node& At(NodeId id) { return *Locate(id); }
        const Node& At(NodeId id) const { return *Locate(id); }
        std::size_t Size() const { return size_; }
        NodeId Push(const Node& node) {
            const std::size_t v = size_ + kFirstSegment;
            const int top = std::bit_width(v) - 1;
            if (top - kFirstSegmentBits == static_cast<int>(segments_.size())) {
                // Left unset, as the entries are written before they are read.
                segments_.push_back(std::unique_ptr<Node[]>(new Node[std::size_t{1} << top]));
            }
            *Locate(static_cast<NodeId>(size_)) = node;
            return static_cast<NodeId>(size_++);
        }

       private:
        // Segment k holds 64 << k entries; entry i sits where i + 64 has its top bit.
        static constexpr int kFirstSegmentBits = 6;
        static constexpr std::size_t kFirstSegment = std::size_t{1} << kFirstSegmentBits;
        Node* Locate(NodeId id) const {
            const std::size_t v = std::size_t{id} + kFirstSegment;
            const int top = std::bit_width(v) - 1;
            return &segments_[static_cast<std::size_t>(top - kFirstSegmentBits)]
                             [v - (std::size_t{1} << top)];
        }
        std::vector<std::unique_ptr<Node[]>> segments_;
        std::size_t size_ = 0;
    };

    struct Section {
        NodeId Group;  // the group entry; the head for the top section
        NodeId Last;   // the section's last entry; Group itself while the section is empty
        std::uint32_t KeyCount = 0;
        // Built once a section holds many keys, so a huge section keeps reads and writes cheap;
        // folded name -> first key of that name in the section.
        std::unique_ptr<std::unordered_map<std::string, NodeId>> KeyIndex;
    };

    std::string_view NameOf(NodeId id) const {
        const Node& n = nodes_.At(id);
        return std::string_view(text_.Data() + n.Name(), n.NameSize);
    }
    std::string_view ValueOf(NodeId id) const {
        const Node& n = nodes_.At(id);
        return std::string_view(text_.Data() + n.Value(), n.ValueSize);
    }
    bool IsKey(NodeId id) const { return id != kHead && nodes_.At(id).Kind == PrefEntryKind::Key; }
    static PrefDocument ParseText(std::string text, std::size_t from);
    void AppendParsedLine(std::size_t begin, std::size_t end);
    // Stores a text at the end of text_ and returns its offset.
    std::size_t Store(std::string_view text);
    // The first line of a document written front to back starts its text: the byte-order mark.
    void BeginLines();
    NodeId AppendGroup(std::size_t name, std::size_t size);
    NodeId InsertAfter(NodeId pos, Node node, std::size_t section);
    void NoteNewKey(std::size_t section, NodeId key);
    void CreatePendingGroup();
    // The first key of the current section with a matching name, or kEnd.
    NodeId FindKey(std::string_view key) const;
    // The first section of a group of that name, or 0.
    std::size_t FindGroup(std::string_view name);
    void IndexGroup(std::size_t section);
    void BuildGroupIndex();

    PrefText text_;
    // nodes_[kHead] is never written: it stands for "no entry" as a cursor and begins the top
    // section, so "after the cursor" needs no special case at the document start.
    NodeStore nodes_;
    std::vector<Section> sections_;  // in document order; [0] is the top section
    // Open addressing over section numbers (0 marks a free slot), hashed by folded name; built on
    // the first search that a short scan does not answer, and kept up to date from then on.
    std::vector<std::uint64_t> groupSlots_;
    std::size_t groupSlotsUsed_ = 0;
    bool groupIndexBuilt_ = false;
    std::size_t groupCursor_ = 0;  // a section index; 0 is the top section (no group)
    NodeId keyCursor_ = kHead;
    std::size_t keyCursorSection_ = 0;  // the section the key cursor's entry belongs to
    std::optional<std::string> pending_;
    bool modified_ = false;
    // True while text_ holds exactly the document's lines, in order, as Serialize writes them:
    // every entry so far went to the end, as a save writes a fresh document. Serializing is then
    // one copy, with no walk over the entries.
    bool textIsLines_ = true;
};

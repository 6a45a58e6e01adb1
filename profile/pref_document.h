#pragma once
// The preference document in memory: parsing file bytes into entries, writing entries back to
// bytes, and the select/read/write/walk operations with their cursors and pending group.
// Nothing here touches a disk, so tests and the fuzzer drive it directly.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class PrefEntryKind { Group, Comment, Key };

struct PrefEntry {
    PrefEntryKind Kind = PrefEntryKind::Key;
    std::string Name;   // group name, comment text or key name
    std::string Value;  // key value as stored (leading blanks dropped when read from a file)
    bool operator==(const PrefEntry&) const = default;
};

// Names match when they are equal after folding A-Z to a-z; every other byte compares exactly.
bool PrefNamesEqual(std::string_view a, std::string_view b);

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
    // The document as file bytes: byte-order mark, CR LF, then one CR LF line per entry.
    std::string Serialize() const;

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
    std::size_t EntryCount() const { return nodes_.size() - 1; }
    std::vector<PrefEntry> Entries() const;

   private:
    // The entries live in one vector and are chained in document order by index, so inserting
    // in the middle never moves an entry and every index held by a cursor or a section stays valid.
    using NodeId = std::size_t;
    static constexpr NodeId kHead = 0;
    static constexpr NodeId kEnd = static_cast<NodeId>(-1);

    struct Node {
        PrefEntry Entry;
        std::size_t Section;  // index into sections_ of the section holding this entry
        NodeId Next;          // the following entry, or kEnd
    };

    struct Section {
        NodeId Group;  // the group entry; the head for the top section
        NodeId Last;   // the section's last entry; Group itself while the section is empty
        std::size_t KeyCount = 0;
        // Built once a section holds many keys, so a huge section keeps reads and writes cheap;
        // folded name -> first key of that name in the section.
        std::unique_ptr<std::unordered_map<std::string, NodeId>> KeyIndex;
    };

    bool IsKey(NodeId id) const {
        return id != kHead && nodes_[id].Entry.Kind == PrefEntryKind::Key;
    }
    void AppendParsedLine(std::string_view line);
    NodeId AppendGroup(std::string name);
    NodeId InsertAfter(NodeId pos, PrefEntry entry, std::size_t section);
    void NoteNewKey(std::size_t section, NodeId key);
    void CreatePendingGroup();
    // The first key of the current section with a matching name, or kEnd.
    NodeId FindKey(std::string_view key) const;

    // nodes_[kHead] is never written: it stands for "no entry" as a cursor and begins the top
    // section, so "after the cursor" needs no special case at the document start.
    std::vector<Node> nodes_;
    std::vector<Section> sections_;  // in document order; [0] is the top section
    std::unordered_map<std::string, std::size_t> groupIndex_;  // folded name -> first section
    std::size_t groupCursor_ = 0;  // a section index; 0 is the top section (no group)
    NodeId keyCursor_ = kHead;
    std::optional<std::string> pending_;
    bool modified_ = false;
};

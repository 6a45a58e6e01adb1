#pragma once
// The preference file on the disk: read line by line, and saved whole in one piece from what a
// caller writes. Texts are UTF-8.
//
// Saving never harms the previous file: the new content goes to a temporary file beside it,
// which is synced and then renamed over the old one, with the old one's owner, group and mode.
// Where that cannot be (a folder that takes no new file, an owner the new file cannot have), the
// old file is rewritten in place, and a failed write puts its old bytes back. A failed save leaves
// the old file as it was.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "profile/pref_lines.h"

// Reads the file line by line as it comes from the disk, handing every line to take, without
// holding the file. 1 when it was read; 0 when it is missing or cannot be read (no permission, not
// a regular file, a read error), with the reason in PrefLastError. A read that fails half-way has
// already handed over the lines before the fault.
int PrefReadLines(const std::string& path, const std::function<void(const PrefLine&)>& take);
// A whole file written line by line as it is made, in the bytes a document of the same entries
// would write (byte-order mark, CR LF, one CR LF line per entry), without building the document.
class PrefWriter {
   public:
    // Writes to the open file fd as the bytes come.
    explicit PrefWriter(int fd) : fd_(fd), buffer_(new char[kBufferSize]) {}
    // Gathers the bytes in memory, for a file that must be written in one go.
    explicit PrefWriter(std::string& memory) : memory_(&memory), buffer_(new char[kBufferSize]) {}
    void Comment(std::string_view text);
    void Group(std::string_view name);
    // A group named stem followed by number in decimal ("Element 7").
    void GroupNumbered(std::string_view stem, std::int32_t number);
    void Key(std::string_view name, std::string_view value);
    void Key(std::string_view name, std::int32_t value);
    // Writes what is left; false (errno set) when any write failed. size: the bytes written.
    bool Finish(std::uint64_t& size);

   private:
    // Large enough that writes cost little, small enough to stay in the cache.
    static constexpr std::size_t kBufferSize = 256 * 1024;
    void Begin();
    void Append(std::string_view text);
    void Append(char c) { Append(std::string_view(&c, 1)); }
    void AppendInteger(std::int32_t value);
    void Flush();
    int fd_ = -1;
    std::string* memory_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
    bool begun_ = false;
    bool ok_ = true;
    int error_ = 0;
};

// A save in two steps, for a caller that learns what the file holds only after the save must be
// known to be possible. Begin follows the links of path, decides how the file is saved (a new file
// renamed over the old one, or the old one rewritten in place) and makes the temporary file; false
// when the file can be neither replaced nor rewritten. Finish writes what format writes and puts it
// in place. Either says why it failed in PrefLastError. A save begun and never finished leaves the
// old file and no temporary file behind.
class PrefSave {
   public:
    PrefSave();
    PrefSave(PrefSave&&) noexcept;
    PrefSave& operator=(PrefSave&&) noexcept;
    ~PrefSave();
    bool Begin(const std::string& path);
    bool Finish(const std::function<void(PrefWriter&)>& format);

   private:
    struct Plan;
    std::unique_ptr<Plan> plan_;
};

// Replaces the file at path with what format writes, as PrefSave's two steps do. False when it
// failed; the reason is in PrefLastError.
bool PrefSaveFile(const std::string& path, const std::function<void(PrefWriter&)>& format);

// Keeps the bytes of the file at path, as they are, in a new file copyPath, never over an existing
// one, made durable before it returns, with no trace left when it fails. False when it failed; the
// reason is in PrefLastError (EEXIST's text when copyPath is taken).
bool PrefKeepCopy(const std::string& path, const std::string& copyPath);

// Removes the temporary files that saves of path (of its target, for a link) left beside it when
// their process died before the rename. Files of saves still running are kept. Returns how many
// were removed.
int PrefRemoveStaleTemps(const std::string& path);

// The file a save of path writes: path with its symbolic links followed.
std::string PrefTargetOf(const std::string& path);

// Why the last read or save failed; empty after one that succeeded or found no file.
std::string PrefLastError();

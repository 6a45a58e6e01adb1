#pragma once
// The one open preference document of the process and its file. Opening reads the whole file
// into memory, every change is made in memory, and closing writes the file in one piece.
// Texts are UTF-8.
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

#include "profile/pref_document.h"

// Reads and parses the file (closing any open document first). 0 when the file is missing or
// unreadable: the document is then empty; a missing file is created by writes and a close. A file
// that is there but cannot be read (no permission, not a regular file, a read error) sets
// PrefLastError and is never written by this document.
int PrefOpenFile(const std::string& path);
// Reads the file line by line as it comes from the disk, handing every line to take, without
// holding the file or a document of it (closing any open document first). 1 when it was read;
// 0 when it is missing or cannot be read, as PrefOpenFile, with the reason in PrefLastError. A
// read that fails half-way has already handed over the lines before the fault.
int PrefReadLines(const std::string& path, const std::function<void(const PrefLine&)>& take);
// Starts an empty document that replaces the file at close. 0 when the file cannot be written
// (for example a read-only folder); the reason is in PrefLastError. The old file is untouched
// until PrefCloseFile.
int PrefCreateFile(const std::string& path);
// Writes the document if it is due (changed, or made by PrefCreateFile) and forgets it. False
// only when a write was due and failed, including a PrefCreateFile that failed.
bool PrefCloseFile();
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

// Replaces the file at path (closing any open document first) with what format writes, as
// PrefCreateFile, the same writes and PrefCloseFile would, and as safely. False when it failed;
// the reason is in PrefLastError.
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

// Why the last open, create or close failed; empty after one that succeeded or found no file.
std::string PrefLastError();

// 1 when the group exists (an empty name is the top section); otherwise 0, and the group is
// created at the end by the next write.
int PrefSelectGroup(const std::string& name);
std::string PrefReadString(const std::string& key, const std::string& def);
std::int32_t PrefReadInteger(const std::string& key, std::int32_t def);
int PrefWriteComment(const std::string& text);
void PrefWriteString(const std::string& key, const std::string& text);
void PrefWriteInteger(const std::string& key, std::int32_t value);
int PrefNextGroup();
// How many groups the open document holds, so a reader can make room for them at once.
std::size_t PrefGroupCount();
int PrefScanKeys();
int PrefNextKey();
std::string PrefKeyName();
std::string PrefKeyValue();

#pragma once
// Test seam of the preference file edge: makes chosen file operations fail, so tests can show
// that every failure during a save leaves the previous file intact. Game code never includes it.

#include <cerrno>
#include <cstddef>

enum class PrefFileOp {
    Any,   // counts every operation below
    Open,  // opening a file or directory, creating the temporary file
    Read,
    Write,
    Fsync,  // syncing the written file
    Chmod,  // giving the new file the old file's permissions
    Close,
    Rename,
    SyncDir,   // syncing the directory after the rename
    Inspect,   // asking what an open file is (kind, size, owner, mode)
    Chown,     // giving the new file the old file's owner and group
    Truncate,  // cutting a file rewritten in place to its new length
    Count,     // not an operation: how many there are
};

// From now on, the nth call (1 = the next one) of op fails with the given errno value.
// Several failures may be armed at once.
void PrefSeamFailNth(PrefFileOp op, int n, int error);
// Every write moves at most this many bytes (0: no limit), to exercise short writes.
void PrefSeamLimitWrites(std::size_t maxBytes);
// Calls of op since the last reset.
int PrefSeamCalls(PrefFileOp op);
// Disarms every failure and limit and clears the counts.
void PrefSeamReset();

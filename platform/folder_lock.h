#pragma once
// The one-game lock of a profile: an advisory lock held by the process until it ends. The kernel
// drops it with the process however that ends (SIGKILL and crashes included), so it never goes
// stale.
//
// The lock belongs to the file a game writes, not to the folder it was started in: profiles in two
// folders that are one file through symbolic links are one game. A save that replaces the file
// with a new one hands the lock to the new file before the rename, so the name is never unlocked.

#include <string>

// Locks the file at target, a path with no symbolic link left in its last part. While there is
// no file of that name (a first game), the folder that will hold it is locked instead. 1 when this
// process holds the lock, 0 when another process holds it, -1 when it cannot be locked at all (no
// access, a file system without locks), so that nobody could tell.
int LockProfileFile(const std::string& target);

// For a save that renames the file open as fd over target: a lock on that file, taken before the
// rename, or -1 when this process holds no lock on target (or the file cannot be locked).
int PrepareLockHandover(const std::string& target, int fd);
// After the save: when renamed, the lock made by PrepareLockHandover is now target's, and the one
// on the replaced file is let go; otherwise the prepared lock is let go. lockFd -1 does nothing.
void FinishLockHandover(const std::string& target, int lockFd, bool renamed);

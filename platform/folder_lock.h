#pragma once
// An advisory lock on a folder, held by the process until it ends: the kernel drops it with the
// process however that ends (SIGKILL and crashes included), so it never goes stale.

#include <string>

// Locks the folder that holds path (the working directory for a bare file name). 1 when this
// process holds the lock, 0 when another process holds it, -1 when the folder cannot be locked
// at all (no read access, a file system without locks), so that nobody could tell.
int LockFolderOf(const std::string& path);

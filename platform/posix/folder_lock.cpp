#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

namespace {

// What this process holds for one profile file, by its path. The descriptors stay open to the end
// of the process, which is what keeps the locks.
struct Held {
    int File = -1;    // the file's lock
    int Folder = -1;  // the folder's, taken while the file did not exist yet
};

std::map<std::string, Held>& HeldLocks() {
    static std::map<std::string, Held> held;
    return held;
}

// Held locks are found by absolute path: a relative one would name another file after a change of
// the working folder.
std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char here[4096];
    if (::getcwd(here, sizeof here) == nullptr) return path;
    return std::string(here) + "/" + path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// 1 locked, 0 held elsewhere, -1 not lockable. Closes fd unless it locked.
int TryLock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 1;
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? 0 : -1;
}

int LockFolder(const std::string& target, Held& held) {
    const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int locked = TryLock(fd);
    if (locked == 1) held.Folder = fd;
    return locked;
}

}  // namespace

int LockProfileFile(const std::string& path) {
    const std::string target = Absolute(path);
    auto found = HeldLocks().find(target);
    if (found != HeldLocks().end()) return 1;
    Held held;
    // A game replacing the file may rename a new one over it between our open and our lock: the
    // lock is then on a file nobody will write again, so it is taken again on the new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0 && errno == EACCES) {
            fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        }
        struct stat opened;
        if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
            ::close(fd);
            fd = -1;
            errno = ENOENT;  // not a profile: guarded through its folder, as a missing one
        }
        if (fd < 0) {
            // A file nobody may open is guarded through its folder too.
            if (errno != ENOENT && errno != EACCES) return -1;
            const int locked = LockFolder(target, held);
            if (locked == 1) HeldLocks()[target] = held;
            return locked;
        }
        const int locked = TryLock(fd);
        if (locked != 1) return locked;
        struct stat now;
        if (::stat(target.c_str(), &now) == 0 && now.st_dev == opened.st_dev &&
            now.st_ino == opened.st_ino) {
            held.File = fd;
            HeldLocks()[target] = held;
            return 1;
        }
        ::close(fd);
    }
    return -1;
}

int PrepareLockHandover(const std::string& target, int fd) {
    if (HeldLocks().count(Absolute(target)) == 0) return -1;
    const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lockFd < 0) return -1;
    // The new file is ours alone until the rename, so this never waits for anybody.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        return -1;
    }
    return lockFd;
}

void FinishLockHandover(const std::string& target, int lockFd, bool renamed) {
    if (lockFd < 0) return;
    auto found = HeldLocks().find(Absolute(target));
    if (!renamed || found == HeldLocks().end()) {
        ::close(lockFd);
        return;
    }
    if (found->second.File >= 0) ::close(found->second.File);
    found->second.File = lockFd;
}

#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <utility>

namespace {

// Folders this process holds, by device and inode; their descriptors stay open to the end of the
// process, which is what keeps the locks.
std::set<std::pair<dev_t, ino_t>>& Held() {
    static std::set<std::pair<dev_t, ino_t>> held;
    return held;
}

}  // namespace

int LockFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    if (Held().count({st.st_dev, st.st_ino}) != 0) {
        ::close(fd);
        return 1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? 0 : -1;
    }
    Held().insert({st.st_dev, st.st_ino});
    return 1;
}

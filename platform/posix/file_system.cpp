/*
 * Path, folder, process and clock queries on POSIX. The int functions return 0 or -1 and leave the
 * reason in errno.
 */
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace file_system {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Resolves links at the last part of the path only. A path that lstat cannot read counts as the
// end of the chain, so a dangling link yields the missing name it points to. After 40 links it
// gives up with ELOOP, and on failure `target` is untouched.
bool FollowLinks(const std::string& path, std::string& target) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = current;
            return true;
        }
        // Some file systems report size 0 for links, hence the spare room. readlink adds no
        // terminator, so its count sets the length.
        std::string link(static_cast<std::size_t>(st.st_size) + 256, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) return false;
        link.resize(static_cast<std::size_t>(length));
        // A relative link starts from the folder holding it: "/a/b" pointing to "c" gives "/a/c".
        current = (!link.empty() && link[0] == '/') ? link : FolderOf(current) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

int Inspect(const std::string& path, PathFacts& facts, bool followLinks) {
    struct stat st;
    if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) return -1;
    facts.Regular = S_ISREG(st.st_mode);
    facts.Folder = S_ISDIR(st.st_mode);
    facts.Link = S_ISLNK(st.st_mode);
    facts.Size = st.st_size;
    facts.Mode = static_cast<int>(st.st_mode & 07777);
    facts.Owner = st.st_uid;
    facts.Group = st.st_gid;
    return 0;
}

int MayWrite(const std::string& path) {
    // AT_EACCESS asks for the effective user, the one a real write is judged by.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS);
}

int Remove(const std::string& path) {
    return ::unlink(path.c_str());
}

bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return false;
    while (const struct dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return true;
}

std::int64_t ProcessId() {
    return ::getpid();
}

bool ProcessEnded(std::int64_t id) {
    // kill treats zero and negative ids as process groups, and larger values would not fit pid_t.
    if (id <= 0 || id > 0x7FFFFFFF) return false;
    // Signal 0 only probes. EPERM means the process exists under another user, so only ESRCH
    // counts as ended.
    return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

std::int64_t ClockNanoseconds() {
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Just the part within the current second, 0 to 999999999, so later calls can return smaller
    // values.
    return now.tv_nsec;
}

}  // namespace file_system

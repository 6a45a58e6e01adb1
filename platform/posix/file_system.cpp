#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace file_system {

bool IsFolderSeparator(char c) {
    return c == '/';
}

int ReadLink(const std::string& path, std::string& target) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    std::string link(static_cast<std::size_t>(st.st_size) + 256, '\0');
    const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return -1;
    link.resize(static_cast<std::size_t>(length));
    target = link;
    return 1;
}

int InspectPath(const std::string& path, file_calls::FileFacts& facts) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return -1;
    facts.Regular = S_ISREG(st.st_mode);
    facts.Folder = S_ISDIR(st.st_mode);
    facts.Size = st.st_size;
    facts.Mode = static_cast<int>(st.st_mode & 07777);
    facts.Owner = st.st_uid;
    facts.Group = st.st_gid;
    return 0;
}

bool MayWrite(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

int Remove(const std::string& path) {
    return ::unlink(path.c_str());
}

void Drop(int fd) {
    ::close(fd);
}

int ListFolder(const std::string& folder, std::vector<std::string>& names) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return -1;
    while (const struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return 0;
}

std::int64_t ThisProcess() {
    return ::getpid();
}

bool ProcessGone(std::int64_t id) {
    return id > 0 && ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

}  // namespace file_system

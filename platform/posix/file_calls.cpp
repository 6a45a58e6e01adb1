/*
 * Thin layer over the POSIX descriptor calls. Results and errno reach the caller unchanged, and
 * nothing is retried: a read or write may be cut short or interrupted, so callers must check the
 * count.
 */
#include "platform/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_calls {

namespace {

// O_EXCL makes CreatingNew fail if the name exists, even as a link. O_NONBLOCK keeps an open from
// hanging on a pipe. Rewriting does not truncate, so old bytes past the new end stay until
// Truncate.
int FlagsFor(OpenFor intent) {
    switch (intent) {
        case OpenFor::Reading:
            return O_RDONLY | O_CLOEXEC | O_NONBLOCK;
        case OpenFor::CreatingNew:
            return O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
        case OpenFor::Rewriting:
            return O_WRONLY | O_CLOEXEC | O_NONBLOCK;
        case OpenFor::Folder:
            return O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    }
    return O_RDONLY | O_CLOEXEC;
}

}  // namespace

int Open(const std::string& path, OpenFor intent) {
    // The mode matters only when CreatingNew makes the file, and the umask still narrows it.
    return ::open(path.c_str(), FlagsFor(intent), 0644);
}
int Inspect(int fd, FileFacts& facts) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return -1;
    facts.Regular = S_ISREG(st.st_mode);
    facts.Folder = S_ISDIR(st.st_mode);
    facts.Size = st.st_size;
    // Keeps the permission, setuid, setgid and sticky bits and drops the file type.
    facts.Mode = static_cast<int>(st.st_mode & 07777);
    facts.Owner = st.st_uid;
    facts.Group = st.st_gid;
    return 0;
}
std::int64_t Read(int fd, char* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
std::int64_t Write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}
int Truncate(int fd, std::int64_t size) {
    return ::ftruncate(fd, static_cast<off_t>(size));
}
int SyncFile(int fd) {
    return ::fsync(fd);
}
int SyncDirectory(int fd) {
    return ::fsync(fd);
}
int ChangeMode(int fd, int mode) {
    return ::fchmod(fd, static_cast<mode_t>(mode));
}
int ChangeOwner(int fd, std::int64_t owner, std::int64_t group) {
    return ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group));
}
int Close(int fd) {
    return ::close(fd);
}
int Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace file_calls

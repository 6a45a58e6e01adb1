/*
 * Passes each call straight to its POSIX function and returns the result unchanged, with errno as
 * that function left it. Short reads and writes, and calls interrupted by a signal, are therefore
 * left to the caller to handle.
 */
#include "profile/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace file_calls {

int Open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}
ssize_t Read(int fd, char* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}
ssize_t Write(int fd, const char* data, std::size_t size) {
    return ::write(fd, data, size);
}
int SyncFile(int fd) {
    return ::fsync(fd);
}
int SyncDirectory(int fd) {
    return ::fsync(fd);
}
int ChangeMode(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}
int Close(int fd) {
    return ::close(fd);
}
int Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace file_calls

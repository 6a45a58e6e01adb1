#pragma once
// The system calls of the profile's file edge, one function each, so that every one of them can be
// made to fail in a test (the tests link their own versions of these).

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace file_calls {

int Open(const std::string& path, int flags, mode_t mode);
ssize_t Read(int fd, char* buffer, std::size_t size);
ssize_t Write(int fd, const char* data, std::size_t size);
int SyncFile(int fd);
int SyncDirectory(int fd);
int ChangeMode(int fd, mode_t mode);
int Close(int fd);
int Rename(const std::string& from, const std::string& to);

}  // namespace file_calls

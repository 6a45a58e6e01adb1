#pragma once
// The system calls of the profile's file edge, one function each, so that every one of them can be
// made to fail in a test (the tests link their own versions of these). Plain types only: every
// backend of the layer implements the same calls on its own system.

#include <cstddef>
#include <cstdint>
#include <string>

namespace file_calls {

// What a file is opened for. No descriptor is inherited by a program the game starts.
enum class OpenFor {
    Reading,      // never blocks: a FIFO or device of that name is opened without waiting
    CreatingNew,  // writing a file that must not exist yet; readable by all, less the umask
    Rewriting,    // writing an existing file in place; nothing is cut off at the open
    Folder,       // a folder, to make a rename in it durable
};

// What the system knows of an open file.
struct FileFacts {
    bool Regular = false;
    bool Folder = false;
    std::int64_t Size = 0;
    int Mode = 0;  // permission bits
    std::int64_t Owner = -1;
    std::int64_t Group = -1;
};

int Open(const std::string& path, OpenFor intent);
int Inspect(int fd, FileFacts& facts);
std::int64_t Read(int fd, char* buffer, std::size_t size);
std::int64_t Write(int fd, const char* data, std::size_t size);
// Cuts the file off (or fills it with zeros) at size bytes.
int Truncate(int fd, std::int64_t size);
int SyncFile(int fd);
int SyncDirectory(int fd);
int ChangeMode(int fd, int mode);
int ChangeOwner(int fd, std::int64_t owner, std::int64_t group);
int Close(int fd);
int Rename(const std::string& from, const std::string& to);

}  // namespace file_calls

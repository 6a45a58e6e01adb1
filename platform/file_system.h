#pragma once
// What the profile's file edge asks of the file system and of the process table besides the
// calls in file_calls.h: the questions and the clean-ups that tests have no need to make fail.
// Plain types only: every backend of the layer answers them on its own system.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_calls.h"

namespace file_system {

// The path of the file that path names once the symbolic links of its last part are followed
// (those of the folders on the way stay as written). False (errno set) when a link cannot be
// read or the links run in a circle.
bool FollowLinks(const std::string& path, std::string& target);
// What the system knows of the file at path; links are followed unless followLinks is false, and
// Link tells of a link itself. -1 (errno set) when there is no such file.
struct PathFacts : file_calls::FileFacts {
    bool Link = false;
};
int Inspect(const std::string& path, PathFacts& facts, bool followLinks = true);
// 0 when this process may write the file at path; -1 (errno set) when it may not.
int MayWrite(const std::string& path);
int Remove(const std::string& path);
// The names in a folder, without "." and "..". False when it cannot be read.
bool ListFolder(const std::string& folder, std::vector<std::string>& names);

// This process's number, and whether the process of a number has ended (none runs under it).
std::int64_t ProcessId();
bool ProcessEnded(std::int64_t id);
// Nanoseconds into the wall clock's current second: what makes a name no other run picks.
std::int64_t ClockNanoseconds();

}  // namespace file_system

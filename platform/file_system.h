#pragma once
// What the profile's file edge asks the file system besides opening, reading and writing: paths,
// links, access, folder listings and whether a process still runs. Plain types, one version per
// system; unlike file_calls.h these are never made to fail in a test, so they live apart.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_calls.h"

namespace file_system {

// Whether c ends a folder's name in a path on this system.
bool IsFolderSeparator(char c);

// 1 with what a symbolic link at path points to, as written in the link; 0 when path is no link
// or missing; -1 with errno set when the link cannot be read.
int ReadLink(const std::string& path, std::string& target);

// What the system knows of the file a path names, links followed. 0, or -1 with errno set.
int InspectPath(const std::string& path, file_calls::FileFacts& facts);

// Whether this process may write the file, by the system's own access check. errno says why not.
bool MayWrite(const std::string& path);

// Removes a file. 0, or -1 with errno set.
int Remove(const std::string& path);

// Closes a descriptor whose file is being given up after a failure; nothing to report.
void Drop(int fd);

// The names in a folder, "." and ".." left out. 0, or -1 with errno set.
int ListFolder(const std::string& folder, std::vector<std::string>& names);

std::int64_t ThisProcess();

// True only when no process of that id runs; one that runs or cannot be asked about is alive.
bool ProcessGone(std::int64_t id);

}  // namespace file_system

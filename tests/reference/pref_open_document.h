#pragma once
// One open preference document for the whole process and its file, on top of the game's own read
// and save: opening reads the whole file into a document, every change is made in memory, and
// closing saves the file in one piece. The tests drive the game's file edge through it; the game
// itself reads line by line and writes its saves directly.

#include <cstddef>
#include <cstdint>
#include <string>

#include "profile/pref_file.h"
#include "tests/reference/pref_document.h"

// Reads and parses the file (closing any open document first). 0 when the file is missing or
// unreadable: the document is then empty; a missing file is created by writes and a close. A file
// that is there but cannot be read (no permission, not a regular file, a read error) sets
// PrefLastError and is never written by this document.
int PrefOpenFile(const std::string& path);
// Starts an empty document that replaces the file at close. 0 when the file cannot be written
// (for example a read-only folder); the reason is in PrefLastError. The old file is untouched
// until PrefCloseFile.
int PrefCreateFile(const std::string& path);
// Writes the document if it is due (changed, or made by PrefCreateFile) and forgets it. False
// only when a write was due and failed, including a PrefCreateFile that failed.
bool PrefCloseFile();

// 1 when the group exists (an empty name is the top section); otherwise 0, and the group is
// created at the end by the next write.
int PrefSelectGroup(const std::string& name);
std::string PrefReadString(const std::string& key, const std::string& def);
std::int32_t PrefReadInteger(const std::string& key, std::int32_t def);
int PrefWriteComment(const std::string& text);
void PrefWriteString(const std::string& key, const std::string& text);
void PrefWriteInteger(const std::string& key, std::int32_t value);
int PrefNextGroup();
// How many groups the open document holds, so a reader can make room for them at once.
std::size_t PrefGroupCount();
int PrefScanKeys();
int PrefNextKey();
std::string PrefKeyName();
std::string PrefKeyValue();

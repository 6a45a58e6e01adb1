#include "platform/file_system.h"

#include <windows.h>

#include <cerrno>
#include <chrono>

#include "platform/win32/system_error.h"
#include "platform/win32/utf16.h"

namespace file_system {

namespace {

int Failed() {
    SetErrnoFromSystem(GetLastError());
    return -1;
}

}  // namespace

// Links are left to the system: a rename over one replaces the link, which on Windows only an
// administrator or a developer-mode user can make in the first place.
bool FollowLinks(const std::string& path, std::string& target) {
    target = path;
    return true;
}

int Inspect(const std::string& path, PathFacts& facts, bool) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(SystemPath(path).c_str(), GetFileExInfoStandard, &data))
        return Failed();
    facts.Folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.Regular = !facts.Folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    facts.Link = false;
    facts.Size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    facts.Mode = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0644;
    facts.Owner = -1;
    facts.Group = -1;
    return 0;
}

// Asks for write access as a save would, so the read-only attribute and the access rules both
// count; every share is allowed so that nobody else's open file is disturbed.
int MayWrite(const std::string& path) {
    const std::wstring wide = SystemPath(path);
    // Said first: an administrator's handle may be granted write access all the same.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = EACCES;
        return -1;
    }
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Failed();
    CloseHandle(handle);
    return 0;
}

int Remove(const std::string& path) {
    return DeleteFileW(SystemPath(path).c_str()) ? 0 : Failed();
}

bool ListFolder(const std::string& folder, std::vector<std::string>& names) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(SystemPath(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return true;  // not even "." : an empty root
        Failed();
        return false;
    }
    do {
        const std::string name = Utf8(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

std::int64_t ProcessId() {
    return GetCurrentProcessId();
}

bool ProcessEnded(std::int64_t id) {
    if (id <= 0 || id > 0xFFFFFFFFLL) return false;
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    // A process that has ended but is still held open by someone has ended too.
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

std::int64_t ClockNanoseconds() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() % 1000000000;
}

}  // namespace file_system

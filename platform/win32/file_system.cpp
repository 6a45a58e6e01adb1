#include "platform/file_system.h"

#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform/win32/system_error.h"
#include "platform/win32/utf16.h"

namespace file_system {

namespace {

int Failed() {
    SetErrnoFromSystem(GetLastError());
    return -1;
}

}  // namespace

bool IsFolderSeparator(char c) {
    return c == '/' || c == '\\';
}

// Links are left to the system: a rename over one replaces the link, which on Windows only an
// administrator or a developer-mode user can make in the first place.
int ReadLink(const std::string&, std::string&) {
    return 0;
}

int InspectPath(const std::string& path, file_calls::FileFacts& facts) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Utf16(path).c_str(), GetFileExInfoStandard, &data)) return Failed();
    facts.Folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.Regular = !facts.Folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    facts.Size = (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    facts.Mode = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0644;
    facts.Owner = -1;
    facts.Group = -1;
    return 0;
}

// Asks for write access as a save would, so the read-only attribute and the access rules both
// count; every share is allowed so that nobody else's open file is disturbed.
bool MayWrite(const std::string& path) {
    const std::wstring wide = Utf16(path);
    // Said first: an administrator's handle may be granted write access all the same.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = EACCES;
        return false;
    }
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        Failed();
        return false;
    }
    CloseHandle(handle);
    return true;
}

int Remove(const std::string& path) {
    return DeleteFileW(Utf16(path).c_str()) ? 0 : Failed();
}

void Drop(int fd) {
    _close(fd);
}

int ListFolder(const std::string& folder, std::vector<std::string>& names) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Utf16(folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return 0;  // not even "." : an empty root
        return Failed();
    }
    do {
        const std::string name = Utf8(found.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return 0;
}

std::int64_t ThisProcess() {
    return GetCurrentProcessId();
}

bool ProcessGone(std::int64_t id) {
    if (id <= 0 || id > 0xFFFFFFFFLL) return false;
    const HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
    // A process that has ended but is still held open by someone is gone too.
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

}  // namespace file_system

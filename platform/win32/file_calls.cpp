// The profile's file calls on Windows: wide-character paths, handles behind C library descriptors
// (so the layer above keeps plain ints), and a replace that is one rename written through.

#include "platform/file_calls.h"

#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <limits>

#include "platform/win32/system_error.h"
#include "platform/win32/utf16.h"

namespace file_calls {

namespace {

int Failed() {
    SetErrnoFromSystem(GetLastError());
    return -1;
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// The new file takes the old one's access rules, as a rename would otherwise leave it with the
// folder's inherited ones. Where they cannot be read or set the folder's are what it gets.
void KeepAccessRules(const std::wstring& from, const std::wstring& to) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(to.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                              nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
        return;
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    const SECURITY_INFORMATION which =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION
                                            : UNPROTECTED_DACL_SECURITY_INFORMATION);
    SetNamedSecurityInfoW(const_cast<wchar_t*>(from.c_str()), SE_FILE_OBJECT, which, nullptr,
                          nullptr, dacl, nullptr);
    LocalFree(descriptor);
}

}  // namespace

int Open(const std::string& path, OpenFor intent) {
    DWORD access = GENERIC_READ;
    DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    DWORD disposition = OPEN_EXISTING;
    // Opening a folder needs backup semantics; a read that finds one reports it as a folder.
    DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS;
    int crtFlags = _O_BINARY | _O_RDONLY;
    switch (intent) {
        case OpenFor::Reading:
        case OpenFor::Folder:
            break;
        case OpenFor::CreatingNew:
            access = GENERIC_WRITE;
            share = FILE_SHARE_READ;  // nobody writes our temporary file meanwhile
            disposition = CREATE_NEW;
            flags = FILE_ATTRIBUTE_NORMAL;
            crtFlags = _O_BINARY | _O_WRONLY;
            break;
        case OpenFor::Rewriting:
            access = GENERIC_WRITE;
            flags = FILE_ATTRIBUTE_NORMAL;
            crtFlags = _O_BINARY | _O_WRONLY;
            break;
    }
    // Not inheritable: no program the game starts gets the descriptor.
    const HANDLE handle =
        CreateFileW(SystemPath(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Failed();
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), crtFlags);
    if (fd < 0) {
        CloseHandle(handle);
        errno = EMFILE;
        return -1;
    }
    return fd;
}

int Inspect(int fd, FileFacts& facts) {
    BY_HANDLE_FILE_INFORMATION info;
    const HANDLE handle = HandleOf(fd);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return -1;
    }
    if (!GetFileInformationByHandle(handle, &info)) return Failed();
    facts.Folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    facts.Regular = !facts.Folder && GetFileType(handle) == FILE_TYPE_DISK;
    facts.Size = (static_cast<std::int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    facts.Mode = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0444 : 0644;
    facts.Owner = -1;
    facts.Group = -1;
    return 0;
}

std::int64_t Read(int fd, char* buffer, std::size_t size) {
    const DWORD chunk = size > std::numeric_limits<DWORD>::max() / 2
                            ? std::numeric_limits<DWORD>::max() / 2
                            : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(HandleOf(fd), buffer, chunk, &got, nullptr)) return Failed();
    return got;
}

std::int64_t Write(int fd, const char* data, std::size_t size) {
    const DWORD chunk = size > std::numeric_limits<DWORD>::max() / 2
                            ? std::numeric_limits<DWORD>::max() / 2
                            : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(HandleOf(fd), data, chunk, &written, nullptr)) return Failed();
    return written;
}

int Truncate(int fd, std::int64_t size) {
    LARGE_INTEGER at;
    at.QuadPart = size;
    const HANDLE handle = HandleOf(fd);
    if (!SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) || !SetEndOfFile(handle)) {
        return Failed();
    }
    return 0;
}

int SyncFile(int fd) {
    return FlushFileBuffers(HandleOf(fd)) ? 0 : Failed();
}

// A folder cannot be flushed on Windows; the rename is written through instead.
int SyncDirectory(int) {
    return 0;
}

// Windows keeps no permission bits; the old file's access rules go over at the rename.
int ChangeMode(int, int) {
    return 0;
}

// Windows keeps a file's owner in its security descriptor, which the rename carries over with the
// access rules; there is no owner number to set.
int ChangeOwner(int, std::int64_t, std::int64_t) {
    return 0;
}

int Close(int fd) {
    return _close(fd);
}

int Rename(const std::string& from, const std::string& to) {
    const std::wstring wideFrom = SystemPath(from);
    const std::wstring wideTo = SystemPath(to);
    KeepAccessRules(wideFrom, wideTo);
    // One rename: whatever stops the game, the old file or the new one is there in whole.
    if (!MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return Failed();
    }
    return 0;
}

}  // namespace file_calls

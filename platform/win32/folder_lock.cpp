// The one-game-per-folder lock on Windows: a named mutex whose name is the folder's identity
// (volume and file number), so every path to one folder is one lock. The system drops it with
// the process however that ends, so it never goes stale. A lock on a file would not do: the
// profile is replaced at every save, and a share mode on the folder would refuse our own rename.

#include "platform/folder_lock.h"

#include <windows.h>

#include <set>
#include <string>

#include "platform/win32/utf16.h"

namespace {

// Folders this process holds; their mutexes stay open to the end of the process.
std::set<std::wstring>& Held() {
    static std::set<std::wstring> held;
    return held;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

}  // namespace

int LockFolderOf(const std::string& path) {
    const HANDLE folder = CreateFileW(Utf16(FolderOf(path)).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return -1;
    BY_HANDLE_FILE_INFORMATION info;
    const BOOL known = GetFileInformationByHandle(folder, &info);
    CloseHandle(folder);
    if (!known) return -1;
    wchar_t name[96];
    // Global: two sessions of one player (a fast user switch) share the folder too.
    swprintf(name, sizeof name / sizeof name[0], L"Global\\Vantoria-folder-%08lx-%08lx%08lx",
             info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
    if (Held().count(name) != 0) return 1;
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, name);
    if (mutex == nullptr) return GetLastError() == ERROR_ACCESS_DENIED ? 0 : -1;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return 0;
    }
    Held().insert(name);
    return 1;
}

// The one-game lock of a profile on Windows: a named mutex whose name is the profile's identity,
// its folder's (volume serial and file number, so every path to the folder is one) and its name
// in that folder (letter case aside, as Windows compares names). The system drops it with the
// process however that ends, so it never goes stale. It belongs to the name, not to the file: a
// save replaces the file, and the name stays locked across the rename with no handover. A lock
// on the file itself would move away with the old file, and a share mode on the folder would
// refuse the save's own rename.

#include "platform/folder_lock.h"

#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <set>
#include <string>

#include "platform/win32/utf16.h"

namespace {

// The locks this process holds; their mutexes stay open to the end of the process.
std::set<std::wstring>& Held() {
    static std::set<std::wstring> held;
    return held;
}

std::size_t LastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = LastSeparator(path);
    if (slash == std::string::npos) return ".";
    if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = LastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// FNV-1a over the upper-cased name: mutex names are short, file names need not be.
std::uint64_t NameHash(const std::string& name) {
    std::wstring wide = Utf16(name);
    if (!wide.empty()) CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    std::uint64_t hash = 14695981039346656037ULL;
    for (wchar_t c : wide) {
        hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace

int LockProfileFile(const std::string& target) {
    const HANDLE folder = CreateFileW(SystemPath(FolderOf(target)).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return -1;
    BY_HANDLE_FILE_INFORMATION info;
    const BOOL known = GetFileInformationByHandle(folder, &info);
    CloseHandle(folder);
    if (!known) return -1;
    wchar_t name[96];
    // Global: two sessions of one player (a fast user switch) share the folder too.
    swprintf(name, sizeof name / sizeof name[0],
             L"Global\\Vantoria-profile-%08lx-%08lx%08lx-%016llx", info.dwVolumeSerialNumber,
             info.nFileIndexHigh, info.nFileIndexLow,
             static_cast<unsigned long long>(NameHash(NameOf(target))));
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

// The lock is the name's, which the rename keeps: nothing to hand over.
int PrepareLockHandover(const std::string&, int) {
    return -1;
}

void FinishLockHandover(const std::string&, int, bool) {}

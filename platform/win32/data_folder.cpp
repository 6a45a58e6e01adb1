// The player's data folder on Windows: %APPDATA%\Vantoria, the roaming application data folder
// that follows the player between machines of a domain, as the profile is small.

#include "platform/data_folder.h"

#include <windows.h>
// The shell's known folders, after windows.h, which they build on.
#include <shlobj.h>

#include "platform/win32/system_error.h"
#include "platform/win32/utf16.h"

namespace {

std::string Failure(const std::string& what, const std::string& path, unsigned long error) {
    return what + " '" + path + "': " + SystemErrorText(error);
}

bool Absolute(const std::string& path) {
    // X:\... or X:/..., or a network path \\server\share\...
    if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return true;
    return path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
           (path[1] == '\\' || path[1] == '/');
}

}  // namespace

std::string DataFolderFromEnvironment() {
    wchar_t* appData = nullptr;
    std::string folder;
    if (SUCCEEDED(
            SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &appData))) {
        folder = Utf8(appData) + "\\Vantoria";
    }
    CoTaskMemFree(appData);
    return folder;
}

std::string DataFolderShownName() {
    return "%APPDATA%\\Vantoria";
}

std::string EnterDataFolder(const std::string& folder) {
    if (!Absolute(folder)) {
        return "no data folder: the system names no application data folder";
    }
    std::wstring wide = Utf16(folder);
    for (wchar_t& c : wide) {
        if (c == L'/') c = L'\\';  // SHCreateDirectoryExW takes backslashes only
    }
    while (wide.size() > 3 && wide.back() == L'\\') wide.pop_back();
    // Each missing part of the path, from the root down; a new folder inherits the access rules
    // of the one above it, which for the application data folder are the player's own.
    const int made = SHCreateDirectoryExW(nullptr, wide.c_str(), nullptr);
    if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS && made != ERROR_FILE_EXISTS) {
        return Failure("cannot make the data folder", folder, static_cast<unsigned long>(made));
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return Failure("cannot make the data folder", folder,
                       attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : ERROR_DIRECTORY);
    }
    if (!SetCurrentDirectoryW(wide.c_str())) {
        return Failure("cannot enter the data folder", folder, GetLastError());
    }
    return {};
}

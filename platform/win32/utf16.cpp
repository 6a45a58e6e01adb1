/*
 * Each conversion asks the system for the length first, then fills a string of that size.
 * SystemPath builds on Utf16 and rewrites only paths whose full form is too long, returning the
 * path as given when the system can't resolve it.
 */
#include "platform/win32/utf16.h"

#include <windows.h>

#include <algorithm>

std::wstring Utf16(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
    return out;
}

std::string Utf8(const wchar_t* utf16) {
    if (utf16 == nullptr || *utf16 == L'\0') return {};
    // Given -1 as the length, the system counts the terminator too: "Ja" yields 3, cut back to 2
    // below.
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, -1, out.data(), length, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(length) - 1);  // the terminator
    return out;
}

std::string Utf8(const std::wstring& utf16) {
    return Utf8(utf16.c_str());
}

std::wstring SystemPath(const std::string& utf8) {
    std::wstring path = Utf16(utf8);
    if (path.empty() || path.rfind(L"\\\\?\\", 0) == 0) return path;
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    // A folder's path leaves room for a file's 8.3 name, as CreateDirectoryW does.
    constexpr DWORD kShortEnough = MAX_PATH - 12;
    // `needed` includes the terminator, so full paths of up to 247 characters pass unchanged.
    if (needed == 0 || needed <= kShortEnough) return path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return path;
    full.resize(length);
    // The "\\?\" form takes no forward slashes and no "." or "..": the full path has none left.
    std::replace(full.begin(), full.end(), L'/', L'\\');
    // A share's two leading backslashes give way to the UNC prefix: \\host\share\a becomes
    // \\?\UNC\host\share\a.
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

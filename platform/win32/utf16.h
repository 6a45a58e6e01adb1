#pragma once
// The game's texts and paths are UTF-8; Windows' wide calls want UTF-16.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <string>

std::wstring Utf16(const std::string& utf8);
std::string Utf8(const wchar_t* utf16);
std::string Utf8(const std::wstring& utf16);

// A path for Windows' wide file calls: as given while its full form is short, and beyond MAX_PATH
// (the folder calls' 248) the full path in the "\\?\" form, which every wide call takes at any
// length, also where the system's long-path setting is off.
std::wstring SystemPath(const std::string& utf8);

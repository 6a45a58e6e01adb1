#pragma once
// The game's texts and paths are UTF-8; Windows' wide calls want UTF-16.
#ifndef VANTORIA_PLATFORM_BUILD
#error "This header is private to the platform library: include the headers in platform/ instead."
#endif

#include <string>

std::wstring Utf16(const std::string& utf8);
std::string Utf8(const wchar_t* utf16);
std::string Utf8(const std::wstring& utf16);

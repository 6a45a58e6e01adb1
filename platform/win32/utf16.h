#pragma once
// The game's texts and paths are UTF-8; Windows' wide calls want UTF-16.

#include <string>

std::wstring Utf16(const std::string& utf8);
std::string Utf8(const wchar_t* utf16);
std::string Utf8(const std::wstring& utf16);

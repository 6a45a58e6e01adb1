/*
 * Turns a Windows error code into an errno value through a fixed table, or into a UTF-8 sentence
 * from the system's own messages. Both functions work on the code passed in and don't call
 * GetLastError() for it, so the caller has to fetch it before another system call replaces it.
 */
#include "platform/win32/system_error.h"

#include <windows.h>

#include <cerrno>

#include "platform/win32/utf16.h"

int SetErrnoFromSystem(unsigned long error) {
    // Codes the table doesn't list, 0 included, come out as EIO.
    int code = EIO;
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            code = ENOENT;
            break;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            code = EEXIST;
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            code = EACCES;
            break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            code = ENOSPC;
            break;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
            code = EINVAL;
            break;
        case ERROR_DIRECTORY:
            code = ENOTDIR;
            break;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            code = ENOMEM;
            break;
        case ERROR_TOO_MANY_OPEN_FILES:
            code = EMFILE;
            break;
        case ERROR_INVALID_HANDLE:
            code = EBADF;
            break;
        default:
            break;
    }
    errno = code;
    return code;
}

std::string SystemErrorText(unsigned long error) {
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in `text`, hence
    // the cast and the LocalFree below. IGNORE_INSERTS leaves placeholders such as %1 as they are,
    // since no arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out = length != 0 ? Utf8(text) : "error " + std::to_string(error);
    if (text != nullptr) LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) {
        out.pop_back();
    }
    return out;
}

// Test entry of the Windows build. The same program is also the second game the lock tests need:
//   <test>.exe --lock-profile PATH [--hold]
// takes the profile lock for PATH (UTF-8 from the wide command line), exits with 10 plus the
// result (1, 0 or -1) and, with --hold, first prints the result and keeps the lock until its
// standard input closes.

#include <gtest/gtest.h>
#include <windows.h>
// The wide command line's parser, after windows.h.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/folder_lock.h"

namespace {

std::vector<std::string> WideArguments() {
    std::vector<std::string> out;
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; i < count; ++i) {
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, args[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<std::size_t>(length), '\0');
        WideCharToMultiByte(CP_UTF8, 0, args[i], -1, text.data(), length, nullptr, nullptr);
        text.resize(static_cast<std::size_t>(length) - 1);
        out.push_back(text);
    }
    LocalFree(args);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = WideArguments();
    if (args.size() >= 3 && args[1] == "--lock-profile") {
        const int locked = LockProfileFile(args[2]);
        if (args.size() >= 4 && args[3] == "--hold") {
            std::printf("%d\n", locked);
            std::fflush(stdout);
            while (std::getchar() != EOF) {
            }
        }
        return 10 + locked;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// libFuzzer entry for the profile's save; see README.md in this folder.

#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/profile_save_fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = profile_save_fuzz::RunOne(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}

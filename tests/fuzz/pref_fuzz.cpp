// libFuzzer entry for the preference file's line reader and writer; see README.md in this folder.

#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/pref_fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem = pref_fuzz::RunShipped(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}

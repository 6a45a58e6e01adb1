// RanAsNobodyInstead: POSIX only (fork, setpriv), so apart from the helpers every system shares.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/test_support.h"

// Reruns the current test in a child process under uid 65534 when the effective user is root, and
// returns true so the caller skips its own body; false means the caller carries on itself.
bool RanAsNobodyInstead() {
    if (::geteuid() != 0) return false;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The child runs just this test and reaches this function again, where its nonzero uid gives
    // false, so it doesn't fork again.
    const std::string filter =
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    char self[4096];
    // readlink adds no terminator, so one byte is kept back for it.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        ADD_FAILURE() << "cannot find the test program to run it as nobody";
        return true;
    }
    self[length] = '\0';
    const pid_t child = ::fork();
    if (child == 0) {
        // This test's folders are root's; nobody starts from one anybody may enter.
        if (::chdir("/") != 0) ::_exit(126);
        ::execlp("setpriv", "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", self,
                 filter.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // A failed fork must not reach waitpid, where -1 means any child.
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "cannot run the test as nobody";
        return true;
    }
    // Exits 126 (chdir failed) and 127 (setpriv not started) fail here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test, run as nobody, failed (its output is above); wait status " << status;
    return true;
}

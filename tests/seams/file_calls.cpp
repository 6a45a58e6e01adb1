// The tests' file calls of the profile's edge: the game's own calls, each of which can be made to
// fail on its nth use, and writes that can be cut short.

#include "platform/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tests/seams/pref_file_seams.h"

// The game's own file calls, compiled here under real::file_calls on the same types, so each
// call below is the real one behind its fault. Everything the real file includes is included
// above, so its own includes add nothing inside the namespace.
namespace real::file_calls {
using ::file_calls::FileFacts;
using ::file_calls::OpenFor;
}  // namespace real::file_calls
namespace real {
#include "platform/posix/file_calls.cpp"
}  // namespace real

namespace {

// Plain data only, so it is still usable while the process shuts down.

constexpr int kOpKinds = static_cast<int>(PrefFileOp::Count);
constexpr int kMaxSeamRules = 32;

struct SeamRule {
    PrefFileOp Op;
    int Call;  // the absolute call number of Op that fails
    int Error;
    bool Armed;
};

struct SeamState {
    SeamRule Rules[kMaxSeamRules];
    int RuleCount;
    int Calls[kOpKinds];
    std::size_t WriteLimit;
};

SeamState seam{};

// Counts the call and returns the errno value it is to fail with, or 0 to go ahead.
int SeamCheck(PrefFileOp op) {
    const int any = ++seam.Calls[static_cast<int>(PrefFileOp::Any)];
    const int mine = ++seam.Calls[static_cast<int>(op)];
    for (int i = 0; i < seam.RuleCount; ++i) {
        SeamRule& rule = seam.Rules[i];
        if (!rule.Armed) continue;
        if ((rule.Op == PrefFileOp::Any && rule.Call == any) ||
            (rule.Op == op && rule.Call == mine)) {
            rule.Armed = false;
            return rule.Error;
        }
    }
    return 0;
}

// Returns -1 with errno set when the call is to fail, else 0.
int Fail(PrefFileOp op) {
    if (int error = SeamCheck(op)) {
        errno = error;
        return -1;
    }
    return 0;
}

}  // namespace

namespace file_calls {

int Open(const std::string& path, OpenFor intent) {
    if (Fail(PrefFileOp::Open) != 0) return -1;
    return real::file_calls::Open(path, intent);
}
int Inspect(int fd, FileFacts& facts) {
    if (Fail(PrefFileOp::Inspect) != 0) return -1;
    return real::file_calls::Inspect(fd, facts);
}
std::int64_t Read(int fd, char* buffer, std::size_t size) {
    if (Fail(PrefFileOp::Read) != 0) return -1;
    return real::file_calls::Read(fd, buffer, size);
}
std::int64_t Write(int fd, const char* data, std::size_t size) {
    if (Fail(PrefFileOp::Write) != 0) return -1;
    if (seam.WriteLimit != 0 && size > seam.WriteLimit) size = seam.WriteLimit;
    return real::file_calls::Write(fd, data, size);
}
int Truncate(int fd, std::int64_t size) {
    if (Fail(PrefFileOp::Truncate) != 0) return -1;
    return real::file_calls::Truncate(fd, size);
}
int SyncFile(int fd) {
    if (Fail(PrefFileOp::Fsync) != 0) return -1;
    return real::file_calls::SyncFile(fd);
}
int SyncDirectory(int fd) {
    if (Fail(PrefFileOp::SyncDir) != 0) return -1;
    return real::file_calls::SyncDirectory(fd);
}
int ChangeMode(int fd, int mode) {
    if (Fail(PrefFileOp::Chmod) != 0) return -1;
    return real::file_calls::ChangeMode(fd, mode);
}
int ChangeOwner(int fd, std::int64_t owner, std::int64_t group) {
    if (Fail(PrefFileOp::Chown) != 0) return -1;
    return real::file_calls::ChangeOwner(fd, owner, group);
}
int Close(int fd) {
    if (int error = SeamCheck(PrefFileOp::Close)) {
        // The descriptor is gone either way, as with a real failing close.
        real::file_calls::Close(fd);
        errno = error;
        return -1;
    }
    return real::file_calls::Close(fd);
}
int Rename(const std::string& from, const std::string& to) {
    if (Fail(PrefFileOp::Rename) != 0) return -1;
    return real::file_calls::Rename(from, to);
}

}  // namespace file_calls

void PrefSeamFailNth(PrefFileOp op, int n, int error) {
    if (seam.RuleCount == kMaxSeamRules || n < 1) return;
    seam.Rules[seam.RuleCount++] = SeamRule{op, seam.Calls[static_cast<int>(op)] + n, error, true};
}

void PrefSeamLimitWrites(std::size_t maxBytes) {
    seam.WriteLimit = maxBytes;
}

int PrefSeamCalls(PrefFileOp op) {
    return seam.Calls[static_cast<int>(op)];
}

void PrefSeamReset() {
    seam = SeamState{};
}

#include "profile/pref_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_calls.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"

namespace {

// ---- Paths ----

std::string DirName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links so a linked profile is replaced at its target and the link stays.
bool ResolveTarget(const std::string& path, std::string& target) {
    return file_system::FollowLinks(path, target);
}

// A fresh file beside the target, never an existing one, so two saves cannot share it.
int CreateTempBeside(const std::string& target, std::string& tempPath) {
    static unsigned long counter = 0;
    const std::string stem = DirName(target) + "/." + BaseName(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(file_system::ProcessId()) + "-" +
                   std::to_string(++counter) + "-" +
                   std::to_string(file_system::ClockNanoseconds()) + ".tmp";
        const int fd = file_calls::Open(tempPath, file_calls::OpenFor::CreatingNew);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::int64_t written = file_calls::Write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

int FsyncRetrying(int fd, int (*sync)(int)) {
    int result;
    do {
        result = sync(fd);
    } while (result != 0 && errno == EINTR);
    return result;
}

// The rename is already done, so a failure here cannot bring the old file back; the new one is
// in place and only its durability across a power cut is in doubt. Not counted as a failure.
void SyncDirectory(const std::string& dir) {
    const int fd = file_calls::Open(dir, file_calls::OpenFor::Folder);
    if (fd < 0) return;
    FsyncRetrying(fd, file_calls::SyncDirectory);
    file_calls::Close(fd);
}

// Writes a save's bytes to an open file, from its start, and tells how many it wrote.
using Producer = std::function<bool(int fd, std::uint64_t& size)>;

Producer BytesOf(std::string_view bytes) {
    return [bytes](int fd, std::uint64_t& size) {
        size = bytes.size();
        return WriteAll(fd, bytes);
    };
}

// How a save reaches the disk: a new file renamed over the old one, or, where no new file can
// take the old one's place (a folder that takes no new file, an owner a new file cannot have),
// the old file rewritten where it is.
struct SavePlan {
    std::string Target;
    bool InPlace = false;
    int TempFd = -1;
    std::string TempPath;
};

void DropTemp(SavePlan& plan) {
    if (plan.TempFd >= 0) file_calls::Close(plan.TempFd);
    if (!plan.TempPath.empty()) file_system::Remove(plan.TempPath);
    plan.TempFd = -1;
    plan.TempPath.clear();
}

// Said once a run for the profile: the player's files stay where they are, but a machine dying in
// the middle of such a save could cost the old file, which a replacement never can.
void NoteInPlace(const std::string& target, const std::string& why) {
    static std::string said;  // the file it was said of
    if (said == target) return;
    said = target;
    std::fprintf(stderr, "vantoria: %s: %s; the file is rewritten in place from now on\n",
                 target.c_str(), why.c_str());
}

// The new file gets the old one's owner and group, so a save by another user (root through sudo)
// leaves the player a file the player can still save.
bool KeepsOwner(int tempFd, const file_system::PathFacts& old, bool& inspected) {
    file_calls::FileFacts facts;
    inspected = file_calls::Inspect(tempFd, facts) == 0;
    if (!inspected) return false;
    if (facts.Owner == old.Owner && facts.Group == old.Group) return true;
    return file_calls::ChangeOwner(tempFd, old.Owner, old.Group) == 0;
}

// Decides how a save of target goes and makes its temporary file. False, with errno set, when
// the file can be neither replaced nor rewritten.
bool PlanSave(const std::string& target, SavePlan& plan) {
    plan = SavePlan{};
    plan.Target = target;
    file_system::PathFacts old;
    const bool exists = file_system::Inspect(target, old) == 0;
    if (exists && old.Folder) {
        errno = EISDIR;
        return false;
    }
    // A profile made read-only by its owner is left alone, as rewriting it would fail.
    if (exists && file_system::MayWrite(target) != 0) return false;
    const bool rewritable = exists && old.Regular;
    plan.TempFd = CreateTempBeside(target, plan.TempPath);
    if (plan.TempFd < 0) {
        const int error = errno;
        plan.TempPath.clear();
        if (rewritable && (error == EACCES || error == EPERM)) {
            plan.InPlace = true;
            NoteInPlace(target, std::string("no new file can be made beside it (") +
                                    std::strerror(error) + ")");
            return true;
        }
        errno = error;
        return false;
    }
    if (rewritable) {
        bool inspected = false;
        if (!KeepsOwner(plan.TempFd, old, inspected)) {
            const int error = errno;
            DropTemp(plan);
            if (!inspected) {
                errno = error;
                return false;
            }
            plan.InPlace = true;
            NoteInPlace(target, "a new file could not keep its owner and group");
        }
    }
    return true;
}

// Writes bytes to the temporary file, makes it durable with the old file's permissions and
// renames it over the target. On failure the target is untouched and the temporary file is gone.
bool ReplaceFile(SavePlan& plan, const Producer& produce, std::string& error) {
    int lockFd = -1;
    auto fail = [&](int code) {
        FinishLockHandover(plan.Target, lockFd, false);
        DropTemp(plan);
        error = std::strerror(code);
        return false;
    };
    std::uint64_t size = 0;
    if (!produce(plan.TempFd, size)) return fail(errno);
    file_system::PathFacts old;
    if (file_system::Inspect(plan.Target, old) == 0 && old.Regular) {
        if (file_calls::ChangeMode(plan.TempFd, old.Mode) != 0) return fail(errno);
    }
    if (FsyncRetrying(plan.TempFd, file_calls::SyncFile) != 0) return fail(errno);
    lockFd = PrepareLockHandover(plan.Target, plan.TempFd);
    const int closed = file_calls::Close(plan.TempFd);
    plan.TempFd = -1;
    if (closed != 0 && errno != EINTR) return fail(errno);
    if (file_calls::Rename(plan.TempPath, plan.Target) != 0) return fail(errno);
    FinishLockHandover(plan.Target, lockFd, true);
    plan.TempPath.clear();
    SyncDirectory(DirName(plan.Target));
    return true;
}

// Writes bytes over the file from its start and cuts it off behind them (never the other way
// round, so a file that shrinks or keeps its size needs no new space), then syncs it.
bool Rewrite(const std::string& target, const Producer& produce) {
    const int fd = file_calls::Open(target, file_calls::OpenFor::Rewriting);
    if (fd < 0) return false;
    std::uint64_t size = 0;
    bool ok = produce(fd, size) && file_calls::Truncate(fd, static_cast<std::int64_t>(size)) == 0 &&
              FsyncRetrying(fd, file_calls::SyncFile) == 0;
    const int error = errno;
    const int closed = file_calls::Close(fd);
    if (ok && closed != 0 && errno != EINTR) return false;
    if (!ok) errno = error;
    return ok;
}

enum class ReadOutcome { Read, Missing, Failed };
ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes, std::string& why);

// The save that rewrites the file where it is. A write that fails (a full disk, a file-size
// limit) puts the old bytes back, so the old file survives everything but the machine dying.
bool RewriteInPlace(const std::string& target, const Producer& produce, std::string& error) {
    std::string old;
    std::string why;
    const bool haveOld = ReadWholeFile(target, old, why) == ReadOutcome::Read;
    if (Rewrite(target, produce)) return true;
    const int code = errno;
    if (haveOld) Rewrite(target, BytesOf(old));
    error = std::strerror(code);
    return false;
}

// Saves target by the plan made for it.
bool Save(SavePlan& plan, const Producer& produce, std::string& error) {
    return plan.InPlace ? RewriteInPlace(plan.Target, produce, error)
                        : ReplaceFile(plan, produce, error);
}

// Opens a file to read it whole. Never blocks: a FIFO or device of that name is opened without
// waiting and then refused.
ReadOutcome OpenToRead(const std::string& path, int& fd, std::int64_t& size, std::string& why) {
    fd = file_calls::Open(path, file_calls::OpenFor::Reading);
    if (fd < 0) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        why = std::strerror(errno);
        return ReadOutcome::Failed;
    }
    file_calls::FileFacts facts;
    if (file_calls::Inspect(fd, facts) != 0 || !facts.Regular) {
        why = facts.Folder ? std::strerror(EISDIR) : "not a regular file";
        file_calls::Close(fd);
        return ReadOutcome::Failed;
    }
    size = facts.Size;
    return ReadOutcome::Read;
}

ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes, std::string& why) {
    int fd = -1;
    std::int64_t size = 0;
    const ReadOutcome opened = OpenToRead(path, fd, size, why);
    if (opened != ReadOutcome::Read) return opened;
    bytes.assign(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);  // the file grew meanwhile
        const std::int64_t got = file_calls::Read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            file_calls::Close(fd);
            bytes.clear();
            return ReadOutcome::Failed;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    file_calls::Close(fd);
    return ReadOutcome::Read;
}

// Reads the file piece by piece, handing each to take, so no more than a piece is held.
ReadOutcome ReadInPieces(const std::string& path, const std::function<void(std::string_view)>& take,
                         std::string& why) {
    int fd = -1;
    std::int64_t size = 0;
    const ReadOutcome opened = OpenToRead(path, fd, size, why);
    if (opened != ReadOutcome::Read) return opened;
    // Large enough that reads cost little, small enough to stay in the cache.
    constexpr std::size_t kPiece = 256 * 1024;
    std::unique_ptr<char[]> piece(new char[kPiece]);
    for (;;) {
        const std::int64_t got = file_calls::Read(fd, piece.get(), kPiece);
        if (got < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            file_calls::Close(fd);
            return ReadOutcome::Failed;
        }
        if (got == 0) break;
        take(std::string_view(piece.get(), static_cast<std::size_t>(got)));
    }
    file_calls::Close(fd);
    return ReadOutcome::Read;
}

// Kept for the life of the process, so a save made as it ends (by an object destroyed at exit)
// can still say why it failed.
std::string& LastError() {
    static std::string* const error = new std::string;
    return *error;
}

}  // namespace

void PrefWriter::Flush() {
    if (memory_ != nullptr) {
        memory_->append(buffer_.get(), used_);
    } else if (ok_ && used_ != 0) {
        ok_ = WriteAll(fd_, std::string_view(buffer_.get(), used_));
        if (!ok_) error_ = errno;
    }
    written_ += used_;
    used_ = 0;
}

void PrefWriter::Append(std::string_view text) {
    while (!text.empty()) {
        if (used_ == kBufferSize) Flush();
        const std::size_t n = std::min(text.size(), kBufferSize - used_);
        std::memcpy(buffer_.get() + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void PrefWriter::AppendInteger(std::int32_t value) {
    if (kBufferSize - used_ < 16) Flush();
    char* at = buffer_.get() + used_;
    used_ += static_cast<std::size_t>(std::to_chars(at, at + 16, value).ptr - at);
}

void PrefWriter::Begin() {
    if (begun_) return;
    begun_ = true;
    Append("\xEF\xBB\xBF\r\n");
}

void PrefWriter::Comment(std::string_view text) {
    Begin();
    Append("; ");
    Append(text);
    Append("\r\n");
}

void PrefWriter::Group(std::string_view name) {
    Begin();
    Append('[');
    Append(name);
    Append("]\r\n");
}

void PrefWriter::Key(std::string_view name, std::string_view value) {
    Begin();
    Append(name);
    Append(" = ");
    Append(value);
    Append("\r\n");
}

void PrefWriter::Key(std::string_view name, std::int32_t value) {
    Begin();
    Append(name);
    Append(" = ");
    AppendInteger(value);
    Append("\r\n");
}

void PrefWriter::GroupNumbered(std::string_view stem, std::int32_t number) {
    Begin();
    Append('[');
    Append(stem);
    AppendInteger(number);
    Append("]\r\n");
}

bool PrefWriter::Finish(std::uint64_t& size) {
    Flush();
    size = written_;
    if (!ok_) errno = error_;
    return ok_;
}

struct PrefSave::Plan {
    SavePlan Save;
    bool Begun = false;
};

PrefSave::PrefSave() : plan_(std::make_unique<Plan>()) {}
PrefSave::PrefSave(PrefSave&&) noexcept = default;
PrefSave& PrefSave::operator=(PrefSave&&) noexcept = default;

PrefSave::~PrefSave() {
    if (plan_) DropTemp(plan_->Save);
}

bool PrefSave::Begin(const std::string& path) {
    DropTemp(plan_->Save);
    plan_->Begun = false;
    LastError().clear();
    std::string target;
    if (!ResolveTarget(path, target) || !PlanSave(target, plan_->Save)) {
        LastError() = std::strerror(errno);
        return false;
    }
    plan_->Begun = true;
    return true;
}

bool PrefSave::Finish(const std::function<void(PrefWriter&)>& format) {
    if (!plan_->Begun) return false;
    plan_->Begun = false;
    SavePlan& plan = plan_->Save;
    std::string error;
    bool ok;
    if (plan.InPlace) {
        // The old file is overwritten: made whole in memory first, it goes to the disk in one
        // write, so only a moment of the save could leave the file half old, half new.
        std::string bytes;
        PrefWriter out(bytes);
        format(out);
        std::uint64_t size = 0;
        out.Finish(size);
        ok = Save(plan, BytesOf(bytes), error);
    } else {
        ok = Save(
            plan,
            [&](int fd, std::uint64_t& size) {
                PrefWriter out(fd);
                format(out);
                return out.Finish(size);
            },
            error);
    }
    DropTemp(plan);
    LastError() = error;
    return ok;
}

bool PrefSaveFile(const std::string& path, const std::function<void(PrefWriter&)>& format) {
    PrefSave save;
    return save.Begin(path) && save.Finish(format);
}

int PrefReadLines(const std::string& path, const std::function<void(const PrefLine&)>& take) {
    LastError().clear();
    PrefLineReader reader;
    std::string why;
    bool failed = false;
    switch (ReadInPieces(
        path, [&](std::string_view bytes) { reader.Feed(bytes, take); }, why)) {
        case ReadOutcome::Read:
            reader.Finish(take);
            return 1;
        case ReadOutcome::Missing:
            return 0;
        case ReadOutcome::Failed:
            failed = true;
            break;
    }
    if (failed) LastError() = why;
    return 0;
}

bool PrefKeepCopy(const std::string& path, const std::string& copyPath) {
    LastError().clear();
    std::string bytes;
    std::string why;
    if (ReadWholeFile(path, bytes, why) != ReadOutcome::Read) {
        LastError() = why.empty() ? std::strerror(ENOENT) : why;
        return false;
    }
    const int fd = file_calls::Open(copyPath, file_calls::OpenFor::CreatingNew);
    if (fd < 0) {
        LastError() = std::strerror(errno);
        return false;
    }
    const bool ok = WriteAll(fd, bytes) && FsyncRetrying(fd, file_calls::SyncFile) == 0;
    const int error = errno;
    const bool closed = file_calls::Close(fd) == 0 || errno == EINTR;
    if (!ok || !closed) {
        LastError() = std::strerror(ok ? errno : error);
        file_system::Remove(copyPath);
        return false;
    }
    SyncDirectory(DirName(copyPath));
    return true;
}

std::string PrefTargetOf(const std::string& path) {
    std::string target;
    return ResolveTarget(path, target) ? target : path;
}

std::string PrefLastError() {
    return LastError();
}

int PrefRemoveStaleTemps(const std::string& path) {
    std::string target;
    if (!ResolveTarget(path, target)) return 0;
    const std::string dir = DirName(target);
    std::string prefix = ".";  // built in steps: GCC 12 warns wrongly about "." + name at -O3
    prefix += BaseName(target);
    prefix += '.';
    const std::string suffix = ".tmp";
    std::vector<std::string> names;
    if (!file_system::ListFolder(dir, names)) return 0;
    int removed = 0;
    for (const std::string& entry : names) {
        const std::string_view name(entry);
        if (name.size() <= prefix.size() + suffix.size() ||
            name.substr(0, prefix.size()) != prefix ||
            name.substr(name.size() - suffix.size()) != suffix) {
            continue;
        }
        // <pid>-<counter>-<nanoseconds>, as CreateTempBeside names them.
        const std::string_view middle =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        int dashes = 0;
        bool wellFormed = !middle.empty() && middle.front() != '-' && middle.back() != '-';
        for (char c : middle) {
            if (c == '-') {
                dashes += 1;
            } else if (c < '0' || c > '9') {
                wellFormed = false;
            }
        }
        if (!wellFormed || dashes != 2 || middle.find("--") != std::string_view::npos) continue;
        const std::string_view pidText = middle.substr(0, middle.find('-'));
        if (pidText.size() > 9) continue;
        const std::int64_t pid = std::stoll(std::string(pidText));
        // Only a save whose process is gone is stale; a live one may be writing right now.
        if (pid == file_system::ProcessId() || !file_system::ProcessEnded(pid)) continue;
        const std::string file = dir + "/" + entry;
        file_system::PathFacts facts;
        if (file_system::Inspect(file, facts, false) == 0 && facts.Regular &&
            file_system::Remove(file) == 0) {
            removed += 1;
        }
    }
    return removed;
}

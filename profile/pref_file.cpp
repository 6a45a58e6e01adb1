#include "profile/pref_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_calls.h"
#include "platform/file_system.h"
#include "profile/pref_document.h"

namespace {

// ---- Paths ----

std::size_t LastSeparator(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (file_system::IsFolderSeparator(path[i - 1])) return i - 1;
    }
    return std::string::npos;
}

std::string DirName(const std::string& path) {
    const std::size_t slash = LastSeparator(path);
    if (slash == std::string::npos) return ".";
    if (slash == 0) return path.substr(0, 1);
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = LastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsAbsolute(const std::string& path) {
    return !path.empty() && file_system::IsFolderSeparator(path[0]);
}

// Follows symbolic links so a linked profile is replaced at its target and the link stays.
bool ResolveTarget(const std::string& path, std::string& target) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::string link;
        const int isLink = file_system::ReadLink(current, link);
        if (isLink < 0) return false;
        if (isLink == 0) {
            target = current;
            return true;
        }
        current = IsAbsolute(link) ? link : DirName(current) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// A fresh file beside the target, never an existing one, so two saves cannot share it.
int CreateTempBeside(const std::string& target, std::string& tempPath) {
    static unsigned long counter = 0;
    const std::string stem = DirName(target) + "/." + BaseName(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const long long nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count() %
                                1000000000;
        tempPath = stem + std::to_string(file_system::ThisProcess()) + "-" +
                   std::to_string(++counter) + "-" + std::to_string(nanos) + ".tmp";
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

// Writes bytes to the temporary file (created here when tempFd is -1), makes it durable with the
// old file's permissions and renames it over the target. On failure the target is untouched
// and the temporary file is gone.
bool ReplaceFile(const std::string& target, std::string_view bytes, int tempFd,
                 std::string tempPath, std::string& error) {
    if (tempFd < 0) tempFd = CreateTempBeside(target, tempPath);
    if (tempFd < 0) {
        error = std::strerror(errno);
        return false;
    }
    auto fail = [&](int code) {
        if (tempFd >= 0) file_system::Drop(tempFd);
        file_system::Remove(tempPath);
        error = std::strerror(code);
        return false;
    };
    if (!WriteAll(tempFd, bytes)) return fail(errno);
    file_calls::FileFacts old;
    if (file_system::InspectPath(target, old) == 0 && old.Regular) {
        if (file_calls::ChangeMode(tempFd, old.Mode) != 0) return fail(errno);
    }
    if (FsyncRetrying(tempFd, file_calls::SyncFile) != 0) return fail(errno);
    const int closed = file_calls::Close(tempFd);
    tempFd = -1;
    if (closed != 0 && errno != EINTR) return fail(errno);
    if (file_calls::Rename(tempPath, target) != 0) return fail(errno);
    SyncDirectory(DirName(target));
    return true;
}

enum class ReadOutcome { Read, Missing, Failed };

// Never blocks: a FIFO or device of that name is opened without waiting and then refused.
ReadOutcome ReadWholeFile(const std::string& path, std::string& bytes, std::string& why) {
    const int fd = file_calls::Open(path, file_calls::OpenFor::Reading);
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
    bytes.assign(static_cast<std::size_t>(facts.Size) + 1, '\0');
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

// ---- The open document ----

struct OpenDocument {
    bool Active = false;        // a document exists: a file was opened or created, or a path kept
    bool ReadOnly = false;      // changes are discarded at close
    bool FromCreate = false;    // replaces the file at close even when nothing was written
    bool CreateFailed = false;  // the close owes the caller a failure
    PrefDocument Doc;
    std::string Path;    // as given: symbolic links are followed when writing
    std::string Target;  // the resolved file a create will replace
    int TempFd = -1;
    std::string TempPath;
    std::string LastError;

    bool Close();
    // A document still open when the program ends is closed as PrefCloseFile would.
    ~OpenDocument() { Close(); }
};

bool OpenDocument::Close() {
    if (CreateFailed) {
        CreateFailed = false;
        return false;
    }
    bool ok = true;
    if (Active) {
        const bool due = FromCreate || (Doc.Modified() && !ReadOnly);
        if (due) {
            // A created document with no writes is an empty file, not a byte-order mark.
            std::string scratch;
            const std::string_view bytes = Doc.Modified() ? Doc.Bytes(scratch) : std::string_view();
            std::string target = Target;
            if (TempFd < 0 && !ResolveTarget(Path, target)) {
                LastError = std::strerror(errno);
                ok = false;
            } else {
                ok = ReplaceFile(target, bytes, TempFd, TempPath, LastError);
            }
            TempFd = -1;
        }
    }
    if (ok) LastError.clear();
    Active = ReadOnly = FromCreate = false;
    Doc = PrefDocument();
    Path.clear();
    Target.clear();
    TempPath.clear();
    return ok;
}

OpenDocument current;

}  // namespace

int PrefOpenFile(const std::string& path) {
    current.Close();
    current.LastError.clear();
    current.Active = true;
    current.Path = path;
    std::string bytes;
    std::string why;
    switch (ReadWholeFile(path, bytes, why)) {
        case ReadOutcome::Read:
            current.Doc = PrefDocument::ParseOwned(std::move(bytes));
            current.ReadOnly = !file_system::MayWrite(path);
            return 1;
        case ReadOutcome::Missing:
            // Kept, so writes and a close create the file.
            return 0;
        case ReadOutcome::Failed:
            // A file that is there but cannot be read is never replaced by what we did not see.
            current.ReadOnly = true;
            current.LastError = why;
            return 0;
    }
    return 0;
}

int PrefCreateFile(const std::string& path) {
    current.Close();
    auto fail = [](int code) {
        current.CreateFailed = true;
        current.LastError = std::strerror(code);
        return 0;
    };
    std::string target;
    if (!ResolveTarget(path, target)) return fail(errno);
    file_calls::FileFacts facts;
    if (file_system::InspectPath(target, facts) == 0) {
        if (facts.Folder) return fail(EISDIR);
        // A profile made read-only by its owner is left alone, as truncating it would fail.
        if (!file_system::MayWrite(target)) return fail(errno);
    }
    std::string tempPath;
    const int fd = CreateTempBeside(target, tempPath);
    if (fd < 0) return fail(errno);
    current.Active = true;
    current.FromCreate = true;
    current.Path = path;
    current.Target = target;
    current.TempFd = fd;
    current.TempPath = tempPath;
    current.LastError.clear();
    return 1;
}

bool PrefCloseFile() {
    return current.Close();
}

std::string PrefLastError() {
    return current.LastError;
}

int PrefSelectGroup(const std::string& name) {
    return current.Active ? current.Doc.SelectGroup(name) : 0;
}

std::string PrefReadString(const std::string& key, const std::string& def) {
    return current.Active ? current.Doc.ReadString(key, def) : def;
}

std::int32_t PrefReadInteger(const std::string& key, std::int32_t def) {
    return current.Active ? current.Doc.ReadInteger(key, def) : def;
}

int PrefWriteComment(const std::string& text) {
    if (!current.Active) return 0;
    current.Doc.WriteComment(text);
    return 1;
}

void PrefWriteString(const std::string& key, const std::string& text) {
    if (current.Active) current.Doc.WriteString(key, text);
}

void PrefWriteInteger(const std::string& key, std::int32_t value) {
    if (current.Active) current.Doc.WriteInteger(key, value);
}

std::size_t PrefGroupCount() {
    return current.Active ? current.Doc.GroupCount() : 0;
}

int PrefNextGroup() {
    return current.Active ? current.Doc.NextGroup() : 0;
}
int PrefScanKeys() {
    return current.Active ? current.Doc.ScanKeys() : 0;
}
int PrefNextKey() {
    return current.Active ? current.Doc.NextKey() : 0;
}
std::string PrefKeyName() {
    return current.Active ? current.Doc.KeyName() : std::string();
}
std::string PrefKeyValue() {
    return current.Active ? current.Doc.KeyValue() : std::string();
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
    if (file_system::ListFolder(dir, names) != 0) return 0;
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
        if (pid <= 0 || pid == file_system::ThisProcess() || !file_system::ProcessGone(pid)) {
            continue;
        }
        const std::string file = dir + "/" + std::string(name);
        std::string link;
        file_calls::FileFacts facts;
        if (file_system::ReadLink(file, link) == 0 && file_system::InspectPath(file, facts) == 0 &&
            facts.Regular && file_system::Remove(file) == 0) {
            removed += 1;
        }
    }
    return removed;
}

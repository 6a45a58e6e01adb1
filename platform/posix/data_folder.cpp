/*
 * Picks the user's data folder from the environment, then creates it where needed and makes it the
 * working folder. EnterDataFolder reports through its return value: an empty string is success,
 * anything else the message to show.
 */
#include "platform/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string Failure(const std::string& what, const std::string& path, int error) {
    return what + " '" + path + "': " + std::strerror(error);
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string DataFolderShownName() {
    return "$XDG_DATA_HOME/vantoria (~/.local/share/vantoria)";
}

std::string DataFolderFromEnvironment() {
    const char* home = std::getenv("HOME");
    std::string fromPasswd;
    // A missing or relative HOME falls back to the password database. The entry is copied into
    // fromPasswd, which must live until the return because `home` points into it.
    if (!Absolute(home)) {
        if (const passwd* pw = getpwuid(getuid()); pw != nullptr && Absolute(pw->pw_dir)) {
            fromPasswd = pw->pw_dir;
            home = fromPasswd.c_str();
        }
    }
    return DataFolderPath(std::getenv("XDG_DATA_HOME"), home);
}

std::string EnterDataFolder(const std::string& folder) {
    if (folder.empty() || folder[0] != '/') {
        return "no data folder: neither XDG_DATA_HOME nor the home folder is an absolute path";
    }
    // Each missing part of the path in turn, from the root down; existing parts keep their mode.
    std::size_t end = 0;
    // For "/a/b" this tries "/a", then "/a/b", where find gives npos and the loop ends. Doubled or
    // trailing slashes yield a part ending in '/', which is skipped.
    while (end != std::string::npos) {
        end = folder.find('/', end + 1);
        const std::string part = folder.substr(0, end);
        if (part.empty() || part.back() == '/' || IsDirectory(part)) continue;
        if (mkdir(part.c_str(), 0700) != 0) {
            // Saved first, since the stat in IsDirectory may overwrite errno.
            const int error = errno;
            if (error == EEXIST && IsDirectory(part)) continue;  // made meanwhile by another run
            return Failure("cannot make the data folder", part, error);
        }
    }
    if (chdir(folder.c_str()) != 0) return Failure("cannot enter the data folder", folder, errno);
    return {};
}

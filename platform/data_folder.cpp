/*
 * Builds the data folder's path from the first of two given values that is absolute, else returns
 * nothing.
 */
#include "platform/data_folder.h"

namespace {

bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::string DataFolderPath(const char* xdgDataHome, const char* home) {
    if (Absolute(xdgDataHome)) return std::string(xdgDataHome) + "/vantoria";
    if (Absolute(home)) return std::string(home) + "/.local/share/vantoria";
    return {};
}

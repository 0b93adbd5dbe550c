/*
 * Looks up resource paths in the ordered search folders, reads whole files through that lookup,
 * and writes files by way of a temporary neighbour. Both read methods go through resolve() and
 * report failure as an empty result, while writeBytes() takes a full path and ignores the search
 * folders. The filesystem calls use the error_code overloads, so a disk error becomes a log line
 * or an empty result instead of an exception.
 */
#include "engine/core/FileSystem.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace engine {

FileSystem& FileSystem::instance() {
    static FileSystem fileSystem;
    return fileSystem;
}

void FileSystem::addSearchPath(const std::string& folder) {
    fs::path path(folder);
    if (path.is_relative()) {
        std::error_code error;
        // Only the first folder is anchored to the working folder; later relative ones nest inside
        // it. Adding "/game/" and then "res" gives "/game" and "/game/res".
        path = m_searchPaths.empty() ? fs::absolute(path, error) : fs::path(m_searchPaths.front()) / path;
    }
    std::string normal = path.lexically_normal().string();
    // Normalising keeps a trailing slash, so it is cut here; the size check preserves the root
    // "/".
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    m_searchPaths.push_back(normal);
}

void FileSystem::setSearchPaths(const std::vector<std::string>& folders) {
    m_searchPaths.clear();
    for (const std::string& folder : folders) {
        addSearchPath(folder);
    }
}

std::string FileSystem::resolve(const std::string& path) const {
    if (path.empty()) {
        return {};
    }
    std::error_code error;
    fs::path given(path);
    if (given.is_absolute()) {
        return fs::exists(given, error) ? path : std::string();
    }
    // Normalising first lets harmless ".." through: "ui/../img/a.png" becomes "img/a.png", while
    // "ui/../../a.png" becomes "../a.png" and is refused.
    fs::path normal = given.lexically_normal();
    if (!normal.empty() && *normal.begin() == "..") {
        log("FILES: path leaves the resource folders (%s): \"..\" climbs above the search path", path.c_str());
        return {};
    }
    // Earlier folders win, so the order of the search paths decides which of two files with the
    // same relative path is used.
    for (const std::string& root : m_searchPaths) {
        fs::path candidate = fs::path(root) / normal;
        if (fs::exists(candidate, error)) {
            return candidate.string();
        }
    }
    return {};
}

std::string FileSystem::readText(const std::string& path) const {
    std::string fullPath = resolve(path);
    if (fullPath.empty()) {
        log("FILES: not found (%s)", path.c_str());
        return {};
    }
    std::error_code error;
    // resolve() accepts folders as well as files, so a folder has to be turned away here.
    if (!fs::is_regular_file(fullPath, error)) {
        log("FILES: cannot read (%s): not a file", fullPath.c_str());
        return {};
    }
    std::ifstream in(fullPath, std::ios::binary);
    std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reading from a stream that failed to open just gives an empty string, so both failures are
    // checked after the read. An empty file also returns empty, but without a log line.
    if (!in.is_open() || in.bad()) {
        log("FILES: cannot read (%s): %s", fullPath.c_str(), std::strerror(errno));
        return {};
    }
    return content;
}

std::vector<uint8_t> FileSystem::readBytes(const std::string& path) const {
    std::string content = readText(path);
    return {content.begin(), content.end()};
}

bool FileSystem::writeBytes(const std::string& fullPath, const void* data, size_t size) const {
    auto fail = [&](const std::string& why) {
        log("FILES: cannot write (%s): %s", fullPath.c_str(), why.c_str());
        return false;
    };
    fs::path target(fullPath);
    std::error_code error;
    // A bare file name has no parent to create, and error then stays clear.
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), error);
    }
    if (error) {
        return fail(error.message());
    }
    // The temporary file sits in the target's folder, so the rename stays within one folder and
    // can replace the old file in one step.
    std::string partial = fullPath + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) {
        return fail(std::strerror(errno));
    }
    bool written = std::fwrite(data, 1, size, file) == size;
    // fclose() stands first in the condition so that the file is closed even after a short write.
    // Its result counts because buffered data may fail only when flushed.
    written = std::fclose(file) == 0 && written;
    if (!written) {
        // The reason is saved before remove(), which may overwrite errno.
        std::string why = std::strerror(errno);
        std::remove(partial.c_str());
        return fail(why);
    }
    fs::rename(partial, target, error);
    if (error) {
        std::remove(partial.c_str());
        return fail(error.message());
    }
    return true;
}

std::string FileSystem::userDataDir() const {
    fs::path folder;
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (!m_userDataDir.empty()) {
        folder = m_userDataDir;
    } else if (xdgDataHome && xdgDataHome[0] == '/') { // a relative XDG_DATA_HOME is invalid and ignored
        folder = fs::path(xdgDataHome) / "makeover";
    } else if (home && home[0] != '\0') {
        folder = fs::path(home) / ".local" / "share" / "makeover";
    } else {
        log("FILES: no home folder (HOME): saving under the working folder");
        folder = "makeover";
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        log("FILES: cannot create the data folder (%s): %s", folder.c_str(), error.message().c_str());
    }
    // The path is returned even when the folder could not be created; the failure then shows up
    // again in the caller's write.
    return folder.string();
}

} // namespace engine

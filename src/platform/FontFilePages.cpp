#include "platform/FontFilePages.h"

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#endif

namespace platform {

#if defined(__linux__)

namespace {

struct Mapping {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    unsigned deviceMajor = 0;
    unsigned deviceMinor = 0;
    std::uint64_t inode = 0;
    std::string path;
};

std::string readWhole(const char* path)
{
    std::string text;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// The process's mappings that can never have been written: read-only, private, not code, of a
// file that is still there.
std::vector<Mapping> readOnlyFileMappings()
{
    std::vector<Mapping> found;
    const std::string maps = readWhole("/proc/self/maps");
    std::size_t lineStart = 0;
    while (lineStart < maps.size()) {
        std::size_t lineEnd = maps.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = maps.size();
        const std::string line = maps.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        Mapping mapping;
        char permissions[5] = {};
        std::uint64_t offset = 0;
        int pathAt = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " %4s %" SCNx64 " %x:%x %" SCNu64 " %n", &mapping.begin,
                        &mapping.end, permissions, &offset, &mapping.deviceMajor, &mapping.deviceMinor, &mapping.inode,
                        &pathAt)
                < 7
            || std::strcmp(permissions, "r--p") != 0 || mapping.inode == 0 || pathAt <= 0)
            continue;
        std::string_view path(line.c_str() + pathAt);
        constexpr std::string_view kDeleted = " (deleted)";
        if (path.empty() || path.front() != '/'
            || (path.size() >= kDeleted.size() && path.substr(path.size() - kDeleted.size()) == kDeleted))
            continue;
        mapping.path = path;
        found.push_back(std::move(mapping));
    }
    return found;
}

// Whether the file at the mapping's path is the mapped one and begins as a font file does:
// TrueType and OpenType fonts (1.0, "true", "OTTO") and their collections ("ttcf").
bool isFontFile(const Mapping& mapping)
{
    const int fd = ::open(mapping.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    unsigned char tag[4] = {};
    const bool same = ::fstat(fd, &status) == 0 && status.st_ino == mapping.inode
        && major(status.st_dev) == mapping.deviceMajor && minor(status.st_dev) == mapping.deviceMinor;
    const bool read = same && ::pread(fd, tag, sizeof tag, 0) == static_cast<ssize_t>(sizeof tag);
    ::close(fd);
    if (!read)
        return false;
    constexpr unsigned char kTags[][4] = {{0, 1, 0, 0}, {'t', 'r', 'u', 'e'}, {'O', 'T', 'T', 'O'}, {'t', 't', 'c', 'f'}};
    for (const auto& known : kTags) {
        if (std::memcmp(tag, known, sizeof tag) == 0)
            return true;
    }
    return false;
}

constexpr std::uint64_t kPresent = std::uint64_t{1} << 63;
constexpr std::uint64_t kSwapped = std::uint64_t{1} << 62;
constexpr std::uint64_t kFileOrShared = std::uint64_t{1} << 61;

// The resident pages of the range, from the page map; nothing when any page of it is anonymous
// (a private copy written, or memory that took the range's place) or the map cannot be read.
std::optional<std::size_t> residentFilePages(int pageMap, std::uintptr_t begin, std::uintptr_t end,
                                             std::uintptr_t pageSize, std::vector<std::uint64_t>& entries)
{
    const std::size_t pages = (end - begin) / pageSize;
    entries.resize(pages);
    const auto bytes = static_cast<ssize_t>(pages * sizeof(std::uint64_t));
    if (::pread(pageMap, entries.data(), pages * sizeof(std::uint64_t),
                static_cast<off_t>(begin / pageSize * sizeof(std::uint64_t)))
        != bytes)
        return std::nullopt;
    std::size_t resident = 0;
    for (const std::uint64_t entry : entries) {
        if ((entry & kSwapped) != 0 || ((entry & kPresent) != 0 && (entry & kFileOrShared) == 0))
            return std::nullopt;
        if ((entry & kPresent) != 0)
            ++resident;
    }
    return resident;
}

} // namespace

std::size_t releaseFontFilePages()
{
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return 0;
    static std::mutex mutex;
    static std::map<std::pair<std::uint64_t, std::string>, bool> fontFiles; // by inode and path, looked at once
    std::lock_guard lock(mutex);
    const int pageMap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pageMap < 0)
        return 0;
    std::size_t released = 0;
    std::vector<std::uint64_t> entries;
    for (const Mapping& mapping : readOnlyFileMappings()) {
        const auto known = fontFiles.try_emplace({mapping.inode, mapping.path}, false);
        if (known.second)
            known.first->second = isFontFile(mapping);
        if (!known.first->second)
            continue;
        const std::optional<std::size_t> resident =
            residentFilePages(pageMap, mapping.begin, mapping.end, static_cast<std::uintptr_t>(pageSize), entries);
        if (resident && *resident > 0
            && ::madvise(reinterpret_cast<void*>(mapping.begin), mapping.end - mapping.begin, MADV_DONTNEED) == 0)
            released += *resident * static_cast<std::size_t>(pageSize);
    }
    ::close(pageMap);
    return released;
}

#else

std::size_t releaseFontFilePages()
{
    return 0;
}

#endif

} // namespace platform

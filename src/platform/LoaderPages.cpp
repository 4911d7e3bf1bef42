#include "platform/LoaderPages.h"

#if defined(__linux__) && defined(__LP64__)
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>
#endif

namespace platform {

#if defined(__linux__) && defined(__LP64__)

namespace {

struct Range {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

bool readAt(int fd, void* into, std::size_t size, off_t offset)
{
    return ::pread(fd, into, size, offset) == static_cast<ssize_t>(size);
}

// The sections only the load and the start read: the dynamic relocations, which the loader applies
// once, and the static constructors, which run once before main.
constexpr const char* kLoadTimeSections[] = {".rela.dyn", ".text.startup"};

// Where the file's load-time sections lie, as addresses of the file's own (before the load bias);
// none when the file has none or cannot be read as a 64-bit ELF file.
std::vector<Range> loadTimeSectionsOf(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::vector<Range> found;
    Elf64_Ehdr header{};
    if (readAt(fd, &header, sizeof header, 0) && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0
        && header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_shentsize == sizeof(Elf64_Shdr) && header.e_shnum > 0
        && header.e_shstrndx < header.e_shnum) {
        std::vector<Elf64_Shdr> sections(header.e_shnum);
        const Elf64_Shdr* names = nullptr;
        if (readAt(fd, sections.data(), sections.size() * sizeof(Elf64_Shdr), static_cast<off_t>(header.e_shoff)))
            names = &sections[header.e_shstrndx];
        std::string table;
        if (names && names->sh_type == SHT_STRTAB && names->sh_size < (1u << 24)) {
            table.resize(names->sh_size);
            if (!readAt(fd, table.data(), table.size(), static_cast<off_t>(names->sh_offset)))
                table.clear();
        }
        for (const Elf64_Shdr& section : sections) {
            if (table.empty() || section.sh_name >= table.size() || section.sh_addr == 0
                || (section.sh_flags & SHF_ALLOC) == 0 || (section.sh_flags & SHF_WRITE) != 0)
                continue;
            for (const char* name : kLoadTimeSections) {
                if (std::strcmp(table.c_str() + section.sh_name, name) == 0)
                    found.push_back({section.sh_addr, section.sh_addr + section.sh_size});
            }
        }
    }
    ::close(fd);
    return found;
}

// The section's whole pages, in memory, when they lie inside one loaded segment that is never
// written and outside the part the loader makes read-only after writing it (RELRO); empty otherwise.
Range releasablePages(const dl_phdr_info& object, Range table, std::uintptr_t pageSize)
{
    if (table.begin >= table.end)
        return {};
    bool insideReadOnlySegment = false;
    for (int i = 0; i < object.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = object.dlpi_phdr[i];
        const std::uintptr_t segmentEnd = segment.p_vaddr + segment.p_memsz;
        const bool overlaps = table.begin < segmentEnd && segment.p_vaddr < table.end;
        if (segment.p_type == PT_GNU_RELRO && overlaps)
            return {};
        if (segment.p_type == PT_LOAD && overlaps) {
            if ((segment.p_flags & PF_W) != 0 || table.begin < segment.p_vaddr || table.end > segmentEnd)
                return {};
            insideReadOnlySegment = true;
        }
    }
    if (!insideReadOnlySegment)
        return {};
    const std::uintptr_t begin = (object.dlpi_addr + table.begin + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = (object.dlpi_addr + table.end) & ~(pageSize - 1);
    return begin < end ? Range{begin, end} : Range{};
}

struct Walk {
    std::uintptr_t pageSize = 0;
    std::size_t released = 0;
    std::set<std::pair<std::uintptr_t, std::string>>* seen = nullptr; // the files looked at before
};

int releaseTableOf(dl_phdr_info* object, std::size_t, void* data)
{
    auto& walk = *static_cast<Walk*>(data);
    // The program itself comes first, without a name; the kernel's vDSO has no file.
    const bool program = object->dlpi_name == nullptr || object->dlpi_name[0] == '\0';
    if (!program && object->dlpi_name[0] != '/')
        return 0;
    if (!walk.seen->emplace(object->dlpi_addr, program ? std::string() : std::string(object->dlpi_name)).second)
        return 0;
    // A library whose file was replaced on disk since it was loaded can only have the wrong pages
    // of its never-written segments let go of: they come back from the loaded file when read.
    for (const Range section : loadTimeSectionsOf(program ? "/proc/self/exe" : object->dlpi_name)) {
        const Range pages = releasablePages(*object, section, walk.pageSize);
        if (pages.begin < pages.end
            && ::madvise(reinterpret_cast<void*>(pages.begin), pages.end - pages.begin, MADV_DONTNEED) == 0)
            walk.released += pages.end - pages.begin;
    }
    return 0;
}

} // namespace

std::size_t releaseLoadTimePages()
{
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return 0;
    static std::mutex mutex;
    static std::set<std::pair<std::uintptr_t, std::string>> seen;
    std::lock_guard lock(mutex);
    Walk walk{static_cast<std::uintptr_t>(pageSize), 0, &seen};
    ::dl_iterate_phdr(releaseTableOf, &walk);
    return walk.released;
}

#else

std::size_t releaseLoadTimePages()
{
    return 0;
}

#endif

} // namespace platform

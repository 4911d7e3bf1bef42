// The relocation tables' pages: the program's own table, which the loader read at the start, is
// no longer resident after the release, and a page of it read again is mapped in again with the
// file's bytes; each file is looked at once, so a second release lets go of nothing more.
#include "platform/LoaderPages.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Table {
    std::uintptr_t address = 0; // in memory
    std::uint64_t fileOffset = 0;
    std::uint64_t size = 0;
};

// The program's `.rela.dyn`, read from its file's section headers.
Table programRelocationTable()
{
    Table table;
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return table;
    Elf64_Ehdr header{};
    std::vector<Elf64_Shdr> sections;
    std::string names;
    if (::pread(fd, &header, sizeof header, 0) == sizeof header && header.e_shentsize == sizeof(Elf64_Shdr)) {
        sections.resize(header.e_shnum);
        const auto bytes = static_cast<ssize_t>(sections.size() * sizeof(Elf64_Shdr));
        if (::pread(fd, sections.data(), sections.size() * sizeof(Elf64_Shdr), static_cast<off_t>(header.e_shoff)) != bytes
            || header.e_shstrndx >= sections.size())
            sections.clear();
    }
    if (!sections.empty()) {
        const Elf64_Shdr& strings = sections[header.e_shstrndx];
        names.resize(strings.sh_size);
        if (::pread(fd, names.data(), names.size(), static_cast<off_t>(strings.sh_offset)) != static_cast<ssize_t>(names.size()))
            names.clear();
    }
    std::uintptr_t bias = 0;
    ::dl_iterate_phdr([](dl_phdr_info* object, std::size_t, void* data) {
        *static_cast<std::uintptr_t*>(data) = object->dlpi_addr;
        return 1; // the program comes first
    }, &bias);
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name < names.size() && std::strcmp(names.c_str() + section.sh_name, ".rela.dyn") == 0)
            table = {bias + section.sh_addr, section.sh_offset, section.sh_size};
    }
    ::close(fd);
    return table;
}

// Whether the page holding the address is mapped in the process now (bit 63 of its page map entry).
bool resident(std::uintptr_t address)
{
    const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    std::uint64_t entry = 0;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const bool read = fd >= 0 && ::pread(fd, &entry, sizeof entry, static_cast<off_t>(address / page * sizeof entry)) == sizeof entry;
    if (fd >= 0)
        ::close(fd);
    return read && (entry >> 63) != 0;
}

TEST(LoaderPagesTest, TheProgramsRelocationTableIsLetGoOfAndReadAgainFromItsFile)
{
    const Table table = programRelocationTable();
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    ASSERT_GT(table.size, 4 * page) << "the test program has a relocation table of several pages";
    // The table's whole pages, and one in the middle of them.
    const std::uintptr_t first = (table.address + page - 1) / page * page;
    const std::uintptr_t last = (table.address + table.size) / page * page; // excluded
    const std::uintptr_t middle = first + (last - first) / page / 2 * page;
    ASSERT_TRUE(resident(middle)) << "the loader has read the table";

    const std::size_t released = platform::releaseLoadTimePages();
    EXPECT_GE(released, last - first);
    for (std::uintptr_t at = first; at < last; at += page)
        ASSERT_FALSE(resident(at)) << "page " << (at - first) / page << " of the table";

    // Read again, the page holds the file's bytes.
    std::vector<unsigned char> fromFile(page);
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const auto offset = static_cast<off_t>(table.fileOffset + (middle - table.address));
    ASSERT_EQ(::pread(fd, fromFile.data(), page, offset), static_cast<ssize_t>(page));
    ::close(fd);
    std::vector<unsigned char> inMemory(page);
    std::memcpy(inMemory.data(), reinterpret_cast<const void*>(middle), page);
    EXPECT_EQ(inMemory, fromFile);
    EXPECT_TRUE(resident(middle));

    EXPECT_EQ(platform::releaseLoadTimePages(), 0u) << "every file loaded was looked at already";
}

} // namespace

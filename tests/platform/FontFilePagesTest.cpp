// The font files' pages: text drawn after the release, from pages read again from the file, is
// drawn as before it, and only mappings that hold nothing but a font file's own bytes go.
#include "platform/FontFilePages.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const std::uintptr_t kPage = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));

struct Range {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    std::string path;
};

// The process's mappings of files named as fonts are (the test's own reading of the maps).
std::vector<Range> fontMappings()
{
    std::vector<Range> found;
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return found;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        Range range;
        char path[4096] = {};
        if (std::sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %*s %*s %*s %*s %4095s", &range.begin, &range.end, path) != 3)
            continue;
        range.path = path;
        for (const char* suffix : {".ttf", ".ttc", ".otf", ".otc"}) {
            if (range.path.size() > 4 && range.path.compare(range.path.size() - 4, 4, suffix) == 0)
                found.push_back(range);
        }
    }
    std::fclose(maps);
    return found;
}

// How many of the range's pages are mapped in the process now (bit 63 of their page map entries).
std::size_t residentPages(std::uintptr_t begin, std::uintptr_t end)
{
    const int fd = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::vector<std::uint64_t> entries((end - begin) / kPage);
    const auto bytes = static_cast<ssize_t>(entries.size() * sizeof(std::uint64_t));
    const bool read = ::pread(fd, entries.data(), entries.size() * sizeof(std::uint64_t),
                              static_cast<off_t>(begin / kPage * sizeof(std::uint64_t)))
        == bytes;
    ::close(fd);
    std::size_t resident = 0;
    for (const std::uint64_t entry : entries)
        resident += read && (entry >> 63) != 0 ? 1 : 0;
    return resident;
}

std::size_t residentPages(const std::vector<Range>& ranges)
{
    std::size_t resident = 0;
    for (const Range& range : ranges)
        resident += residentPages(range.begin, range.end);
    return resident;
}

QImage drawn(const QFont& font, const QString& text)
{
    QImage image(480, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 44), text);
    painter.end();
    return image;
}

TEST(FontFilePagesTest, TextDrawnAfterTheReleaseReadsTheFontAgainAndLooksTheSame)
{
    QFont font;
    font.setPixelSize(29); // a size nothing else in the test program draws at
    const QString text = QStringLiteral("Glyph outlines 0123456789 \u6587\u5B57\u6D4B\u8BD5");
    const QImage before = drawn(font, text);
    QPainterPath outlineBefore;
    outlineBefore.addText(QPointF(4, 44), font, text);
    const std::vector<Range> fonts = fontMappings();
    ASSERT_FALSE(fonts.empty()) << "FreeType maps the font files it draws from";
    ASSERT_GT(residentPages(fonts), 0u);

    EXPECT_GE(platform::releaseFontFilePages(), kPage);
    EXPECT_EQ(residentPages(fonts), 0u);

    // A second engine for the same face rasterises the glyphs again, from the file's pages.
    QFont sameFace = font;
    sameFace.setStyleStrategy(QFont::PreferQuality);
    EXPECT_EQ(drawn(sameFace, text), before);
    EXPECT_GT(residentPages(fonts), 0u) << "the glyphs were read from the font's file again";
    QPainterPath outlineAfter;
    outlineAfter.addText(QPointF(4, 44), font, text);
    EXPECT_FALSE(outlineAfter.isEmpty());
    EXPECT_EQ(outlineAfter, outlineBefore);
    EXPECT_EQ(drawn(font, text), before) << "from the glyph cache";
}

// Mappings the test makes of a font file's copy, each read or written, then left read-only.
struct MappingCase {
    const char* name;
    bool fontTag;   // the file starts as a font does
    bool written;   // a page of it was written (the process's own copy) before it was made read-only
    bool letGoOf;
};

class FontFileMappingTest : public testing::TestWithParam<MappingCase> {};

TEST_P(FontFileMappingTest, OnlyAFontFilesOwnPagesGo)
{
    const MappingCase& c = GetParam();
    (void)drawn(QFont(), QStringLiteral("Aa")); // so that a font file is mapped, whose bytes the copy takes
    const std::vector<Range> fonts = fontMappings();
    ASSERT_FALSE(fonts.empty());
    QFile source(QString::fromStdString(fonts.front().path));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.read(64 * static_cast<qint64>(kPage));
    ASSERT_EQ(bytes.size(), 64 * static_cast<qsizetype>(kPage));
    if (!c.fontTag)
        std::memcpy(bytes.data(), "data", 4);
    QTemporaryDir dir;
    QFile copy(dir.filePath(QStringLiteral("copy.ttf")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    ASSERT_EQ(copy.write(bytes), bytes.size());
    copy.close();

    const int fd = ::open(QFile::encodeName(copy.fileName()).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    void* mapped = ::mmap(nullptr, size, PROT_READ | (c.written ? PROT_WRITE : 0), MAP_PRIVATE, fd, 0);
    ::close(fd);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* pages = static_cast<volatile unsigned char*>(mapped);
    unsigned sum = 0;
    for (std::size_t at = 0; at < size; at += kPage)
        sum += pages[at];
    if (c.written)
        pages[kPage + 1] = static_cast<unsigned char>(~bytes[static_cast<qsizetype>(kPage) + 1]);
    ASSERT_EQ(::mprotect(mapped, size, PROT_READ), 0);
    const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
    ASSERT_EQ(residentPages(begin, begin + size), size / kPage) << sum;

    platform::releaseFontFilePages();

    EXPECT_EQ(residentPages(begin, begin + size), c.letGoOf ? 0 : size / kPage);
    EXPECT_EQ(std::memcmp(mapped, bytes.constData(), 4), 0);
    const unsigned char written = pages[kPage + 1];
    if (c.written)
        EXPECT_EQ(written, static_cast<unsigned char>(~bytes[static_cast<qsizetype>(kPage) + 1]))
            << "the written page is kept";
    else
        EXPECT_EQ(std::memcmp(mapped, bytes.constData(), size), 0) << "read again from the file";
    ::munmap(mapped, size);
}

INSTANTIATE_TEST_SUITE_P(Mappings, FontFileMappingTest,
                         testing::Values(MappingCase{"FontFileRead", true, false, true},
                                         MappingCase{"FontFileWritten", true, true, false},
                                         MappingCase{"OtherFileRead", false, false, false}),
                         [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

} // namespace

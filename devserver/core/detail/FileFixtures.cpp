#include "devserver/core/detail/FileFixtures.h"

#include "devserver/core/DemoFiles.h"
#include "devserver/core/detail/PictureMaker.h"


namespace devserver::detail::FileFixtures {

namespace {

constexpr int kGifSide = 16;
// Codes of a GIF image with a minimum code size of 2: four colours, clear 4, end 5.
constexpr quint8 kGifMinimumCodeSize = 2;
constexpr quint16 kGifClear = 4;
constexpr quint16 kGifEnd = 5;
constexpr int kGifCodeBits = 3;

void appendLittleEndian16(QByteArray& out, quint16 value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

// The data sub-blocks of a byte stream: at most 255 bytes each, then the empty block.
void appendSubBlocks(QByteArray& out, const QByteArray& data)
{
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype length = std::min<qsizetype>(255, data.size() - at);
        out += char(length);
        out += data.sliced(at, length);
    }
    out += char(0);
}

// LZW data that any decoder reads: a clear code before every pixel keeps the table empty,
// so every code stays 3 bits wide.
QByteArray lzwPixels(const QList<quint8>& pixels)
{
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    const auto put = [&](quint16 code) {
        buffer |= quint32(code) << bits;
        bits += kGifCodeBits;
        while (bits >= 8) {
            out += char(buffer & 0xFF);
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (quint8 pixel : pixels) {
        put(kGifClear);
        put(pixel);
    }
    put(kGifEnd);
    if (bits > 0)
        out += char(buffer & 0xFF);
    return out;
}

// A CSV timetable, long enough to come in several chunks.
QByteArray timetable()
{
    QByteArray csv = "class,week,day,period,course,room\n";
    static const char* const kClasses[] = {"计科2101", "软件2201", "数学2301", "英语2102"};
    static const char* const kCourses[] = {"数据结构", "大学英语", "高等数学", "操作系统", "体育"};
    for (int schoolClass = 0; schoolClass < 4; ++schoolClass) {
        for (int week = 1; week <= 18; ++week) {
            for (int day = 1; day <= 5; ++day) {
                for (int period = 1; period <= 4; ++period) {
                    csv += QByteArray(kClasses[schoolClass]) + ',' + QByteArray::number(week) + ',' + QByteArray::number(day)
                         + ',' + QByteArray::number(period) + ',' + kCourses[(schoolClass + week + day + period) % 5] + ",A"
                         + QByteArray::number(100 + day * 10 + period) + '\n';
                }
            }
        }
    }
    return csv;
}

// A two-frame animated 16 x 16 GIF padded with a comment to exactly `size` bytes (at least 1 KB).
QByteArray animatedGif(qsizetype size)
{
    QByteArray gif;
    gif.reserve(size);
    gif += "GIF89a";
    appendLittleEndian16(gif, kGifSide);
    appendLittleEndian16(gif, kGifSide);
    gif += char(0xF1); // a global table of 4 colours, 8-bit colour resolution
    gif += char(0);    // background colour
    gif += char(0);    // no aspect ratio
    gif += QByteArray("\xff\xff\xff" "\x2e\x7d\xd2" "\xf2\x9b\x38" "\x3a\xa6\x5b", 12);
    gif += QByteArray("\x21\xff\x0b" "NETSCAPE2.0" "\x03\x01\x00\x00\x00", 19); // loop for ever
    for (int frame = 0; frame < 2; ++frame) {
        gif += QByteArray("\x21\xf9\x04\x00", 4);
        appendLittleEndian16(gif, 50); // half a second
        gif += QByteArray("\x00\x00", 2);
        gif += char(0x2C);
        appendLittleEndian16(gif, 0);
        appendLittleEndian16(gif, 0);
        appendLittleEndian16(gif, kGifSide);
        appendLittleEndian16(gif, kGifSide);
        gif += char(0);
        QList<quint8> pixels;
        for (int y = 0; y < kGifSide; ++y)
            for (int x = 0; x < kGifSide; ++x)
                pixels.append(((x / 4 + y / 4 + frame) % 2) ? quint8(1 + frame) : quint8(3 - frame));
        gif += char(kGifMinimumCodeSize);
        appendSubBlocks(gif, lzwPixels(pixels));
    }
    // A comment extension fills the file to its size: its sub-blocks take what is left but the
    // introducer, the label, the terminator and the trailer.
    qsizetype left = size - gif.size() - 4;
    Q_ASSERT(left >= 2);
    gif += QByteArray("\x21\xfe", 2);
    static const QByteArray kPadding = "tovane demo animation; padding to an exact size. ";
    // Every sub-block's text starts the padding afresh: one block's worth, cut to each length.
    const QByteArray blockText = kPadding.repeated(255 / kPadding.size() + 1);
    while (left > 0) {
        qsizetype length = std::min<qsizetype>(255, left - 1);
        if (left - (length + 1) == 1)
            --length; // a lone byte left over could not be a sub-block of its own
        gif += char(length);
        gif += QByteArrayView(blockText).first(length);
        left -= length + 1;
    }
    gif += char(0);
    gif += char(0x3B);
    return gif;
}

QByteArray gb18030Notes()
{
    // "会议记录\n明天下午三点在图书馆讨论课程设计，请带上笔记本。\n"
    return QByteArray("\xbb\xe1\xd2\xe9\xbc\xc7\xc2\xbc\x0a\xc3\xf7\xcc\xec\xcf\xc2\xce\xe7\xc8\xfd\xb5\xe3\xd4\xda\xcd"
                      "\xbc\xca\xe9\xb9\xdd\xcc\xd6\xc2\xdb\xbf\xce\xb3\xcc\xc9\xe8\xbc\xc6\xa3\xac\xc7\xeb\xb4\xf8"
                      "\xc9\xcf\xb1\xca\xbc\xc7\xb1\xbe\xa1\xa3\x0a");
}

} // namespace

QByteArray amrVoice(int frames)
{
    // Each 12.2 kbit/s frame is its header byte (mode 7, quality bit set) and 31 bytes of
    // speech bits; any bits decode, so they come from a fixed sequence.
    QByteArray amr = "#!AMR\n";
    quint32 state = 0x2545F491;
    for (int frame = 0; frame < frames; ++frame) {
        amr += char(0x3C);
        for (int i = 0; i < 31; ++i) {
            state = state * 1664525u + 1013904223u;
            amr += char(state >> 24);
        }
    }
    return amr;
}

std::vector<Blob> make()
{
    using namespace DemoFiles;
    const auto blob = [](const QString& key, const QString& name, QByteArray type, QByteArray data,
                         bool withoutLength = false) {
        return Blob{key, kOwner, name, std::move(type), std::move(data), withoutLength};
    };
    return {
        blob(kPhotoKey, kPhotoKey, "image/jpeg", PictureMaker::photoJpeg(0x5eed, 640, 480)),
        blob(kGifKey819199, kGifKey819199, "image/gif", animatedGif(kGifSize819199)),
        blob(kGifKey819200, kGifKey819200, "image/gif", animatedGif(kGifSize819200)),
        blob(kVoiceKey, kVoiceKey + QStringLiteral(".amr"), "audio/amr", amrVoice(150)),
        blob(kNotesKey, kNotesName, "text/plain; charset=GB18030", gb18030Notes()),
        blob(kStreamKey, kStreamName, "text/csv; charset=UTF-8", timetable(), true),
        blob(kNoExtensionKey, kNoExtensionName, "application/octet-stream",
             "Tovane demo file without an extension.\nIt is served as plain bytes.\n"),
    };
}

} // namespace devserver::detail::FileFixtures

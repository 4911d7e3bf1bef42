#include "devserver/core/detail/GroupShareFixtures.h"

#include "devserver/core/DemoGroupFiles.h"
#include "devserver/core/detail/PictureMaker.h"

#include <QStringEncoder>

#include <array>

namespace devserver::detail::GroupShareFixtures {

namespace {

constexpr quint64 kGroupOwner = 200001;
constexpr quint64 kUploadingMember = 100003;
// The first seeded upload time (2025-09-01); each further file a day later.
constexpr qint64 kFirstUpload = 1756684800;
constexpr qint64 kSecondsPerDay = 86400;

// "班会纪要\n时间：周五下午三点\n地点：教学楼 A101\n"
QByteArray gb18030Minutes()
{
    return QByteArray("\xb0\xe0\xbb\xe1\xbc\xcd\xd2\xaa\x0a\xca\xb1\xbc\xe4\xa3\xba\xd6\xdc\xce\xe5\xcf\xc2\xce\xe7\xc8\xfd"
                      "\xb5\xe3\x0a\xb5\xd8\xb5\xe3\xa3\xba\xbd\xcc\xd1\xa7\xc2\xa5\x20\x41\x31\x30\x31\x0a");
}

// "请先阅读本说明，再提交作业。\n"
QByteArray gb18030Readme()
{
    return QByteArray("\xc7\xeb\xcf\xc8\xd4\xc4\xb6\xc1\xb1\xbe\xcb\xb5\xc3\xf7\xa3\xac\xd4\xd9\xcc\xe1\xbd\xbb\xd7\xf7\xd2"
                      "\xb5\xa1\xa3\x0a");
}

QByteArray utf16WithByteOrderMark(const QString& text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

void appendLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

// A one-page PDF with a line of text; the cross-reference table holds the real offsets.
QByteArray pdfDocument()
{
    const QByteArray content = "BT /F1 24 Tf 72 760 Td (Lab guide: data structures, week 3) Tj ET\n";
    const std::array<QByteArray, 5> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(qulonglong(i + 1)) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(qulonglong(objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(qlonglong(offset)).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(qulonglong(objects.size() + 1)) + " /Root 1 0 R >>\nstartxref\n"
         + QByteArray::number(qlonglong(xref)) + "\n%%EOF\n";
    return pdf;
}

quint32 zipCrc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A ZIP archive of stored (uncompressed) entries with UTF-8 names, dated 1980-01-01.
QByteArray storedZip(const QList<std::pair<QByteArray, QByteArray>>& entries)
{
    constexpr quint32 kUtf8Names = 0x0800;
    constexpr quint32 kFirstDay = 0x21; // 1980-01-01 in DOS date form
    QByteArray zip;
    QByteArray directory;
    for (const auto& [name, data] : entries) {
        const auto offset = quint32(zip.size());
        const quint32 crc = zipCrc32(data);
        // What the local header and the central directory entry share, from "version needed".
        QByteArray common;
        appendLittleEndian(common, 20, 2);
        appendLittleEndian(common, kUtf8Names, 2);
        appendLittleEndian(common, 0, 2); // stored
        appendLittleEndian(common, 0, 2); // time
        appendLittleEndian(common, kFirstDay, 2);
        appendLittleEndian(common, crc, 4);
        appendLittleEndian(common, quint32(data.size()), 4);
        appendLittleEndian(common, quint32(data.size()), 4);
        appendLittleEndian(common, quint32(name.size()), 2);
        appendLittleEndian(common, 0, 2); // no extra field

        appendLittleEndian(zip, 0x04034b50, 4);
        zip += common + name + data;

        appendLittleEndian(directory, 0x02014b50, 4);
        appendLittleEndian(directory, 20, 2); // made by
        directory += common;
        appendLittleEndian(directory, 0, 2); // no comment
        appendLittleEndian(directory, 0, 2); // disk
        appendLittleEndian(directory, 0, 2); // internal attributes
        appendLittleEndian(directory, 0, 4); // external attributes
        appendLittleEndian(directory, offset, 4);
        directory += name;
    }
    const auto directoryOffset = quint32(zip.size());
    zip += directory;
    appendLittleEndian(zip, 0x06054b50, 4);
    appendLittleEndian(zip, 0, 4); // this disk, the directory's disk
    appendLittleEndian(zip, quint32(entries.size()), 2);
    appendLittleEndian(zip, quint32(entries.size()), 2);
    appendLittleEndian(zip, quint32(directory.size()), 4);
    appendLittleEndian(zip, directoryOffset, 4);
    appendLittleEndian(zip, 0, 2); // no comment
    return zip;
}

// A word-processing document (Office Open XML) of one paragraph.
QByteArray officeDocument()
{
    const QByteArray declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    return storedZip({
        {"[Content_Types].xml",
         declaration + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                       R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                       R"(<Default Extension="xml" ContentType="application/xml"/>)"
                       R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
                       R"(</Types>)"},
        {"_rels/.rels",
         declaration + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                       R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
                       R"(</Relationships>)"},
        {"word/document.xml",
         declaration + R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                       R"(<w:body><w:p><w:r><w:t>)" + QStringLiteral("课程设计要求：第十周前提交设计报告。").toUtf8()
                       + R"(</w:t></w:r></w:p></w:body></w:document>)"},
    });
}

} // namespace

std::vector<SharedFile> make()
{
    using namespace DemoGroupFiles;
    std::vector<SharedFile> files;
    const auto add = [&files](const QString& fid, const QString& name, QByteArray data, quint64 uploader = kGroupOwner) {
        const qint64 ctime = kFirstUpload + qint64(files.size()) * kSecondsPerDay;
        files.push_back(GroupShareDisk::makeFile(fid, kGroup, name, std::move(data), ctime, uploader));
    };
    add(kGb18030TextFid, QStringLiteral("班会纪要.txt"), gb18030Minutes());
    add(kUtf8TextFid, QStringLiteral("课程说明.txt"), QStringLiteral("课程说明\n数据结构每周二、四上课。\n").toUtf8());
    add(kUtf16TextFid, QStringLiteral("值日表.txt"), utf16WithByteOrderMark(QStringLiteral("值日表\n周一：张磊\n周二：王刚\n")));
    add(kUpperCaseTextFid, QStringLiteral("README.TXT"), gb18030Readme());
    add(kPdfFid, QStringLiteral("实验指导书.pdf"), pdfDocument());
    add(kPngFid, QStringLiteral("合影.png"), PictureMaker::photoPng(0x9a11e, 320, 240));
    add(kOfficeFid, QStringLiteral("课程设计要求.docx"), officeDocument());
    add(kTraversalNameFid, QStringLiteral("../../作业提交说明.txt"), QStringLiteral("作业请在周日前提交。\n").toUtf8());
    add(kBadMd5Fid, QStringLiteral("成绩单.txt"), QStringLiteral("成绩将在期末公布。\n").toUtf8(), kUploadingMember);
    files.back().md5 = kBadMd5;
    return files;
}

} // namespace devserver::detail::GroupShareFixtures

#pragma once

#include <QString>

namespace devserver::DemoGroupFiles {

// The files the shared disk of the class group 500001 (category 5, owned by 200001, managed
// also by 100002) holds from the start, for the client's tests and the demo. They are made
// when the server starts (no fixture file ships) and reached by file id through "gshare/down".
inline constexpr quint64 kGroup = 500001;
inline constexpr int kCategory = 5;

// "班会纪要.txt": Chinese text in GB 18030.
inline const QString kGb18030TextFid = QStringLiteral("700001");
// "课程说明.txt": Chinese text in UTF-8 (which also reads as GB 18030, byte for byte).
inline const QString kUtf8TextFid = QStringLiteral("700002");
// "值日表.txt": UTF-16 (little-endian) with a byte-order mark.
inline const QString kUtf16TextFid = QStringLiteral("700003");
// "README.TXT": GB 18030 text under an upper-case extension.
inline const QString kUpperCaseTextFid = QStringLiteral("700004");
// "实验指导书.pdf": a one-page PDF.
inline const QString kPdfFid = QStringLiteral("700005");
// "合影.png": a 320 x 240 PNG.
inline const QString kPngFid = QStringLiteral("700006");
// "课程设计要求.docx": a one-paragraph word-processing document.
inline const QString kOfficeFid = QStringLiteral("700007");
// "../../作业提交说明.txt": a name that climbs out of a folder.
inline const QString kTraversalNameFid = QStringLiteral("700008");
// "成绩单.txt", uploaded by the member 100003, whose "md5" is a path, not 32 hex digits.
inline const QString kBadMd5Fid = QStringLiteral("700009");
inline const QString kBadMd5 = QStringLiteral("../../../tovane-outside");

} // namespace devserver::DemoGroupFiles

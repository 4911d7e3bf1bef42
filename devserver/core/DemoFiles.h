#pragma once

#include <QString>

namespace devserver::DemoFiles {

// The files the file server holds from its start, for the client's tests and the demo. They
// are made when the server starts (no fixture file ships), all owned by one demo teacher, and
// reached by key: GET ops/down.php?k=KEY, or ofs/down.php?uid=kOwner&k=KEY.
inline constexpr quint64 kOwner = 200001;

// A 640 x 480 JPEG photo.
inline const QString kPhotoKey = QStringLiteral("demo-photo.jpg");
// Two-frame animated GIFs of exactly 819,199 and 819,200 bytes: either side of the largest
// GIF a chat bubble animates.
inline const QString kGifKey819199 = QStringLiteral("demo-anim-819199.gif");
inline const QString kGifKey819200 = QStringLiteral("demo-anim-819200.gif");
inline constexpr qsizetype kGifSize819199 = 819199;
inline constexpr qsizetype kGifSize819200 = 819200;
// A three-second AMR-NB voice (12.2 kbit/s frames), named "<key>.amr".
inline const QString kVoiceKey = QStringLiteral("demovoice01");
// "notes.txt": Chinese text in GB 18030.
inline const QString kNotesKey = QStringLiteral("demonotes01");
inline const QString kNotesName = QStringLiteral("notes.txt");
// A file served without a length (chunked).
inline const QString kStreamKey = QStringLiteral("demostream01");
inline const QString kStreamName = QStringLiteral("课程表.csv");
// A file whose name has no extension.
inline const QString kNoExtensionKey = QStringLiteral("demonoext01");
inline const QString kNoExtensionName = QStringLiteral("README");
// Made only when the options ask for it (DevServerOptions::benchmarkFileBytes).
inline const QString kBenchmarkFileKey = QStringLiteral("bench-file.bin");

} // namespace devserver::DemoFiles

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// One block of a picture to upload to the unified image service. The life square's uploader
// sets fileSize, md5 and fileName once per picture and offset, imageBlockSeq, imageBlockCount and
// imageBlockData for each block.
struct UploadImageParam {
    std::int64_t resoucesId = 0;
    // MD5 of the whole picture, lower-case hex.
    QString md5;
    // Where this block starts in the whole picture, in bytes.
    std::uint64_t offset = 0;
    std::uint64_t fileSize = 0;
    QByteArray imageBlockData;
    std::uint64_t imageBlockCount = 0;
    // Counted from 1.
    std::uint64_t imageBlockSeq = 0;
    QString fileName;
    // The folder on the service; a null text means the root "/".
    QString path;
};

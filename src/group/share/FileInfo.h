#pragma once

#include <QMetaType>
#include <QString>

#include <memory>

// One file of a group's shared disk, as the list reply describes it. `filename` is the local
// path of its cached copy, which only the files screen sets.
struct FileInfo {
    QString fid;
    QString name;
    QString md5;
    QString sha1;
    qint64 type = 0;
    qint64 ctime = 0;
    qint64 size = 0;
    qint64 down = 0;
    qint64 uid = 0;
    qint64 cflag = 0;
    QString filename;
};

using FileInfoPtr = std::shared_ptr<FileInfo>;

Q_DECLARE_METATYPE(FileInfoPtr)

#pragma once

#include "foundation/common_framework/db/YbSimpleDBObj.h"

#include <QList>

// One fragment of microblog reads: a small SQLite file made from "QXReadingStat.template",
// whose table `qxReadingRec` holds one topic id per read in rowid order. Used on one thread at
// a time.
class ReadingStatDB : public YbSimpleDBObj {
public:
    static inline const QString kTemplateName = QStringLiteral("QXReadingStat.template");
    static constexpr qsizetype kRowsPerTransaction = 100;

    // The fragment `fileName` in the folder `relativeDir` under the Documents folder.
    ReadingStatDB(const QString& relativeDir, const QString& fileName);

    // Inserts the ids in order, one transaction per 100 rows. False when a write or a commit
    // failed (what was committed before stays).
    bool addArrayWeiboReadingCount(const QList<quint64>& weiboIds);
    // The first `amount` rows by rowid: their ids (a null reads as 0) and rowids. None when the
    // table cannot be read.
    struct Bunch {
        QList<quint64> weiboIds;
        QList<qint64> rowids;
    };
    std::optional<Bunch> getWeiboIdBunchWithAmout(qsizetype amount);
    // Deletes exactly the rows read into the bunch, so rows written after them stay.
    bool removeRecords(const QList<qint64>& rowids);
    bool clearAllRecords();
};

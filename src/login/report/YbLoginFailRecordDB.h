#pragma once

#include "login/report/YbLoginFailRecord.h"

#include "foundation/common_framework/db/YbSimpleDBObj.h"

#include <QList>

#include <optional>

// One login-failure fragment: a small SQLite file made from the template
// "loginFailRecord.template", whose table `loginFailRec` holds records as JSON text
// (`failContext`) with the format version `ver` 1, in rowid order. Used by the reporter on one
// thread at a time.
class YbLoginFailRecordDB : public YbSimpleDBObj {
public:
    static inline const QString kTemplateName = QStringLiteral("loginFailRecord.template");

    // The fragment `fileName` in the folder `relativeDir` under the Documents folder.
    YbLoginFailRecordDB(const QString& relativeDir, const QString& fileName);

    // Inserts the records in order inside one transaction, committed every 100 records and after
    // the last. False when a write or a commit failed (what was committed before stays).
    bool addArrayLoginFailRecord(const QList<YbLoginFailRecord>& records);
    // The record of the first row, or none when the table is empty.
    std::optional<YbLoginFailRecord> getTopLoginFailRecord();
    // Deletes the first `amount` rows.
    bool removeFrontRecordsWithAmount(qsizetype amount);
    bool clearAllRecords();
};

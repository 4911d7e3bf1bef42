#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// One new student (a junior) as a senior's screens show it, made from a welcome-new list item
// or a `juniorRelation` or `juniorRequest` row.
struct JuniorInfo {
    quint64 uid = 0;
    QString name = QStringLiteral("");
    // 0 not given, 1 male, 2 female.
    qint32 sex = 0;
    // The year of entering the university as decimal text.
    QString joinDate = QStringLiteral("");
    QString professionName = QStringLiteral("");
    // Whether the senior has agreed to tutor this junior.
    bool isAgree = false;

    // The records of the list items, in their order; items without a user id are left out.
    static QList<std::shared_ptr<JuniorInfo>> deCodeJsonOfDict(const QVariant& items);
    // The calendar year (device time zone) of a join date in seconds since 1970, as text.
    static QString extractYearFromJoinDate(const QVariant& joinDate);
};

using JuniorInfoPtr = std::shared_ptr<JuniorInfo>;
using JuniorInfoList = QList<JuniorInfoPtr>;

#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// One senior student (a tutor, or one a junior may apply to) as the junior's screens show it,
// made from a welcome-new list item or a `seniorRelation` row.
struct SeniorInfo {
    quint64 uid = 0;
    QString name = QStringLiteral("");
    // The home-town region code and the high-school code; screens turn them into names.
    QString hometownCode = QStringLiteral("");
    QString highSchoolCode = QStringLiteral("");
    // The declaration to new students: the Base64 form of its UTF-8 text, as the server sends it.
    QString seniorDeclar = QStringLiteral("");
    // 0 not given, 1 male, 2 female.
    qint32 sex = 0;
    // Never filled from the server.
    QString className = QStringLiteral("");
    QString professionalName = QStringLiteral("");
    // The year of entering the university as decimal text; null until known.
    QString joinDate;
    // Whether the current junior has applied to (or is coached by) this senior.
    bool isApplideForTutor = false;

    // The records of the list items, in their order; items without a user id are left out.
    static QList<std::shared_ptr<SeniorInfo>> deCodeJsonOfDict(const QVariant& items);
    // The calendar year (device time zone) of a join date in seconds since 1970, as text.
    static QString extractYearFromJoinDate(const QVariant& joinDate);
};

using SeniorInfoPtr = std::shared_ptr<SeniorInfo>;
using SeniorInfoList = QList<SeniorInfoPtr>;

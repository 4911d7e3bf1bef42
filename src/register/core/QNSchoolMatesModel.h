#pragma once

#include <QString>

#include <QtGlobal>

// One person the guide suggests following: a townsman (same home region) or a schoolmate (same
// high school).
struct QNSchoolMatesModel {
    static constexpr qint32 kTownsman = 1;
    static constexpr qint32 kSchoolmate = 2;

    qint32 type = 0; // kTownsman, kSchoolmate, or a relationship without a name
    QString name;
    bool isSelected = false; // chosen to be followed
    quint64 uid = 0;
    QString urlString; // the avatar's address, when known

    static QNSchoolMatesModel initWithType(qint32 type, const QString& name, const QString& urlString)
    {
        return {type, name, false, 0, urlString};
    }
    static QNSchoolMatesModel initWithType(qint32 type, const QString& name, quint64 uid)
    {
        return {type, name, false, uid, {}};
    }

    // "同乡", "同学", or "未知" for another relationship.
    QString getTypeString() const;

    friend bool operator==(const QNSchoolMatesModel&, const QNSchoolMatesModel&) = default;
};

// The current user's home-region and high-school codes and how many townsmen and schoolmates
// the guide found.
struct QNSchoolMatesInfoModel {
    QString areacode;
    QString highSchoolCode;
    qint32 classmateNum = 0; // schoolmates
    qint32 townsmenNum = 0;

    static QNSchoolMatesInfoModel initWithAreacode(const QString& areacode, const QString& highSchoolCode,
                                                   qint32 classmateNum, qint32 townsmenNum)
    {
        return {areacode, highSchoolCode, classmateNum, townsmenNum};
    }

    friend bool operator==(const QNSchoolMatesInfoModel&, const QNSchoolMatesInfoModel&) = default;
};

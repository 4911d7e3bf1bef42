#pragma once

#include <QString>
#include <QVariantMap>

#include <QtGlobal>

// One person a search by conditions found.
struct FindFriendResultModel {
    quint64 uid = 0;
    QString name;
    qint32 gender = 0; // 0 not given, 1 man, 2 woman
    QString nativeCode;
    QString grade;
    QString className;
    bool isFollow = false;

    // From a reply's {"uid", "name", "gender", "nativecode", "grade", "classname", "isfollow"};
    // a missing key leaves its field as made. Codes and grades given as numbers read as their
    // decimal text.
    static FindFriendResultModel initWithDictionary(const QVariantMap& dictionary);

    friend bool operator==(const FindFriendResultModel&, const FindFriendResultModel&) = default;
};

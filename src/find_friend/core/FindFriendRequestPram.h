#pragma once

#include <QString>

#include <QtGlobal>

// The conditions of a search for people: sex (0 any, 1 man, 2 woman), home region, grade,
// college and high school (each left out when blank), and the page asked for.
struct FindFriendRequestPram {
    qint32 gender = 0;
    QString nativeCode;
    QString grade;
    QString collegeCode;
    QString highSchoolCode;
    qint32 pageSize = 0;
    qint32 curentPage = 0;
};

#pragma once

#include <QString>

#include <QtGlobal>

// What the guide's set-info request asks about: the home region and high school whose townsmen
// and schoolmates to suggest. An empty code and a number of -1 are left out of the request.
struct QNGuideRequestParam {
    static constexpr qint32 kNotSet = -1;

    QString areacode; // a six-digit region code
    QString highSchoolCode;
    qint32 top = kNotSet;
    qint32 showInfo = 0; // sent as "showcount"; every caller sets 1
};

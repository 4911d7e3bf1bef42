#pragma once

#include "register/core/QNSchoolMatesModel.h"

#include <QList>
#include <QVariantMap>

// The guide's reading of a set-info reply: the people it suggests following, in the server's
// order without the current user, and the current user's codes and counts.
struct GuideSuggestions {
    QList<QNSchoolMatesModel> people;
    QNSchoolMatesInfoModel info;

    // "data": [{"relationship", "name", "uid"}], "info": {"areacode", "highschoolcode",
    // "classmatenum", "townsmennum"}. A missing key reads as nothing (a missing "areacode" as
    // "0"); ids keep all 64 bits.
    static GuideSuggestions parse(const QVariantMap& reply, quint64 currentUid);
};

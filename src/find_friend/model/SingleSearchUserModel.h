#pragma once

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <QString>

#include <vector>

// The one person of a keyword search that matched a job or student number exactly.
struct SingleSearchUserModel : ZqBaseModel {
    quint64 uid = 0;
    QString userName;
    QString workId;
    // The reply's "gender" as it is (no value mapping).
    qint32 sex = 0;
    QString email;
    QString duty;
    quint64 status = 0;
    quint64 mobilePhone = 0;

    static std::vector<ZEBJSONProperty<SingleSearchUserModel>> JSONKeyPathsByPropertyKey();
};

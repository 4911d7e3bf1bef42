#pragma once

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <QString>

#include <vector>

// One person of a keyword search that found several.
struct SearchUserInfoModel : ZqBaseModel {
    quint64 uid = 0;
    QString userName;
    QString workId;
    // 0 not given, 1 man, 2 woman; any other reply value leaves 0.
    qint32 sex = 0;
    QString signature;
    quint64 sysAvatar = 0;
    // 1 when the current user already follows the person.
    quint64 isFollow = 0;
    quint64 flag = 0;

    static std::vector<ZEBJSONProperty<SearchUserInfoModel>> JSONKeyPathsByPropertyKey();
};

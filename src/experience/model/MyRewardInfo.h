#pragma once

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <QString>

#include <vector>

// The reply of today's reward, and of the "seen" mark of a new task.
struct MyRewardInfo : ZqBaseModel {
    quint64 statusCode = 0;
    QString responseMsg;
    quint64 experience = 0;
    quint64 money = 0;

    static std::vector<ZEBJSONProperty<MyRewardInfo>> JSONKeyPathsByPropertyKey();
};

#pragma once

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <QString>

#include <vector>

// The reply of the short my-task summary of the personal home page.
struct MyTaskInfo : ZqBaseModel {
    quint64 statusCode = 0;
    QString responseMsg;
    // Today's progress in percent; 100 when every task is done.
    quint64 process = 0;
    QString summary;

    static std::vector<ZEBJSONProperty<MyTaskInfo>> JSONKeyPathsByPropertyKey();
};

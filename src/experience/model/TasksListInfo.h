#pragma once

#include "experience/model/TaskInfo.h"

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <QString>

#include <memory>
#include <vector>

// The reply of today's task list: the user's progress, level and unclaimed rewards, and the
// tasks in the server's order.
struct TasksListInfo : ZqBaseModel {
    quint64 statusCode = 0;
    QString responseMsg;
    // Today's progress in percent, 0 to 100.
    double process = 0;
    quint64 level = 0;
    quint64 currentExperient = 0;
    quint64 upExperient = 0;
    QString range;
    QString reward;
    quint64 unclaimedExperience = 0;
    quint64 unclaimedMoney = 0;
    std::vector<std::shared_ptr<TaskInfo>> tasks;

    static std::vector<ZEBJSONProperty<TasksListInfo>> JSONKeyPathsByPropertyKey();
};

#pragma once

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <QString>

#include <vector>

// One of today's tasks, as the task list reply gives it. The fields with a fixed set of values
// (scoreType, taskType, taskStatus, taskStutusImg, itemNewOrNot) keep 0 for a value outside it.
struct TaskInfo : ZqBaseModel {
    // The kind of task: "FLOWER", "BIRTHBLESS", "SIGNIN", "SCORE", "PHOTO", "VOTE" or another.
    QString itemCode;
    QString itemName;
    QString itemDescription;
    quint64 scoreType = 0;
    quint64 experience = 0;
    quint64 money = 0;
    quint64 flower = 0;
    // 0 an ordinary task, 1 a special one (it shows its expiry text).
    quint64 taskType = 0;
    // Done so far and needed: the task is complete when the two are equal.
    qint64 condition_n = 0;
    qint64 condition_m = 0;
    qint64 isOpen = 0;
    QString expireDate;
    QString partTakers;
    // 0 not done, 1 done.
    quint64 taskStatus = 0;
    quint64 taskStutusImg = 0;
    // The reward multiplier; 1 is the plain reward.
    qint64 awardRatio = 0;
    QString url;
    // 1 until the user has opened the new task once.
    quint64 itemNewOrNot = 0;
    quint64 itemId = 0;

    static std::vector<ZEBJSONProperty<TaskInfo>> JSONKeyPathsByPropertyKey();
};

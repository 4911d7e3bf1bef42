#pragma once

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <QString>

#include <vector>

// A classmate the show-off summary names.
struct ClassMate : ZqBaseModel {
    quint64 uid = 0;
    QString name;

    static std::vector<ZEBJSONProperty<ClassMate>> JSONKeyPathsByPropertyKey();
};

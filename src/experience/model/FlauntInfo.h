#pragma once

#include "experience/model/ClassMate.h"

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <QString>

#include <memory>
#include <vector>

// The reply of the show-off summary: the user's level and achievement text, the share of
// schoolmates the user is ahead of, and classmates to show.
struct FlauntInfo : ZqBaseModel {
    qint64 statusCode = 0;
    QString responseMsg;
    qint64 level = 0;
    QString summary;
    qint64 range = 0;
    std::vector<std::shared_ptr<ClassMate>> ranges;

    static std::vector<ZEBJSONProperty<FlauntInfo>> JSONKeyPathsByPropertyKey();
};

#pragma once

#include "ui_framework/model/ZqBaseModel.h"

#include "foundation_sdk/model/ZEBModelClass.h"

#include <QString>

#include <memory>
#include <vector>

// One menu type of the unit's application menu: a section of the application list.
struct AppTypeInfo : ZqBaseModel {
    QString typeName; // the section title ("typename")
    QString typecode; // what an application's menuType refers to

    static std::vector<ZEBJSONProperty<AppTypeInfo>> JSONKeyPathsByPropertyKey()
    {
        return {ZEBJSONProperty<AppTypeInfo>::member(QStringLiteral("typename"), QStringLiteral("typename"),
                                                     &AppTypeInfo::typeName),
                ZEBJSONProperty<AppTypeInfo>::member(QStringLiteral("typecode"), QStringLiteral("typecode"),
                                                     &AppTypeInfo::typecode)};
    }
};

using AppTypeInfoPtr = std::shared_ptr<AppTypeInfo>;

#pragma once

#include "app_center/model/AppInfo.h"

#include <QList>
#include <QString>

#include <memory>

// One section of the application list as the list screen shows it; never read from JSON.
struct AppSection : ZqBaseModel {
    QString appTypeName;
    QList<AppInfoPtr> appInfoArray; // in list order
};

using AppSectionPtr = std::shared_ptr<AppSection>;

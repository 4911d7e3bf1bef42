#include "register/core/QNSchoolMatesModel.h"

QString QNSchoolMatesModel::getTypeString() const
{
    switch (type) {
    case kTownsman:
        return QStringLiteral("同乡");
    case kSchoolmate:
        return QStringLiteral("同学");
    default:
        return QStringLiteral("未知");
    }
}

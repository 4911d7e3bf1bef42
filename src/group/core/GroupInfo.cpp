#include "group/core/GroupInfo.h"

namespace {

bool isClassCategory(quint32 category)
{
    switch (category) {
    case 5:
    case 6:
    case 263:
    case 264:
    case 265:
    case 267:
    case 268:
        return true;
    default:
        return false;
    }
}

bool isOrdinaryCategory(quint32 category)
{
    return category >= 1 && category <= 3;
}

} // namespace

QString GroupInfo::stringGid()
{
    if (m_strGid.isEmpty())
        m_strGid = QString::number(dwGid);
    if (dwGid != 0 && dwGid == dwUnitId)
        m_strGid = QString::number(dwGid) + QStringLiteral("-u");
    return m_strGid;
}

qint32 GroupInfo::groupImsType() const
{
    if (dwType == 4 || isClassCategory(dwType))
        return 10;
    switch (dwType) {
    case 3840:
        return 20;
    case 3841:
        return 1;
    case kDiscussionCategory:
        return kDiscussionImsType;
    case kRemovedCategory:
        return kRemovedImsType;
    default:
        return 0;
    }
}

qint32 GroupInfo::groupDispType() const
{
    if (isOrdinaryCategory(dwType))
        return kDispGroup;
    if (dwType == 4 || dwType == 3840)
        return kDispDeptGroup;
    if (isClassCategory(dwType))
        return kDispClassGroup;
    if (dwType == kDiscussionCategory)
        return kDispDiscussion;
    return kDispOther;
}

QString GroupInfo::groupDispTypeName() const
{
    switch (groupDispType()) {
    case kDispGroup:
        return isClubGroup() ? QStringLiteral("社团群") : QStringLiteral("群");
    case kDispDeptGroup:
        return QStringLiteral("部门群");
    case kDispClassGroup:
        return QStringLiteral("班级群");
    case kDispDiscussion:
        return QStringLiteral("讨论组");
    default:
        return {};
    }
}

qint32 GroupInfo::groupImsTypeToDispType(qint32 imsType)
{
    switch (imsType) {
    case 1:
    case 11:
        return kDispImsOnly;
    case kDiscussionImsType:
        return kDispDiscussion;
    case 10:
        return kDispDeptGroup;
    case 12:
        return kDispClassGroup;
    case 14:
    case 20:
    case 30:
    case 40:
        return kDispOther;
    default:
        return kDispGroup;
    }
}

quint64 GroupInfo::searchResultPriority() const
{
    if (isClubGroup())
        return 1;
    if (isOrdinaryCategory(dwType))
        return 2;
    if (dwType == 4 || dwType == 3840 || isClassCategory(dwType))
        return 3;
    if (dwType == kDiscussionCategory)
        return 4;
    return 5;
}

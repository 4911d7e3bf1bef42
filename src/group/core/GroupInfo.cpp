#include "group/core/GroupInfo.h"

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
    switch (dwType) {
    case 4:
    case 5:
    case 6:
    case 263:
    case 264:
    case 265:
    case 267:
    case 268:
        return 10;
    case 3840:
        return 20;
    case 3841:
        return 1;
    case kDiscussionCategory:
        return kDiscussionImsType;
    case 3843:
        // The marker of a dismissed group.
        return 0x10000000;
    default:
        return 0;
    }
}

qint32 GroupInfo::groupImsTypeToDispType(qint32 imsType)
{
    switch (imsType) {
    case 0:
        return 1;
    case 1:
    case 11:
        return 4;
    case 2:
        return 5;
    case 10:
        return 2;
    case 12:
        return 3;
    case 14:
    case 20:
    case 30:
    case 40:
        return 6;
    default:
        return 0;
    }
}

#pragma once

#include <QList>
#include <QString>

#include <memory>

// One pending change of a friend group, as the sub-group manager collects them and the friend
// service's tag operations send them in one request.
struct SubgroupOperationInfo {
    static constexpr qint32 kRename = 0;
    static constexpr qint32 kDelete = 1;

    quint64 dwID = 0;   // the group's tag id
    QString name;       // the new name of a rename
    qint32 operationType = kRename;
};

using SubgroupOperationInfoPtr = std::shared_ptr<SubgroupOperationInfo>;

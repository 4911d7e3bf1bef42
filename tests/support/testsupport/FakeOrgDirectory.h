#pragma once

#include "org/core/OrgInterface.h"

#include <QHash>
#include <QStringList>

namespace testsupport {

// An organisation that knows a few names: `uidsWithName` answers the ids listed under a name
// (none for another), at once and also to the block, and records each name asked. Main thread.
class FakeOrgDirectory : public OrgInterface {
public:
    std::optional<QList<qint64>> uidsWithName(const QString& name,
                                              const std::function<void(const QList<qint64>&)>& complete) const override
    {
        asked.append(name);
        const QList<qint64> uids = members.value(name);
        if (complete)
            complete(uids);
        return uids;
    }

    QHash<QString, QList<qint64>> members;
    mutable QStringList asked;
};

} // namespace testsupport

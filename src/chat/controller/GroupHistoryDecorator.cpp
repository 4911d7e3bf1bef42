#include "chat/controller/GroupHistoryDecorator.h"

#include "message/db/GroupDao.h"

namespace {

class GroupHistoryStore final : public HistoryPagingDecorator::Store {
public:
    explicit GroupHistoryStore(QString gid)
        : m_gid(std::move(gid))
    {
    }

    HistoryPagingDecorator::Count countHistory() const override
    {
        if (m_gid.isEmpty())
            return {};
        const GroupMsgPtr newest = GroupDao::instance().getLastGroupMsg(m_gid);
        const quint64 bound = (newest ? newest->dbId : 0) + 1;
        return {bound, GroupDao::instance().getOlderGroupMsgTotal(m_gid, bound)};
    }

    QList<MsgBasePtr> readPage(HistoryPagingDecorator::Move move, quint64 bound, quint64 newest, quint64 oldest) const override
    {
        constexpr int pageSize = int(HistoryPagingDecorator::kHistoryPageSize);
        const GroupDao& dao = GroupDao::instance();
        QList<GroupMsgPtr> page;
        switch (move) {
        case HistoryPagingDecorator::Move::First: page = dao.getGroupMsgEarlierThan(m_gid, bound, pageSize); break;
        case HistoryPagingDecorator::Move::Last: page = dao.getOldestGroupMsgPage(m_gid, bound); break;
        case HistoryPagingDecorator::Move::Previous: page = dao.getGroupMsgLaterThan(m_gid, newest, pageSize); break;
        case HistoryPagingDecorator::Move::Next: page = dao.getGroupMsgEarlierThan(m_gid, oldest, pageSize); break;
        }
        return QList<MsgBasePtr>(page.cbegin(), page.cend());
    }

    void deleteHistory() const override
    {
        if (!m_gid.isEmpty())
            GroupDao::instance().deleteAllMsgWithGid(m_gid);
    }

private:
    const QString m_gid;
};

} // namespace

GroupHistoryDecorator::GroupHistoryDecorator(GroupInfoPtr group)
    : HistoryPagingDecorator(std::make_shared<GroupHistoryStore>(group ? group->stringGid() : QString()), false)
    , m_groupInfo(std::move(group))
{
}

void GroupHistoryDecorator::rightHeaderButtonClick()
{
    if (pageCount() != 0)
        askToClear();
}

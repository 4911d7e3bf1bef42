#include "chat/controller/ChatHistoryDecorator.h"

#include "message/db/MsgDao.h"

namespace {

class PeerHistoryStore final : public HistoryPagingDecorator::Store {
public:
    explicit PeerHistoryStore(quint64 uid)
        : m_uid(uid)
    {
    }

    HistoryPagingDecorator::Count countHistory() const override
    {
        const ChatMsgPtr newest = MsgDao::instance().getLastFrndMsg(m_uid);
        const quint64 bound = (newest ? newest->dbId : 0) + 1;
        return {bound, MsgDao::instance().getOlderFrndMsgTotal(m_uid, bound)};
    }

    QList<MsgBasePtr> readPage(HistoryPagingDecorator::Move move, quint64 bound, quint64 newest, quint64 oldest) const override
    {
        constexpr int pageSize = int(HistoryPagingDecorator::kHistoryPageSize);
        const MsgDao& dao = MsgDao::instance();
        QList<ChatMsgPtr> page;
        switch (move) {
        case HistoryPagingDecorator::Move::First: page = dao.getFrndMsgWithErpEarlierThan(m_uid, bound, pageSize); break;
        case HistoryPagingDecorator::Move::Last: page = dao.getOldestFrndMsgPage(m_uid, bound); break;
        case HistoryPagingDecorator::Move::Previous: page = dao.getFrndMsgLaterThan(m_uid, newest, pageSize); break;
        case HistoryPagingDecorator::Move::Next: page = dao.getFrndMsgEarlierThan(m_uid, oldest, pageSize); break;
        }
        return QList<MsgBasePtr>(page.cbegin(), page.cend());
    }

    void deleteHistory() const override { MsgDao::instance().deleteAllMsgWithUid(m_uid); }

private:
    const quint64 m_uid;
};

} // namespace

ChatHistoryDecorator::ChatHistoryDecorator(quint64 uid)
    : HistoryPagingDecorator(std::make_shared<PeerHistoryStore>(uid), true)
    , m_uid(uid)
{
}

void ChatHistoryDecorator::rightHeaderButtonClick()
{
    clearAllMsg();
}

void ChatHistoryDecorator::clearAllMsg()
{
    askToClear();
}

#include "devserver/core/detail/FlowersModel.h"

#include <QDateTime>

#include <algorithm>

namespace devserver::detail {

QDate FlowersModel::dayOf(qint64 micros)
{
    return QDateTime::fromMSecsSinceEpoch(micros / 1000).date();
}

qint64 FlowersModel::receivedTotal(quint64 uid) const
{
    qint64 total = 0;
    for (const FlowerSend& send : m_sends) {
        if (send.receiver == uid)
            total += send.count;
    }
    return total;
}

qint64 FlowersModel::sentOn(quint64 giver, QDate day) const
{
    qint64 total = 0;
    for (const FlowerSend& send : m_sends) {
        if (send.giver == giver && dayOf(send.time) == day)
            total += send.count;
    }
    return total;
}

bool FlowersModel::gaveOn(quint64 giver, quint64 receiver, QDate day) const
{
    return std::any_of(m_sends.begin(), m_sends.end(), [&](const FlowerSend& send) {
        return send.giver == giver && send.receiver == receiver && dayOf(send.time) == day;
    });
}

std::vector<FlowersModel::Row> FlowersModel::rows(bool byCount, quint64 FlowerSend::*mine, quint64 FlowerSend::*other,
                                                  quint64 uid) const
{
    std::map<quint64, Row> byUser;
    for (const FlowerSend& send : m_sends) {
        if (send.*mine != uid)
            continue;
        Row& row = byUser[send.*other];
        row.uid = send.*other;
        row.count += send.count;
        row.latest = std::max(row.latest, send.time);
    }
    std::vector<Row> list;
    for (const auto& [user, row] : byUser)
        list.push_back(row);
    std::stable_sort(list.begin(), list.end(), [byCount](const Row& a, const Row& b) {
        if (byCount && a.count != b.count)
            return a.count > b.count;
        return a.latest > b.latest;
    });
    return list;
}

std::vector<FlowersModel::Row> FlowersModel::received(quint64 receiver, bool byCount) const
{
    return rows(byCount, &FlowerSend::receiver, &FlowerSend::giver, receiver);
}

std::vector<FlowersModel::Row> FlowersModel::sent(quint64 giver, bool byCount) const
{
    return rows(byCount, &FlowerSend::giver, &FlowerSend::receiver, giver);
}

std::map<quint64, qint64> FlowersModel::receivedBetween(qint64 from, qint64 to) const
{
    std::map<quint64, qint64> totals;
    for (const FlowerSend& send : m_sends) {
        if (send.time >= from && send.time < to)
            totals[send.receiver] += send.count;
    }
    return totals;
}

void FlowersModel::setMessage(quint64 uid, MessageKind kind, FlowerMessage message)
{
    m_messages.insert_or_assign({uid, int(kind)}, std::move(message));
}

const FlowerMessage* FlowersModel::message(quint64 uid, MessageKind kind) const
{
    const auto found = m_messages.find({uid, int(kind)});
    return found == m_messages.end() ? nullptr : &found->second;
}

} // namespace devserver::detail

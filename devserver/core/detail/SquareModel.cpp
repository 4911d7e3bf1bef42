#include "devserver/core/detail/SquareModel.h"

#include "devserver/core/detail/Replies.h"

#include <QCryptographicHash>

#include <algorithm>

namespace devserver::detail {

JoinRequest* SquareModel::waitingJoin(quint64 community, quint64 uid)
{
    for (JoinRequest& request : m_joinRequests)
        if (request.community == community && request.uid == uid && !request.handled)
            return &request;
    return nullptr;
}

quint64 SquareModel::newCommunityId()
{
    quint64 last = m_lastCommunityId;
    for (const auto& [id, community] : m_forum.communities())
        last = std::max(last, id);
    for (const auto& [id, request] : m_requests)
        last = std::max(last, id);
    m_lastCommunityId = last + 1;
    return m_lastCommunityId;
}

bool SquareModel::nameTaken(const QString& name, quint64 except) const
{
    for (const auto& [id, community] : const_cast<ForumModel&>(m_forum).communities())
        if (id != except && community.name == name)
            return true;
    for (const auto& [id, request] : m_requests)
        if (id != except && request.status == CommunityRequest::kPending && request.name == name)
            return true;
    return false;
}

QString SquareModel::addAvatar(quint64 community, QByteArray jpeg)
{
    const QString fkey = QStringLiteral("av%1-%2")
                             .arg(++m_lastAvatar)
                             .arg(QString::fromLatin1(QCryptographicHash::hash(jpeg, QCryptographicHash::Md5).toHex().left(12)));
    m_avatars[fkey] = Avatar{community, std::move(jpeg)};
    return fkey;
}

const SquareModel::Avatar* SquareModel::avatar(const QString& fkey) const
{
    const auto found = m_avatars.find(fkey);
    return found == m_avatars.end() ? nullptr : &found->second;
}

void SquareModel::moveAvatar(const QString& fkey, quint64 community)
{
    if (auto found = m_avatars.find(fkey); found != m_avatars.end())
        found->second.community = community;
}

QString SquareModel::newTicket()
{
    // Not a secret: it only chains the blocks of one upload, and each block is checked against
    // the uploader's session too.
    return QStringLiteral("t%1").arg(++m_lastTicket, 8, 10, QLatin1Char('0'));
}

quint64 SquareModel::rerank()
{
    std::vector<quint64> ids;
    for (const auto& [id, community] : m_forum.communities())
        ids.push_back(id);
    std::stable_sort(ids.begin(), ids.end(), [this](quint64 a, quint64 b) {
        return m_extras[a].heat > m_extras[b].heat;
    });
    m_rankings.push_back(CommunityRanking{++m_lastVersion, std::move(ids)});
    while (m_rankings.size() > kKeptRankings)
        m_rankings.pop_front();
    return m_lastVersion;
}

loopback_http::HttpResponse SquareModel::refusal(int status, const QString& code, const QString& message) const
{
    return jsonReply(QJsonObject{{QStringLiteral("error_code"), code}, {QStringLiteral("err_msg"), message}},
                     m_refusalsAs200 ? 200 : status);
}

loopback_http::HttpResponse SquareModel::badInput(const QString& message) const
{
    return refusal(400, square_code::kBadInput, message);
}

} // namespace devserver::detail

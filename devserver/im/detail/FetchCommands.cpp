#include "devserver/im/detail/FetchCommands.h"

#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/ImContext.h"
#include "devserver/im/detail/Paging.h"

#include "platform/Log.h"

#include <algorithm>

namespace devserver::im::detail {

void FetchCommands::getOfflineMsg(ImConnection& connection, const InPacket& packet)
{
    const auto request = GetOfflineMsgRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    auto stored = m_context.offline.after(connection.uid(), request->after);
    // Newest first: the client hands a fetch's messages to its handlers in reverse order of
    // arrival, so they are stored oldest first.
    std::reverse(stored.begin(), stored.end());
    const auto pages = splitPages(stored, m_context.options().pageSize, ImContext::kMaxPageBytes,
                                  [](const StoredPacket& item) { return item.body.size() + 12; });
    for (const auto& page : pages)
        connection.answer(packet.header, ImStatus::Partial, ServerBodies::offlinePage(page));
    connection.answer(packet.header, ImStatus::Ok, ServerBodies::offlinePage({}));
    LOG_INFO(u"im: %lld stored messages in %lld pages to uid %llu", stored.size(), pages.size(), connection.uid());
}

void FetchCommands::getContact(ImConnection& connection, const InPacket& packet)
{
    const auto request = GetContactRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const auto contacts = m_context.contacts.since(connection.uid(), request->since,
                                                   int(qMin(request->count, kMaxContacts)));
    const auto pages = splitPages(contacts, m_context.options().pageSize, ImContext::kMaxPageBytes,
                                  [](const RecentContacts::Entry&) { return qsizetype(12); });
    if (pages.isEmpty())
        return connection.answer(packet.header, ImStatus::Ok, ServerBodies::contactPage({}));
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const quint16 status = i + 1 < pages.size() ? ImStatus::Partial : ImStatus::Ok;
        connection.answer(packet.header, status, ServerBodies::contactPage(pages[i]));
    }
}

} // namespace devserver::im::detail

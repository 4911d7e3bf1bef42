#include "im/net/IMCommandDispatcher.h"

#include "platform/Log.h"

#include <QSet>

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace im {

namespace {

QString className(const ISubscribeNotify& handler)
{
    const char* mangled = typeid(handler).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}

} // namespace

struct IMCommandDispatcher::Entry {
    std::shared_ptr<ISubscribeNotify> handler;
    QSet<quint16> commands;
    std::atomic<bool> subscribed{true};
};

IMCommandDispatcher::IMCommandDispatcher()
    : m_entries(std::make_shared<const EntryList>())
{
}

IMCommandDispatcher::~IMCommandDispatcher() = default;

void IMCommandDispatcher::subscribe(std::shared_ptr<ISubscribeNotify> handler, const QList<quint16>& cmdList)
{
    if (!handler)
        return;
    LOG_INFO("imservices regist subscribe: %@", className(*handler));
    auto entry = std::make_shared<Entry>();
    entry->handler = std::move(handler);
    entry->commands = QSet<quint16>(cmdList.begin(), cmdList.end());

    std::lock_guard lock(m_mutex);
    auto entries = std::make_shared<EntryList>(*m_entries);
    entries->push_back(std::move(entry));
    m_entries = std::move(entries);
}

void IMCommandDispatcher::unsubscribe(const ISubscribeNotify* handler)
{
    std::lock_guard lock(m_mutex);
    auto entries = std::make_shared<EntryList>();
    for (const auto& entry : *m_entries) {
        if (entry->handler.get() == handler)
            entry->subscribed = false; // a dispatch under way skips it from now on
        else
            entries->push_back(entry);
    }
    m_entries = std::move(entries);
}

std::shared_ptr<const IMCommandDispatcher::EntryList> IMCommandDispatcher::entries()
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

bool IMCommandDispatcher::dispatchIMInPacket(const IMReceivedPacketPtr& packet)
{
    const quint16 cmd = packet->header.wCmd;
    const std::shared_ptr<const EntryList> list = entries();
    bool handled = false;
    for (const auto& entry : *list) {
        if (!entry->commands.contains(cmd) || !entry->subscribed)
            continue;
        handled = true;
        entry->handler->onMessageArrived(packet);
    }
    if (!handled)
        LOG_INFO("cmd:%d no handler", int(cmd));
    return handled;
}

void IMCommandDispatcher::dispatchIMInPackets(const QList<IMReceivedPacketPtr>& packets)
{
    for (qsizetype start = 0, end = 0; start < packets.size(); start = end) {
        const quint16 cmd = packets.at(start)->header.wCmd;
        for (end = start + 1; end < packets.size() && packets.at(end)->header.wCmd == cmd;)
            ++end;
        if (end - start == 1) {
            dispatchIMInPacket(packets.at(start));
            continue;
        }
        const QList<IMReceivedPacketPtr> run = packets.mid(start, end - start);
        const std::shared_ptr<const EntryList> list = entries();
        bool handled = false;
        for (const auto& entry : *list) {
            if (!entry->commands.contains(cmd) || !entry->subscribed)
                continue;
            handled = true;
            entry->handler->onMessagesArrived(run);
        }
        if (!handled) {
            for (qsizetype i = start; i < end; ++i)
                LOG_INFO("cmd:%d no handler", int(cmd));
        }
    }
}

} // namespace im

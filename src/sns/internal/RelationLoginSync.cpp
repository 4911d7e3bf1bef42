#include "sns/internal/RelationLoginSync.h"

#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/net/YbNetReqKivBlacklist.h"
#include "sns/net/YbNetReqSNS.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/Log.h"

void RelationLoginSync::start()
{
    stop();
    m_running = true;
    m_follows.clear();
    m_blackList.clear();
    // Follow pages count from 1, black-list pages from 0.
    m_nextFollowPage = 1;
    m_nextBlackListPage = 0;
    hop(static_cast<int>(platform::QueuePriority::Default), &RelationLoginSync::requestFollowPage);
}

void RelationLoginSync::stop()
{
    ++m_run;
    m_running = false;
    if (const auto follow = std::exchange(m_hoFollowList, nullptr))
        follow->cancel();
    if (const auto black = std::exchange(m_hoBlackList, nullptr))
        black->cancel();
}

void RelationLoginSync::hop(int priority, void (RelationLoginSync::*step)())
{
    const std::weak_ptr<RelationLoginSync> weak = weak_from_this();
    const std::uint64_t run = m_run;
    dispatch_async_counted(platform::DispatchQueue::global(static_cast<platform::QueuePriority>(priority)), [weak, run, step] {
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, run, step] {
            const auto self = weak.lock();
            if (self && self->m_run == run)
                ((*self).*step)();
        });
    });
}

void RelationLoginSync::requestFollowPage()
{
    const std::uint64_t page = m_nextFollowPage++;
    m_uiFollowListReqPage = page;
    if (page > kMaxFollowPages) {
        LOG_WARN("qxshell reqFollowList fail in page%tu", static_cast<quint64>(page));
        finish();
        return;
    }
    const std::weak_ptr<RelationLoginSync> weak = weak_from_this();
    m_hoFollowList = YbNetReqSNS::requestFollowPageForSync(
        page, kPageSize,
        [weak, page](const std::shared_ptr<HTTPRequestOperation>&, const QString&, bool success, const QVariant& result) {
            const auto self = weak.lock();
            if (!self)
                return;
            self->m_hoFollowList.reset();
            if (!success) {
                LOG_WARN("qxshell reqFollowList fail in page%tu", static_cast<quint64>(page));
                self->finish();
                return;
            }
            const auto got = result.value<YbNetReqSNS::SyncFollowPage>();
            self->m_follows.append(got.follows);
            if (got.entries == static_cast<qsizetype>(kPageSize))
                self->hop(static_cast<int>(platform::QueuePriority::Low), &RelationLoginSync::requestFollowPage);
            else
                self->storeFollows();
        });
}

void RelationLoginSync::storeFollows()
{
    const std::weak_ptr<RelationLoginSync> weak = weak_from_this();
    const std::uint64_t run = m_run;
    dispatch_async_counted(global_serial_queue(), [weak, run, follows = m_follows] {
        const bool stored = SNSModuleInterfaceInstance::replaceFollowItRelation(follows);
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, run, stored] {
            if (stored)
                SNSInterfaceInstance::notifyFollowListUpdated();
            else
                LOG_ERROR("qxshell follow list not stored: the table keeps its rows");
            const auto self = weak.lock();
            if (!self || self->m_run != run)
                return;
            if (stored)
                self->requestBlackListPage();
            else
                self->finish();
        });
    });
}

void RelationLoginSync::requestBlackListPage()
{
    const std::uint64_t page = m_nextBlackListPage++;
    m_uiBlackListReqPage = page;
    const std::weak_ptr<RelationLoginSync> weak = weak_from_this();
    m_hoBlackList = YbNetReqKivBlacklist::requestBlackListPageForSync(
        page, kPageSize,
        [weak, page](const std::shared_ptr<HTTPRequestOperation>&, const QString&, bool success, const QVariant& result) {
            const auto self = weak.lock();
            if (!self)
                return;
            self->m_hoBlackList.reset();
            if (!success) {
                LOG_WARN("qxshell reqBlackList fail in page%tu", static_cast<quint64>(page));
                self->finish();
                return;
            }
            const auto got = result.value<QList<YbQXPeopleBlackPtr>>();
            self->m_blackList.append(got);
            if (got.size() == static_cast<qsizetype>(kPageSize))
                self->hop(static_cast<int>(platform::QueuePriority::Low), &RelationLoginSync::requestBlackListPage);
            else
                self->storeBlackList();
        });
}

void RelationLoginSync::storeBlackList()
{
    const std::weak_ptr<RelationLoginSync> weak = weak_from_this();
    const std::uint64_t run = m_run;
    dispatch_async_counted(global_serial_queue(), [weak, run, blocked = m_blackList] {
        const bool stored = SNSModuleInterfaceInstance::replaceItInBlackListRelation(blocked);
        dispatch_async_counted(platform::DispatchQueue::main(), [weak, run, stored] {
            if (stored)
                SNSInterfaceInstance::notifyBlackListUpdated();
            else
                LOG_ERROR("qxshell black list not stored: the table keeps its rows");
            const auto self = weak.lock();
            if (self && self->m_run == run)
                self->finish();
        });
    });
}

void RelationLoginSync::finish()
{
    m_running = false;
    m_follows.clear();
    m_blackList.clear();
}

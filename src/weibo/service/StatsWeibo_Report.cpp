// The report run: fragments picked from the index, their reads sent in bunches of 100.
#include "weibo/service/StatsWeibo.h"

#include "weibo/net/WeiboNet.h"
#include "weibo/service/ReadingStatDB.h"

#include "foundation/common_framework/YbAutoResetEvent.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/URLErrors.h"
#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>

namespace {

// What one report's waiting run and its request share: the outcome is settled once, by the
// request's block, its cancellation, the missing request or the time limit, and then the
// event is set.
struct PendingReport {
    std::mutex mutex;
    bool settled = false;                                 // guarded by mutex
    bool success = false;                                 // guarded by mutex
    bool counts = false;                                  // guarded by mutex
    std::shared_ptr<qint64> errorCode = std::make_shared<qint64>(-1);
    YbAutoResetEvent event;

    void settle(bool sent, bool countFailure)
    {
        {
            std::lock_guard lock(mutex);
            if (settled)
                return;
            settled = true;
            success = sent;
            counts = countFailure;
        }
        event.setEvent();
    }
};

std::chrono::milliseconds reportTimeLimit()
{
    const auto& config = ZqBaseFileConfigManager::shareManager();
    const auto seconds = std::chrono::seconds(zq_fileConfigNetworkingTimeout(config.networkingConfigAttributes()));
    return std::chrono::duration_cast<std::chrono::milliseconds>(seconds + StatsWeibo::kReportGrace);
}

} // namespace

bool StatsWeibo::isCountedFailure(qint64 errorCode)
{
    // These say nothing about the fragment: no connection, no name, no host, no answer.
    return errorCode != URLErrors::NotConnectedToInternet && errorCode != URLErrors::DNSLookupFailed
           && errorCode != URLErrors::CannotConnectToHost && errorCode != URLErrors::TimedOut;
}

void StatsWeibo::tryTriggerReadingCountCommit()
{
    {
        std::lock_guard lock(weiboReadingLock);
        if (stateReadingCountCommit != 0)
            return;
        stateReadingCountCommit = 1;
    }
    const quint64 uid = CurUserInfo::instance().qwUid();
    dispatch_async_counted(platform::DispatchQueue::global(),
                           [self = shared_from_this(), uid] { self->threadMethodForReadingCountCommit(uid); });
}

void StatsWeibo::onMain(const std::function<void()>& block) const
{
    auto main = platform::DispatchQueue::main();
    if (main->isCurrent())
        block();
    else
        main->sync(block);
}

void StatsWeibo::threadMethodForReadingCountCommit(quint64 uid)
{
    for (;;) {
        std::optional<Fragment> fragment;
        onMain([&] { fragment = getReadingCountFragmentDBFromIndexForCommit(); });
        if (!fragment) {
            std::lock_guard lock(weiboReadingLock);
            stateReadingCountCommit = 0;
            return;
        }
        QString path;
        onMain([&] { path = getPathOfReadingCountDB(fragment->name); });
        if (!QFileInfo::exists(path) || fragment->fail >= kMaxCountedFailures) {
            QFile::remove(path);
            onMain([&] { updateReadingCountFragmentDBOnIndex(fragment->name, true, false); });
            continue;
        }
        if (!reportFragment(uid, *fragment))
            return;
    }
}

bool StatsWeibo::reportFragment(quint64 uid, const Fragment& fragment)
{
    for (;;) {
        {
            std::unique_lock lock(weiboReadingLock);
            if (stateReadingCountCommit == 2) {
                stateReadingCountCommit = 0;
                lock.unlock();
                onMain([&] { updateReadingCountFragmentDBOnIndex(fragment.name, false, false); });
                return false;
            }
        }
        ReadingStatDB db(getDirRelaPathOfReadingCountForUser(uid), fragment.name);
        const std::optional<ReadingStatDB::Bunch> bunch = db.getWeiboIdBunchWithAmout(kFragmentReads);
        const Outcome outcome = bunch ? sendBunch(bunch->weiboIds) : Outcome::Failed;
        if (outcome != Outcome::Sent) {
            db.closeDB();
            LOG_WARN(u"microblog reads: the report of %@ failed", fragment.name);
            onMain([&] { updateReadingCountFragmentDBOnIndex(fragment.name, false, outcome == Outcome::Failed); });
            return true;
        }
        const bool more = bunch->weiboIds.size() >= kFragmentReads;
        const bool cleared = more ? db.removeRecords(bunch->rowids) : db.clearAllRecords();
        db.closeDB();
        if (!cleared) {
            // Sent but not removed: held back rather than sent twice in this run.
            onMain([&] { updateReadingCountFragmentDBOnIndex(fragment.name, false, false); });
            return true;
        }
        if (!more) {
            QFile::remove(getPathOfReadingCountDB(fragment.name));
            onMain([&] { updateReadingCountFragmentDBOnIndex(fragment.name, true, false); });
            return true;
        }
    }
}

StatsWeibo::Outcome StatsWeibo::sendBunch(const QList<quint64>& weiboIds)
{
    QVariantList tids;
    tids.reserve(weiboIds.size());
    for (quint64 id : weiboIds)
        tids.append(QVariant::fromValue(id));
    auto pending = std::make_shared<PendingReport>();
    const auto operation = WeiboNet::netGlancesAddWithTidArray(
        tids,
        [pending](const WeiboNet::OperationPtr&, const QString&, bool success, const QVariant&) {
            pending->settle(success, !success && isCountedFailure(*pending->errorCode));
        },
        pending->errorCode);
    if (!operation) {
        // No login: nothing was sent.
        return Outcome::NotCounted;
    }
    // A cancelled request calls no block: its end settles the report instead.
    operation->setCompletionBlock([pending, weak = std::weak_ptr(operation)] {
        const auto finished = weak.lock();
        if (!finished || finished->isCancelled())
            pending->settle(false, false);
    });
    if (operation->isFinished() && operation->isCancelled())
        pending->settle(false, false);
    // An answer that never comes (a cancel after the reply arrived, a stalled server) ends
    // the wait too.
    const auto clock = platform::Clock::sharedPtr();
    const auto limit = clock->schedule(platform::DispatchQueue::global(), reportTimeLimit(),
                                       [pending] { pending->settle(false, false); });
    pending->event.waitEvent();
    clock->cancel(limit);
    std::lock_guard lock(pending->mutex);
    if (pending->success)
        return Outcome::Sent;
    return pending->counts ? Outcome::Failed : Outcome::NotCounted;
}

// The reading buffer, its fragments and their index.
#include "weibo/service/StatsWeibo.h"

#include "weibo/service/ReadingStatDB.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "user/core/CurUserInfo.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Log.h"
#include "platform/PathBelow.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString kNameKey = u"name"_s;
const QString kStateKey = u"state"_s;
const QString kFailKey = u"fail"_s;

std::mutex g_statsMutex;
std::shared_ptr<StatsWeibo> g_stats; // guarded by g_statsMutex

} // namespace

std::shared_ptr<StatsWeibo> StatsWeibo::createSingleton()
{
    std::lock_guard lock(g_statsMutex);
    if (!g_stats) {
        g_stats = std::shared_ptr<StatsWeibo>(new StatsWeibo());
        g_stats->observe();
    }
    return g_stats;
}

std::shared_ptr<StatsWeibo> StatsWeibo::getSingleton()
{
    std::lock_guard lock(g_statsMutex);
    return g_stats;
}

void StatsWeibo::destroySingleton()
{
    std::shared_ptr<StatsWeibo> released;
    std::lock_guard lock(g_statsMutex);
    released = std::exchange(g_stats, nullptr);
}

void StatsWeibo::observe()
{
    const std::weak_ptr<StatsWeibo> weak = weak_from_this();
    auto& center = platform::NotificationCenter::defaultCenter();
    m_activeToken = center.addObserver(platform::ApplicationLifecycle::kDidBecomeActiveNotification,
                                       [weak](const platform::Notification&) {
                                           if (auto self = weak.lock())
                                               self->tryTriggerReadingCountCommit();
                                       });
    m_resignToken = center.addObserver(platform::ApplicationLifecycle::kWillResignActiveNotification,
                                       [weak](const platform::Notification&) {
                                           auto self = weak.lock();
                                           if (!self)
                                               return;
                                           if (self->bufferedReadCount() >= kResignFlushReads)
                                               self->trySaveReadingCount();
                                           self->tryTriggerReadingCountCommit();
                                       });
}

QString StatsWeibo::getFixedSaveDirRelaPathForUser(quint64 uid)
{
    return u"/%1/users/%2"_s.arg(kProductFolderName, QString::number(uid));
}

QString StatsWeibo::getDirRelaPathOfReadingCountForUser(quint64 uid)
{
    return getFixedSaveDirRelaPathForUser(uid) + u"/rdct_v2"_s;
}

QString StatsWeibo::getDirPathOfReadingCount()
{
    const QString relative = getDirRelaPathOfReadingCountForUser(CurUserInfo::instance().qwUid());
    const QString path = platform::pathBelow(YbCommonFunc::getDocumentsDir(), relative);
    if (!path.isEmpty())
        YbCommonFunc::checkDirExistWithCreate(true, path);
    return path;
}

QString StatsWeibo::getPathOfReadingCountDBIndex()
{
    return getPathOfReadingCountDB(kIndexFileName);
}

QString StatsWeibo::getPathOfReadingCountDB(const QString& name)
{
    const QString folder = getDirPathOfReadingCount();
    return folder.isEmpty() ? folder : QDir(folder).filePath(name);
}

void StatsWeibo::addWeiboReadingCount(const StatsWeiboReading& reading)
{
    m_arrStatsWeiboReading.append(reading);
    if (m_arrStatsWeiboReading.size() >= kFragmentReads)
        trySaveReadingCount();
}

void StatsWeibo::trySaveReadingCount()
{
    if (m_arrStatsWeiboReading.isEmpty())
        return;
    const QString name = u"QXRCS_%1.f"_s.arg(YbCommonFunc::generateGUID());
    QList<quint64> ids;
    ids.reserve(m_arrStatsWeiboReading.size());
    for (const StatsWeiboReading& reading : std::as_const(m_arrStatsWeiboReading))
        ids.append(reading.weiBoId);
    getDirPathOfReadingCount();
    ReadingStatDB db(getDirRelaPathOfReadingCountForUser(CurUserInfo::instance().qwUid()), name);
    // Written before it is listed: a run never picks a fragment still being written.
    const bool written = db.openDB() && db.addArrayWeiboReadingCount(ids);
    db.closeDB();
    if (!written || !regReadingCountFragmentDb(name)) {
        LOG_ERROR(u"microblog reads: %lld reads could not be saved; they stay buffered",
                  qlonglong(m_arrStatsWeiboReading.size()));
        QFile::remove(getPathOfReadingCountDB(name));
        return;
    }
    m_arrStatsWeiboReading.clear();
}

void StatsWeibo::startWeiboReadingCount()
{
    std::optional<QVariantList> index = readIndex();
    if (!index)
        return;
    for (QVariant& entry : *index) {
        QVariantMap map = entry.toMap();
        map.insert(kStateKey, quint64(Waiting));
        entry = map;
    }
    writeIndex(*index);
}

void StatsWeibo::stopWeiboReadingCount()
{
    trySaveReadingCount();
    {
        std::lock_guard lock(weiboReadingLock);
        if (stateReadingCountCommit == 1)
            stateReadingCountCommit = 2;
    }
    m_activeToken.reset();
    m_resignToken.reset();
}

bool StatsWeibo::isReporting() const
{
    std::lock_guard lock(weiboReadingLock);
    return stateReadingCountCommit != 0;
}

bool StatsWeibo::isStopRequested() const
{
    std::lock_guard lock(weiboReadingLock);
    return stateReadingCountCommit == 2;
}

std::optional<QVariantList> StatsWeibo::readIndex() const
{
    const QString path = getPathOfReadingCountDBIndex();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    const auto read = platform::PropertyList::readFile(path);
    if (!read || read.value().typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return read.value().toList();
}

bool StatsWeibo::writeIndex(const QVariantList& index) const
{
    // The property-list writer replaces the file atomically.
    const auto written =
        platform::PropertyList::writeFile(getPathOfReadingCountDBIndex(), index, platform::PropertyListFormat::Xml);
    if (!written)
        LOG_ERROR(u"microblog reads: the index cannot be written: %@", written.error().localizedDescription());
    return written.ok();
}

bool StatsWeibo::regReadingCountFragmentDb(const QString& name)
{
    std::optional<QVariantList> index = readIndex();
    if (!index) {
        // Missing, or unreadable: an unreadable one starts afresh.
        QFile::remove(getPathOfReadingCountDBIndex());
        index.emplace();
    }
    index->append(QVariantMap{{kNameKey, name}, {kStateKey, quint64(Waiting)}});
    return writeIndex(*index);
}

std::optional<StatsWeibo::Fragment> StatsWeibo::getReadingCountFragmentDBFromIndexForCommit()
{
    if (isStopRequested())
        return std::nullopt;
    std::optional<QVariantList> index = readIndex();
    if (!index)
        return std::nullopt;
    for (QVariant& entry : *index) {
        QVariantMap map = entry.toMap();
        if (map.value(kStateKey).toULongLong() != Waiting)
            continue;
        map.insert(kStateKey, quint64(Reporting));
        entry = map;
        writeIndex(*index);
        return Fragment{map.value(kNameKey).toString(), map.value(kFailKey).toULongLong()};
    }
    return std::nullopt;
}

void StatsWeibo::updateReadingCountFragmentDBOnIndex(const QString& name, bool remove, bool countFailure)
{
    if (isStopRequested())
        return;
    std::optional<QVariantList> index = readIndex();
    if (!index)
        return;
    for (qsizetype i = 0; i < index->size(); ++i) {
        QVariantMap map = index->at(i).toMap();
        if (map.value(kNameKey).toString() != name)
            continue;
        if (remove) {
            index->removeAt(i);
        } else {
            map.insert(kStateKey, quint64(HeldBack));
            if (countFailure)
                map.insert(kFailKey, map.value(kFailKey).toULongLong() + 1);
            (*index)[i] = map;
        }
        writeIndex(*index);
        return;
    }
}

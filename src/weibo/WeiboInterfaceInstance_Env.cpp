// The user's small files in the environment folder: last-update times, markers, recent
// mentions and recent tags. Each is a property list written atomically; one that does not
// read is deleted and taken as absent.
#include "weibo/WeiboInterfaceInstance.h"

#include "weibo/service/StatsWeibo.h"

#include "ui_framework/pull_refresh/SNSRefreshTimeManager.h"
#include "foundation/common_framework/YbCommonFunc.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

std::atomic<bool> WeiboInterfaceInstance::s_guideIgnored{false};

namespace {

QString userFile(const QString& suffix)
{
    return QDir(WeiboInterfaceInstance::getEnvInfoSaveDirPath())
        .filePath(QString::number(CurUserInfo::instance().qwUid()) + suffix);
}

// The file's value when it reads as the kind asked; a file that does not is deleted.
std::optional<QVariant> readEnvFile(const QString& path, QMetaType::Type kind)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const auto read = platform::PropertyList::readFile(path);
    if (!read || read.value().typeId() != kind) {
        QFile::remove(path);
        return std::nullopt;
    }
    return read.value();
}

void writeEnvFile(const QString& path, const QVariant& value)
{
    YbCommonFunc::checkDirExistWithCreate(true, WeiboInterfaceInstance::getEnvInfoSaveDirPath());
    // The callers carry on without the file; the next write tries again.
    const auto written = platform::PropertyList::writeFile(path, value, platform::PropertyListFormat::Xml);
    if (!written)
        LOG_WARN(u"microblog: %@ not written: %@", QFileInfo(path).fileName(), written.error().localizedDescription());
}

// A marker is an empty dictionary whose presence says yes.
void setMarker(const QString& path, bool present)
{
    if (!present)
        QFile::remove(path);
    else if (!QFileInfo::exists(path))
        writeEnvFile(path, QVariantMap());
}

QStringList textsOf(const QVariantList& list)
{
    QStringList texts;
    for (const QVariant& entry : list) {
        if (entry.typeId() == QMetaType::QString)
            texts.append(entry.toString());
    }
    return texts;
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

QString WeiboInterfaceInstance::getEnvInfoSaveDirPath()
{
    return u"%1/%2/env"_s.arg(YbCommonFunc::getDocumentsDir(), StatsWeibo::kProductFolderName);
}

QString WeiboInterfaceInstance::pathOfFileLastUpdateTime()
{
    return userFile(u"_LastUpdateTime"_s);
}

QString WeiboInterfaceInstance::pathOfFileUserPersonalInfoInputGuideComplete()
{
    return userFile(u"_InfoInputGuideCompleteNew"_s);
}

QString WeiboInterfaceInstance::pathOfFileTestDescriptionRead()
{
    return QDir(getEnvInfoSaveDirPath()).filePath(u"TestDescriptionRead"_s);
}

QString WeiboInterfaceInstance::pathOfFileRecentlyAtPeople()
{
    return userFile(u"_RecentlyAtPeople"_s);
}

QString WeiboInterfaceInstance::pathOfFileRecentWeiboTag()
{
    return userFile(u"_RecentlyUsedTag"_s);
}

std::optional<QDateTime> WeiboInterfaceInstance::getLastUpdateTimeForKey(const QString& key)
{
    if (dictLastUpdateTime && dictLastUpdateTime->contains(key))
        return dictLastUpdateTime->value(key);
    const QString path = pathOfFileLastUpdateTime();
    const auto file = readEnvFile(path, QMetaType::QVariantMap);
    if (!file)
        return std::nullopt;
    QVariantMap times = file->toMap();
    if (!times.contains(key))
        return std::nullopt;
    const QString text = times.value(key).toString();
    const QDateTime time = QLocale().toDateTime(text, kLastUpdateTimeFormat);
    if (!text.isEmpty() && time.isValid()) {
        if (dictLastUpdateTime)
            dictLastUpdateTime->insert(key, time);
        return time;
    }
    times.remove(key);
    writeEnvFile(path, times);
    return std::nullopt;
}

void WeiboInterfaceInstance::updateLastUpdateTimeForKey(const QString& key)
{
    const QString path = pathOfFileLastUpdateTime();
    QVariantMap times = readEnvFile(path, QMetaType::QVariantMap).value_or(QVariantMap()).toMap();
    const QDateTime now = platform::Clock::shared().now().toLocalTime();
    if (dictLastUpdateTime)
        dictLastUpdateTime->insert(key, now);
    times.insert(key, QLocale().toString(now, kLastUpdateTimeFormat));
    writeEnvFile(path, times);
}

QString WeiboInterfaceInstance::descriptionOfUpdateTime(const std::optional<QDateTime>& date)
{
    return SNSRefreshTimeManager::descriptionOfUpdateTime(date.value_or(QDateTime()));
}

void WeiboInterfaceInstance::markUserPersonalInfoInputGuideAsComplete(bool complete)
{
    setMarker(pathOfFileUserPersonalInfoInputGuideComplete(), complete);
}

bool WeiboInterfaceInstance::isUserPersonalInfoInputGuideComplete()
{
    return s_guideIgnored.load() || QFileInfo::exists(pathOfFileUserPersonalInfoInputGuideComplete());
}

void WeiboInterfaceInstance::markUserPersonalInfoInputGuideAsIgnore(bool ignore)
{
    s_guideIgnored.store(ignore);
}

bool WeiboInterfaceInstance::isUserPersonalInfoInputGuideIgnore()
{
    return s_guideIgnored.load();
}

void WeiboInterfaceInstance::markTestDescriptionAsRead(bool read)
{
    setMarker(pathOfFileTestDescriptionRead(), read);
}

bool WeiboInterfaceInstance::isTestDescriptionRead()
{
    return QFileInfo::exists(pathOfFileTestDescriptionRead());
}

QList<quint64> WeiboInterfaceInstance::getUidOfRecentlyAtPeople()
{
    QList<quint64> uids;
    const auto file = readEnvFile(pathOfFileRecentlyAtPeople(), QMetaType::QVariantList);
    for (const QVariant& entry : file.value_or(QVariantList()).toList()) {
        switch (entry.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            uids.append(entry.toULongLong());
            break;
        default:
            break;
        }
    }
    return uids;
}

void WeiboInterfaceInstance::markRecentlyAtPeopleWithUid(quint64 uid)
{
    QList<quint64> uids = getUidOfRecentlyAtPeople();
    uids.removeAll(uid);
    uids.prepend(uid);
    QVariantList stored;
    for (quint64 each : uids.first(std::min(uids.size(), kRecentlyAtPeople)))
        stored.append(QVariant::fromValue(each));
    writeEnvFile(pathOfFileRecentlyAtPeople(), stored);
}

QStringList WeiboInterfaceInstance::getRecommendedWeiobTag()
{
    const QString path = platform::Bundle::mainBundle().pathForResource(u"localRecommendWbTag"_s, u"plist"_s);
    if (path.isEmpty())
        return {};
    const auto read = platform::PropertyList::readFile(path);
    if (!read || read.value().typeId() != QMetaType::QVariantMap)
        return {};
    return textsOf(read.value().toMap().value(u"preinstall"_s).toList());
}

QStringList WeiboInterfaceInstance::getRecentlyUsedWeiobTag()
{
    const auto file = readEnvFile(pathOfFileRecentWeiboTag(), QMetaType::QVariantList);
    return file ? textsOf(file->toList()) : getRecommendedWeiobTag();
}

void WeiboInterfaceInstance::updateRecentlyUsedWeiobTag(const QStringList& tags)
{
    writeEnvFile(pathOfFileRecentWeiboTag(), QVariant(tags).toList());
}

void WeiboInterfaceInstance::markRecentlyUsedWeiobTag(const QString& tag)
{
    if (isBlank(tag))
        return;
    QStringList tags = getRecentlyUsedWeiobTag();
    tags.removeAll(tag);
    tags.prepend(tag);
    updateRecentlyUsedWeiobTag(tags);
}

void WeiboInterfaceInstance::unMarkRecentlyUnedWeiboTag(const QString& tag)
{
    if (isBlank(tag))
        return;
    QStringList tags = getRecentlyUsedWeiobTag();
    tags.removeAll(tag);
    updateRecentlyUsedWeiobTag(tags);
}

QString WeiboInterfaceInstance::getGlancesStringNumber(quint64 count)
{
    if (count == 0)
        return u""_s;
    const QString word = platform::localizedString(u"YbQXWeiboMainInforCellViewCell_lb_Text_Read"_s);
    if (count <= 1000)
        return u"%1 %2"_s.arg(word).arg(count);
    if (count <= 10000)
        return u"%1 %2,%3"_s.arg(word).arg(count / 1000).arg(count % 1000, 3, 10, QLatin1Char('0'));
    // In single precision, as the cells have always shown it: 15500 reads "1.5万".
    const float tenThousands = float(count) / 10000.0f;
    return u"%1 %2万"_s.arg(word, QString::asprintf("%0.1f", double(tenThousands)));
}

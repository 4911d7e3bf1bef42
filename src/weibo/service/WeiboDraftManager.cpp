#include "weibo/service/WeiboDraftManager.h"

#include "weibo/db/WeiboDao.h"

#include "foundation/category/FileManagerExt.h"
#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

QString uniqueJpegPath(qint64 seconds, int index)
{
    const QString stem = u"%1+%2"_s.arg(seconds).arg(index);
    QString path = WeiboDraftManager::getWeiboDraftPath(stem + u".jpg"_s);
    for (int n = 1; QFile::exists(path); ++n)
        path = WeiboDraftManager::getWeiboDraftPath(u"%1-%2.jpg"_s.arg(stem).arg(n));
    return path;
}

// The files a draft's picture list names; a file that cannot be removed is left behind.
void removePictureFiles(const QString& pic)
{
    for (const QJsonValue& path : QJsonDocument::fromJson(pic.toUtf8()).array())
        QFile::remove(path.toString());
}

qsizetype indexOfTime(const QList<DraftObjectPtr>& drafts, const QString& time)
{
    for (qsizetype i = 0; i < drafts.size(); ++i) {
        if (drafts[i] && drafts[i]->time == time)
            return i;
    }
    return -1;
}

} // namespace

WeiboDraftManager::WeiboDraftManager()
    : m_storeQueue(platform::DispatchQueue::createSerial(u"weibo.drafts"_s))
{
}

WeiboDraftManager& WeiboDraftManager::shareInstance()
{
    static WeiboDraftManager manager;
    return manager;
}

void WeiboDraftManager::addWeiboDraft(const QString& content, const QVariantMap& atUser, const QList<QImage>& images,
                                      const QString& postTime, qint64 has3dPicture)
{
    const auto draft = DraftObject::initWithContent(content, atUser, addImageFiles(images), postTime, has3dPicture);
    if (m_drafts)
        m_drafts->prepend(draft);
    const quint64 uid = CurUserInfo::instance().qwUid();
    m_storeQueue->async([uid, stored = *draft, queue = WeiboDao::dbQueue()] { WeiboDao::addDraftWithUid(uid, stored, queue); });
}

void WeiboDraftManager::hideWeiboDraft(const QString& time)
{
    if (!m_drafts)
        return;
    if (const qsizetype at = indexOfTime(*m_drafts, time); at >= 0)
        m_drafts->at(at)->show = false;
}

void WeiboDraftManager::deleteWeiboDraft(DraftObjectPtr draft)
{
    if (!draft)
        return;
    QString pic = draft->pic;
    if (m_drafts) {
        if (const qsizetype at = indexOfTime(*m_drafts, draft->time); at >= 0) {
            if (pic.isEmpty())
                pic = m_drafts->at(at)->pic;
            m_drafts->removeAt(at);
        }
    }
    m_storeQueue->async([pic, time = draft->time, queue = WeiboDao::dbQueue()] {
        removePictureFiles(pic);
        WeiboDao::deleteDraftWithTime(time, queue);
    });
}

void WeiboDraftManager::deleteWeiboDraftByDraftObjectPostTime(DraftObjectPtr draft)
{
    if (!draft)
        return;
    if (m_drafts) {
        if (const qsizetype at = indexOfTime(*m_drafts, draft->time); at >= 0)
            m_drafts->removeAt(at);
    }
    m_storeQueue->async([time = draft->time, queue = WeiboDao::dbQueue()] { WeiboDao::deleteDraftWithTime(time, queue); });
}

void WeiboDraftManager::getAllWeiboDraft(const std::function<void(const QList<DraftObjectPtr>&)>& completion) const
{
    if (!completion)
        return;
    QList<DraftObjectPtr> visible;
    for (const DraftObjectPtr& draft : m_drafts.value_or(QList<DraftObjectPtr>())) {
        if (draft->show)
            visible << draft;
    }
    completion(visible);
}

void WeiboDraftManager::isWeiboDraftEmptyComplete(std::function<void(bool empty)> completion)
{
    if (m_drafts) {
        const bool empty = std::none_of(m_drafts->cbegin(), m_drafts->cend(), [](const auto& draft) { return draft->show; });
        if (completion)
            completion(empty);
        return;
    }
    const quint64 uid = CurUserInfo::instance().qwUid();
    m_storeQueue->async([this, uid, generation = m_generation, queue = WeiboDao::dbQueue(),
                         completion = std::move(completion)]() mutable {
        QList<DraftObjectPtr> loaded = WeiboDao::getAllDraftWithUid(uid, queue).value_or(QList<DraftObjectPtr>());
        // The manager lives as long as the process: only a clear since the call can stop this.
        platform::DispatchQueue::main()->async(
            [this, generation, loaded = std::move(loaded), completion = std::move(completion)]() mutable {
                if (generation != m_generation)
                    return;
                if (!m_drafts)
                    m_drafts = std::move(loaded);
                if (completion)
                    completion(m_drafts->isEmpty());
            });
    });
}

void WeiboDraftManager::clearAllWeiboDraft()
{
    m_drafts.reset();
    ++m_generation;
}

QStringList WeiboDraftManager::addImageFiles(const QList<QImage>& images)
{
    QStringList paths;
    for (int index = 0; index < images.size(); ++index) {
        const QString path = uniqueJpegPath(platform::Clock::shared().nowMSecsSinceEpoch() / 1000, index);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !images[index].save(&file, "JPEG", kJpegQuality) || !file.commit())
            continue;
        addSkipBackupAttributeToItemAtURL(path);
        paths << path;
    }
    return paths;
}

QString WeiboDraftManager::getWeiboDraftPath(const QString& fileName)
{
    const QString folder = QDir(platform::Sandbox::documentsDirectory())
                               .filePath(u"cache/%1/img"_s.arg(QString::number(CurUserInfo::instance().qwUid())));
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

void WeiboDraftManager::waitForStoreWrites() const
{
    m_storeQueue->sync([] {});
}

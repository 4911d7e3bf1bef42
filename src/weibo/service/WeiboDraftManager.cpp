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

// Writes the picture as a JPEG in one piece and keeps it out of backups.
bool writeJpeg(const QImage& image, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "JPEG", WeiboDraftManager::kJpegQuality) || !file.commit())
        return false;
    addSkipBackupAttributeToItemAtURL(path);
    return true;
}

// The pictures that could be written, in picture order.
QStringList writeJpegs(const QList<QImage>& images, const QStringList& paths)
{
    QStringList written;
    for (qsizetype i = 0; i < images.size(); ++i) {
        if (writeJpeg(images[i], paths[i]))
            written << paths[i];
    }
    return written;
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
    const QStringList paths = reserveImagePaths(images.size());
    const auto draft = DraftObject::initWithContent(content, atUser, paths, postTime, has3dPicture);
    if (m_drafts)
        m_drafts->prepend(draft);
    const quint64 uid = CurUserInfo::instance().qwUid();
    // Encoding a phone's pictures takes a good part of a second: it runs on the store queue, ahead
    // of the row, so a later delete of this draft finds its files.
    m_storeQueue->async([this, uid, images, paths, draft, stored = *draft, queue = WeiboDao::dbQueue()]() mutable {
        const QStringList written = writeJpegs(images, paths);
        releaseImagePaths(paths);
        if (written.size() != paths.size()) {
            stored.pic = DraftObject::picText(written);
            // The listed draft belongs to the main thread; it drops the pictures that failed there.
            platform::DispatchQueue::main()->async([draft, pic = stored.pic] { draft->pic = pic; });
        }
        WeiboDao::addDraftWithUid(uid, stored, queue);
    });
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
    const QStringList paths = reserveImagePaths(images.size());
    const QStringList written = writeJpegs(images, paths);
    releaseImagePaths(paths);
    return written;
}

QStringList WeiboDraftManager::reserveImagePaths(qsizetype count)
{
    QStringList paths;
    const std::lock_guard lock(m_pendingMutex);
    for (qsizetype index = 0; index < count; ++index) {
        const QString stem = u"%1+%2"_s.arg(platform::Clock::shared().nowMSecsSinceEpoch() / 1000).arg(index);
        QString path = getWeiboDraftPath(stem + u".jpg"_s);
        for (int n = 1; QFile::exists(path) || m_pendingPaths.contains(path); ++n)
            path = getWeiboDraftPath(u"%1-%2.jpg"_s.arg(stem).arg(n));
        m_pendingPaths.insert(path);
        paths << path;
    }
    return paths;
}

void WeiboDraftManager::releaseImagePaths(const QStringList& paths)
{
    const std::lock_guard lock(m_pendingMutex);
    for (const QString& path : paths)
        m_pendingPaths.remove(path);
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

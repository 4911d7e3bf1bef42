#include "message/net/FileRequestNet.h"

#include "message/content/MessageContentMedia.h"
#include "message/net/MediaFileNames.h"

#include "foundation/category/SafeFileKey.h"
#include "message/net/detail/TextFileEncoding.h"
#include "message/net/detail/TransferSupport.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FileRequestNet& FileRequestNet::instance()
{
    static FileRequestNet client;
    return client;
}

FileRequestNet::FileRequestNet()
{
    media_transfer::configureClient(*this);
}

std::shared_ptr<FileRequestNetDelegate> FileRequestNet::delegate() const
{
    return m_delegate.get();
}

void FileRequestNet::setDelegate(std::weak_ptr<FileRequestNetDelegate> delegate)
{
    m_delegate.set(std::move(delegate));
}

QString FileRequestNet::localFileName(const MessageContentFile& content)
{
    const QString extension = QFileInfo(content.fileName).suffix();
    if (!isSafeFileKey(content.key) || !isSafeFileExtension(extension))
        return QString();
    return content.key + u'.' + extension;
}

QString FileRequestNet::filePathByLocalFileName(const QString& localName)
{
    if (!isSafeLocalName(localName))
        return QString();
    const std::shared_ptr<FileRequestNetDelegate> source = delegate();
    const QString folder = source ? source->fileSaveDirectory() : QString();
    // Before the IM module answers there is no file folder, and so no path.
    return folder.isEmpty() ? QString() : folder + u'/' + localName;
}

std::shared_ptr<MessageContentFile> FileRequestNet::cacheDownloadingFile(const QString& key) const
{
    std::lock_guard lock(m_mutex);
    return m_runningRequests.value(key);
}

bool FileRequestNet::downloadFile(const std::shared_ptr<MessageContentFile>& content)
{
    const QString key = content->key;
    const QString localName = localFileName(*content);
    const QString path = filePathByLocalFileName(localName);
    if (path.isEmpty()) {
        LOG_ERROR("[FAIL] 下载文件: key:%@, file name:%@ refused: not a safe local name", key, content->fileName);
        media_transfer::setProgressOnMain(content, 0.0);
        return false;
    }
    if (QFileInfo(path).isFile())
        return true;
    const std::shared_ptr<FileRequestNetDelegate> source = delegate();
    const QString url = media_transfer::serverBase(source ? source->fileServerDomain() : QString())
                        + QStringLiteral("/ofs/down.php?uid=") + queryValue(content->owner) + QStringLiteral("&k=")
                        + queryValue(key);
    const QString temporary = QDir::tempPath() + u'/' + localName;
    LOG_INFO("[START] 下载文件: key:%@, url:%@, 保存路径:%@", key, url, temporary);
    {
        std::lock_guard lock(m_mutex);
        if (!m_runningRequests.contains(key))
            m_runningRequests.insert(key, content);
    }
    const quint64 announcedSize = content->fileSize;
    ProgressBlock progress = [weak = std::weak_ptr<MessageContentFile>(content), announcedSize](
                                 qint64, qint64 read, qint64 expected) {
        const std::shared_ptr<MessageContentFile> file = weak.lock();
        const double total = expected > 0 ? double(expected) : double(announcedSize);
        if (file && total > 0)
            file->progress.setValue(std::min(1.0, double(read) / total));
    };
    const media_transfer::Download download = media_transfer::downloadToFile(
        *this, url, temporary, std::move(progress), "[INFO] 删除未下载完全的文件:%@ error:%@");
    {
        std::lock_guard lock(m_mutex);
        m_runningRequests.remove(key);
    }
    bool stored = false;
    if (download.saved) {
        if (QFileInfo(localName).suffix() == u"txt" && !convertGB18030TextFile(temporary))
            LOG_WARN("[INFO] 文本文件转码失败,保留原文件:%@", temporary);
        stored = QFile::rename(temporary, path);
        if (stored)
            LOG_INFO("[SUCCESS] ");
    }
    if (!stored) {
        media_transfer::setProgressOnMain(content, 0.0);
        LOG_INFO("[FAIL] 下载文件: key:%@, url:%@, 保存路径:%@ 已下载大小:%llu error:%@ responseStatusCode:%zd", key, url,
                 path, static_cast<unsigned long long>(media_transfer::fileSizeAt(temporary)), download.errorText(),
                 download.status());
        if (QFileInfo::exists(temporary)) {
            LOG_INFO("[INFO] 删除未下载完全的文件:%@ error:%@", temporary, download.errorText());
            QFile::remove(temporary);
        }
    }
    LOG_INFO("status :%zd", download.status());
    return stored;
}

#include "message/net/AudioRequestNet.h"

#include "message/MsgBase.h"
#include "message/content/MessageContentMedia.h"
#include "message/net/MediaFileNames.h"

#include "foundation/category/SafeFileKey.h"
#include "message/net/detail/TransferSupport.h"

#include "foundation/category/DataDigestExt.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation/network/MultipartFormData.h"

#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kOctetStream = QStringLiteral("application/octet-stream");
// Progress stays below this until the end step has succeeded.
constexpr double kUploadProgressCap = 0.99;

QString serverKeyOf(const HTTPRequestOperation& operation)
{
    return QJsonDocument::fromJson(operation.responseData()).object().value(u"fkey").toString();
}

} // namespace

AudioRequestNet& AudioRequestNet::instance()
{
    static AudioRequestNet client;
    return client;
}

AudioRequestNet::AudioRequestNet()
{
    media_transfer::configureClient(*this);
}

std::shared_ptr<AudioNetDelegate> AudioRequestNet::delegate() const
{
    return m_delegate.get();
}

void AudioRequestNet::setDelegate(std::weak_ptr<AudioNetDelegate> delegate)
{
    m_delegate.set(std::move(delegate));
}

QString AudioRequestNet::serverURL(const QString& path)
{
    const std::shared_ptr<AudioNetDelegate> source = delegate();
    return media_transfer::serverBase(source ? source->audioServerDomain() : QString()) + path;
}

BaseHTTPRequestOperationManager::HeaderBlock AudioRequestNet::cookie()
{
    const std::shared_ptr<AudioNetDelegate> source = delegate();
    return media_transfer::sessionCookie(source ? source->audioServerSid() : QString());
}

bool AudioRequestNet::uploadAudio(const QString& amrPath, const std::shared_ptr<MsgBase>& message)
{
    const auto content = message ? std::dynamic_pointer_cast<MessageContentAudio>(message->content) : nullptr;
    QFile file(amrPath);
    if (!content || amrPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    const QString md5 = md5String(data);
    const QString url = serverURL(QStringLiteral("/ofs/upload_c_rest.php"));
    LOG_INFO("[START] 上传语音-1 url:%@, md5:%@ ", url, md5);
    const QVariantMap fields{
        {QStringLiteral("n"), QString(md5 + QStringLiteral(".amr"))},
        {QStringLiteral("sz"), QString::number(data.size())},
        {QStringLiteral("m"), md5},
        {QStringLiteral("s"), kOctetStream},
        {QStringLiteral("sh"), sha1String(data)},
    };
    std::optional<platform::Error> error;
    const OperationPtr operation = POSTSynchronous(url, fields, cookie(), [](MultipartFormData&) {}, &error);
    const QString serverKey = serverKeyOf(*operation);
    // Steps 2 and 3 and the local files need the server's key: a reply without a usable one fails.
    if (!media_transfer::succeededWithResult(*operation, {200}) || !isSafeFileKey(serverKey)) {
        LOG_ERROR("[FAIL] 上传语音-1 url:%@, md5:%@, error:%@", url, md5,
                  error ? error->localizedDescription() : operation->responseString());
        return false;
    }
    LOG_INFO("[SUCCESS] 上传语音-1 url:%@, md5:%@ responseString:%@", url, md5, operation->responseString());
    return doUploadFileData(data, serverKey, md5, content);
}

bool AudioRequestNet::doUploadFileData(const QByteArray& data, const QString& serverKey, const QString& md5,
                                       const std::shared_ptr<MessageContentAudio>& content)
{
    const QString url = serverURL(QStringLiteral("/ofs/upload_u_rest.php"));
    LOG_INFO("[START] 上传语音-2 url:%@, md5:%@ ", url, md5);
    const QVariantMap fields{
        {QStringLiteral("k"), serverKey},
        {QStringLiteral("rs"), QStringLiteral("0")},
        {QStringLiteral("re"), QString::number(data.size() - 1)},
    };
    const ConstructingBodyBlock body = [&data](MultipartFormData& form) {
        form.appendPartWithFileData(data, QStringLiteral("chunk"), QStringLiteral("chunk"), kOctetStream);
    };
    ProgressBlock progress = [weak = std::weak_ptr<MessageContentAudio>(content)](qint64, qint64 written,
                                                                                   qint64 expected) {
        const std::shared_ptr<MessageContentAudio> voice = weak.lock();
        if (voice && expected > 0)
            voice->progress.setValue(std::min(kUploadProgressCap, double(written) / double(expected)));
    };
    std::optional<platform::Error> error;
    const OperationPtr operation = POSTSynchronous(url, fields, cookie(), body, std::move(progress), &error);
    if (!media_transfer::succeededWithResult(*operation, {200})) {
        LOG_INFO("[FAIL] 上传语音-2 url:%@, md5:%@, responseString:%@, error:%@", url, md5, operation->responseString(),
                 error ? error->localizedDescription() : QString());
        return false;
    }
    LOG_INFO("[SUCCESS] 上传语音-2 url:%@, md5:%@ responseString:%@", url, md5, operation->responseString());
    return finishUpload(serverKey, md5, content);
}

bool AudioRequestNet::finishUpload(const QString& serverKey, const QString& md5,
                                   const std::shared_ptr<MessageContentAudio>& content)
{
    const QString url = serverURL(QStringLiteral("/ofs/upload_e_rest.php"));
    LOG_INFO("[START] 上传语音-3 url:%@, md5:%@ ", url, md5);
    std::optional<platform::Error> error;
    const OperationPtr operation = POSTSynchronous(url, QVariantMap{{QStringLiteral("k"), serverKey}}, cookie(),
                                                   [](MultipartFormData&) {}, &error);
    if (!media_transfer::succeededWithResult(*operation, {200})) {
        LOG_INFO("[FAIL] 上传语音-3 url:%@, md5:%@, responseString:%@, error:%@", url, md5, operation->responseString(),
                 error ? error->localizedDescription() : QString());
        return false;
    }
    media_transfer::setProgressOnMain(content, 1.0);
    LOG_INFO("[SUCCESS] 上传语音-3 url:%@, md5:%@ responseString:%@", url, md5, operation->responseString());
    QFile::remove(content->amrFilePath());
    const QString localWav = content->audioFilePath();
    if (const std::shared_ptr<MsgBase> message = content->parentMessage()) {
        message->updateKey(serverKey);
        message->updateToDb();
    }
    if (!QFile::rename(localWav, content->audioFilePath()))
        LOG_ERROR("voice file %@ not renamed to the server key %@", localWav, serverKey);
    return true;
}

bool AudioRequestNet::downloadAudio(const std::shared_ptr<MessageContentAudio>& content)
{
    const QString key = content->key;
    const QString wav = wavFileNameByKey(key);
    const QString amr = amrFileNameByKey(key);
    if (wav.isEmpty()) {
        LOG_ERROR("[FAIL] 下载音频: key:%@ refused: not a safe key", key);
        return false;
    }
    if (QFileInfo(wav).isFile())
        return true;
    const QString url = serverURL(QStringLiteral("/ofs/down.php?uid=") + queryValue(content->owner)
                                  + QStringLiteral("&k=") + queryValue(key));
    LOG_INFO("[START] 下载音频: key:%@, url:%@, 保存路径:%@", key, url, amr);
    ProgressBlock progress = [weak = std::weak_ptr<MessageContentAudio>(content)](qint64, qint64 read, qint64 expected) {
        const std::shared_ptr<MessageContentAudio> voice = weak.lock();
        if (voice && expected > 0)
            voice->progress.setValue(std::min(1.0, double(read) / double(expected)));
    };
    const media_transfer::Download download =
        media_transfer::downloadToFile(*this, url, amr, std::move(progress), "[INFO] 删除未下载完全的音频:%@ error:%@");
    if (!download.saved) {
        LOG_ERROR("[FAIL] 下载音频: key:%@, url:%@, 保存路径:%@ 已下载大小:%llu error:%@ responseStatusCode:%zd", key, url,
                  amr, static_cast<unsigned long long>(media_transfer::fileSizeAt(amr)), download.errorText(),
                  download.status());
        return false;
    }
    LOG_INFO("[SUCCESS] 下载音频: key:%@, url:%@, 保存路径:%@", key, url, amr);
    const bool converted = AudioUtil::convertToWavByKey(key);
    QFile::remove(amr);
    if (!converted) {
        LOG_ERROR("[FAIL] 下载音频: key:%@ AMR -> WAV failed", key);
        QFile::remove(wav);
    }
    return converted;
}

bool AudioRequestNet::downloadPSPAudio(const std::shared_ptr<MessageContentPublicSrvAudio>& content)
{
    const QString path = fileNameByKeyName(content->key);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isFile())
        return true;
    ProgressBlock progress = [weak = std::weak_ptr<MessageContentPublicSrvAudio>(content)](qint64, qint64 read,
                                                                                         qint64 expected) {
        const std::shared_ptr<MessageContentPublicSrvAudio> voice = weak.lock();
        if (voice && expected > 0)
            voice->progress.setValue(std::min(1.0, double(read) / double(expected)));
    };
    const media_transfer::Download download = media_transfer::downloadToFile(
        *this, content->urlPath, path, std::move(progress), "[INFO] 删除未下载完全的音频:%@ error:%@");
    if (download.saved)
        LOG_INFO("[Success] 音频文件:%@", path);
    return download.saved;
}

QString AudioRequestNet::wavFileNameByKey(const QString& key)
{
    return m_paths.wavFilePathByKey(key);
}

QString AudioRequestNet::amrFileNameByKey(const QString& key)
{
    return m_paths.amrFilePathByKey(key);
}

QString AudioRequestNet::fileNameByKeyName(const QString& keyName)
{
    const QString folder = m_paths.folder();
    return isSafeFileKey(keyName) && !folder.isEmpty() ? folder + u'/' + keyName : QString();
}

QString AudioVoiceFilePaths::folder()
{
    return audioSaveDirectory();
}

QString AudioVoiceFilePaths::audioSaveDirectory()
{
    const std::shared_ptr<AudioNetDelegate> source = AudioRequestNet::instance().delegate();
    const QString folder = source ? source->audioSaveDirectory() : QString();
    return folder.isEmpty() ? VoiceFilePaths::audioSaveDirectory() : folder;
}

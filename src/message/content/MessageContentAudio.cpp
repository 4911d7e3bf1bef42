#include "message/content/MessageContentMedia.h"

#include "message/MsgBase.h"
#include "message/net/AudioRequestNet.h"
#include "message/net/FileRequestNet.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "public_service/core/PublicSrvUrlPlaceholders.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace media_content;

constexpr double kMillisecondsPerSecond = 1000;

std::optional<QJsonObject> jsonObject(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
}

bool hasFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// On the default global queue: when the file is missing, fetch it (state 2, then 1 or 3) and
// report the state on the main queue. `keep` holds the content while the work runs.
void checkAndFetch(std::shared_ptr<void> keep, platform::ObservableProperty<qint64>& status,
                   std::function<bool()> present, std::function<bool()> fetch, std::function<void(qint64)> completion)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [keep, &status, present, fetch, completion] {
        if (present())
            return;
        status.setValue(Downloading);
        status.setValue(fetch() ? Downloaded : DownloadFailed);
        dispatch_async_counted(platform::DispatchQueue::main(), [keep, &status, completion] {
            if (completion)
                completion(status.value());
        });
    });
}

} // namespace

bool MessageContentAudio::readVoiceJson(const QString& voiceJson, bool durationInSeconds)
{
    const std::optional<QJsonObject> voice = jsonObject(voiceJson);
    if (!voice)
        return false;
    key = voice->value(u"key").toString();
    owner = voice->value(u"owner").toVariant().toString();
    length = voice->value(u"length").toDouble();
    // Read in single precision, as the senders write it.
    const float seconds = float(voice->value(u"duration").toDouble());
    if (durationInSeconds)
        duration = double(seconds * float(kMillisecondsPerSecond));
    else
        duration = seconds < kMillisecondsPerSecond ? double(seconds) * kMillisecondsPerSecond : double(seconds);
    downloadStatus.setValue(audioIsDownSuccess() ? Downloaded : NotDownloaded);
    return true;
}

std::shared_ptr<MessageContentAudio> MessageContentAudio::parserMessageContent(const QString& voiceJson)
{
    auto content = std::make_shared<MessageContentAudio>();
    return content->readVoiceJson(voiceJson, false) ? content : nullptr;
}

QString MessageContentAudio::amrFilePath() const
{
    return AudioRequestNet::instance().amrFileNameByKey(key);
}

QString MessageContentAudio::audioFilePath() const
{
    return AudioRequestNet::instance().wavFileNameByKey(key);
}

bool MessageContentAudio::audioIsDownSuccess() const
{
    return hasFile(audioFilePath());
}

bool MessageContentAudio::downloadAudio()
{
    return AudioRequestNet::instance().downloadAudio(shared_from_this());
}

void MessageContentAudio::checkAudioDownLoad(std::function<void(qint64)> completion)
{
    const auto self = shared_from_this();
    checkAndFetch(self, downloadStatus, [self] { return self->audioIsDownSuccess(); },
                  [self] { return self->downloadAudio(); }, std::move(completion));
}

std::shared_ptr<MessageContentPublicSrvAudio> MessageContentPublicSrvAudio::parserMessageContent(const QString& voiceJson)
{
    auto content = std::make_shared<MessageContentPublicSrvAudio>();
    if (!content->readVoiceJson(voiceJson, true))
        return nullptr;
    const QString url = jsonObject(voiceJson)->value(u"url").toString();
    content->urlPath = PublicSrvUrlPlaceholders::instance()->replaceSidAndUidContainsInURL(url);
    return content;
}

QString MessageContentPublicSrvAudio::audioFilePath() const
{
    const std::shared_ptr<MsgBase> message = parentMessage();
    if (message && message->isSendByMe)
        return MessageContentAudio::audioFilePath();
    return AudioRequestNet::instance().fileNameByKeyName(key);
}

bool MessageContentPublicSrvAudio::audioIsDownSuccess() const
{
    return hasFile(AudioRequestNet::instance().fileNameByKeyName(key));
}

bool MessageContentPublicSrvAudio::downloadAudio()
{
    return AudioRequestNet::instance().downloadPSPAudio(
        std::static_pointer_cast<MessageContentPublicSrvAudio>(shared_from_this()));
}

std::shared_ptr<MessageContentFile> MessageContentFile::parserMessageContent(const QString& fileJson)
{
    const std::optional<QJsonObject> file = jsonObject(fileJson);
    if (!file)
        return nullptr;
    auto content = std::make_shared<MessageContentFile>();
    content->key = file->value(u"key").toString();
    content->fileName = file->value(u"filename").toString();
    content->owner = file->value(u"owner").toVariant().toString();
    content->fileSize = quint64(file->value(u"length").toInteger());
    if (content->isFileDownloadSuccess())
        content->fileDownloadStatus.setValue(Downloaded);
    return content;
}

bool MessageContentFile::isFileDownloadSuccess() const
{
    FileRequestNet& files = FileRequestNet::instance();
    return hasFile(files.filePathByLocalFileName(FileRequestNet::localFileName(*this)));
}

bool MessageContentFile::downloadFile()
{
    return FileRequestNet::instance().downloadFile(shared_from_this());
}

void MessageContentFile::checkFileDownLoad(std::function<void(qint64)> completion)
{
    const auto self = shared_from_this();
    checkAndFetch(self, fileDownloadStatus, [self] { return self->isFileDownloadSuccess(); },
                  [self] { return self->downloadFile(); }, std::move(completion));
}

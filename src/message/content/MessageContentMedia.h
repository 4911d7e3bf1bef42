#pragma once

#include "message/content/MessageContent.h"

#include "richtext/AnimatedImage.h"

#include "platform/ObservableProperty.h"

#include <QImage>
#include <QSize>
#include <QUrl>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// The contents of messages that carry a file: picture, GIF, voice (also a public-service
// account's), chat file and the animated-cat sticker. Each knows where its file lives on the
// device and on the file server (through the transfer clients of src/message/net), whether it
// is on the device, and how to fetch it; its download state is observable for the chat cells.
//
// Download states: 0 not on the device, 1 on the device, 2 downloading, 3 the last download
// failed. A state changed on a background thread notifies on that thread.
namespace media_content {

enum DownloadStatus : qint64 { NotDownloaded = 0, Downloaded = 1, Downloading = 2, DownloadFailed = 3 };

// Pictures of this size or more are never fetched automatically nor shown at full size.
constexpr qint64 kLargePictureBytes = 800 * 1024;
// GIFs below this size are fetched automatically also off Wi-Fi.
constexpr qint64 kSmallPictureBytes = 50 * 1024;
// The first byte of a GIF file ("G").
constexpr quint8 kGifFirstByte = 0x47;

// Whether a GIF of this size is fetched at full size: small, or below the large limit on Wi-Fi.
bool isAutoDownloadSize(qint64 size, bool viaWifi);

} // namespace media_content

// One picture sent on its own, named by its key on the file server. Its files are the picture
// client's ("document cache") and the image loader's disk cache by web address ("image cache").
class MessageContentPicture : public MessageContent, public std::enable_shared_from_this<MessageContentPicture> {
public:
    static std::shared_ptr<MessageContentPicture> parserMessageContent(const QString& key);

    virtual QString thumbPictureWebURL() const;
    virtual QString realSizePictureWebURL() const;
    QString thumbPictureLocalURL() const;
    QString realSizePictureLocalURL() const;
    bool isThumbPictureExistInDocumentCache() const;
    bool isRealSizePicktureExistInDocumentCache() const;
    // The image loader's disk cache holds a file for the address (the test any thread can make).
    bool isThumbPictureExistInImageCache() const;
    bool isRealSizePicktureExistInImageCache() const;
    bool isThumbPictureExist() const;
    bool isRealSizePicktureExist() const;

    // The bubble image from the thumbnail file, else the placeholder; read once and kept until
    // dropImage() (after a download), on the main thread.
    QImage image();
    void dropImage() { m_image = QImage(); }
    QImage thumbPictureImage() const;
    QImage realSizePictureImage() const;
    // The full-size picture when it is cached and below the large limit, else the thumbnail.
    QImage pictureImage();

    // On the default global queue: whether the full-size picture is a GIF to fetch at once;
    // the completion runs there.
    virtual void isGifAndNeedAutodownload(std::function<void(bool)> completion);
    // Fetches the full-size picture (an automatic GIF) or the thumbnail through the image
    // loader, on the main thread; the completion runs there on success.
    virtual void downloadPictureWithComplete(std::function<void()> completion);
    virtual void downdLoadThumbPictureWithComplete(std::function<void()> completion);
    virtual void downloadRealSizePicktureWithComplete(std::function<void()> completion);
    // On the default global queue: the thumbnail into the picture client's folder; the
    // completion runs there after a download that succeeded.
    void downloadThumbPicture(std::function<void()> completion);

    QString pictureKey;
    platform::ObservableProperty<qint64> pictureDownloadStatus{media_content::NotDownloaded};
    std::atomic<qint64> fileSize{0};
    std::atomic<quint8> type{0};

protected:
    // Fetches `url` through the image loader unless `present`; `name` in the log lines.
    void fetchThroughImageLoader(const QString& url, bool present, const char* name,
                                 std::function<void()> completion);
    // The first byte of the cached full-size file into `type` when still unknown, and the cached
    // file's size.
    void readCachedFileType();
    qint64 cachedFileSize() const;
    // The image loader's image of the address, else the local file, else the placeholder.
    QImage imageOf(const QString& url, const QString& localPath) const;

private:
    QImage m_image;
};

// A picture of a public-service account's message: received pictures come from an address of
// their own, stored locally under the address's MD5; a picture the user sends keeps its local key.
class MessageContentPublicSrvPicture : public MessageContentPicture {
public:
    // From the record's last decoded part (the picture's address, or "sfsp://key" for a picture
    // the user sent): a sent picture's key is what follows the first "//" (empty without one); a
    // received one's key is the MD5 of the address and its address has its placeholders filled.
    static std::shared_ptr<MessageContentPublicSrvPicture> parserMessageContent(const QString& entry, bool isSendByMe);

    QString thumbPictureWebURL() const override { return pictureURL; }
    QString realSizePictureWebURL() const override { return pictureURL; }

    QString pictureURL;
};

// One animated picture sent on its own; stored under the MD5 of its address.
class MessageContentGif : public MessageContent, public std::enable_shared_from_this<MessageContentGif> {
public:
    static std::shared_ptr<MessageContentGif> parserMessageContent(const QString& key);

    QUrl thumbGifWebURL() const;
    QUrl realSizeGifWebURL() const;
    QString thumbGifLocalPath() const;
    QString realSizeGifLocalPath() const;
    // Synchronous fetches (background queues); their success.
    bool downloadThumbGif();
    bool downLoadGif();

    // The bubble image, loaded once: animated below the large limit, else its first frame with
    // the GIF tag; the placeholder while the file is missing.
    AnimatedImage image();
    bool isShowGifTag();
    // Forgets the loaded image, so the next image() reads the file again (after a download).
    void dropImage()
    {
        m_image = AnimatedImage();
        m_imageLoaded = false;
    }
    // The logical screen size of the full GIF's header when fetched automatically, else the
    // thumbnail's size; the placeholder's size when neither can be read.
    QSize thumbGifSize() const;
    QImage thumbGifImage() const;
    // On the default global queue: fetches what the bubble needs (the full GIF when its size
    // allows, else the thumbnail) when missing; the completion runs there with the success.
    void checkThumbGif(std::function<void(bool)> completion);

    QString gifKey;
    std::atomic<bool> autoDownloadGif{false};
    platform::ObservableProperty<qint64> pictureDownloadStatus{media_content::NotDownloaded};

private:
    AnimatedImage m_image;
    bool m_imageLoaded = false;
    bool m_isShowGifTag = false;
};

// One sticker of the animated-cat sets sent on its own.
class MessageContentCat : public MessageContent {
public:
    static std::shared_ptr<MessageContentCat> parserMessageContent(const QString& catId)
    {
        auto content = std::make_shared<MessageContentCat>();
        content->catId = catId;
        return content;
    }

    QString catId;
};

// A voice message: the members of its JSON text. Unreadable JSON leaves them empty.
class MessageContentAudio : public MessageContent, public std::enable_shared_from_this<MessageContentAudio> {
public:
    // Nothing for text that is no JSON object.
    static std::shared_ptr<MessageContentAudio> parserMessageContent(const QString& voiceJson);

    // The voice files of the current key (AudioRequestNet); empty for an unsafe key.
    virtual QString audioFilePath() const;
    QString amrFilePath() const;
    virtual bool audioIsDownSuccess() const;
    // Synchronous (background queues); its success.
    virtual bool downloadAudio();
    // On the default global queue: fetches the voice when missing (state 2, then 1 or 3) and
    // calls the completion on the main queue with the state; a present voice calls nothing.
    void checkAudioDownLoad(std::function<void(qint64)> completion);

    QString key;
    QString owner;
    // Milliseconds; bytes.
    double duration = 0;
    double length = 0;
    platform::ObservableProperty<qint64> downloadStatus{media_content::NotDownloaded};
    // 0 to 1 while the voice transfer runs; set on the main thread.
    platform::ObservableProperty<double> progress{0.0};

protected:
    // The members common to both voice kinds; false for text that is no JSON object.
    bool readVoiceJson(const QString& voiceJson, bool durationInSeconds);
};

// A voice message of a public-service account, fetched from its own address.
class MessageContentPublicSrvAudio : public MessageContentAudio {
public:
    static std::shared_ptr<MessageContentPublicSrvAudio> parserMessageContent(const QString& voiceJson);

    // The WAV file for a voice the current user sent, else the downloaded file.
    QString audioFilePath() const override;
    bool audioIsDownSuccess() const override;
    bool downloadAudio() override;

    QString urlPath;
};

// A file message.
class MessageContentFile : public MessageContent, public std::enable_shared_from_this<MessageContentFile> {
public:
    // Nothing for text that is no JSON object.
    static std::shared_ptr<MessageContentFile> parserMessageContent(const QString& fileJson);

    bool isFileDownloadSuccess() const;
    // Synchronous (background queues); its success.
    bool downloadFile();
    // As MessageContentAudio::checkAudioDownLoad, with fileDownloadStatus.
    void checkFileDownLoad(std::function<void(qint64)> completion);

    QString key;
    QString fileName;
    quint64 fileSize = 0;
    QString owner;
    platform::ObservableProperty<qint64> fileDownloadStatus{media_content::NotDownloaded};
    // 0 to 1 while the file download runs; set on the main thread.
    platform::ObservableProperty<double> progress{0.0};
};

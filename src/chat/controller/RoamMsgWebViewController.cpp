#include "chat/controller/RoamMsgWebViewController.h"

#include "chat/view/ChatAudioContentView.h"

#include "message/net/AudioRequestNet.h"
#include "message/net/FileRequestNet.h"
#include "message/net/MediaFileNames.h"
#include "message/net/PicRequestNet.h"
#include "message/net/detail/TextFileEncoding.h"
#include "message/net/detail/TransferSupport.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/photo/MultiPhotoViewController.h"
#include "ui_framework/photo/PhotoRecord.h"

#include "foundation/audio/AudioPlayManager.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/network/HTTPRequest.h"

#include "uikit/CALayer.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

namespace {

const QString kRoamPictureScheme = QStringLiteral("downloadimg");
const QString kRoamFileDownloadPath = QStringLiteral("ofs/down.php");
const QString kRoamAmrMark = QStringLiteral(".amr");
constexpr double kRoamAudioSquare = 63;
constexpr double kRoamAudioView = 53;

void showRoamDownloadFailed()
{
    NotifyHUD::presentErrorNotify(platform::localizedString(QStringLiteral("LDTextFrame_lb_Text_DownloadFailed")));
}

// The file server's answer to one link.
struct RoamReply {
    int status = 0;
    QByteArray body;
    QString contentDisposition;
};

RoamReply fetchRoamLink(const QString& link)
{
    BaseHTTPRequestOperationManager client;
    media_transfer::configureClient(client);
    std::optional<platform::Error> error;
    const BaseHTTPRequestOperationManager::OperationPtr operation =
        client.DOWNLOADSynchronous(link, QVariant(), BaseHTTPRequestOperationManager::ProgressBlock(), &error);
    RoamReply reply;
    if (!operation || error)
        return reply;
    reply.status = media_transfer::statusCode(*operation);
    reply.body = operation->responseData();
    if (const std::optional<HTTPResponse> response = operation->response())
        reply.contentDisposition = response->valueForHTTPHeaderField(QStringLiteral("Content-Disposition"));
    return reply;
}

} // namespace

// The fetched item, ready for the main queue: a WAV file to play, a file to preview, or a failure.
struct RoamMsgWebViewController::Fetched {
    enum class Kind { Failed, Voice, File, Nothing };
    Kind kind = Kind::Failed;
    QString path;
};

// The player's events, held weakly by the player: they reach the screen while it lives.
class RoamMsgWebViewController::PlayerEvents final : public AudioPlayManagerDelegate {
public:
    explicit PlayerEvents(RoamMsgWebViewController* screen) : m_screen(screen) {}
    void audioPlayManagerEndInterruption(AudioPlayManager&) override { stop(); }
    void audioPlayManagerDidFinishPlaying(AudioPlayManager&, bool) override { stop(); }

private:
    // The player calls from inside its own stop: the screen stops it once that call is over.
    void stop()
    {
        dispatch_async_counted(platform::DispatchQueue::main(), [screen = m_screen] {
            if (screen)
                screen->stopPlayAudio();
        });
    }
    QPointer<RoamMsgWebViewController> m_screen;
};

RoamMsgWebViewController::RoamMsgWebViewController(const QUrl& url)
    : ZqWebViewController(url)
    , m_playerEvents(std::make_shared<PlayerEvents>(this))
{
}

RoamMsgWebViewController::~RoamMsgWebViewController()
{
    stopPlayAudio();
}

bool RoamMsgWebViewController::shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                                          ZqWebViewNavigationType type)
{
    const QString text = request.url.toString(QUrl::FullyEncoded);
    const qsizetype colon = text.indexOf(u':');
    if (colon > 0 && text.left(colon) == kRoamPictureScheme) {
        downloadImg(text.mid(colon + 1).section(u':', 0, 0));
        return false;
    }
    if (isFileServerDownload(request.url)) {
        downloadFile(text);
        return false;
    }
    return ZqWebViewController::shouldStartLoadWithRequest(webView, request, type);
}

bool RoamMsgWebViewController::isFileServerDownload(const QUrl& link)
{
    if (!link.toString(QUrl::FullyEncoded).contains(kRoamFileDownloadPath))
        return false;
    const std::shared_ptr<FileRequestNetDelegate> source = FileRequestNet::instance().delegate();
    const QString domain = source ? source->fileServerDomain() : QString();
    if (domain.isEmpty())
        return false;
    const QUrl server(media_transfer::serverBase(domain));
    return link.host().compare(server.host(), Qt::CaseInsensitive) == 0 && link.port(443) == server.port(443);
}

void RoamMsgWebViewController::downloadImg(const QString& key)
{
    QPointer<RoamMsgWebViewController> screen(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [screen, key] {
        if (!PicRequestNet::instance().downloadPicture(key))
            return;
        const QString path = PicRequestNet::instance().pictureFilePathByKey(key);
        dispatch_async_counted(platform::DispatchQueue::main(), [screen, path] {
            if (!screen)
                return;
            auto* viewer = MultiPhotoViewController::initWithImage({PhotoRecord::photoWithFilePath(path)}, {}, 4, QString());
            zq_pushViewController(screen.data(), viewer, true);
        });
    });
}

QString RoamMsgWebViewController::fileSaveDirectory()
{
    const std::shared_ptr<FileRequestNetDelegate> source = FileRequestNet::instance().delegate();
    const QString folder = source ? source->fileSaveDirectory() : QString();
    if (!folder.isEmpty() && !QDir().mkpath(folder))
        LOG_ERROR("[ERROR] 文件目录创建失败:%@", folder);
    return folder;
}

namespace {

// Stores a voice reply under the key its name gives and answers the WAV file; empty on failure.
QString storeRoamVoice(const QString& name, const QByteArray& body)
{
    const QString key = name.left(name.indexOf(kRoamAmrMark));
    AudioRequestNet& voices = AudioRequestNet::instance();
    const QString wav = voices.wavFileNameByKey(key);
    const QString amr = voices.amrFileNameByKey(key);
    if (wav.isEmpty() || amr.isEmpty()) {
        LOG_ERROR("roaming voice refused: not a safe key %@", key);
        return QString();
    }
    if (QFileInfo(wav).isFile())
        return wav;
    const bool converted = media_transfer::writeFileAtomically(amr, body) && AudioUtil::convertToWavByKey(key);
    QFile::remove(amr);
    if (!converted) {
        LOG_ERROR("roaming voice %@: AMR -> WAV failed", key);
        QFile::remove(wav);
        return QString();
    }
    return wav;
}

// Stores any other reply under the link's key with the extension of its name, unless a file of
// that key is there already, and answers the local path; empty when it has no safe local name.
QString storeRoamFile(const QString& link, const QString& name, const QByteArray& body)
{
    const QString key = QUrlQuery(QUrl(link)).queryItemValue(QStringLiteral("k"), QUrl::FullyDecoded);
    const QString extension = QFileInfo(name).suffix();
    const QString localName = extension.isEmpty() ? key : key + u'.' + extension;
    RoamMsgWebViewController::fileSaveDirectory();
    const QString path = FileRequestNet::instance().filePathByLocalFileName(localName);
    if (path.isEmpty()) {
        LOG_ERROR("roaming file refused: no safe local name for key %@, name %@", key, name);
        return QString();
    }
    if (QFileInfo(path).isFile())
        return path;
    const QString temporary = QDir::tempPath() + u'/' + localName;
    if (!media_transfer::writeFileAtomically(temporary, body))
        return QString();
    if (extension == u"txt" && !convertGB18030TextFile(temporary))
        LOG_WARN("[INFO] 文本文件转码失败,保留原文件:%@", temporary);
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        return QString();
    }
    return path;
}

} // namespace

void RoamMsgWebViewController::downloadFile(const QString& link)
{
    ProgressHUDEx::instance().showMsg(platform::localizedString(QStringLiteral("MMWebViewController_alert_lb_Text_Loading")), true, 0);
    QPointer<RoamMsgWebViewController> screen(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [screen, link] {
        const RoamReply reply = fetchRoamLink(link);
        Fetched fetched;
        const QString name = fileNameOfContentDisposition(reply.contentDisposition);
        if (reply.status == 200 && !name.isEmpty()) {
            const bool voice = name.contains(kRoamAmrMark);
            fetched.path = voice ? storeRoamVoice(name, reply.body) : storeRoamFile(link, name, reply.body);
            // A voice that cannot be converted ends quietly; a file that cannot be stored fails.
            if (!fetched.path.isEmpty())
                fetched.kind = voice ? Fetched::Kind::Voice : Fetched::Kind::File;
            else if (voice)
                fetched.kind = Fetched::Kind::Nothing;
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [screen, fetched] {
            ProgressHUDEx::instance().hide(false);
            if (screen)
                screen->showFetched(fetched);
        });
    });
}

void RoamMsgWebViewController::showFetched(const Fetched& fetched)
{
    switch (fetched.kind) {
    case Fetched::Kind::Failed:
        showRoamDownloadFailed();
        break;
    case Fetched::Kind::Voice:
        playAudio(fetched.path);
        break;
    case Fetched::Kind::File:
        presentPreview(fetched.path);
        break;
    case Fetched::Kind::Nothing:
        break;
    }
}

void RoamMsgWebViewController::presentPreview(const QString& path)
{
    m_fileURL = QUrl::fromLocalFile(path);
    auto* preview = ZqBaseViewController::create<DocumentPreviewController>();
    preview->setDataSource(this);
    preview->setDelegate(this);
    preview->setCurrentPreviewItemIndex(0);
    presentViewController(preview, true);
}

QLPreviewItemCustom RoamMsgWebViewController::previewItemAtIndex(DocumentPreviewController*, qsizetype)
{
    return QLPreviewItemCustom(m_fileURL.fileName(), m_fileURL);
}

void RoamMsgWebViewController::playAudio(const QString& wavPath)
{
    ZqWebView* page = webView();
    if (!page)
        return;
    stopPlayAudio();
    const QRectF bounds(0, 0, page->frame().width(), page->frame().height());
    auto* mask = new UIView(bounds);
    mask->setBackgroundColor(Qt::transparent);
    auto* square = new UIView(QRectF((bounds.width() - kRoamAudioSquare) / 2, (bounds.height() - kRoamAudioSquare) / 2,
                                     kRoamAudioSquare, kRoamAudioSquare));
    square->setBackgroundColor(Qt::gray);
    square->layer()->setCornerRadius(10);
    auto* voice = new ChatAudioContentView(
        QRectF((kRoamAudioSquare - kRoamAudioView) / 2, (kRoamAudioSquare - kRoamAudioView) / 2, kRoamAudioView, kRoamAudioView));
    voice->setBackgroundColor(Qt::transparent);
    auto* tap = new UITapGestureRecognizer([this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Recognized)
            stopPlayAudio();
    });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    voice->addGestureRecognizer(tap);
    square->addSubview(voice);
    mask->addSubview(square);
    page->addSubview(mask);
    m_audioMaskView = mask;
    m_audioContentView = voice;

    if (!m_playManager) {
        m_playManager = std::make_unique<AudioPlayManager>();
        m_playManager->setDelegate(m_playerEvents);
    }
    m_playManager->playAudio(wavPath);
    m_playStartMs = platform::Clock::shared().nowMSecsSinceEpoch();
    m_playDurationMs = AudioUtil::wavDuration(wavPath);
    m_playerTimer.start(platform::DispatchQueue::main(), kPlayerTick, true, [this] { updatePlayerPercent(); });
}

void RoamMsgWebViewController::updatePlayerPercent()
{
    if (!m_audioContentView)
        return;
    const qint64 played = platform::Clock::shared().nowMSecsSinceEpoch() - m_playStartMs;
    m_audioContentView->updatePlayerPercent(m_playDurationMs > 0 ? std::min(1.0, double(played) / double(m_playDurationMs))
                                                                 : 1.0);
}

void RoamMsgWebViewController::stopPlayAudio()
{
    m_playerTimer.stop();
    if (m_playManager)
        m_playManager->stopPlayAudio();
    // The layer may be the one whose tap is being handled: it goes once that is over.
    if (m_audioMaskView) {
        m_audioMaskView->removeFromSuperview();
        m_audioMaskView->deleteLater();
    }
    m_audioMaskView = nullptr;
    m_audioContentView = nullptr;
}

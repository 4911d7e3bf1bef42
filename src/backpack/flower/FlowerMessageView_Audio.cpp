// The flower message view's tap, voice download and playback.
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/flower/FlowerVoiceFile.h"

#include "foundation/audio/AudioPlayManager.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/VoiceFilePaths.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIImageView.h"

#include <QFile>

// The player's delegate, held by the view and weakly by the player: a clip that ends, or an
// interruption that ends, stops the view without telling its delegate.
class FlowerMessageView::PlayerBridge final : public AudioPlayManagerDelegate {
public:
    explicit PlayerBridge(FlowerMessageView* view) : m_view(view) {}
    void audioPlayManagerDidFinishPlaying(AudioPlayManager&, bool) override
    {
        if (m_view)
            m_view->stopPlayAudio();
    }
    void audioPlayManagerEndInterruption(AudioPlayManager&) override
    {
        if (m_view)
            m_view->stopPlayAudio();
    }

private:
    QPointer<FlowerMessageView> m_view;
};

FlowerMessageView::~FlowerMessageView()
{
    stopPlayAudio();
    if (m_hoAudioMessage)
        m_hoAudioMessage->cancel();
}

bool FlowerMessageView::isPlaying() const
{
    return m_playManager && m_playManager->isPlaying();
}

void FlowerMessageView::handleSingleFingerEvent()
{
    const FlowerMessagePtr message = m_flowerMessage;
    if (message && !message->bSubmitSuccess && m_delegate && m_delegate->resubmitFlowerMessage(message))
        return;
    if (!message || (message->textMessage.isEmpty() && message->voiceurl.isEmpty())) {
        if (m_delegate)
            m_delegate->gotoFlowerMessageSetViewController();
        return;
    }
    if (message->voicePath.isEmpty())
        return; // a text does nothing on a tap
    if (!QFile::exists(message->voicePath)) {
        downloadAudioMessage();
        return;
    }
    if (isPlaying()) {
        if (m_delegate)
            m_delegate->flowerMessageViewWillStopPlayAudioMessage(message->messageType);
        stopPlayAudio();
        if (m_delegate)
            m_delegate->flowerMessageViewDidStopPlayAudioMessage(message->messageType);
        return;
    }
    playAudio();
}

void FlowerMessageView::downloadAudioMessage()
{
    // One download at a time: a tap while it runs would only fetch the clip again and play it
    // twice.
    if (m_hoAudioMessage)
        return;
    if (!m_loadAudioView) {
        const qreal x = m_bgView->bounds().width() - (m_viewType == kChatInlet ? 46 : 21);
        const qreal y = m_viewType == kHomePage ? 6 : (m_bgView->bounds().height() - 25) / 2;
        m_loadAudioView = new UIActivityIndicatorView(m_viewType == kSettings ? UIActivityIndicatorViewStyle::Gray
                                                                              : UIActivityIndicatorViewStyle::White);
        m_loadAudioView->setFrame(QRectF(x, y, 17, 25));
        m_loadAudioView->setHidesWhenStopped(true);
        m_loadAudioView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin);
        m_bgView->addSubview(m_loadAudioView);
    }
    m_loadAudioView->setHidden(false);
    m_loadAudioView->startAnimating();
    const QPointer<FlowerMessageView> self(this);
    const FlowerMessagePtr message = m_flowerMessage;
    m_hoAudioMessage = BackpackNetRequest::netReqDownloadAudioFileWithURL(
        message->voiceurl, [self, message](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                                           const QByteArray& data) {
            if (self)
                self->audioDownloaded(message, error, success, data);
        });
    if (!m_hoAudioMessage)
        m_loadAudioView->stopAnimating(); // nothing was fetched (no session, or no web link)
}

void FlowerMessageView::audioDownloaded(const FlowerMessagePtr& message, const QString& error, bool success,
                                        const QByteArray& data)
{
    m_hoAudioMessage.reset();
    if (m_loadAudioView)
        m_loadAudioView->stopAnimating();
    if (!success) {
        if (!error.isEmpty())
            NotifyHUD::presentErrorNotify(error);
        return;
    }
    if (!backpack_flower::storeDownloadedVoice(message->voiceNameKey, data))
        return; // an AMR not converted stays for a later try; the seconds stay hidden
    // The clip is kept; it plays only while its message is still the one shown.
    if (m_flowerMessage != message)
        return;
    setVoiceLength(AudioUtil::wavDuration(message->voicePath));
    playAudio();
    if (m_delegate)
        m_delegate->downloadAudioSuccess(message);
}

void FlowerMessageView::playAudio()
{
    const FlowerMessagePtr message = m_flowerMessage;
    if (m_delegate)
        m_delegate->flowerMessageViewWillBeginPlayAudioMessage(message->messageType);
    if (!m_playManager) {
        m_playManager = std::make_unique<AudioPlayManager>();
        m_playerBridge = std::make_shared<PlayerBridge>(this);
        m_playManager->setDelegate(m_playerBridge);
    }
    m_playManager->playAudio(message->voicePath);
    if (m_voiceImageView)
        m_voiceImageView->startAnimating();
    if (m_delegate)
        m_delegate->flowerMessageViewDidBeginPlayAudioMessage(message->messageType);
}

void FlowerMessageView::stopPlayAudio()
{
    if (m_playManager)
        m_playManager->stopPlayAudio();
    if (m_voiceImageView)
        m_voiceImageView->stopAnimating();
}

// The send-gift overlay's voice greeting, its playback and the give.
#include "backpack/gift/SendGiftViewController.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/BpItemTypeList.h"
#include "backpack/gift/BackpackStrings.h"

#include "foundation/audio/AudioPlayManager.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation/category/StringExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "message/net/AudioRequestNet.h"
#include "richtext/ImageManager.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QFile>

namespace {

constexpr qreal kVoiceBadgeWidth = 77.5;
constexpr double kAutoHideSeconds = 1.5;

// Spaces and tabs off both ends; line breaks stay.
QString trimmedBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && (text.at(first) == u' ' || text.at(first) == u'\t'))
        ++first;
    while (last > first && (text.at(last - 1) == u' ' || text.at(last - 1) == u'\t'))
        --last;
    return text.mid(first, last - first);
}

} // namespace

// The player's delegate, held by the overlay and weakly by the player.
class SendGiftViewController::PlayerBridge final : public AudioPlayManagerDelegate {
public:
    explicit PlayerBridge(SendGiftViewController* screen) : m_screen(screen) {}
    void audioPlayManagerDidFinishPlaying(AudioPlayManager&, bool) override
    {
        if (m_screen)
            m_screen->stopPlayAudio();
    }
    void audioPlayManagerEndInterruption(AudioPlayManager&) override
    {
        if (m_screen)
            m_screen->stopPlayAudio();
    }

private:
    QPointer<SendGiftViewController> m_screen;
};

void SendGiftViewController::setOtherViewEnabledForRecordView(bool enabled)
{
    if (m_modalView)
        m_modalView->setUserInteractionEnabled(enabled);
    if (m_contentView)
        m_contentView->setUserInteractionEnabled(enabled);
    if (m_wishTextView)
        m_wishTextView->setEditable(enabled);
    if (m_numberTextField)
        m_numberTextField->setEnabled(enabled);
}

void SendGiftViewController::sendGiftRecordViewDidBeginRecord()
{
    setOtherViewEnabledForRecordView(false);
    stopPlayAudio();
}

void SendGiftViewController::sendGiftRecordViewFailRecord(const platform::Error&)
{
    setOtherViewEnabledForRecordView(true);
}

void SendGiftViewController::sendGiftRecordViewBeginInterruption()
{
    setOtherViewEnabledForRecordView(true);
}

void SendGiftViewController::sendGiftRecordViewDidEndRecord(const QString& path)
{
    setOtherViewEnabledForRecordView(true);
    const QString kept = QStringLiteral("%1.wav").arg(path);
    QFile::remove(kept);
    if (!QFile::rename(path, kept)) {
        LOG_ERROR("the recorded greeting cannot be kept at %@", kept);
        return;
    }
    m_voiceurl = kept;
    const qint64 seconds = (AudioUtil::wavDuration(kept) + 500) / 1000;
    showVoiceImageView(QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QChar(u'0')).arg(seconds % 60, 2, 10, QChar(u'0')));
}

void SendGiftViewController::showVoiceImageView(const QString& duration)
{
    if (!m_voiceView) {
        const qreal width = view()->bounds().width();
        m_voiceView = new UIView(QRectF(width - 79.5, 60, kVoiceBadgeWidth, 76));
        m_voiceView->addGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer*) { playAudio(); }));
        auto* background = new UIImageView(QRectF(0, 15, 62.5, 61));
        background->setImage(UIImage::imageNamed(QStringLiteral("sendgift_voice_bg.png")));
        m_voiceView->addSubview(background);
        m_voiceImageView = new UIImageView(QRectF((62.5 - 26.5) / 2, 10, 26.5, 23.5));
        m_voiceImageView->setImage(UIImage::imageNamed(QStringLiteral("sendgift_voice3.png")));
        QList<UIImage> frames;
        for (int i = 1; i <= 3; ++i)
            frames.append(UIImage::imageNamed(QStringLiteral("sendgift_voice%1.png").arg(i)));
        m_voiceImageView->setAnimationImages(frames);
        m_voiceImageView->setAnimationDuration(1.5);
        background->addSubview(m_voiceImageView);
        m_timeLabel = new UILabel(QRectF(0, 61 - 30, 62.5, 30));
        m_timeLabel->setFont(UIFont::systemFontOfSize(12));
        m_timeLabel->setTextColor(QColor(0x6b, 0x6b, 0x6b));
        m_timeLabel->setTextAlignment(NSTextAlignment::Center);
        m_timeLabel->setBackgroundColor(Qt::transparent);
        background->addSubview(m_timeLabel);
        auto* remove = new UIButton(UIButtonType::Custom, QRectF(kVoiceBadgeWidth - 30, 0, 30, 30));
        remove->setImage(UIImage::imageNamed(QStringLiteral("sendgift_voice_delete.png")), UIControlStateFlag::Normal);
        remove->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onDeleteVoice(); });
        m_voiceView->addSubview(remove);
        m_centerView->addSubview(m_voiceView);
    }
    m_timeLabel->setText(duration);
    m_voiceView->setHidden(false);
    QRectF frame = m_wishTextView->frame();
    frame.setWidth(m_wishInputBgView->bounds().width() - kVoiceBadgeWidth + 2);
    m_wishTextView->setFrame(frame);
}

void SendGiftViewController::hideVoiceImageView()
{
    if (m_voiceView)
        m_voiceView->setHidden(true);
    m_wishTextView->setFrame(m_wishInputBgView->bounds());
}

void SendGiftViewController::onDeleteVoice()
{
    stopPlayAudio();
    hideVoiceImageView();
    m_voiceurl.reset();
}

void SendGiftViewController::playAudio()
{
    if (m_playManager && m_playManager->isPlaying()) {
        stopPlayAudio();
        return;
    }
    if (!m_voiceurl)
        return;
    if (!m_playManager) {
        m_playManager = std::make_unique<AudioPlayManager>();
        m_playerBridge = std::make_shared<PlayerBridge>(this);
        m_playManager->setDelegate(m_playerBridge);
    }
    m_playManager->playAudio(*m_voiceurl);
    if (m_voiceImageView)
        m_voiceImageView->startAnimating();
}

void SendGiftViewController::stopPlayAudio()
{
    if (m_playManager)
        m_playManager->stopPlayAudio();
    if (m_voiceImageView)
        m_voiceImageView->stopAnimating();
}

void SendGiftViewController::onSend()
{
    if (m_wishWordCount > kMaxWishLength) {
        ProgressHUDEx::instance().showMsg(
            platform::format(appText(QStringLiteral("EditInfoViewController_hub_Msg_WordsOverTheLimit")), int(kMaxWishLength)),
            false, kAutoHideSeconds);
        return;
    }
    dismissKeyBoard();
    stopPlayAudio();
    netRequestSendGift();
}

void SendGiftViewController::netRequestSendGift()
{
    if (m_hoSendGift)
        return;
    const QString text = m_wishTextView->text().isEmpty() ? QString() : trimmedBlanks(m_wishTextView->text());
    const qint64 count = m_numberTextField->text().toLongLong();
    const std::optional<QString> wav = m_voiceurl;
    const QPointer<SendGiftViewController> self(this);
    const std::int64_t itemId = gift.itemid;
    const std::uint64_t receiver = qwSendToId;
    if (m_sendButton)
        m_sendButton->setEnabled(false);
    ProgressHUDEx::instance().showMsg(backpackText(QStringLiteral("SendGiftViewController_hub_msg_SendGiftRequest")), true, 0);
    // A greeting of up to two minutes is converted off the main thread; the give starts back on it.
    dispatch_async_counted(platform::DispatchQueue::global(), [self, wav, text, count, itemId, receiver] {
        QByteArray voice;
        if (wav) {
            const QString amr = QStringLiteral("%1.amr").arg(*wav);
            QFile file(amr);
            if (AudioUtil::convertWav(*wav, amr) && file.open(QIODevice::ReadOnly))
                voice = file.readAll();
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [self, voice, text, count, itemId, receiver] {
            // A running give outlives the overlay: its answer is still shown and posted.
            auto answer = [self, itemId](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                                         const QVariantMap& reply) {
                if (self) {
                    self->giveAnswered(error, success, reply);
                    return;
                }
                ProgressHUDEx::instance().hide(false);
                if (success) {
                    QVariantMap posted = reply;
                    posted.insert(QStringLiteral("itemid"), QVariant::fromValue<qint64>(itemId));
                    platform::NotificationCenter::defaultCenter().post(kSendGiftSuccessNotification, posted);
                }
            };
            auto operation = BackpackNetRequest::netReqGiveItem(itemId, receiver, count, text, voice, answer);
            if (self)
                self->m_hoSendGift = operation;
        });
    });
}

void SendGiftViewController::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    // The alert forgets this delegate when the overlay goes first.
    if (buttonIndex == 0)
        onClose();
    else
        netRequestSendGift();
}

void SendGiftViewController::giveAnswered(const QString& error, bool success, const QVariantMap& reply)
{
    ProgressHUDEx::instance().hide(false);
    m_hoSendGift.reset();
    if (m_sendButton)
        m_sendButton->setEnabled(true);
    if (!success) {
        if (error.isEmpty())
            return; // a 401: the request layer has announced it
        auto* alert = new UIAlertView(
            appText(QStringLiteral("Common_msg_Title")),
            QStringLiteral("%1，%2").arg(error, backpackText(QStringLiteral("SendGiftViewController_alert_titile_SendGiftFail"))),
            this, backpackText(QStringLiteral("SendGiftViewController_alert_cancel_btn_title_SendGiftFail")),
            {backpackText(QStringLiteral("ChatViewController_alert_Btn_Resend"))});
        alert->show();
        return;
    }
    ImageManager::instance().addRecentSmileyFromTmpRecentSmileyArray();
    const QString link = reply.value(QStringLiteral("url")).toString();
    if (!link.isEmpty() && m_voiceurl) {
        const QString cached = AudioRequestNet::instance().wavFileNameByKey(md5String16(link));
        if (!cached.isEmpty()) {
            QFile::remove(cached);
            if (QFile::rename(*m_voiceurl, cached))
                m_voiceurl = cached;
        }
    }
    NotifyHUD::presentCorrectNotify(platform::format(backpackText(QStringLiteral("SendGiftViewController_hub_msg_SendGiftSuccess")),
                                                     m_personNameLabel ? m_personNameLabel->text() : QString()));
    if (delegate)
        delegate->onSendGiftSuccess();
    QVariantMap posted = reply;
    posted.insert(QStringLiteral("itemid"), QVariant::fromValue<qint64>(gift.itemid));
    platform::NotificationCenter::defaultCenter().post(kSendGiftSuccessNotification, posted);
    if (gift.itemtype == BpItemTypeList::kFlowerItemType)
        BackpackCache::instance().setFlowerLeftNum(reply.value(QStringLiteral("itemid_num")).toLongLong());
    onClose();
}

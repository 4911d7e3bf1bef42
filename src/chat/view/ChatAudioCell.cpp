#include "chat/view/ChatAudioCell.h"

#include "chat/view/ChatContentView.h"
#include "chat/view/detail/MessageContentOf.h"

#include "ui_framework/category/UIView_Motion.h"

#include "message/content/MessageContentMedia.h"


#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Log.h"

#include <QPointer>

#include <cmath>

namespace {

constexpr double kSymbolSize = 20;
constexpr double kSymbolTop = 12;
constexpr double kSymbolInset = 15;
constexpr double kLabelGap = 5;
constexpr double kLabelBottom = 29;


QString sideName(bool own)
{
    return own ? QStringLiteral("right") : QStringLiteral("left");
}

UIImage voiceImage(bool own, const char* step)
{
    return UIImage::imageNamed(QStringLiteral("chat_view_voice_%1_%2.png").arg(sideName(own), QLatin1String(step)));
}

UILabel* makeSideLabel()
{
    auto* label = new UILabel();
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextColor(Qt::black);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

ChatAudioCell::ChatAudioCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : MessageCell(style, reuseIdentifier)
    , m_audioContentView(new UIImageView(QRectF(0, kSymbolTop, kSymbolSize, kSymbolSize)))
    , m_durationLabel(makeSideLabel())
    , m_progressLabel(makeSideLabel())
    , m_playAudioButton(new UIButton(UIButtonType::Custom))
    , m_downloadButton(new UIButton(UIButtonType::Custom, QRectF(0, 0, ChatContentView::kResendSize, ChatContentView::kResendSize)))
    , m_downloadImageView(new UIImageView(UIImage::imageNamed(QStringLiteral("chat_view_send_failure_icon.png"))))
{
    initSubViews();
    setMenuTypeMask(kPlayableMenuMask);
}

ChatAudioCell::~ChatAudioCell()
{
    // The base's destructor can no longer reach this class's override.
    removeMessageObserver(message());
}

void ChatAudioCell::initSubViews()
{
    ChatContentView* content = chatContentView();
    content->setFrame(QRectF(0, 0, ChatContentView::layoutWidth(), kCellHeight));
    UIView* bubble = content->longPressView();
    bubble->setFrame(QRectF(bubble->frame().topLeft(), QSizeF(kMinBubble, kPressHeight)));
    bubble->addSubview(m_audioContentView);
    content->addSubview(m_durationLabel);
    content->addSubview(m_progressLabel);

    m_playAudioButton->setBackgroundColor(Qt::transparent);
    m_playAudioButton->setFrame(bubble->bounds());
    m_playAudioButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { playAudioDidClick(); });
    bubble->addSubview(m_playAudioButton);

    m_downloadButton->setBackgroundColor(Qt::transparent);
    m_downloadButton->addSubview(m_downloadImageView);
    m_downloadButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { downloadButtonDidClick(); });
    m_downloadButton->setHidden(true);
    content->addSubview(m_downloadButton);

    content->unreadView()->setHidden(true);
    // A long press shows the menu and stops any playback.
    content->longPressAction = [this] { longPressDidTirger(); };
}

std::shared_ptr<MessageContentAudio> ChatAudioCell::audioContentOf(const MsgBasePtr& message)
{
    return chat_detail::contentOf<MessageContentAudio>(message);
}

double ChatAudioCell::cellHeightForMsg(const MsgBasePtr& message)
{
    if (!message || !message->content)
        return 0;
    return chat_detail::cachedCellHeight(*message->content, [] { return kCellHeight; });
}

int ChatAudioCell::shownSeconds(double durationMs)
{
    const double seconds = std::ceil(durationMs / 1000);
    if (!(seconds > 0)) // also NaN
        return 0;
    return seconds >= kMaxSeconds ? kMaxSeconds : int(seconds);
}

double ChatAudioCell::calculateBubleLength(int seconds)
{
    double length = seconds < 15 ? seconds / 15.0 * 64 + kMinBubble : (seconds - 15) / 105.0 * 96 + 64 + kMinBubble;
    return std::min(length, kMaxBubble);
}

void ChatAudioCell::willShowMessage(const MsgBasePtr& message)
{
    const std::shared_ptr<MessageContentAudio> content = audioContentOf(message);
    const bool own = message->isSendByMe;
    const int seconds = shownSeconds(content ? content->duration : 0);
    const double length = calculateBubleLength(seconds);

    UIView* bubble = chatContentView()->longPressView();
    bubble->setFrame(QRectF(bubble->frame().topLeft(), QSizeF(length, kPressHeight)));
    m_playAudioButton->setFrame(QRectF(0, 0, length, kPressHeight));

    m_durationLabel->setText(QString::number(seconds) + QChar(0x2033));
    m_durationLabel->sizeToFit();
    const QSizeF size = m_durationLabel->frame().size();
    const double width = ChatContentView::layoutWidth();
    const double left = own ? width - ChatContentView::kBubbleInset - length - kLabelGap - size.width()
                            : length + ChatContentView::kBubbleInset + kLabelGap;
    m_durationLabel->setFrame(QRectF(left, kLabelBottom - size.height(), size.width(), size.height()));

    onProgressChanged(content ? content->progress.value() : 0, own);

    m_audioContentView->stopAnimating();
    m_audioContentView->setImage(voiceImage(own, "three"));
    const double symbolLeft = own ? length - kSymbolInset - kSymbolSize : kSymbolInset;
    m_audioContentView->setFrame(QRectF(symbolLeft, kSymbolTop, kSymbolSize, kSymbolSize));
    m_audioContentView->setAnimationImages({UIImage::imageNamed(QStringLiteral("chat_view_voice_none.png")),
                                            voiceImage(own, "one"), voiceImage(own, "two"), voiceImage(own, "three")});
    m_audioContentView->setAnimationDuration(1);
    m_audioContentView->setAnimationRepeatCount(0);
}

void ChatAudioCell::didShowMessage(const MsgBasePtr& message)
{
    ChatContentView* content = chatContentView();
    stopRotate(content->rotateImageView());
    content->rotateImageView()->setHidden(true);
    m_downloadButton->setFrame(content->resendButton()->frame());
    m_downloadImageView->setFrame(content->resendImageView()->frame());
    const double centre = content->longPressView()->frame().center().y();
    QRectF duration = m_durationLabel->frame();
    duration.moveCenter(QPointF(duration.center().x(), centre));
    m_durationLabel->setFrame(duration);
    alignProgressLabel(message->isSendByMe);
    applyCurrentState(std::nullopt, std::nullopt);
}

void ChatAudioCell::applyCurrentState(std::optional<qint64> downloadStatus, std::optional<bool> isPlayed)
{
    const MsgBasePtr& shown = message();
    if (!shown)
        return;
    const std::shared_ptr<MessageContentAudio> content = audioContentOf(shown);
    onSendAudioMessageStatusChange(shown->sendStatus(),
                                   downloadStatus.value_or(content ? content->downloadStatus.value() : 0),
                                   isPlayed.value_or(shown->isPlayed));
}

void ChatAudioCell::onSendAudioMessageStatusChange(qint32 sendStatus, qint64 downloadStatus, bool isPlayed)
{
    ChatContentView* content = chatContentView();
    stopRotate(content->rotateImageView());
    content->rotateImageView()->setHidden(true);

    const bool own = message() && message()->isSendByMe;
    bool reacts = true;
    bool symbol = true;
    bool progress = false;
    bool duration = false;
    bool dot = false;
    bool download = false;
    if (own) {
        progress = sendStatus == MsgBase::Sending;
        duration = sendStatus == MsgBase::Sent;
    } else if (downloadStatus == media_content::Downloaded) {
        duration = true;
        dot = !isPlayed;
    } else {
        reacts = false;
        symbol = false;
        download = downloadStatus == media_content::DownloadFailed;
        progress = !download;
    }
    content->longPressView()->setUserInteractionEnabled(reacts);
    m_audioContentView->setHidden(!symbol);
    m_progressLabel->setHidden(!progress);
    m_durationLabel->setHidden(!duration);
    content->unreadView()->setHidden(!dot);
    m_downloadButton->setHidden(!download);
    const bool playable = sendStatus == MsgBase::Sent && !isPublicServiceMessage(message());
    setMenuTypeMask(playable ? kPlayableMenuMask : kDeleteOnlyMenuMask);
}

void ChatAudioCell::onProgressChanged(double fraction, bool isSendByMe)
{
    const double shown = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
    m_progressLabel->setText(QString::number(shown * 100, 'f', 0) + u'%');
    m_progressLabel->sizeToFit();
    alignProgressLabel(isSendByMe);
}

void ChatAudioCell::alignProgressLabel(bool isSendByMe)
{
    const QRectF duration = m_durationLabel->frame();
    const QSizeF size = m_progressLabel->frame().size();
    const double left = isSendByMe ? duration.right() - size.width() : duration.left();
    m_progressLabel->setFrame(QRectF(QPointF(left, duration.center().y() - size.height() / 2), size));
}

void ChatAudioCell::onPlayedChange(bool isPlayed)
{
    // Only a downloaded received message ever shows the dot.
    const MsgBasePtr& shown = message();
    const std::shared_ptr<MessageContentAudio> content = audioContentOf(shown);
    if (!shown || shown->isSendByMe || !content || content->downloadStatus.value() != media_content::Downloaded)
        return;
    chatContentView()->unreadView()->setHidden(isPlayed);
}

void ChatAudioCell::startAudioAnimation()
{
    m_audioContentView->startAnimating();
}

void ChatAudioCell::stopAudioAnimation()
{
    m_audioContentView->stopAnimating();
}

bool ChatAudioCell::isAudioAnimating() const
{
    return m_audioContentView->isAnimating();
}

ChatAudioCellDelegate* ChatAudioCell::audioDelegate() const
{
    return dynamic_cast<ChatAudioCellDelegate*>(delegate());
}

void ChatAudioCell::playAudioDidClick()
{
    LOG_INFO("语音消息: 点击播放");
    if (ChatAudioCellDelegate* target = audioDelegate())
        target->audioContentDidClick(this);
}

void ChatAudioCell::downloadButtonDidClick()
{
    LOG_INFO("语音消息: 点击下载");
    if (ChatAudioCellDelegate* target = audioDelegate())
        target->audioDownloadDidClick(this);
}

void ChatAudioCell::longPressDidTirger()
{
    QPointer<ChatAudioCell> guard = this;
    MessageCell::longPressDidTirger(message());
    if (guard)
        if (ChatAudioCellDelegate* target = audioDelegate())
            target->longPressDidTriger(this);
}

void ChatAudioCell::addMessageObserver(const MsgBasePtr& message)
{
    MessageCell::addMessageObserver(message);
    const std::shared_ptr<MessageContentAudio> content = audioContentOf(message);
    if (!content)
        return;
    // Each change reaches the views on the main queue, and only while this cell still shows the
    // message it came from (a reused cell follows its new message only).
    const auto onMain = followOnMainQueue(this, message.get());
    m_downloadStatusObservation = content->downloadStatus.observe([onMain](const qint64& newValue, const qint64&) {
        // A freshly downloaded received message shows its unread dot.
        onMain([newValue](ChatAudioCell& cell) { cell.applyCurrentState(newValue, false); });
    });
    m_progressObservation = content->progress.observe([onMain](const double& newValue, const double&) {
        onMain([newValue](ChatAudioCell& cell) { cell.onProgressChanged(newValue, cell.message()->isSendByMe); });
    });
    m_cellSendStatusObservation = message->sendStatusProperty().observe([onMain](const qint32& newValue, const qint32& oldValue) {
        if (newValue != oldValue)
            onMain([](ChatAudioCell& cell) { cell.applyCurrentState(std::nullopt, std::nullopt); });
    });
}

void ChatAudioCell::removeMessageObserver(const MsgBasePtr& message)
{
    MessageCell::removeMessageObserver(message);
    m_downloadStatusObservation.reset();
    m_progressObservation.reset();
    m_cellSendStatusObservation.reset();
}

// The flower message view's looks: the background, the text, the speaker and the seconds.
#include "backpack/flower/FlowerMessageView.h"

#include "backpack/gift/BackpackStrings.h"

#include "foundation/audio/AudioPlayManager.h"
#include "foundation/audio/AudioUtil.h"

#include "uikit/CALayer.h"
#include "uikit/NSStringDrawing.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr QSizeF kSymbolSize{17, 25};
constexpr qreal kMaxLabelHeight = 35;

UIImage image(const char* name)
{
    return UIImage::imageNamed(QString::fromLatin1(name));
}

} // namespace

FlowerMessageView::FlowerMessageView(const QRectF& frame, std::uint64_t uid, std::int64_t viewType)
    : UIView(viewType == kSettings ? frame.adjusted(-5, 0, 0, 0) : frame)
    , m_qwUid(uid)
    , m_viewType(viewType)
    , m_initViewWidth(bounds().width())
{
    setBackgroundColor(Qt::transparent);
    if (m_viewType == kSettings || m_viewType == kHomePage) {
        m_bgView = new UIImageView(image(m_viewType == kSettings ? "flower_message_voice_bg_normal.png"
                                                                 : "home_flower_message_bg.png"));
    } else {
        m_bgView = new UIView();
        m_bgView->setBackgroundColor(QColor(144, 137, 129));
        m_bgView->layer()->setCornerRadius(15);
        m_bgView->setAlpha(0.8);
    }
    m_bgView->setFrame(bounds());
    addSubview(m_bgView);
    addGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer*) { handleSingleFingerEvent(); }));
}

void FlowerMessageView::setTextColor(const QColor& color)
{
    m_textColor = color;
    if (m_msgLabel)
        m_msgLabel->setTextColor(color);
    if (m_voiceLengthLabel)
        m_voiceLengthLabel->setTextColor(color);
}

void FlowerMessageView::setFlowerMessage(const FlowerMessagePtr& message)
{
    if (!message) {
        if (m_viewType == kHomePage)
            setTextMsg(appText(QStringLiteral("FlowerMessageView_label_text_NoMessage")));
        m_flowerMessage.reset();
        return;
    }
    // A home page shows the message for givers only.
    if ((message->messageType == FlowerMessage::kThankMessage && m_viewType == kHomePage) || message == m_flowerMessage)
        return;
    if (m_hoAudioMessage) {
        // The voice on its way is the old message's.
        m_hoAudioMessage->cancel();
        m_hoAudioMessage.reset();
        m_loadAudioView->stopAnimating();
    }
    m_flowerMessage = message;
    if (!message->voicePath.isEmpty()) {
        showVoiceImageView();
        if (QFile::exists(message->voicePath))
            setVoiceLength(AudioUtil::wavDuration(message->voicePath));
        else if (m_voiceLengthLabel)
            m_voiceLengthLabel->setHidden(true); // the seconds come with the download
    } else if (!message->textMessage.isEmpty()) {
        setTextMsg(message->textMessage);
    } else if (message->messageType == FlowerMessage::kGiverMessage) {
        setTextMsg(appText(QStringLiteral("FlowerMessageView_label_text_NoMessage")));
    }
    if (m_viewType == kSettings)
        showResendMarker(!message->bSubmitSuccess);
}

void FlowerMessageView::setTextMsg(const QString& text)
{
    if (m_voiceImageView)
        m_voiceImageView->setHidden(true);
    if (m_voiceLengthLabel)
        m_voiceLengthLabel->setHidden(true);
    const qreal height = bounds().height();
    const qreal limit = m_initViewWidth - (m_viewType == kHomePage ? 5 : m_viewType == kSettings ? 15 : 35);
    QFont font = UIFont::systemFontOfSize(m_viewType == kHomePage ? 13 : 16);
    QSizeF measured = NSStringSizeWithFont(text, font, QSizeF(limit, -1));
    if (m_viewType != kHomePage && measured.height() > height) {
        font = UIFont::systemFontOfSize(13);
        measured = NSStringSizeWithFont(text, font, QSizeF(limit, -1));
    }
    if (!m_msgLabel) {
        m_msgLabel = new UILabel();
        m_msgLabel->setBackgroundColor(Qt::transparent);
        m_msgLabel->setNumberOfLines(2);
        if (m_textColor.isValid())
            m_msgLabel->setTextColor(m_textColor);
        addSubview(m_msgLabel);
    }
    m_msgLabel->setHidden(false);
    m_msgLabel->setFont(font);
    m_msgLabel->setText(text);
    const qreal width = std::max<qreal>(measured.width(), 30);
    QRectF frame = this->frame();
    if (m_viewType == kHomePage) {
        m_msgLabel->setFrame(QRectF(5, 0, width, std::min(measured.height(), kMaxLabelHeight) + 10));
        const qreal bottom = frame.bottom();
        frame.setSize(QSizeF(width + 10, m_msgLabel->frame().height() + 5));
        frame.moveBottom(bottom);
        setFrame(frame);
    } else if (m_viewType == kSettings) {
        const qreal labelHeight = std::min(measured.height() + 3, kMaxLabelHeight);
        m_msgLabel->setFrame(QRectF(7, (height - labelHeight) / 2, width, labelHeight));
        m_msgLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin |
                                        UIViewAutoresizingFlag::FlexibleBottomMargin);
        frame.setWidth(width + 10.5);
        if (labelHeight > height)
            frame.adjust(0, -(labelHeight - height) / 2, 0, (labelHeight - height) / 2);
        setFrame(frame);
    } else {
        const qreal labelHeight = std::min(measured.height() + 5, kMaxLabelHeight);
        m_msgLabel->setFrame(QRectF(10, (height - labelHeight) / 2, width, labelHeight));
        resizeWidth(width + 35);
    }
    fitBackground();
}

void FlowerMessageView::showVoiceImageView()
{
    if (m_msgLabel)
        m_msgLabel->setHidden(true);
    if (!m_voiceImageView) {
        const qreal x = m_viewType == kHomePage ? 5 : m_viewType == kSettings ? 7 : 10;
        const qreal y = m_viewType == kHomePage ? 6 : (m_bgView->bounds().height() - kSymbolSize.height()) / 2;
        m_voiceImageView = new UIImageView(QRectF(QPointF(x, y), kSymbolSize));
        m_voiceImageView->setImage(image("flower_message_voice1.png"));
        m_voiceImageView->setAnimationImages({image("flower_message_voice1.png"), image("flower_message_voice2.png"),
                                              image("flower_message_voice3.png"), image("flower_message_voice4.png")});
        m_voiceImageView->setAnimationDuration(1.5);
        if (m_viewType != kHomePage)
            m_voiceImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin |
                                                  UIViewAutoresizingFlag::FlexibleBottomMargin);
        m_bgView->addSubview(m_voiceImageView);
    }
    m_voiceImageView->setHidden(false);
    if (m_viewType == kHomePage) {
        QRectF frame = this->frame();
        const qreal bottom = frame.bottom();
        frame.setSize(QSizeF(50, 40));
        frame.moveBottom(bottom);
        setFrame(frame);
    } else {
        resizeWidth(m_viewType == kSettings ? 50 : 85);
    }
    fitBackground();
}

void FlowerMessageView::setVoiceLength(qint64 milliseconds)
{
    if (!m_voiceLengthLabel) {
        const qreal bgWidth = m_bgView->bounds().width();
        const qreal x = bgWidth - (m_viewType == kChatInlet ? 65 : 40);
        const qreal y = m_viewType == kHomePage ? 6 : (m_bgView->bounds().height() - 25) / 2;
        m_voiceLengthLabel = new UILabel(QRectF(x, y, 35, 25));
        m_voiceLengthLabel->setTextAlignment(NSTextAlignment::Right);
        m_voiceLengthLabel->setFont(UIFont::systemFontOfSize(14));
        m_voiceLengthLabel->setBackgroundColor(Qt::transparent);
        if (m_textColor.isValid())
            m_voiceLengthLabel->setTextColor(m_textColor);
        m_voiceLengthLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin);
        m_bgView->addSubview(m_voiceLengthLabel);
    }
    m_voiceLengthLabel->setHidden(false);
    const qint64 seconds = milliseconds / 1000;
    m_voiceLengthLabel->setText(QString::number(seconds) + u'"');
    resizeWidth(widthForVoiceSeconds(seconds));
    fitBackground();
}

qreal FlowerMessageView::widthForVoiceSeconds(qint64 seconds) const
{
    // The longest clip takes 70 % of the first width.
    const qreal shortest = m_viewType == kChatInlet ? 105 : 90;
    return shortest + seconds * (0.7 * m_initViewWidth - shortest) / kLongestClipSeconds;
}

void FlowerMessageView::showResendMarker(bool unsent)
{
    if (!unsent) {
        if (m_failImageView)
            m_failImageView->setHidden(true);
        return;
    }
    resizeWidth(bounds().width() + 14);
    if (!m_failImageView) {
        m_failImageView = new UIImageView(image("retransmissionButton.png"));
        m_failImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin |
                                             UIViewAutoresizingFlag::FlexibleTopMargin |
                                             UIViewAutoresizingFlag::FlexibleBottomMargin);
        addSubview(m_failImageView);
    }
    m_failImageView->setFrame(QRectF(bounds().width() - 13, (bounds().height() - 13) / 2, 13, 13));
    m_failImageView->setHidden(false);
}

void FlowerMessageView::resizeWidth(qreal width)
{
    QRectF frame = this->frame();
    if (m_viewType == kChatInlet)
        frame.setLeft(frame.right() - width);
    else
        frame.setWidth(width);
    setFrame(frame);
}

void FlowerMessageView::fitBackground()
{
    m_bgView->setFrame(bounds());
}

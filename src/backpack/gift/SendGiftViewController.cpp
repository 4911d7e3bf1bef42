// The send-gift overlay's building, greeting, count, smileys and panels.
#include "backpack/gift/SendGiftViewController.h"

#include "backpack/gift/BackpackStrings.h"

#include "foundation/audio/AudioPlayManager.h"
#include "message/ChatMsgProcess.h"
#include "richtext/ImageManager.h"
#include "ui_framework/image/ImageLoader.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "uikit/CALayer.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"

#include <QTextCharFormat>
#include <QUrl>

namespace {

constexpr qreal kRecordPanelHeight = 140;
constexpr qreal kSmileyPanelHeight = 216;
constexpr double kPanelSeconds = 0.3;

UILabel* addLabel(UIView* parent, const QRectF& frame, const QFont& font, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    parent->addSubview(label);
    return label;
}

UIImageView* addImage(UIView* parent, const QRectF& frame, const QString& name)
{
    auto* view = new UIImageView(frame);
    view->setImage(UIImage::imageNamed(name));
    parent->addSubview(view);
    return view;
}

} // namespace

SendGiftViewController::SendGiftViewController() = default;

SendGiftViewController::~SendGiftViewController()
{
    m_observers.removeAllObservers();
    if (m_wishTextView)
        m_wishTextView->setDelegate(nullptr);
    if (m_numberTextField)
        m_numberTextField->setDelegate(nullptr);
}

std::uint64_t SendGiftViewController::lengthOfWishesText(const QString& text)
{
    std::uint64_t halves = 0;
    bool blanksOnly = true;
    for (const QChar unit : text) {
        const bool blank = unit == u' ' || unit == u'\t';
        blanksOnly = blanksOnly && blank;
        halves += (!blank && unit.unicode() > 127) ? 2 : 1;
    }
    return blanksOnly ? 0 : (halves + 1) / 2;
}

QString SendGiftViewController::wordCountText(std::uint64_t count)
{
    return QStringLiteral("（ %1/%2字 ）").arg(count).arg(kMaxWishLength);
}

void SendGiftViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView* root = view();
    const qreal width = root->bounds().width();
    const qreal height = root->bounds().height();
    root->setBackgroundColor(Qt::transparent);

    m_modalView = new UIView(root->bounds());
    m_modalView->setBackgroundColor(QColor(0, 0, 0, int(0.7 * 255)));
    m_modalView->addGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer*) { onClose(); }));
    root->addSubview(m_modalView);

    m_initContentViewY = height - kContentHeight - kRecordPanelHeight;
    m_contentView = new UIView(QRectF(0, m_initContentViewY, width, kContentHeight));
    root->addSubview(m_contentView);
    buildHead(m_contentView);
    buildCenter(m_contentView);

    m_observers.addObserverExt(UIKeyboardWillChangeFrameNotification,
                               [this](const platform::Notification& notification) { onKeyboardFrameChange(notification); });
    refreshMessageWordCount();
}

void SendGiftViewController::buildHead(UIView* content)
{
    const qreal width = content->bounds().width();
    auto* head = new UIView(QRectF(0, 0, width, 59));
    content->addSubview(head);
    UIImageView* bar = addImage(head, QRectF(0, 13.5, width, 45.5), QStringLiteral("sendgift_nav_bg.png"));
    UIImageView* cap = addImage(bar, QRectF(0, 0, 53, 45.5), QStringLiteral("sendgift_nav_left_bg.png"));
    UILabel* sendTo = addLabel(cap, QRectF(6.5, 45.5 / 2 - 15, 40, 30), UIFont::boldSystemFontOfSize(14), Qt::white);
    sendTo->setText(backpackText(QStringLiteral("SendGiftViewController_label_title_SendTo")));
    auto* avatar = new UIImageView(QRectF(width - 69, -2, 59, 59));
    avatar->layer()->setCornerRadius(2);
    avatar->setClipsToBounds(true);
    avatar->layer()->setBorderColor(Qt::white);
    avatar->layer()->setBorderWidth(1);
    setAvatarWithUid(avatar, qwSendToId);
    head->addSubview(avatar);
    m_personNameLabel = addLabel(bar, QRectF(65, 0, width - 149, 45.5), UIFont::boldSystemFontOfSize(16), Qt::white);
    m_personNameLabel->setTextAlignment(NSTextAlignment::Right);
    setTextWithUid(m_personNameLabel, qwSendToId);
}

void SendGiftViewController::buildCenter(UIView* content)
{
    const qreal width = content->bounds().width();
    m_centerView = new UIView(QRectF(0, 57, width, 192.5));
    m_centerView->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
    content->addSubview(m_centerView);

    auto* row = new UIView(QRectF(10, 0, 300, 65));
    m_centerView->addSubview(row);
    auto* icon = new UIImageView(QRectF(0, 7.5, 50, 50));
    icon->setImage(UIImage::imageNamed(QStringLiteral("backpack_default_loading.png")));
    row->addSubview(icon);
    const BpItemTypeListPtr type = gift.bpItemTypeList;
    if (type && !type->iconurl.isEmpty()) {
        const QPointer<UIImageView> picture(icon);
        (void)ImageLoader::sharedManager().loadImageWithURL(
            QUrl(type->iconurl), ImageLoaderOption::RetryFailed, {},
            [picture](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
                if (picture && !image.isNull())
                    picture->setImage(image);
            });
    }
    UILabel* name = addLabel(row, QRectF(60, 12.5, 150, 40), UIFont::boldSystemFontOfSize(16), QColor(0x2c, 0x2c, 0x2c));
    name->setText(type ? type->title : QString());
    const QRectF countBox(300 - 50, 21, 50, 23);
    addImage(row, countBox, QStringLiteral("sendgift_input_bg.png"));
    m_numberTextField = new UITextField(countBox);
    m_numberTextField->setFont(UIFont::systemFontOfSize(13));
    m_numberTextField->setTextColor(QColor(0x69, 0xc3, 0x85));
    m_numberTextField->setKeyboardType(UIKeyboardType::NumberPad);
    m_numberTextField->setTextAlignment(NSTextAlignment::Center);
    m_numberTextField->setText(QStringLiteral("1"));
    m_numberTextField->setDelegate(this);
    m_numberTextField->addTarget(this, UIControlEvent::EditingChanged, [this](UIControl*, UIEvent*) { onNumberChanged(); });
    row->addSubview(m_numberTextField);
    UILabel* countTitle = addLabel(row, QRectF(countBox.x() - 5 - 30, 12.5, 30, 40), UIFont::boldSystemFontOfSize(12),
                                   QColor(0x94, 0x94, 0x94));
    countTitle->setText(backpackText(QStringLiteral("SendGiftViewController_label_title_GiftNum")));

    m_wishInputBgView = addImage(m_centerView, QRectF(10, 73, 300, 65), QStringLiteral("sendgift_input_bg.png"));
    m_wishInputBgView->setUserInteractionEnabled(true);
    m_wishTextView = new UITextView(m_wishInputBgView->bounds());
    m_wishTextView->setFont(UIFont::systemFontOfSize(12));
    m_wishTextView->setTextColor(QColor(0x96, 0x96, 0x96));
    m_wishTextView->setBackgroundColor(Qt::transparent);
    m_wishTextView->setText(type ? type->givemsg : QString());
    m_wishTextView->setDelegate(this);
    m_wishInputBgView->addSubview(m_wishTextView);
    m_backupInputStr = m_wishTextView->text();
    m_wishTextView->becomeFirstResponder();

    UIImageView* bar = addImage(m_centerView, QRectF(0, 146, width, 46.5), QStringLiteral("sendgift_bottom_bg.png"));
    bar->setUserInteractionEnabled(true);
    auto* voice = new UIButton(UIButtonType::Custom, QRectF(7.5, 0, 43.5, 46.5));
    voice->setImage(UIImage::imageNamed(QStringLiteral("sendgift_btn_record.png")), UIControlStateFlag::Normal);
    voice->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onShowRecordView(); });
    bar->addSubview(voice);
    m_voiceButton = voice;
    auto* smiley = new UIButton(UIButtonType::Custom, QRectF(51, 0, 43.5, 46.5));
    smiley->setImage(UIImage::imageNamed(QStringLiteral("sendgift_btn_smiley.png")), UIControlStateFlag::Normal);
    smiley->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onShowSmileyView(); });
    bar->addSubview(smiley);
    m_wishWordCountLabel = addLabel(bar, QRectF(width - 165, 0, 100, 46.5), UIFont::systemFontOfSize(12), QColor(0x6b, 0x6b, 0x6b));
    m_wishWordCountLabel->setTextAlignment(NSTextAlignment::Right);
    m_sendButton = new UIButton(UIButtonType::Custom, QRectF(width - 60, 8.25, 50, 30));
    m_sendButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("sendgift_btn_normal.png")), UIControlStateFlag::Normal);
    m_sendButton->setTitle(appText(QStringLiteral("Common_msg_Send")), UIControlStateFlag::Normal);
    m_sendButton->setTitleColor(QColor(0x6b, 0x6b, 0x6b), UIControlStateFlag::Normal);
    m_sendButton->setTitleColor(Qt::white, UIControlStateFlag::Highlighted);
    m_sendButton->titleLabel()->setFont(UIFont::boldSystemFontOfSize(13));
    m_sendButton->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSend(); });
    bar->addSubview(m_sendButton);
}

void SendGiftViewController::refreshMessageWordCount()
{
    m_wishWordCount = lengthOfWishesText(m_wishTextView ? m_wishTextView->text() : QString());
    if (!m_wishWordCountLabel)
        return;
    const QString text = wordCountText(m_wishWordCount);
    if (m_wishWordCount <= kMaxWishLength) {
        m_wishWordCountLabel->setText(text);
        return;
    }
    NSAttributedString marked(text);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    const QString digits = QString::number(m_wishWordCount);
    marked.addAttributes(red, NSRange{text.indexOf(digits), digits.size()});
    m_wishWordCountLabel->setAttributedText(marked);
}

bool SendGiftViewController::textViewShouldBeginEditing(UITextView*)
{
    m_bOtherBordShow = false;
    return true;
}

bool SendGiftViewController::textFieldShouldBeginEditing(UITextField*)
{
    m_bOtherBordShow = false;
    return true;
}

void SendGiftViewController::textViewDidChange(UITextView* textView)
{
    if (!textView->text().isEmpty()) {
        ChatMsgProcess::processDeleteSmilelyToTextView(*textView, m_backupInputStr);
        m_backupInputStr = textView->text();
    }
    refreshMessageWordCount();
}

void SendGiftViewController::onNumberChanged()
{
    const qint64 count = m_numberTextField->text().toLongLong();
    if (count == 0) {
        m_numberTextField->setText(QString());
        m_sendButton->setEnabled(false);
    } else if (count > gift.pack_num) {
        if (gift.pack_num <= 0) {
            m_sendButton->setEnabled(false);
            m_numberTextField->setText(QString());
        } else {
            m_numberTextField->setText(QString::number(gift.pack_num));
            m_sendButton->setEnabled(true);
        }
    } else {
        m_sendButton->setEnabled(true);
    }
}

void SendGiftViewController::replaceSelection(const QString& text)
{
    m_wishTextView->replaceSelection(text);
    textViewDidChange(m_wishTextView);
}

void SendGiftViewController::systemSmileyDidSelectedAtIndex(int smileyId)
{
    const QString name = ImageManager::instance().smileyNameForId(smileyId);
    if (!name.isEmpty())
        replaceSelection(QStringLiteral("[%1]").arg(name));
}

void SendGiftViewController::emojiSmileyDidSelectedWithMsg(const QString& emoji)
{
    replaceSelection(emoji);
}

void SendGiftViewController::smileyDidReturn()
{
    QString text = m_wishTextView->text();
    if (text.isEmpty())
        return;
    const bool emoji = text.size() >= 2 && ImageManager::instance().arrEmojiSmiley().contains(text.right(2));
    text.chop(emoji ? 2 : 1);
    m_wishTextView->setText(text);
    textViewDidChange(m_wishTextView);
}

void SendGiftViewController::smileyViewOnSendMsg()
{
    // The send key sends only what the send button would: never a count of none.
    if (m_sendButton && m_sendButton->isEnabled())
        onSend();
}

void SendGiftViewController::onShowRecordView()
{
    if (!m_recordView) {
        const QRectF bounds = view()->bounds();
        m_recordView = new SendGiftRecordView(QRectF(0, bounds.height() - kRecordPanelHeight, bounds.width(), kRecordPanelHeight));
        m_recordView->delegate = this;
        m_recordView->setHidden(true);
        view()->addSubview(m_recordView);
    }
    showView(m_recordView);
}

void SendGiftViewController::onShowSmileyView()
{
    if (!m_smileyView) {
        const QRectF bounds = view()->bounds();
        m_smileyView = new SmileyView(QRectF(0, bounds.height() - kSmileyPanelHeight, bounds.width(), kSmileyPanelHeight), false, false);
        m_smileyView->setDelegate(this);
        m_smileyView->setHidden(true);
        view()->addSubview(m_smileyView);
    }
    showView(m_smileyView);
}

void SendGiftViewController::showView(UIView* panel)
{
    if (!panel || !panel->isHidden())
        return;
    if (m_wishTextView)
        m_wishTextView->resignFirstResponder();
    if (m_numberTextField)
        m_numberTextField->resignFirstResponder();
    hidePanels();
    moveContentTo(view()->bounds().height() - kContentHeight - panel->frame().height(), true);
    panel->setHidden(false);
    m_bOtherBordShow = true;
}

void SendGiftViewController::hidePanels()
{
    if (m_recordView)
        m_recordView->setHidden(true);
    if (m_smileyView)
        m_smileyView->setHidden(true);
}

void SendGiftViewController::moveContentTo(qreal y, bool animated)
{
    if (!m_contentView || m_contentView->frame().y() == y)
        return;
    const QPointer<UIView> content(m_contentView);
    const auto move = [content, y] {
        if (content)
            content->setFrame(QRectF(QPointF(0, y), content->frame().size()));
    };
    if (animated)
        UIView::animate(kPanelSeconds, move);
    else
        move();
}

void SendGiftViewController::onKeyboardFrameChange(const platform::Notification& notification)
{
    const QRectF keyboard = notification.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRectF();
    const qreal height = view()->bounds().height();
    if (keyboard.top() >= height) {
        if (!m_bOtherBordShow) {
            hidePanels();
            moveContentTo(m_initContentViewY, false);
        }
        return;
    }
    m_bOtherBordShow = false;
    hidePanels();
    moveContentTo(height - kContentHeight - keyboard.height(), false);
}

void SendGiftViewController::dismissKeyBoard()
{
    if (m_wishTextView)
        m_wishTextView->resignFirstResponder();
    if (m_numberTextField)
        m_numberTextField->resignFirstResponder();
    if (m_bOtherBordShow) {
        hidePanels();
        moveContentTo(m_initContentViewY, true);
    }
    m_bOtherBordShow = false;
}

void SendGiftViewController::onClose()
{
    if (delegate && delegate->onCloseSendGiftViewController())
        return;
    willMoveToParentViewController(nullptr);
    view()->removeFromSuperview();
    // The parent's release pool deletes the overlay.
    removeFromParentViewController();
}

#include "backpack/flower/FlowerMessageSetView.h"

#include "backpack/core/FlowerNotifications.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/gift/BackpackStrings.h"

#include "ui_framework/hud/ProgressHUDEx.h"
#include "user/core/CurUserInfo.h"

#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/Format.h"
#include "platform/NotificationCenter.h"

namespace {

const QColor kTitleBrown(94, 80, 67);
const QColor kMemoGrey(145, 145, 145);
// The default theme's colour of the flower pages' links.
const QColor kHypertextGreen(95, 167, 116);
constexpr double kHudSeconds = 1.5;

QString inputText(const QString& key)
{
    return platform::Bundle::mainBundle().localizedString(key, {}, QStringLiteral("RichTextInput"));
}

UILabel* addLabel(UIView* parent, const QRectF& frame, qreal fontSize, const QColor& color, const QString& text)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setText(text);
    parent->addSubview(label);
    return label;
}

UIButton* addButton(UIView* parent, const QRectF& frame, const char* normal, const char* highlighted)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setBackgroundImage(UIImage::imageNamed(QString::fromLatin1(normal)), UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(QString::fromLatin1(highlighted)), UIControlStateFlag::Highlighted);
    parent->addSubview(button);
    return button;
}

} // namespace

FlowerMessageSetView::FlowerMessageSetView(const QRectF& frame, std::int64_t messageType)
    : UIView(frame)
    , m_messageType(messageType)
    , m_titleLabel(addLabel(this, QRectF(10, 10, 100, 20), 15, kTitleBrown,
                            appText(messageType == FlowerMessage::kGiverMessage
                                        ? QStringLiteral("FlowersManageViewController_lb_text_GetFlower")
                                        : QStringLiteral("FlowersManageViewController_lb_text_SendFlower"))))
    , m_wordCountLabel(addLabel(this, QRectF(m_titleLabel->frame().right(), 10, 100, 20), 15, kTitleBrown, QString()))
    , m_textBgView(new UIImageView())
    , m_textView(new UITextView())
{
    const qreal width = frame.width();
    m_wordCountLabel->setHidden(true);
    auto* separator = new UIImageView(QRectF(0, m_titleLabel->frame().bottom() + 5, width, 1));
    separator->setImage(UIImage::imageNamed(QStringLiteral("line1.png")));
    addSubview(separator);

    m_textBgView->setImage(UIImage::imageNamed(QStringLiteral("inputbox.png")).resizableImageWithCapInsets(UIEdgeInsets{10, 5, 0, 0}, UIImageResizingMode::Stretch));
    m_textBgView->setFrame(QRectF(10, separator->frame().bottom() + 10, width - 75, 35));
    m_textBgView->setUserInteractionEnabled(true);
    addSubview(m_textBgView);
    m_textView->setFrame(QRectF(2, 2, m_textBgView->bounds().width() - 4, m_textBgView->bounds().height() - 4));
    m_textView->setBackgroundColor(Qt::white);
    m_textView->setReturnKeyType(UIReturnKeyType::Done);
    m_textView->setFont(UIFont::systemFontOfSize(13));
    m_textView->setClipsToBounds(true);
    m_textView->setDelegate(this);
    m_textBgView->addSubview(m_textView);

    buildButtons();

    UILabel* memo = addLabel(this, QRectF(10, m_textBgView->frame().bottom() + 10, width, 20), 12, kMemoGrey,
                             appText(messageType == FlowerMessage::kGiverMessage
                                         ? QStringLiteral("FlowersManageViewController_lb_text_GetFlowerMemo")
                                         : QStringLiteral("FlowersManageViewController_lb_text_SendFlowerMemo")));
    memo->setTextAlignment(NSTextAlignment::Left);
    m_knowMoreLabel = addLabel(this, QRectF(width - 65, memo->frame().bottom() + 5, 75, 20), 12, kHypertextGreen,
                               appText(QStringLiteral("FlowersManageViewController_lb_text_GetMore")));
    m_knowMoreLabel->setUserInteractionEnabled(true);
    m_knowMoreLabel->addGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer*) {
        if (m_delegate)
            m_delegate->flowerMessageSetViewKnowMore(m_messageType);
    }));
    const QRectF link = m_knowMoreLabel->frame();
    auto* underline = new UIView(QRectF(link.x(), link.bottom() - 3, link.width() - 28, 1));
    underline->setBackgroundColor(kHypertextGreen);
    addSubview(underline);
}

FlowerMessageSetView::~FlowerMessageSetView()
{
    m_textView->setDelegate(nullptr);
}

void FlowerMessageSetView::buildButtons()
{
    m_recordButton = addButton(this, m_textBgView->frame(), "flowerRecordBtn.png", "flowerRecordBtn_selected.png");
    m_recordButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_recordButton->setTitleColor(Qt::white, UIControlStateFlag::Highlighted);
    m_recordButton->setTitle(inputText(QStringLiteral("ChatInputView_btn_Title_PressForRecord")), UIControlStateFlag::Normal);
    m_recordButton->setHidden(true);
    wireRecordButton();

    // One place for three buttons: a visible send button covers the others, a visible delete
    // button the switch.
    const QRectF place(m_textBgView->frame().right() + 5, m_textBgView->frame().top() + 1, 50, 33);
    m_switchButton = addButton(this, place, "flowerRecordBtn.png", "flowerRecordBtn_selected.png");
    m_switchButton->setImage(UIImage::imageNamed(QStringLiteral("chat_record.png")), UIControlStateFlag::Normal);
    m_switchButton->addTarget(nullptr, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { actionSwitch(); });
    m_deleteButton = addButton(this, place, "delFlowerMessage.png", "delFlowerMessage_Select.png");
    m_deleteButton->setHidden(true);
    m_deleteButton->addTarget(nullptr, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->flowerMessageSetViewDeleteMessage(m_messageType);
    });
    m_confirmButton = addButton(this, place, "flowerSendBtn.png", "flowerSendBtn_selected.png");
    m_confirmButton->setTitle(appText(QStringLiteral("YbQXWeiboEditorViewController_alert_btn_ok")), UIControlStateFlag::Normal);
    m_confirmButton->setHidden(true);
    m_confirmButton->addTarget(nullptr, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { submitText(); });
}

void FlowerMessageSetView::wireRecordButton()
{
    const auto title = [this](const char* key) {
        m_recordButton->setTitle(inputText(QString::fromLatin1(key)), UIControlStateFlag::Normal);
    };
    m_recordButton->addTarget(nullptr, UIControlEvent::TouchDown, [this, title](UIControl*, UIEvent*) {
        title("ChatInputView_btn_Title_PressEndForRecord");
        if (m_delegate)
            m_delegate->flowerMessageSetViewBeginRecordAudio(m_messageType);
    });
    m_recordButton->addTarget(nullptr, UIControlEvent::TouchDragExit, [this, title](UIControl*, UIEvent*) {
        title("ChatInputView_btn_Title_PressForRecord");
        if (m_delegate)
            m_delegate->flowerMessageSetViewDragOutsideRecordAudio();
    });
    m_recordButton->addTarget(nullptr, UIControlEvent::TouchDragEnter, [this, title](UIControl*, UIEvent*) {
        title("ChatInputView_btn_Title_PressEndForRecord");
        if (m_delegate)
            m_delegate->flowerMessageSetViewDragInsideRecordAudio();
    });
    m_recordButton->addTarget(nullptr, UIControlEvent::TouchUpInside | UIControlEvent::TouchCancel,
                              [this, title](UIControl*, UIEvent*) {
                                  title("ChatInputView_btn_Title_PressForRecord");
                                  if (m_delegate)
                                      m_delegate->flowerMessageSetViewEndRecordAudio();
                              });
    m_recordButton->addTarget(nullptr, UIControlEvent::TouchUpOutside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->flowerMessageSetViewUpOutsideRecordAudio();
    });
}

std::uint64_t FlowerMessageSetView::lengthOfWishesText(const QString& text)
{
    std::uint64_t halves = 0;
    for (const QChar unit : text)
        halves += unit.unicode() > 127 ? 2 : 1;
    return (halves + 1) / 2;
}

void FlowerMessageSetView::refreshWordCount()
{
    m_wordCountLabel->setHidden(false);
    const std::uint64_t count = lengthOfWishesText(m_textView->text());
    const QString number = QString::number(count);
    NSAttributedString counter(platform::format("( %tu/%d )", count, int(kMaxWordCount)));
    counter.addForegroundColor(kTitleBrown, NSRange{0, counter.length()});
    if (count > kMaxWordCount)
        counter.addForegroundColor(Qt::red, NSRange{counter.string().indexOf(number), number.size()});
    m_wordCountLabel->setAttributedText(counter);
    m_confirmButton->setHidden(count == 0);
}

void FlowerMessageSetView::textViewDidChange(UITextView*)
{
    refreshWordCount();
}

bool FlowerMessageSetView::shouldChangeTextInRange(UITextView*, NSRange, const QString& replacement)
{
    if (replacement != u"\n")
        return true;
    submitText(); // the return key submits instead of breaking the line
    return false;
}

void FlowerMessageSetView::submitText()
{
    endEditing(true);
    const QString text = m_textView->text().trimmed();
    const std::uint64_t count = lengthOfWishesText(text);
    if (count == 0) {
        ProgressHUDEx::instance().showMsg(appText(QStringLiteral("YbQXCmObjEntpWbBase_errMsg_ContenCantEmpty")), false, kHudSeconds);
        return;
    }
    if (count > kMaxWordCount) {
        ProgressHUDEx::instance().showMsg(
            platform::format(appText(QStringLiteral("EditInfoViewController_hub_Msg_WordsOverTheLimit2")), int(kMaxWordCount),
                             int(kMaxWordCount * 2)),
            false, kHudSeconds);
        return;
    }
    m_confirmButton->setHidden(true);
    if (m_delegate)
        m_delegate->flowerMessageSetViewSetTextMessage(text, m_messageType);
}

void FlowerMessageSetView::actionSwitch()
{
    m_textBgView->setHidden(!m_textBgView->isHidden());
    m_recordButton->setHidden(!m_recordButton->isHidden());
    if (m_recordButton->isHidden()) {
        m_switchButton->setImage(UIImage::imageNamed(QStringLiteral("chat_record.png")), UIControlStateFlag::Normal);
        m_textView->becomeFirstResponder();
    } else {
        m_switchButton->setImage(UIImage::imageNamed(QStringLiteral("chat_text.png")), UIControlStateFlag::Normal);
        endEditing(true);
    }
}

void FlowerMessageSetView::setFlowerMessageViewWithMessage(const FlowerMessagePtr& message)
{
    m_textBgView->setHidden(true);
    m_wordCountLabel->setHidden(true);
    if (!m_messageView) {
        m_messageView = new FlowerMessageView(m_textBgView->frame(), CurUserInfo::instance().qwUid(), FlowerMessageView::kSettings);
        m_messageView->setTextColor(Qt::white);
        m_messageView->setDelegate(this);
        addSubview(m_messageView);
    }
    m_messageView->setHidden(false);
    m_recordButton->setHidden(true);
    m_deleteButton->setHidden(false);
    m_messageView->setFlowerMessage(message);
}

void FlowerMessageSetView::deleteMessageSuccessLayoutView()
{
    if (m_messageView)
        m_messageView->setHidden(true);
    m_textBgView->setHidden(false);
    m_deleteButton->setHidden(true);
    m_textView->setText(QString());
    m_switchButton->setImage(UIImage::imageNamed(QStringLiteral("chat_record.png")), UIControlStateFlag::Normal);
    m_switchButton->setHidden(false);
}

bool FlowerMessageSetView::resubmitFlowerMessage(const FlowerMessagePtr& message)
{
    if (m_delegate)
        m_delegate->flowerMessageSetViewResubmitFlowerMessage(message);
    return true;
}

void FlowerMessageSetView::flowerMessageViewWillBeginPlayAudioMessage(std::int64_t messageType)
{
    if (m_delegate)
        m_delegate->flowerMessageSetViewWillBeginPlayAudioMessage(messageType);
}

void FlowerMessageSetView::downloadAudioSuccess(const FlowerMessagePtr& message)
{
    // The home page learns of the downloaded file through the saved-message notice.
    platform::NotificationCenter::defaultCenter().post(kSendFlowerNotifySetSendFlowerMessageSuccess, *message);
}

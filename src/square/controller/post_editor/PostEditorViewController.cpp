#include "square/controller/post_editor/PostEditorViewController.h"

#include "square/controller/post_editor/PostEditorTextView.h"
#include "square/service/PostService.h"

#include "weibo/model/WeiboEditorText.h"

#include "message/ChatMsgProcess.h"

#include "richtext/ImageManager.h"
#include "richtext/input/detail/MessagePieces.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/controller/UnsentTexts.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include "uikit/CALayer.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include <algorithm>

namespace {

constexpr double kEditorMessageSeconds = 1.0;
constexpr double kEditorBoxHeight = 171;
constexpr double kEditorCounterStripHeight = 25;
constexpr double kEditorCounterRightMargin = 10;
const QColor kEditorTextColor(0x4b, 0x4b, 0x4b);
const QColor kEditorCountColor(0xff, 0x99, 0x00);
const QColor kEditorCountOverColor(Qt::red);

QString postEditorText(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

PostEditorViewController::~PostEditorViewController()
{
    // The component lets go of the text view and the panel before the view goes.
    m_postEditorComponent.reset();
}

qint64 PostEditorViewController::lengthOfContentInPost(const QString& text)
{
    return richtext_input::detail::weightedLength(text);
}

QList<NSRange> PostEditorViewController::rangesOfString(const QString& word, const QString& text)
{
    return weibo_editor_text::rangesOfString(word, text);
}

QString PostEditorViewController::processAtMsg(const QString& text)
{
    // The microblog editor's conversion; the names the organisation look-up found stay known for
    // the next send.
    weibo_editor_text::ProcessedAtMsg processed = weibo_editor_text::processAtMsg(text, m_atNamesDictionary);
    m_atNamesDictionary.insert(processed.addedNames);
    return std::move(processed.text);
}

// --- Building ---

void PostEditorViewController::initData()
{
    ZqBaseViewController::initData();
    m_atNamesDictionary.clear();
    m_atArray.clear();
    m_pictureArray.clear();
    m_postService = ZqBaseService::create<PostService>();
}

void PostEditorViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    UIButton* send = header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("post_nav_send.png")),
                                                              UIImage::imageNamed(QStringLiteral("type_selected.png")));
    if (send && send->imageView())
        send->imageView()->setAlpha(0.3);
    header->setupTitle(postEditorText("PostEditorViewController_commonHeader_title_SendPost"));
}

void PostEditorViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    view()->setBackgroundColor(QColor(QStringLiteral("#F0F0F0")));
    const double width = view()->bounds().width();

    m_contentView = new UIScrollView(QRectF(5, gNavigationHeaderHeight + 10, width - 10, kEditorBoxHeight));
    m_contentView->setBackgroundColor(Qt::white);
    m_contentView->layer()->setCornerRadius(2);
    view()->addSubview(m_contentView);

    const double boxWidth = m_contentView->bounds().width();
    m_inputAreaView = new PostEditorTextView(QRectF(0, 0, boxWidth, kEditorBoxHeight - kEditorCounterStripHeight));
    m_inputAreaView->layer()->setCornerRadius(2);
    m_inputAreaView->setFont(UIFont::systemFontOfSize(14));
    m_inputAreaView->setTextColor(kEditorTextColor);
    m_inputAreaView->setPlaceholder(kPlaceholder);
    m_contentView->addSubview(m_inputAreaView);

    const double stripTop = kEditorBoxHeight - kEditorCounterStripHeight;
    m_maxNumLabel = new UILabel();
    m_maxNumLabel->setFont(UIFont::systemFontOfSize(10));
    m_maxNumLabel->setTextColor(kEditorTextColor);
    m_maxNumLabel->setBackgroundColor(Qt::white);
    m_maxNumLabel->setTextAlignment(NSTextAlignment::Right);
    m_maxNumLabel->setText(platform::format("/%d", kMaxPostLength));
    const QSizeF limitSize = m_maxNumLabel->sizeThatFits(QSizeF(boxWidth, kEditorCounterStripHeight));
    m_maxNumLabel->setFrame(QRectF(boxWidth - kEditorCounterRightMargin - limitSize.width(), stripTop,
                                   limitSize.width(), kEditorCounterStripHeight));
    m_contentView->addSubview(m_maxNumLabel);

    m_countLabel = new UILabel();
    m_countLabel->setFont(UIFont::systemFontOfSize(14));
    m_countLabel->setTextColor(kEditorCountColor);
    m_countLabel->setBackgroundColor(Qt::white);
    m_countLabel->setText(platform::format("%d", 0));
    m_contentView->addSubview(m_countLabel);
    refreshInputStringCount();

    setSendButtonCouldBeUse();
}

void PostEditorViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    m_postEditorComponent = std::make_unique<PostEditorComponent>(m_inputAreaView, this);
    m_postEditorComponent->setDelegate(this);
    if (const QString unsent = unsent_texts::take(unsentTextKey()); !unsent.isEmpty() && m_inputAreaView) {
        m_backUpInputStr = unsent;
        m_inputAreaView->setText(unsent);
        refreshCountLabelAndSendButton(m_inputAreaView);
    }
}

void PostEditorViewController::viewDidAppear(bool animated)
{
    ZqBaseViewController::viewDidAppear(animated);
    if (m_postEditorComponent) {
        m_postEditorComponent->addObserverForUIKeyboard();
        m_postEditorComponent->showMainPanel();
    }
}

void PostEditorViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    // However the editor is left (its back button, the back key), an unsent text waits for the
    // next opening on the same community or team.
    if (isMovingFromParentViewController() && !m_sent && m_inputAreaView)
        unsent_texts::keep(unsentTextKey(), m_inputAreaView->text());
}

QString PostEditorViewController::unsentTextKey() const
{
    const QString scope = m_isTeamOrCommunity ? QStringLiteral("community") : QStringLiteral("team");
    // The login user's own: another account logged in later never sees it.
    return QStringLiteral("post-editor/%1/%2/%3")
        .arg(CurUserInfo::instance().getCurUid())
        .arg(scope)
        .arg(m_scopeID);
}

void PostEditorViewController::viewDidDisappear(bool animated)
{
    ZqBaseViewController::viewDidDisappear(animated);
    if (m_postEditorComponent)
        m_postEditorComponent->removeObserverForUIKeyboard();
}

// --- Header ---

void PostEditorViewController::leftHeaderButtonClick(UIButton* button)
{
    // The text stays in the view: leaving keeps it for the next opening.
    if (m_inputAreaView && m_inputAreaView->isFirstResponder())
        m_inputAreaView->resignFirstResponder();
    ZqBaseViewController::leftHeaderButtonClick(button);
}

void PostEditorViewController::rightHeaderButtonClick(UIButton*)
{
    if (m_postEditorComponent) {
        m_postEditorComponent->hideInputPanel();
        m_pictureArray = m_postEditorComponent->photoArray();
    }
    onPostSend();
}

// --- Counting and the send button ---

void PostEditorViewController::refreshInputStringCount()
{
    if (!m_countLabel || !m_maxNumLabel || !m_inputAreaView)
        return;
    const qint64 length = lengthOfContentInPost(m_inputAreaView->text());
    m_countLabel->setText(platform::format("%zd", length));
    // Red from the limit on, although a text of exactly the limit may still be sent.
    m_countLabel->setTextColor(length > kMaxPostLength - 1 ? kEditorCountOverColor : kEditorCountColor);
    const QSizeF size = m_countLabel->sizeThatFits(QSizeF(m_contentView->bounds().width(), kEditorCounterStripHeight));
    const QRectF limit = m_maxNumLabel->frame();
    m_countLabel->setFrame(QRectF(limit.left() - size.width(), limit.top(), size.width(), limit.height()));
}

void PostEditorViewController::setSendButtonCouldBeUse()
{
    const bool hasText = m_inputAreaView && !m_inputAreaView->text().trimmed().isEmpty();
    setSendButtonEnable(!m_pictureArray.isEmpty() || hasText);
}

void PostEditorViewController::setSendButtonEnable(bool enable)
{
    UIButton* send = navigationHeader()->rightButton();
    if (!send)
        return;
    send->setEnabled(enable);
    if (send->imageView())
        send->imageView()->setAlpha(enable ? 1.0 : 0.3);
}

void PostEditorViewController::updateInputTextViewPlaceHolder()
{
    if (m_inputAreaView)
        m_inputAreaView->refreshPlaceholder();
}

void PostEditorViewController::refreshCountLabelAndSendButton(UITextView* textView)
{
    LOG_INFO("textViewDidChange");
    if (textView)
        ChatMsgProcess::processDeleteSmilelyToTextView(*textView, m_backUpInputStr);
    refreshInputStringCount();
    setSendButtonCouldBeUse();
    updateInputTextViewPlaceHolder();
    if (m_inputAreaView)
        m_backUpInputStr = m_inputAreaView->text();
}

// --- Mentions and pictures from the component ---

void PostEditorViewController::didSelectedAtComplete(const QList<SelectAtUser>& users)
{
    QString insertion;
    for (const SelectAtUser& user : users) {
        if (user.strName.isEmpty())
            continue;
        insertion += platform::format("@%@ ", user.strName);
        m_atNamesDictionary.insert(platform::format("@%@", user.strName),
                                   platform::format("<M %lld>@%@</M>", qint64(user.uid), user.strName));
        m_atArray.append(user.uid);
    }
    if (m_inputAreaView) {
        const QString text = m_inputAreaView->text();
        const NSRange selected = m_inputAreaView->selectedRange();
        const qsizetype location = std::clamp<qsizetype>(selected.location, 0, text.size());
        const qsizetype length = std::clamp<qsizetype>(selected.length, 0, text.size() - location);
        m_inputAreaView->setText(text.left(location) + insertion + text.mid(location + length));
        m_inputAreaView->setSelectedRange(NSRange{location + insertion.size(), 0});
        // The next change compares against this text, never against the one before the insertion.
        m_backUpInputStr = m_inputAreaView->text();
    }
    refreshInputStringCount();
    setSendButtonCouldBeUse();
    updateInputTextViewPlaceHolder();
}

void PostEditorViewController::isHaveImage(const QList<UIImage>& imageArray)
{
    m_pictureArray = imageArray;
    setSendButtonCouldBeUse();
}

// --- Sending ---

void PostEditorViewController::sendPost(const QString&, const QList<UIImage>& imageArray,
                                        const std::optional<QList<quint64>>& atUids)
{
    m_pictureArray = imageArray;
    // The smiley board's send carries the mentions picked on this screen, as the header's does.
    if (atUids)
        m_atArray = *atUids;
    onPostSend();
}

std::optional<QString> PostEditorViewController::preparePostText()
{
    const QString text = m_inputAreaView ? m_inputAreaView->text() : QString();
    if (lengthOfContentInPost(text) > kMaxPostLength) {
        auto* alert = new UIAlertView(postEditorText("Common_msg_Title"),
                                      platform::format("帖子文字不可以超过%d个字。", kMaxPostLength), nullptr,
                                      postEditorText("Common_msg_Confirm"));
        alert->show();
        return std::nullopt;
    }
    return text.trimmed();
}

void PostEditorViewController::onPostSend()
{
    const std::optional<QString> trimmed = preparePostText();
    if (!trimmed)
        return;
    const QString content = trimmed->isEmpty() && !m_pictureArray.isEmpty()
        ? kPictureOnlyText
        : processAtMsg(m_inputAreaView ? m_inputAreaView->text() : QString());
    sendPost(content);
}

void PostEditorViewController::sendPost(const QString& content)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    setSendButtonEnable(false);
    showMaskView(kSendingText);
    ImageManager::instance().addRecentSmileyFromTmpRecentSmileyArray();

    const QPointer<PostEditorViewController> self(this);
    auto success = [self] {
        if (!self)
            return;
        self->setSendButtonEnable(true);
        self->hideMaskView();
        ProgressHUDEx::instance().showMsg(kSentText, false, kEditorMessageSeconds);
        self->m_sent = true;
        zq_popViewControllerAnimated(self, true);
    };
    auto failure = [self](const QString& message) {
        if (!self)
            return;
        self->setSendButtonEnable(true);
        self->hideMaskView();
        ProgressHUDEx::instance().showMsg(message, false, kEditorMessageSeconds);
    };
    if (m_isTeamOrCommunity)
        m_postService->postCreateByCommunityID(m_scopeID, content, m_pictureArray, m_atArray, success, failure);
    else
        m_postService->postCreateByTeamID(m_scopeID, content, m_pictureArray, m_atArray, success, failure);
}

void PostEditorViewController::showMaskView(const QString& text)
{
    if (!m_maskViewLoad) {
        auto* hud = new HUDPanelView(view());
        hud->setRemoveFromSuperViewOnHide(true);
        view()->addSubview(hud);
        hud->show(true);
        m_maskViewLoad = hud;
    }
    m_maskViewLoad->setDetailsLabelText(text);
}

void PostEditorViewController::hideMaskView()
{
    if (m_maskViewLoad)
        m_maskViewLoad->hide(true);
    m_maskViewLoad = nullptr;
}

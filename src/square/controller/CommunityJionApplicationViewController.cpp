#include "square/controller/CommunityJionApplicationViewController.h"

#include "square/service/group/GroupService.h"
#include "square/view/detail/SquareRemoteImage.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextView.h"
#include "uikit/UITouch.h"

#include <QColor>
#include <QPointer>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

namespace {

UILabel* makeFormLabel(const QRectF& frame, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

void CommunityJionApplicationViewController::initData()
{
    ZqBaseViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
}

void CommunityJionApplicationViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    drawView();
}

void CommunityJionApplicationViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    m_baseView = new UIView(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
    m_baseView->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    m_baseView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(m_baseView);
    const qreal width = m_baseView->frame().width();

    m_avatarImageView = new UIImageView(QRectF(20, 8, 50, 50));
    m_baseView->addSubview(m_avatarImageView);
    square_images::setImageWithURL(m_avatarImageView, m_communityInfo ? m_communityInfo->avatar : QString(),
                                   UIImage::imageNamed(QStringLiteral("createCommunity_avatar_new.png")), m_avatarLoad);
    m_applyMessageLabel = makeFormLabel(QRectF(80, 8, 100, 25), QColor(QStringLiteral("#787878")));
    m_baseView->addSubview(m_applyMessageLabel);
    m_communityNameLabel = makeFormLabel(QRectF(80, 8 + 25 + 5, width - 80 - 10, 30), Qt::black);
    m_communityNameLabel->setText(m_communityInfo ? m_communityInfo->name : QString());
    m_baseView->addSubview(m_communityNameLabel);

    m_applyReasonImageView = new UIImageView(QRectF(10, 8 + 50 + 10, width - 20, 106));
    m_applyReasonImageView->setImage(UIImage::imageNamed(QStringLiteral("apply_reason.png")));
    m_applyReasonImageView->setUserInteractionEnabled(true);
    m_baseView->addSubview(m_applyReasonImageView);
    const QRectF box = m_applyReasonImageView->bounds().adjusted(1, 1, -1, -1);
    m_applyReasonTextView = new GrowingTextView(box);
    m_applyReasonTextView->setFont(UIFont::systemFontOfSize(12));
    m_applyReasonTextView->setMinNumberOfLines(6);
    m_applyReasonTextView->setMaxNumberOfLines(6);
    m_applyReasonTextView->setDelegate(this);
    m_applyReasonImageView->addSubview(m_applyReasonTextView);

    const QRectF reason = m_applyReasonImageView->frame();
    m_commitButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_commitButton->setFrame(QRectF(40, reason.bottom() + 8, width - 80, 36));
    m_commitButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("uphand_apply.png")), UIControlStateFlag::Normal);
    m_commitButton->setTitle(platform::localizedString(QStringLiteral("Common_msg_Submit")), UIControlStateFlag::Normal);
    m_commitButton->setTitleColor(QColor(QStringLiteral("#4b4b4b")), UIControlStateFlag::Normal);
    m_commitButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_commitButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickcommitButton(); });
    m_baseView->addSubview(m_commitButton);

    auto* tap = new UITapGestureRecognizer([this](UIGestureRecognizer*) { hideKeyboard(); });
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    tap->setDelegate(this);
    m_baseView->addGestureRecognizer(tap);
    m_hideKeyboardTap = tap;
    m_applyReasonTextView->becomeFirstResponder();
}

CommunityJionApplicationViewController::~CommunityJionApplicationViewController()
{
    if (m_hideKeyboardTap)
        m_hideKeyboardTap->setDelegate(nullptr);
}

bool CommunityJionApplicationViewController::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    UIView* touched = touch ? touch->view() : nullptr;
    return !touched || !m_applyReasonTextView
        || (touched != m_applyReasonTextView && !touched->isDescendantOfView(m_applyReasonTextView));
}

void CommunityJionApplicationViewController::drawView()
{
    const bool apply = m_isApplyToJion;
    navigationHeader()->setupTitle(platform::localizedString(
        apply ? QStringLiteral("CommunityJionApplicationViewController_lb_Titile_JionApplication")
              : QStringLiteral("SysMsgViewController_alert_Title_RefuseJoin")));
    if (m_applyMessageLabel)
        m_applyMessageLabel->setText(platform::localizedString(
            apply ? QStringLiteral("CommunityJionApplicationViewController_lb_JionApplication")
                  : QStringLiteral("CommunityJionApplicationViewController_Refuse")));
    if (m_applyReasonTextView)
        m_applyReasonTextView->setPlaceholder(platform::localizedString(
            apply ? QStringLiteral("CommunityJionApplicationViewController_Placeholder_JionApplication_Reason")
                  : QStringLiteral("CommunityJionApplicationViewController_Refuse_Reason")));
}

void CommunityJionApplicationViewController::hideKeyboard()
{
    if (m_applyReasonTextView && m_applyReasonTextView->isFirstResponder())
        m_applyReasonTextView->resignFirstResponder();
}

QString CommunityJionApplicationViewController::composingText(GrowingTextView* view)
{
    // The text view's editor holds the input method's composition in its current block.
    const auto* editor = view ? view->internalTextView()->findChild<QTextEdit*>() : nullptr;
    if (!editor)
        return QString();
    const QTextBlock block = editor->textCursor().block();
    return block.isValid() && block.layout() ? block.layout()->preeditAreaText() : QString();
}

void CommunityJionApplicationViewController::showLengthOver()
{
    ProgressHUDEx::instance().showMsg(platform::localizedString(QStringLiteral("CommunityAndTeam_Create_Input_Length_Is_Over")),
                                      false, kMessageSeconds);
}

void CommunityJionApplicationViewController::growingTextViewDidChange(GrowingTextView* growingTextView)
{
    if (!composingText(growingTextView).isEmpty())
        return;
    if (growingTextView->text().size() > kMaxReasonLength)
        showLengthOver();
}

void CommunityJionApplicationViewController::onclickcommitButton()
{
    m_commitButton->setUserInteractionEnabled(false);
    hideKeyboard();
    // No request declines an invitation: the refusal form only closes.
    if (!m_isApplyToJion) {
        m_commitButton->setUserInteractionEnabled(true);
        zq_popViewControllerAnimated(this, true);
        return;
    }
    const QString reason = m_applyReasonTextView->text();
    if (reason.size() > kMaxReasonLength) {
        showLengthOver();
        m_commitButton->setUserInteractionEnabled(true);
        return;
    }
    if (!CommonMethods::isNetworkAvaible(true) || !m_communityInfo) {
        m_commitButton->setUserInteractionEnabled(true);
        return;
    }
    const QPointer<CommunityJionApplicationViewController> guard(this);
    m_groupService->joinCommunityWithId(
        m_communityInfo->communityId, reason,
        [guard] {
            if (!guard)
                return;
            guard->m_commitButton->setUserInteractionEnabled(true);
            ProgressHUDEx::instance().showMsg(QStringLiteral("申请已提交，请耐心等待审批！"), false, kMessageSeconds);
            zq_popViewControllerAnimated(guard.data(), true);
        },
        [guard](const QString& text) {
            if (guard)
                guard->m_commitButton->setUserInteractionEnabled(true);
            ProgressHUDExt::instance().show(true, text);
        });
}

#include "weibo/controller/messagebox/MessageBoxViewController.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/messagebox/AtMyReplyViewController.h"
#include "weibo/controller/messagebox/AtMyWeiboViewController.h"
#include "weibo/controller/messagebox/PraiseMyViewController.h"
#include "weibo/controller/messagebox/ReplyMyViewController.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/MsgBoxInterface.h"

#include "ui_framework/view/BadgeViewEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

const QColor kSelectedTitle(255, 160, 31);
const QColor kNormalTitle(196, 195, 199);
constexpr double kSegmentLeft = 100;
constexpr double kSegmentHeight = 44;
constexpr double kThumbHeight = 2.5;
const QSizeF kSegmentIconSize(18, 18);
constexpr double kSubTabWidth = 160;
const QRectF kMarkerFrame(80, 32, 10, 5);
constexpr double kMarkerDuration = 0.3;

// How far a segment's badge stands out from the top-left corner of the segment's icon.
const QPointF kBadgeOutOfIcon(-3, 0);

QList<UIImage> images(std::initializer_list<const char16_t*> names)
{
    QList<UIImage> list;
    for (const char16_t* name : names)
        list << UIImage::imageNamed(QString::fromUtf16(name));
    return list;
}

} // namespace

void MessageBoxViewController::installMaker()
{
    WeiboScreens::shared().installMessageBox([] { return ZqBaseViewController::create<MessageBoxViewController>(); });
}

MessageBoxViewController::~MessageBoxViewController()
{
    willDismissModalViewController();
}

void MessageBoxViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(230, 230, 230));
    initContentState();
    createTopView();
    const qint64 index = m_contentState - kAtMy;
    m_segmentControl->setSelectIndex(index);
    changeToIndex(index);
    updateFriendCircleNewMsgCount();
    addAllObserver();
}

void MessageBoxViewController::initContentState()
{
    const auto weibo = WeiboInterfaceInstance::singleton();
    const quint64 atWeibo = weibo ? weibo->newReceivedAtWeiboCount() : 0;
    const quint64 atReply = weibo ? weibo->newReceivedAtReplyCount() : 0;
    const quint64 comment = weibo ? weibo->newReceivedCommentCount() : 0;
    const quint64 praise = weibo ? weibo->newReceivedPraiseCount() : 0;
    m_contentAtMyState = kAtMyWeibo;
    if (atWeibo > 0) {
        m_contentState = kAtMy;
    } else if (atReply > 0) {
        m_contentState = kAtMy;
        m_contentAtMyState = kAtMyReply;
    } else if (comment > 0) {
        m_contentState = kCommentMy;
    } else if (praise > 0) {
        m_contentState = kPraiseMy;
    } else {
        m_contentState = kAtMy;
    }
}

void MessageBoxViewController::createTopView()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    auto* line = new UIView(QRectF(50, gStatusBarOffset, 1, 44));
    line->setBackgroundColor(QColor(241, 241, 241));
    header->headerView()->addSubview(line);
    createSegmentControl();
}

void MessageBoxViewController::createSegmentControl()
{
    const double width = view()->bounds().width() - kSegmentLeft;
    m_segmentControl = new CustomSegmentControl(QRectF(kSegmentLeft, gStatusBarOffset, width, kSegmentHeight), 3);
    m_segmentControl->setDelegate(this);
    m_segmentControl->setTitleArray({QStringLiteral("我"), QStringLiteral("评论"), QStringLiteral("赞")});
    m_segmentControl->setImageSize(kSegmentIconSize);
    m_segmentControl->setNormalImageArray(images({u"fc_at.png", u"fc_comment.png", u"fc_praise.png"}));
    m_segmentControl->setSelectImageArray(images({u"fc_at_select.png", u"fc_comment_select.png", u"fc_praise_select.png"}));
    m_segmentControl->setNormalTitleColor(kNormalTitle);
    m_segmentControl->setSelectTitleColor(kSelectedTitle);
    m_segmentControl->setImageAndTextSpacing(5);
    navigationHeader()->headerView()->addSubview(m_segmentControl);

    m_thumbImageView = new UIImageView(QRectF(0, kSegmentHeight - kThumbHeight, width / 3, kThumbHeight));
    m_thumbImageView->setImage(UIImage::imageNamed(QStringLiteral("square_section_thumb.png")));
    m_thumbImageView->setUserInteractionEnabled(true);
    m_segmentControl->addSubview(m_thumbImageView);

    addHintWithHintViewNameEnum(kHintComment, m_segmentControl->segmentArray().at(1));
    addHintWithHintViewNameEnum(kHintPraise, m_segmentControl->segmentArray().at(2));
    placeOnIconCorner(m_ivNewCommentHint, m_segmentControl->segmentArray().at(1));
    placeOnIconCorner(m_ivNewPraiseHint, m_segmentControl->segmentArray().at(2));
}

void MessageBoxViewController::placeOnIconCorner(BadgeViewEx* badge, UIButton* segment)
{
    // A segment is 73 points wide and 44 high: its icon and word fill its middle, so a badge in
    // its top-right corner lies over the word's top. Straddling the icon's top-left corner, it
    // covers a corner of the icon only, as a badge on an icon does, and reads clear of both
    // neighbours' words.
    segment->layoutIfNeeded();
    badge->setBadgeAlignment(BadgeViewAlignment::TopLeft);
    badge->setBadgePositionAdjustment(segment->imageView()->frame().topLeft() + kBadgeOutOfIcon);
}

void MessageBoxViewController::addHintWithHintViewNameEnum(qint64 kind, UIView* view)
{
    auto* badge = new BadgeViewEx(view, BadgeViewAlignment::TopRight);
    badge->setBadgePositionAdjustment(QPointF(-5, 0));
    badge->setBadgeTextFont(UIFont::boldSystemFontOfSize(11));
    badge->setBadgeOverlayColor(QColor());
    badge->setUserInteractionEnabled(false);
    switch (kind) {
    case kHintAtWeibo:
        m_ivNewAtWeiboHint = badge;
        break;
    case kHintAtReply:
        m_ivNewAtReplyHint = badge;
        break;
    case kHintComment:
        m_ivNewCommentHint = badge;
        break;
    case kHintPraise:
        m_ivNewPraiseHint = badge;
        break;
    default:
        break;
    }
}

void MessageBoxViewController::changeToIndex(qint64 index)
{
    QRectF thumb = m_thumbImageView->frame();
    thumb.moveLeft(double(index) * thumb.width());
    m_thumbImageView->setFrame(thumb);
    switch (index) {
    case 0:
        showAtMyView();
        break;
    case 1:
        showCommentMyWeiboView();
        break;
    case 2:
        showPraiseMyWeiboView();
        break;
    default:
        break;
    }
}

QRectF MessageBoxViewController::tabFrame()
{
    const QRectF bounds = view()->bounds();
    return QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight);
}

void MessageBoxViewController::createMessageBoxTabViewWithSuperView(UIView* superView, UIViewController* controller,
                                                                    const QRectF& rect)
{
    superView->addSubview(controller->view());
    addChildViewController(controller);
    controller->didMoveToParentViewController(this);
    controller->view()->setFrame(rect);
}

template<typename List>
void MessageBoxViewController::embedOnce(List*& list, UIView* superView, const QRectF& rect)
{
    if (list)
        return;
    list = new List(rect, this);
    createMessageBoxTabViewWithSuperView(superView, list, rect);
}

void MessageBoxViewController::setShown(UIViewController* list, bool shown)
{
    if (list)
        list->view()->setHidden(!shown);
}

void MessageBoxViewController::showAtMyView()
{
    m_contentState = kAtMy;
    if (!m_atMyView)
        creatAtMyView();
    m_atMyView->setHidden(false);
    setShown(m_replyMyWeiboVC, false);
    setShown(m_praiseMyWeiboVC, false);
}

void MessageBoxViewController::creatAtMyView()
{
    m_atMyView = new UIView(tabFrame());
    view()->addSubview(m_atMyView);
    creatAtMyTabBarView();
    if (m_contentAtMyState == kAtMyWeibo)
        showAtMyWeiboView(m_atMyWeiboBtn);
    else
        showAtMyReplyView(m_atMyReplyBtn);
}

void MessageBoxViewController::creatAtMyTabBarView()
{
    auto* background = new UIImageView(QRectF(0, 0, view()->bounds().width(), kSubTabBarHeight));
    background->setImage(UIImage::imageNamed(QStringLiteral("square_segment_bg.png")));
    m_atMyView->addSubview(background);

    const auto subTab = [this](double x, const QString& title, const QColor& color) {
        auto* button = new UIButton(UIButtonType::Custom, QRectF(x, 0, kSubTabWidth, kSubTabBarHeight));
        button->setTitle(title, UIControlStateFlag::Normal);
        button->titleLabel()->setFont(UIFont::systemFontOfSize(17));
        button->setTitleEdgeInsets(UIEdgeInsets{0, 0, 2, 0});
        button->setTitleColor(color, UIControlStateFlag::Normal);
        m_atMyView->addSubview(button);
        return button;
    };
    m_atMyWeiboBtn = subTab(0, QStringLiteral("@我的微博"), kSelectedTitle);
    m_atMyWeiboBtn->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) { showAtMyWeiboView(sender); });
    addHintWithHintViewNameEnum(kHintAtWeibo, m_atMyWeiboBtn);
    m_atMyReplyBtn = subTab(kSubTabWidth, QStringLiteral("@我的评论"), kNormalTitle);
    m_atMyReplyBtn->addAction(UIControlEvent::TouchUpInside, [this](UIControl* sender, UIEvent*) { showAtMyReplyView(sender); });
    addHintWithHintViewNameEnum(kHintAtReply, m_atMyReplyBtn);

    m_selectImageView = new UIImageView(kMarkerFrame);
    m_selectImageView->setImage(UIImage::imageNamed(QStringLiteral("chat_selected_lbl.png")));
    m_atMyView->addSubview(m_selectImageView);
}

QRectF MessageBoxViewController::atMyListFrame() const
{
    const QRectF container = m_atMyView->bounds();
    return QRectF(0, kSubTabBarHeight, container.width(), container.height() - kSubTabBarHeight);
}

void MessageBoxViewController::showAtMyWeiboView(UIControl*)
{
    showAtMySubTab(kAtMyWeibo);
}

void MessageBoxViewController::showAtMyReplyView(UIControl*)
{
    showAtMySubTab(kAtMyReply);
}

void MessageBoxViewController::showAtMySubTab(qint64 state)
{
    const bool microblogs = state == kAtMyWeibo;
    m_atMyWeiboBtn->setTitleColor(microblogs ? kSelectedTitle : kNormalTitle, UIControlStateFlag::Normal);
    m_atMyReplyBtn->setTitleColor(microblogs ? kNormalTitle : kSelectedTitle, UIControlStateFlag::Normal);
    m_contentAtMyState = state;
    setSelectImageViewPosition();
    if (microblogs)
        embedOnce(m_atMyWeiboVC, m_atMyView, atMyListFrame());
    else
        embedOnce(m_atMyReplyVC, m_atMyView, atMyListFrame());
    setShown(m_atMyWeiboVC, microblogs);
    setShown(m_atMyReplyVC, !microblogs);
}

void MessageBoxViewController::setSelectImageViewPosition()
{
    UIButton* chosen = m_contentAtMyState == kAtMyWeibo ? m_atMyWeiboBtn : m_atMyReplyBtn;
    QRectF marker = m_selectImageView->frame();
    marker.moveLeft(chosen->frame().x() + chosen->frame().width() / 2);
    UIView::animate(kMarkerDuration, 0, UIViewAnimationOption::CurveEaseInOut, [this, marker] { m_selectImageView->setFrame(marker); });
}

void MessageBoxViewController::showCommentMyWeiboView()
{
    m_contentState = kCommentMy;
    embedOnce(m_replyMyWeiboVC, view(), tabFrame());
    if (m_atMyView)
        m_atMyView->setHidden(true);
    setShown(m_replyMyWeiboVC, true);
    setShown(m_praiseMyWeiboVC, false);
}

void MessageBoxViewController::showPraiseMyWeiboView()
{
    m_contentState = kPraiseMy;
    embedOnce(m_praiseMyWeiboVC, view(), tabFrame());
    if (m_atMyView)
        m_atMyView->setHidden(true);
    setShown(m_replyMyWeiboVC, false);
    setShown(m_praiseMyWeiboVC, true);
}

void MessageBoxViewController::updateFriendCircleNewMsgCount()
{
    const auto weibo = WeiboInterfaceInstance::singleton();
    if (!weibo)
        return;
    if (m_ivNewAtWeiboHint)
        setNotifyNum(m_ivNewAtWeiboHint, qint64(weibo->newReceivedAtWeiboCount()));
    if (m_ivNewAtReplyHint)
        setNotifyNum(m_ivNewAtReplyHint, qint64(weibo->newReceivedAtReplyCount()));
    if (m_ivNewCommentHint)
        setNotifyNum(m_ivNewCommentHint, qint64(weibo->newReceivedCommentCount()));
    if (m_ivNewPraiseHint)
        setNotifyNum(m_ivNewPraiseHint, qint64(weibo->newReceivedPraiseCount()));
}

void MessageBoxViewController::addAllObserver()
{
    const QPointer<MessageBoxViewController> guard(this);
    m_countObservation = platform::NotificationCenter::defaultCenter().addObserver(
        MsgBoxInterface::kMsgBoxCountUpdated, [guard](const platform::Notification&) {
            if (guard)
                guard->updateFriendCircleNewMsgCount();
        });
}

void MessageBoxViewController::removeAllObserver()
{
    m_countObservation.reset();
}

void MessageBoxViewController::removeTab(UIViewController* controller)
{
    if (!controller)
        return;
    controller->willMoveToParentViewController(nullptr);
    controller->view()->removeFromSuperview();
    controller->removeFromParentViewController();
    delete controller;
}

void MessageBoxViewController::willDismissModalViewController()
{
    removeAllObserver();
    const bool mentionsShown = m_atMyWeiboVC != nullptr;
    removeTab(std::exchange(m_atMyWeiboVC, nullptr));
    removeTab(std::exchange(m_atMyReplyVC, nullptr));
    removeTab(std::exchange(m_replyMyWeiboVC, nullptr));
    removeTab(std::exchange(m_praiseMyWeiboVC, nullptr));
    if (mentionsShown) {
        if (auto& box = CurWeiboInfo::instance().arrMessageBoxWeibo)
            box->clear();
    }
    if (m_segmentControl)
        m_segmentControl->setDelegate(nullptr);
}

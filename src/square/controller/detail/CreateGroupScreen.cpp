#include "square/controller/detail/CreateGroupScreen.h"

#include "square/controller/CommunityJionCommitSuccessViewController.h"
#include "ui_framework/picker/AvatarPickHelper.h"
#include "square/service/group/GroupService.h"
#include "square/view/CommunityTagsView.h"
#include "square/view/form/CreateCommunityAndTeamSeperatorLineView.h"
#include "square/view/form/CreateCommunityAndTeamTipView.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/CommonMethods.h"

#include "uikit/UIImage.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

namespace {

QString screenText(const QString& key)
{
    return platform::localizedString(key);
}

void moveViewBy(UIView* view, double dy)
{
    const QPointF centre = view->center();
    view->setCenter(QPointF(centre.x(), centre.y() + dy));
}

} // namespace

CreateGroupScreen::CreateGroupScreen(Wording wording)
    : m_wording(std::move(wording))
{
}

CreateGroupScreen::~CreateGroupScreen()
{
    if (m_scrollView)
        m_scrollView->setDelegate(nullptr);
}

void CreateGroupScreen::initData()
{
    ZqBaseViewController::initData();
    m_groupService = ZqBaseService::create<GroupService>();
}

void CreateGroupScreen::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    createHeaderBar();
}

void CreateGroupScreen::initContentView()
{
    ZqBaseViewController::initContentView();
    createScrollView();
    initFootHeader();
}

void CreateGroupScreen::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    const QRectF bounds = view()->bounds();
    m_hub = new HUDPanelView(view());
    m_hub->setFrame(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
    m_hub->setDetailsLabelText(kSubmittingText);
    view()->addSubview(m_hub);
    m_hub->setHidden(true);
}

void CreateGroupScreen::createHeaderBar()
{
    UIButton* left = navigationHeader()->setupLeftButtonWithDefaultImage();
    const UIImage close = UIImage::imageNamed(QStringLiteral("hot_communitysearchdelete.png"));
    left->setImage(close, UIControlStateFlag::Normal);
    left->setImage(close, UIControlStateFlag::Highlighted);
    navigationHeader()->setupTitle(screenText(m_wording.titleKey));
}

void CreateGroupScreen::createScrollView()
{
    const QRectF bounds = view()->bounds();
    m_scrollView = makeForm(QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - 2 * gNavigationHeaderHeight));
    m_scrollView->setDelegate(this);
    view()->addSubview(m_scrollView);

    UIScrollView* base = m_scrollView->scrollBaseView();
    const double height = CreateCommunityAndTeamTipView::kHeight;
    m_tipTextFiledView = new CreateCommunityAndTeamTipView(
        QRectF(0, m_scrollView->nameView()->frame().bottom(), bounds.width(), height));
    base->addSubview(m_tipTextFiledView);
    m_tipTextViewView = new CreateCommunityAndTeamTipView(
        QRectF(0, m_scrollView->introView()->frame().bottom(), bounds.width(), height));
    base->addSubview(m_tipTextViewView);

    const QPointer<CreateGroupScreen> self(this);
    m_avatarPicker = std::make_unique<AvatarPickHelper>(this, [self](const UIImage& cropped) {
        if (self && self->m_scrollView)
            self->m_scrollView->avatarView()->setAvatarImage(cropped);
    });
}

void CreateGroupScreen::initFootHeader()
{
    const QRectF bounds = view()->bounds();
    auto* bar = new UIView(QRectF(0, bounds.height() - gNavigationHeaderHeight, bounds.width(), gNavigationHeaderHeight));
    bar->setBackgroundColor(QColor(QStringLiteral("#282828")));
    view()->addSubview(bar);

    const double height = gIsIOS7OrLater ? 34 : 24;
    m_commitButton = new UIButton(UIButtonType::Custom, QRectF(20, height / 2, bar->frame().width() - 40, height));
    m_commitButton->setTitle(screenText(QStringLiteral("HandleCheckViewController_request_upload")), UIControlStateFlag::Normal);
    m_commitButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("uphand_apply.png")),
                                       UIControlStateFlag::Normal);
    m_commitButton->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    m_commitButton->setTitleColor(QColor(QStringLiteral("#545353")), UIControlStateFlag::Normal);
    m_commitButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickcommitButton(); });
    bar->addSubview(m_commitButton);
}

// MARK: submitting

void CreateGroupScreen::onclickcommitButton()
{
    const bool tipShown = !m_tipTextFiledView->isHidden() || !m_tipTextViewView->isHidden();
    if (m_wording.networkFirst && !CommonMethods::isNetworkAvaible(true))
        return;
    const QString name = m_scrollView->nameView()->nameTextField()->text();
    const QString intro = m_scrollView->introView()->introTextView()->text();
    const QString trimmed = intro.trimmed();
    // A tip on show means a field still holds a bad value.
    if (tipShown)
        return;
    if (!m_wording.networkFirst && !CommonMethods::isNetworkAvaible(true))
        return;
    CreateCommunityAndTeamNameView* nameView = m_scrollView->nameView();
    if (name.isEmpty()) {
        showNameTip(m_wording.emptyNameText);
        scrollFormTo(nameView->frame().top(), kScrollSeconds);
        return;
    }
    if (intro.isEmpty() || trimmed.isEmpty()) {
        CreateCommunityAndTeamIntroTextView* introView = m_scrollView->introView();
        m_tipTextViewView->drawTipViewWithMessage(screenText(QStringLiteral("CommunityAndTeam_Create_Intro_Empty")));
        showOrHideTipTextViewView(true);
        introView->setIsShowIntroTipView(true);
        introView->introFaileImageView()->setHidden(false);
        scrollFormTo(introView->frame().bottom(), kScrollSeconds);
        return;
    }
    // Without a chosen avatar the placeholder is what the round avatar shows, and is sent.
    const UIImage avatar = m_scrollView->avatarView()->avatarView()->image();
    m_hub->show(true);
    const QPointer<CreateGroupScreen> self(this);
    sendRequest(
        name, intro, avatar,
        [self] {
            if (self)
                self->submitSucceeded();
        },
        [self](const QString& message) {
            if (self)
                self->submitFailed(message);
        });
}

void CreateGroupScreen::submitSucceeded()
{
    m_hub->hide(true);
    auto* page = ZqBaseViewController::create<CommunityJionCommitSuccessViewController>();
    page->navigationHeader()->setupTitle(screenText(m_wording.titleKey));
    page->navigationHeader()->setupLeftButtonWithDefaultImage();
    page->setIsCommunity(m_wording.isCommunity);
    page->view()->setFrame(view()->bounds());
    addChildViewController(page);
    view()->addSubview(page->view());
}

void CreateGroupScreen::submitFailed(const QString& message)
{
    m_hub->hide(true);
    if (message == m_wording.takenNameText) {
        if (m_tipTextFiledView->isHidden())
            showNameTip(screenText(QStringLiteral("CommunityAndTeam_Create_Name_Not_Only")));
        scrollFormTo(0, kTopSeconds);
        return;
    }
    ProgressHUDExt::instance().show(true, message);
}

void CreateGroupScreen::showNameTip(const QString& message)
{
    if (!m_tipTextFiledView->isHidden())
        return;
    CreateCommunityAndTeamNameView* nameView = m_scrollView->nameView();
    m_tipTextFiledView->drawTipViewWithMessage(message);
    showOrHideTipTextFiledView(true);
    nameView->setIsShowTipView(true);
    nameView->nameFaileImageView()->setHidden(false);
}

void CreateGroupScreen::scrollFormTo(double top, double seconds)
{
    UIScrollView* base = m_scrollView->scrollBaseView();
    UIView::animate(seconds, [base, top] { base->setContentOffset(QPointF(0, top)); });
}

// MARK: tips

QList<UIView*> CreateGroupScreen::viewsBelowName() const
{
    QList<UIView*> views{m_scrollView->typeView()};
    if (m_scrollView->tagLineView())
        views << m_scrollView->tagLineView();
    if (m_scrollView->tagsView())
        views << m_scrollView->tagsView();
    views << m_scrollView->introView() << m_tipTextViewView;
    return views;
}

void CreateGroupScreen::showOrHideTipTextFiledView(bool show)
{
    const double h = m_tipTextFiledView->frame().height();
    const double dy = show ? h : -h;
    CreateCommunityAndTeamTipView* tip = m_tipTextFiledView;
    tip->setHidden(false);
    tip->setAlpha(show ? 0 : 1);
    const QList<UIView*> moved = viewsBelowName();
    // The completion may come after the screen has gone.
    const QPointer<UIScrollView> base = m_scrollView->scrollBaseView();
    UIView::animate(
        m_wording.tipSeconds,
        [tip, show, moved, dy] {
            tip->setAlpha(show ? 1 : 0);
            if (!show)
                tip->setHidden(true);
            for (UIView* view : moved)
                moveViewBy(view, dy);
        },
        [base, dy](bool) {
            if (!base)
                return;
            const QSizeF size = base->contentSize();
            base->setContentSize(QSizeF(size.width(), size.height() + dy));
        });
}

void CreateGroupScreen::showOrHideTipTextViewView(bool show)
{
    const double h = m_tipTextViewView->frame().height();
    CreateCommunityAndTeamTipView* tip = m_tipTextViewView;
    const QPointer<UIScrollView> base = m_scrollView->scrollBaseView();
    auto grow = [base](double dy) {
        if (!base)
            return;
        const QSizeF size = base->contentSize();
        base->setContentSize(QSizeF(size.width(), size.height() + dy));
    };
    if (show) {
        tip->setHidden(false);
        tip->setAlpha(0);
        UIView::animate(m_wording.tipSeconds, [tip] { tip->setAlpha(1); }, [grow, h](bool) { grow(h); });
    } else {
        tip->setAlpha(0);
        UIView::animate(m_wording.tipSeconds, [tip] { tip->setHidden(true); }, [grow, h](bool) { grow(-h); });
    }
}

void CreateGroupScreen::showLimitMessage(const std::optional<QString>& message)
{
    CreateCommunityAndTeamNameView* nameView = m_scrollView->nameView();
    if (m_tipTextFiledView->isHidden()) {
        if (!message)
            return;
        nameView->setIsShowTipView(true);
        nameView->nameFaileImageView()->setHidden(false);
        m_tipTextFiledView->drawTipViewWithMessage(*message);
        showOrHideTipTextFiledView(true);
        return;
    }
    if (message) {
        m_tipTextFiledView->drawTipViewWithMessage(*message);
        return;
    }
    nameView->nameFaileImageView()->setHidden(true);
    nameView->setIsShowTipView(false);
    showOrHideTipTextFiledView(false);
}

void CreateGroupScreen::showIntrosLimitMessage(const std::optional<QString>& message)
{
    CreateCommunityAndTeamIntroTextView* introView = m_scrollView->introView();
    if (m_tipTextViewView->isHidden()) {
        m_tipTextViewView->drawTipViewWithMessage(message.value_or(QString()));
        showOrHideTipTextViewView(true);
        introView->setIsShowIntroTipView(true);
        introView->introFaileImageView()->setHidden(false);
        return;
    }
    showOrHideTipTextViewView(false);
    introView->setIsShowIntroTipView(false);
    introView->introFaileImageView()->setHidden(true);
}

void CreateGroupScreen::resetTipTextViewFrame()
{
    const QRectF intro = m_scrollView->introView()->frame();
    m_tipTextViewView->setFrame(QRectF(0, intro.bottom(), view()->bounds().width(), CreateCommunityAndTeamTipView::kHeight));
}

void CreateGroupScreen::onclickAvatar(UIScrollView*)
{
    m_avatarPicker->showActionSheet();
}

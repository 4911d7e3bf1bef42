#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"

#include "personal_home/GuideAttentionFriendsScreen.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"

#include <cmath>

namespace {

constexpr qreal kAvatarSide = 100;
constexpr qreal kButtonHeight = 40;
const QColor kTextColor(94, 80, 67);

QString text(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

} // namespace

YbQXVwPeopleSetAvatarBaseController::YbQXVwPeopleSetAvatarBaseController() = default;

YbQXVwPeopleSetAvatarBaseController::~YbQXVwPeopleSetAvatarBaseController()
{
    if (m_peopleAvatarMgr)
        m_peopleAvatarMgr->setDelegate(nullptr);
}

void YbQXVwPeopleSetAvatarBaseController::viewDidLoad()
{
    YbQXVwCtrlBase::viewDidLoad();
    const qreal width = view()->bounds().width();
    m_backImgView = new UIImageView(view()->bounds());
    m_backImgView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_backImgView->setBackgroundColor(QColor(245, 242, 238));
    view()->addSubview(m_backImgView);

    const qreal barTop = gStatusBarOffset;
    m_titleLabel = new UILabel(QRectF(50, barTop, width - 100, gNavigationHeaderHeight - barTop));
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(18));
    m_titleLabel->setTextColor(kTextColor);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setText(text("YbQXVwPeopleSetAvatarBaseController_lb_Title"));
    view()->addSubview(m_titleLabel);

    m_backButton = new UIButton(UIButtonType::Custom,
                                QRectF(10, barTop + (gNavigationHeaderHeight - barTop - 27) / 2, 27, 27));
    m_backButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("cutavatar_return.png")), UIControlStateFlag::Normal);
    m_backButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onBackAction(); });
    view()->addSubview(m_backButton);

    m_avatarView = new CircleAvatarView(QRectF((width - kAvatarSide) / 2, gNavigationHeaderHeight + 40, kAvatarSide, kAvatarSide));
    view()->addSubview(m_avatarView);
    setAvatarWithUid(m_avatarView, CurUserInfo::instance().qwUid());

    m_tipLabel = new UILabel(QRectF(20, m_avatarView->frame().bottom() + 20, width - 40, 40));
    m_tipLabel->setFont(UIFont::systemFontOfSize(14));
    m_tipLabel->setTextColor(kTextColor);
    m_tipLabel->setBackgroundColor(Qt::transparent);
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    m_tipLabel->setNumberOfLines(2);
    m_tipLabel->setText(text("YbQXVwPeopleSetAvatarBaseController_lb_Tip"));
    view()->addSubview(m_tipLabel);

    const qreal buttonsTop = m_tipLabel->frame().bottom() + 30;
    m_cameraButton = makeButton("YbQXVwPeopleSetAvatarBaseController_btn_Camera", QRectF(30, buttonsTop, width - 60, kButtonHeight));
    m_albumButton = makeButton("YbQXVwPeopleSetAvatarBaseController_btn_Album",
                               QRectF(30, buttonsTop + kButtonHeight + 15, width - 60, kButtonHeight));
    m_cameraButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { m_peopleAvatarMgr->onSetAvatorByCamera(); });
    m_albumButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { m_peopleAvatarMgr->onSetAvatorByAlbum(); });
    if (leadsIntoGuide()) {
        m_nextButton = makeButton("YbQXVwPeopleSetAvatarBaseController_btn_Next",
                                  QRectF(30, buttonsTop + 2 * (kButtonHeight + 15) + 25, width - 60, kButtonHeight));
        m_nextButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onNextAction(); });
    }

    m_peopleAvatarMgr = std::make_unique<PeopleSetAvatarMgr>();
    m_peopleAvatarMgr->setParentVC(this);
    m_peopleAvatarMgr->setDelegate(this);
}

UIButton* YbQXVwPeopleSetAvatarBaseController::makeButton(const char* titleKey, const QRectF& frame)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setTitle(text(titleKey), UIControlStateFlag::Normal);
    button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    button->setBackgroundColor(QColor(235, 97, 0));
    button->layer()->setCornerRadius(5);
    view()->addSubview(button);
    return button;
}

void YbQXVwPeopleSetAvatarBaseController::onNextAction()
{
    // The wall follows people: only the guide's own step may lead there.
    if (!leadsIntoGuide())
        return;
    UIViewController* next = GuideAttentionFriendsScreen::current()->createGuideAttentionFriends();
    if (!next)
        return;
    pushViewControllerWithCompletion(navigationController(), next, true, {});
    thenNextAction();
}

void YbQXVwPeopleSetAvatarBaseController::onBackAction()
{
    zq_popViewControllerAnimated(this, true);
}

void YbQXVwPeopleSetAvatarBaseController::showMaskViewForLoad()
{
    if (m_maskViewLoad)
        return;
    auto* mask = new HUDPanelView(view());
    mask->setLabelText(text("YbQXVwPeopleSetAvatarBaseController_hub_Msg_Uploading"));
    mask->setRemoveFromSuperViewOnHide(true);
    view()->addSubview(mask);
    mask->show(true);
    m_maskViewLoad = mask;
}

void YbQXVwPeopleSetAvatarBaseController::showMaskViewProgress(double progress)
{
    if (m_maskViewLoad)
        m_maskViewLoad->setDetailsLabelText(QStringLiteral("%1%").arg(std::lround(progress * 100)));
}

void YbQXVwPeopleSetAvatarBaseController::avatarRefreshAfterUpload(const UIImage& image)
{
    m_avatarView->setImage(image);
    m_leaveWhenMaskGoes = !leadsIntoGuide();
}

void YbQXVwPeopleSetAvatarBaseController::hideMaskViewForLoad()
{
    if (const QPointer<HUDPanelView> mask = std::exchange(m_maskViewLoad, {}))
        mask->hide(true);
    // Its one job done, the screen goes back where it came from; not if the person has gone on
    // to another screen meanwhile.
    UINavigationController* navigation = navigationController();
    if (std::exchange(m_leaveWhenMaskGoes, false) && navigation && navigation->topViewController() == this)
        onBackAction();
}

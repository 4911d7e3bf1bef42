#include "backpack/flower/SendFlowerTaskViewController.h"

#include "backpack/flower/SendFlowerViewController.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace {

constexpr qreal kWallTipX = 3.5;
constexpr qreal kWallTipLabelX = 10;
constexpr qreal kWallLeft = 2.5;
constexpr qreal kWallWidth = 315;

} // namespace

SendFlowerTaskViewController::SendFlowerTaskViewController() = default;

SendFlowerTaskViewController::~SendFlowerTaskViewController()
{
    releaseWall();
    if (const auto tip = std::exchange(m_hoGetFlowerTip, {}))
        tip->cancel();
}

void SendFlowerTaskViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(241, 239, 239));
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupLeftButtonWithDefaultImage();
    header->setupTitle(platform::localizedString(kTitleKey));
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_search_normal.png")),
                                             UIImage::imageNamed(QStringLiteral("topnav_search_touch.png")));

    m_tipBgImgView = new UIImageView(QRectF(kWallTipX, gNavigationHeaderHeight, gScreenWidth - 2 * kWallTipX, kTipHeight));
    m_tipBgImgView->setImage(UIImage::imageNamed(QStringLiteral("send_flower_task_tip_bg.png")).stretchableImageWithLeftCapWidth(10, 10));
    m_tipLabel = new UILabel(QRectF(kWallTipLabelX, 0, kTipLabelWidth, 20));
    m_tipLabel->setBackgroundColor(Qt::transparent);
    m_tipLabel->setFont(UIFont::systemFontOfSize(16));
    m_tipLabel->setTextColor(QColor(65, 125, 164));
    m_tipLabel->setNumberOfLines(0);
    m_tipBgImgView->addSubview(m_tipLabel);
    view()->addSubview(m_tipBgImgView);

    const qreal wallTop = m_tipBgImgView->frame().bottom();
    m_sendFlowerTaskWall = new SendFlowerTaskWall(QRectF(kWallLeft, wallTop, kWallWidth, view()->bounds().height() - wallTop));
    m_sendFlowerTaskWall->setDelegateWall(this);
    view()->addSubview(m_sendFlowerTaskWall);
    view()->bringSubviewToFront(header->headerView());

    requestTip();
}

void SendFlowerTaskViewController::requestTip()
{
    const QPointer<SendFlowerTaskViewController> self(this);
    m_hoGetFlowerTip = BackpackNetRequest::netReqGetFlowerTipWithOperationBlock(
        [self](const BackpackNetRequest::OperationPtr&, const QString& error, bool success, const QString& tip) {
            if (!self)
                return;
            self->m_hoGetFlowerTip.reset();
            if (success)
                self->setTip(tip);
            else if (!error.isEmpty())
                NotifyHUD::presentErrorNotify(error);
        });
}

void SendFlowerTaskViewController::setTip(const QString& tip)
{
    if (!m_tipLabel || !m_tipBgImgView)
        return;
    m_tipLabel->setText(tip);
    const QSizeF fitted = m_tipLabel->sizeThatFits(QSizeF(kTipLabelWidth, 0));
    QRectF background = m_tipBgImgView->frame();
    background.setHeight(fitted.height() + 20);
    m_tipBgImgView->setFrame(background);
    // As high as the background, the text sits centred with 10 points above and below.
    m_tipLabel->setFrame(QRectF(kWallTipLabelX, 0, kTipLabelWidth, background.height()));
    if (m_sendFlowerTaskWall) {
        QRectF wall = m_sendFlowerTaskWall->frame();
        wall.setTop(background.bottom());
        wall.setHeight(view()->bounds().height() - background.bottom());
        m_sendFlowerTaskWall->setFrame(wall);
    }
}

void SendFlowerTaskViewController::removeObjectsBeforeClose()
{
    ZqBaseViewController::removeObjectsBeforeClose();
    if (const auto tip = std::exchange(m_hoGetFlowerTip, {}))
        tip->cancel();
    releaseWall();
}

void SendFlowerTaskViewController::releaseWall()
{
    SendFlowerTaskWall* wall = m_sendFlowerTaskWall;
    if (!wall)
        return;
    wall->stopLoadingData();
    wall->setDlgtVwPhotoWall(nullptr);
    wall->setDelegateWall(nullptr);
    wall->removeFromSuperview();
    wall->deleteLater();
    m_sendFlowerTaskWall = nullptr;
}

void SendFlowerTaskViewController::viewPortraitWallDidSelect(SendFlowerTaskWall*, const YbQXPeoplePortraitPtr& portrait)
{
    // A flower item is given from the cards; its wall opens no home pages.
    if (m_flowerItem || !portrait)
        return;
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!home)
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(portrait->_id, portrait->name))
        zq_pushViewController(this, page, true);
}

void SendFlowerTaskViewController::viewPortraitWallOnSendFlower(SendFlowerTaskWall*, const YbQXPeoplePortraitPtr& portrait)
{
    if (m_searchTextField && m_searchTextField->isFirstResponder())
        m_searchTextField->resignFirstResponder();
    if (!portrait)
        return;
    if (!m_flowerItem) {
        SendFlowerViewController::sendFlowerWithUid(portrait->_id, portrait->name, this, nullptr);
        return;
    }
    // The sheet offers 1 to the item's count and finds the receiver's name itself; a count of
    // 0 or less shows the lack toast instead.
    if (SendFlowerViewController* sheet = SendFlowerViewController::sendFlowerWithFlowerLeft(
            m_flowerItem->pack_num, portrait->_id, QString(), QString(), this, nullptr, {}))
        sheet->itemid = m_flowerItem->itemid;
}

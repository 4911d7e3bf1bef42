#include "org/address_book/controller/AddrBookViewController.h"

#include "org/address_book/controller/detail/AddrBookPageMakers.h"

#include "org/controller/OrgListViewController.h"

#include "group/core/GroupInterface.h"
#include "photowall/core/PhotoWallInterfaceInstance.h"
#include "public_service/view/PublicAddViewController.h"
#include "public_service/view/PublicSrvListViewController.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace {

const QString kMenuAddFriend = QStringLiteral("添加好友");
const QString kMenuCreateGroup = QStringLiteral("创建群");
const QString kMenuFindGroup = QStringLiteral("查找添加群");
const QString kMenuAddPublicAccount = QStringLiteral("添加公众号");
// Adding friends from here is not offered yet; the row only says so.
const QString kNotOpenYet = QStringLiteral("暂未开放，敬请期待");
constexpr double kNotOpenYetSeconds = 1.0;
constexpr qint64 kDropListType = DropDownList::Right;
// The photo wall as a waterfall of the schoolmates' pictures.
constexpr int kPhotoWallWaterfall = 0;
constexpr int kPhotoWallSchoolmates = 1;

void pushScreen(UIViewController* from, UIViewController* screen)
{
    if (screen)
        zq_pushViewController(from, screen, true);
}

} // namespace

AddrBookViewController* AddrBookViewController::initWithType(qint64 selectType)
{
    auto* screen = ZqBaseViewController::create<AddrBookViewController>();
    screen->setSelectType(selectType);
    return screen;
}

AddrBookViewController::~AddrBookViewController()
{
    if (m_dropDownList)
        m_dropDownList->setDelegate(nullptr);
    if (CustomSegmentControl* bar = m_pages.tabBarView())
        bar->setDelegate(nullptr);
}

void AddrBookViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    drawTitleView();
    m_pages.build(this,
                  {platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_Friend_Default")),
                   platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_Organizer_School")),
                   platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_Group")),
                   platform::localizedString(QStringLiteral("AddrBookView_header_lb_Title_PublicSrv"))},
                  this);
    createSubViewController();
    if (!platform::UserDefaults::standardUserDefaults().boolForKey(kFirstComeInPublicListPage))
        showFirstComeDot();
    m_pages.selectInitial(m_selectType);
}

void AddrBookViewController::removeObjectsBeforeClose()
{
    if (m_orgListViewController)
        m_orgListViewController->onClose();
}

void AddrBookViewController::drawTitleView()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(platform::localizedString(QStringLiteral("AddrBookView_body_lb_Title_Default")));
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_add.png")),
                                             UIImage::imageNamed(QStringLiteral("topnav_add_select.png")));
    const QPointer<AddrBookViewController> self(this);
    header->setupButtonBesideRightButton(UIImage::imageNamed(QStringLiteral("btn_photoWall.png")),
                                         UIImage::imageNamed(QStringLiteral("btn_photoWall_select.png")),
                                         [self](UIButton*) {
                                             if (self)
                                                 self->openPhotoWall();
                                         });
}

void AddrBookViewController::createSubViewController()
{
    const QRectF frame = m_pages.pageFrame();
    m_pages.addPage(addr_book_detail::makeFriendPage(frame, nullptr));
    m_orgListViewController = addr_book_detail::makeOrgPage(frame, nullptr);
    m_pages.addPage(m_orgListViewController);
    m_pages.addPage(addr_book_detail::makeGroupPage(frame, nullptr));
    m_pages.addPage(PublicSrvListViewController::initWithFrame(frame));
}

void AddrBookViewController::showFirstComeDot()
{
    CustomSegmentControl* bar = m_pages.tabBarView();
    const UIImage dot = UIImage::imageNamed(QStringLiteral("public_first_click.png"));
    const QSizeF size = dot.size();
    m_firstComeImageView = new UIImageView(QRectF(QPointF(bar->frame().right() - size.width(), bar->frame().top()), size));
    m_firstComeImageView->setImage(dot);
    view()->addSubview(m_firstComeImageView);
}

void AddrBookViewController::changeToIndex(qint64 index)
{
    m_pages.moveMarker(index);
    onAddrBookHeadButtonClicked(index);
}

void AddrBookViewController::onAddrBookHeadButtonClicked(qint64 index)
{
    if (index < Friends || index > PublicAccounts)
        return;
    m_selectType = index;
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (index == PublicAccounts && !defaults.boolForKey(kFirstComeInPublicListPage)) {
        delete m_firstComeImageView.data();
        defaults.setBool(true, kFirstComeInPublicListPage);
        if (const platform::Status written = defaults.synchronize(); !written)
            LOG_WARN("公众号红点标记保存失败");
    }
    m_pages.switchTo(index);
}

void AddrBookViewController::rightHeaderButtonClick(UIButton*)
{
    if (m_dropDownList)
        m_dropDownList->setDelegate(nullptr);
    m_arrFunc = {kMenuAddFriend, kMenuCreateGroup, kMenuFindGroup, kMenuAddPublicAccount};
    m_dropDownList = new DropDownList(kDropListType, m_arrFunc,
                                      {QStringLiteral("topnav_dropList_addFriend.png"),
                                       QStringLiteral("topnav_dropList_createGroup.png"),
                                       QStringLiteral("topnav_dropList_findGroup.png"),
                                       QStringLiteral("topnav_dropList_addPSP.png")});
    m_dropDownList->setDelegate(this);
    view()->addSubview(m_dropDownList);
}

void AddrBookViewController::didSelectRowAtIndexPath(DropDownList*, const NSIndexPath& indexPath)
{
    if (indexPath.row() < 0 || indexPath.row() >= m_arrFunc.size())
        return;
    runMenuAction(funcStr2Tag(m_arrFunc.at(indexPath.row())));
}

void AddrBookViewController::dropDownListDidFinishDropDown(DropDownList* list)
{
    if (list == m_dropDownList)
        m_dropDownList->setDelegate(nullptr);
}

AddrBookViewController::MenuTag AddrBookViewController::funcStr2Tag(const QString& title)
{
    if (title == kMenuAddFriend)
        return AddFriend;
    if (title == kMenuAddPublicAccount)
        return AddPublicAccount;
    if (title == kMenuFindGroup)
        return FindGroup;
    if (title == kMenuCreateGroup)
        return CreateGroup;
    return NoAction;
}

void AddrBookViewController::runMenuAction(MenuTag tag)
{
    const auto groups = GroupInterface::singleton();
    switch (tag) {
    case AddFriend:
        ProgressHUDEx::instance().showMsg(kNotOpenYet, false, kNotOpenYetSeconds);
        break;
    case CreateGroup:
        if (groups)
            pushScreen(this, groups->createCreateGroupViewController());
        break;
    case FindGroup:
        if (groups)
            pushScreen(this, groups->createAddGroupViewController());
        break;
    case AddPublicAccount:
        pushScreen(this, ZqBaseViewController::create<PublicAddViewController>());
        break;
    case NoAction:
        break;
    }
}

void AddrBookViewController::openPhotoWall()
{
    if (const auto photoWall = PhotoWallInterfaceInstance::singleton())
        pushScreen(this, photoWall->photoWallViewControllerWithStyleType(kPhotoWallWaterfall, kPhotoWallSchoolmates));
}

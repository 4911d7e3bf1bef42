#include "group/controller/GroupListCompleteViewController.h"

#include "group/controller/GroupListViewController.h"
#include "group/controller/detail/GroupScreens.h"
#include "group/core/GroupInterface.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImage.h"

namespace {

const QString kCreateGroup = QStringLiteral("创建群");
const QString kFindGroup = QStringLiteral("查找群");
const QString kCreateDiscussion = QStringLiteral("创建讨论组");

} // namespace

GroupListCompleteViewController::~GroupListCompleteViewController()
{
    if (m_dropDownList)
        m_dropDownList->setDelegate(nullptr);
}

void GroupListCompleteViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    viewInit();
}

void GroupListCompleteViewController::viewInit()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(group_detail::text("AddrBookView_header_lb_Title_Group"));
    header->setupLeftButtonWithDefaultImage();
    header->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("topnav_add.png")),
                                             UIImage::imageNamed(QStringLiteral("topnav_add_select.png")));

    const QRectF bounds = view()->bounds();
    m_groupListViewController = GroupListViewController::initWithFrame(
        QRectF(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight));
    addChildViewController(m_groupListViewController);
    view()->addSubview(m_groupListViewController->view());
    m_groupListViewController->didMoveToParentViewController(this);
}

void GroupListCompleteViewController::rightHeaderButtonClick(UIButton* button)
{
    onShowMutableFuc(button);
}

void GroupListCompleteViewController::onShowMutableFuc(UIButton*)
{
    if (m_dropDownList)
        m_dropDownList->setDelegate(nullptr);
    m_arrFunc = getDropListText();
    m_dropDownList = new DropDownList(kDropListType, m_arrFunc, getDropListImage());
    m_dropDownList->setDelegate(this);
    view()->addSubview(m_dropDownList);
}

QStringList GroupListCompleteViewController::getDropListText()
{
    return {kCreateGroup, kFindGroup, kCreateDiscussion};
}

QStringList GroupListCompleteViewController::getDropListImage()
{
    return {QStringLiteral("topnav_dropList_createGroup.png"), QStringLiteral("topnav_dropList_findGroup.png"),
            QStringLiteral("topnav_dropList_createDiscussGroup.png")};
}

void GroupListCompleteViewController::didSelectRowAtIndexPath(DropDownList*, const NSIndexPath& indexPath)
{
    const int row = indexPath.row();
    if (row < 0 || row >= m_arrFunc.size())
        return;
    const QString& title = m_arrFunc.at(row);
    if (title == kCreateGroup)
        onCreateGroup();
    else if (title == kFindGroup)
        onSearchGroup();
    else if (title == kCreateDiscussion)
        onCreateDiscussGroup();
}

void GroupListCompleteViewController::dropDownListDidFinishDropDown(DropDownList* list)
{
    if (list == m_dropDownList)
        m_dropDownList->setDelegate(nullptr);
}

void GroupListCompleteViewController::onCreateGroup()
{
    if (const auto groups = GroupInterface::singleton())
        group_detail::pushScreen(this, groups->createCreateGroupViewController());
}

void GroupListCompleteViewController::onSearchGroup()
{
    if (const auto groups = GroupInterface::singleton())
        group_detail::pushScreen(this, groups->createAddGroupViewController());
}

void GroupListCompleteViewController::onCreateDiscussGroup()
{
    if (const auto groups = GroupInterface::singleton())
        group_detail::pushScreen(this, groups->createCreateDiscussionVCWithSelectedUserCollention(nullptr));
}

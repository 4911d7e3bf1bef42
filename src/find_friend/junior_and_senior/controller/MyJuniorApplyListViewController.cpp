#include "find_friend/junior_and_senior/controller/MyJuniorApplyListViewController.h"

#include "find_friend/junior_and_senior/net/WelcomeNewNetRequest.h"
#include "find_friend/junior_and_senior/service/MyJuniorRequestListService.h"
#include "find_friend/junior_and_senior/view/MyJuniorApplyCellHandler.h"

#include "user/core/CurUserInfo.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/category/CommonMethods.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UIWindow.h"

#include <algorithm>

MyJuniorApplyListViewController::MyJuniorApplyListViewController() = default;
MyJuniorApplyListViewController::~MyJuniorApplyListViewController()
{
    if (m_sheet)
        m_sheet->setDelegate(nullptr);
}

void MyJuniorApplyListViewController::initNavigationHeader()
{
    WelcomePagedListViewController::initNavigationHeader();
    navigationHeader()->setupTitle(QStringLiteral("新生请求"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("cleanlistbg.png")), UIImage());
}

MyJuniorRequestListService& MyJuniorApplyListViewController::service()
{
    if (!m_service)
        m_service = std::make_unique<MyJuniorRequestListService>();
    return *m_service;
}

std::unique_ptr<ZqBaseCellHandler> MyJuniorApplyListViewController::makeCellHandler()
{
    return std::make_unique<MyJuniorApplyCellHandler>(this, nullptr);
}

void MyJuniorApplyListViewController::readStoredRecords(std::function<void(const Page& records)> done)
{
    service().getAllJuniorRequestFromLocalWithSuccessBlock(std::move(done));
}

void MyJuniorApplyListViewController::storeRecords(const Page& page)
{
    service().saveAllJuniorRequsetToLocal(page);
}

void MyJuniorApplyListViewController::requestFirstPage(PageSuccess success, PageFailure failure)
{
    service().getJuniorsRequestFromNetWithSuccess(std::move(success), std::move(failure));
}

void MyJuniorApplyListViewController::requestNextPage(PageSuccess success, PageFailure failure)
{
    service().getMoreJuniorsRequestWithSuccess(std::move(success), std::move(failure));
}

void MyJuniorApplyListViewController::markAgreed(std::uint64_t juniorUid, bool agreed)
{
    Page& juniors = mutableRecords();
    const auto found = std::find_if(juniors.begin(), juniors.end(),
                                    [juniorUid](const JuniorInfoPtr& junior) { return junior->uid == juniorUid; });
    if (found == juniors.end())
        return;
    (*found)->isAgree = agreed;
    service().agreeJuniorRequestWithJuniorID(juniorUid, agreed);
    contentTableView()->reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(int(found - juniors.begin()), 0)},
                                               UITableViewRowAnimation::None);
}

void MyJuniorApplyListViewController::clickAgreeApplyBtn(std::uint64_t juniorUid)
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    markAgreed(juniorUid, true);
    const QPointer<MyJuniorApplyListViewController> self(this);
    WelcomeNewNetRequest::netReqSeniorAgreeToTutorJuniorBySeniorID(
        CurUserInfo::instance().qwUid(), juniorUid,
        [] { platform::NotificationCenter::defaultCenter().post(kAddNewJuniorNotification); },
        [self, juniorUid](const QString& error) {
            LOG_ERROR("%@", error);
            if (self)
                self->markAgreed(juniorUid, false);
        });
}

void MyJuniorApplyListViewController::rightHeaderButtonClick(UIButton*)
{
    auto* sheet = new UIActionSheet(QString(), this, platform::localizedString(QStringLiteral("Common_msg_Cancel")),
                                    QString(), {kClearTitle});
    m_sheet = sheet;
    sheet->showInView(UIApplication::sharedApplication()->keyWindow());
}

void MyJuniorApplyListViewController::clickedButtonAtIndex(UIActionSheet*, int buttonIndex)
{
    if (buttonIndex == 0)
        clearAllRequests();
}

void MyJuniorApplyListViewController::clearAllRequests()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    showMaskView(QStringLiteral("正在清空..."));
    const QPointer<MyJuniorApplyListViewController> self(this);
    WelcomeNewNetRequest::netReqClearJuniorsApplyListBySeniorID(
        CurUserInfo::instance().qwUid(),
        [self] {
            if (!self)
                return;
            self->hideMaskView();
            self->service().deleteAllJuniorRequest();
            self->mutableRecords().clear();
            self->contentTableView()->reloadData();
        },
        [self](const QString&) {
            if (!self)
                return;
            self->hideMaskView();
            NotifyHUD::presentErrorNotify(QStringLiteral("清空失败"));
        });
}

void MyJuniorApplyListViewController::showMaskView(const QString& text)
{
    m_maskView.show(view(), text);
}

void MyJuniorApplyListViewController::hideMaskView()
{
    m_maskView.hide();
}

#include "weibo/WeiboInterfaceInstance.h"

#include "weibo/controller/DraftsViewController.h"
#include "weibo/controller/YbQXWbTagMgrVwCtrl.h"
#include "weibo/controller/FriendCircleViewController.h"
#include "weibo/controller/PersonWeiboViewController.h"
#include "weibo/controller/ReportViewController.h"
#include "weibo/controller/ThemeViewController.h"
#include "weibo/controller/detail/WeiboDetailViewController.h"
#include "weibo/controller/editor/WeiboEditorViewController.h"
#include "weibo/controller/messagebox/MessageBoxViewController.h"
#include "weibo/db/WeiboDao.h"
#include "weibo/detail/WeiboScreens.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/net/YbNetReqWeibo.h"
#include "weibo/service/StatsWeibo.h"
#include "weibo/service/WeiboDraftManager.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UIViewController.h"

#include <QPointer>

void WeiboInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kWeiboInterface, [] { return std::make_shared<WeiboInterfaceInstance>(); });
    // The screens this module builds open one another through their makers from now on.
    WeiboDetailViewController::installMaker();
    WeiboEditorViewController::installMaker();
    MessageBoxViewController::installMaker();
    ThemeViewController::installMaker();
    PersonWeiboViewController::installMaker();
    WeiboScreens::shared().installDraftsList([] { return ZqBaseViewController::create<DraftsViewController>(); });
    WeiboScreens::shared().installTagManager([] { return ZqBaseViewController::create<YbQXWbTagMgrVwCtrl>(); });
}

std::shared_ptr<WeiboInterfaceInstance> WeiboInterfaceInstance::singleton()
{
    return InterfaceFactory::factory().interfaceFor<WeiboInterfaceInstance>(InterfaceFactory::kWeiboInterface);
}

void WeiboInterfaceInstance::handleNotifyDidLogin()
{
    msgBox = MsgBoxInterface::create();
    msgBox->addObserverForUnreadWbInfo();
    // Its first check runs before the session has a manager below, so it sends nothing; the
    // first request goes at the first tick, an activation or a trigger.
    msgBox->startPollingCheckForHint();
    StatsWeibo::createSingleton();
    StatsWeibo::getSingleton()->startWeiboReadingCount();
    dictLastUpdateTime.emplace();
    dictTVCellHeightOfCardWeibo.emplace();
    CurWeiboInfo::instance().createAllCache();
}

void WeiboInterfaceInstance::handleNotifyWillLogout()
{
    if (msgBox) {
        msgBox->removeObserverForUnreadWbInfo();
        msgBox->stopPollingCheckForHint();
    }
    if (const auto stats = StatsWeibo::getSingleton())
        stats->stopWeiboReadingCount();
    // Drops the manager, which cancels a report in flight; the report's run then ends.
    CurWeiboInfo::instance().clearAllCache();
    WeiboDraftManager::shareInstance().clearAllWeiboDraft();
}

void WeiboInterfaceInstance::handleNotifyDidLogout()
{
    StatsWeibo::destroySingleton();
    msgBox.reset();
    dictTVCellHeightOfCardWeibo.reset();
    dictLastUpdateTime.reset();
}

bool WeiboInterfaceInstance::databaseUpdate(std::int64_t localVersion)
{
    return WeiboDao::databaseUpdateDao(localVersion);
}

quint64 WeiboInterfaceInstance::newReceivedCommentCount() const
{
    return msgBox ? msgBox->newReceivedCommentCount() : 0;
}

quint64 WeiboInterfaceInstance::newReceivedAtWeiboCount() const
{
    return msgBox ? msgBox->newReceivedAtWeiboCount() : 0;
}

quint64 WeiboInterfaceInstance::newReceivedAtReplyCount() const
{
    return msgBox ? msgBox->newReceivedAtReplyCount() : 0;
}

quint64 WeiboInterfaceInstance::newReceivedPraiseCount() const
{
    return msgBox ? msgBox->newReceivedPraiseCount() : 0;
}

void WeiboInterfaceInstance::triggerMessageBoxPollingCheck()
{
    if (msgBox)
        msgBox->triggerPollingCheck();
}

void WeiboInterfaceInstance::addWeiboReadingCountByWeiboId(quint64 weiboId)
{
    if (const auto stats = StatsWeibo::getSingleton())
        stats->addWeiboReadingCount({weiboId});
}

std::optional<float> WeiboInterfaceInstance::getCacheHeightOfCardWeibo(quint64 tid) const
{
    if (!dictTVCellHeightOfCardWeibo || !dictTVCellHeightOfCardWeibo->contains(tid))
        return std::nullopt;
    return dictTVCellHeightOfCardWeibo->value(tid);
}

void WeiboInterfaceInstance::updateCacheHeight(float height, quint64 tid)
{
    if (dictTVCellHeightOfCardWeibo)
        dictTVCellHeightOfCardWeibo->insert(tid, height);
}

UIViewController* WeiboInterfaceInstance::createWeiBoFriendCircle()
{
    return ZqBaseViewController::create<FriendCircleViewController>();
}

void WeiboInterfaceInstance::weiboFriendCircleRefreshView(UIViewController* screen)
{
    if (auto* friendCircle = dynamic_cast<FriendCircleViewController*>(screen))
        friendCircle->refreshView();
}

UIViewController* WeiboInterfaceInstance::createWeiBoEditorWithShareImage(const UIImage& image, const UIImage& bigImg)
{
    return WeiboScreens::shared().sharedPictureEditor(image, bigImg);
}

UIViewController* WeiboInterfaceInstance::createWeiBoEditorInPersonalHome()
{
    return WeiboScreens::shared().editor(0, nullptr, nullptr, nullptr);
}

UIViewController* WeiboInterfaceInstance::createWeiBoThemeSelectController()
{
    return WeiboScreens::shared().tagManager();
}

UIViewController* WeiboInterfaceInstance::createWeiboListOfUser(std::uint64_t uid, const QRectF& frame, UIViewController* parent,
                                                                UIView* header)
{
    return personalWeiboViewControllerWithFrame(frame, uid, parent, header, {}, {}, nullptr);
}

UIViewController* WeiboInterfaceInstance::personalWeiboViewControllerWithFrame(
    const QRectF& frame, quint64 uid, UIViewController* parentViewController, UIView* tableHeaderView,
    std::function<void()> refreshBlock, std::function<void(UIScrollView*)> scrollViewDidScrollBlock,
    std::function<void()>* callBackBlock)
{
    if (callBackBlock)
        *callBackBlock = {};
    PersonWeiboList* list = WeiboScreens::shared().personList(frame, uid, parentViewController);
    if (!list)
        return nullptr;
    list->setRefreshPersonOtherBlock(std::move(refreshBlock));
    list->setHeaderView(tableHeaderView);
    list->setScrollViewDidScrollBlock(std::move(scrollViewDidScrollBlock));
    UIViewController* screen = list->viewController();
    if (callBackBlock) {
        // The list is its screen, so the screen's guard tells whether the list still lives.
        *callBackBlock = [guard = QPointer<UIViewController>(screen), list] {
            if (guard)
                list->refreshHeaderView();
        };
    }
    return screen;
}

UIViewController* WeiboInterfaceInstance::createWeiboReportWithUserName(const QString& userName, quint64 userId)
{
    return ReportViewController::initWithUserName(userName, userId);
}

WeiboInterfaceInstance::OperationPtr WeiboInterfaceInstance::netReqEntpWbHomepageInfoWithUserID(quint64 uid,
                                                                                                OperationBlock block)
{
    return YbNetReqWeibo::netReqEntpWbHomepageInfoWithUserID(uid, std::move(block));
}

WeiboInterfaceInstance::OperationPtr WeiboInterfaceInstance::netReqEntpWbStatusWithUserID(quint64 uid,
                                                                                          OperationBlock block)
{
    return YbNetReqWeibo::netReqEntpWbStatusWithUserID(uid, std::move(block));
}

WeiboInterfaceInstance::OperationPtr WeiboInterfaceInstance::netReqEntpWbMarkVisitHomepageWithUserID(quint64 uid,
                                                                                                     OperationBlock block)
{
    return YbNetReqWeibo::netReqEntpWbMarkVisitHomepageWithUserID(uid, std::move(block));
}

WeiboInterfaceInstance::OperationPtr WeiboInterfaceInstance::netReqEntpWbSignWithOperationBlock(OperationBlock block)
{
    return YbNetReqWeibo::netReqEntpWbSignWithOperationBlock(std::move(block));
}

void WeiboInterfaceInstance::deleteHomePersonalV2Manager()
{
    YbNetReqWeibo::deleteHomePersonalV2Manager();
}

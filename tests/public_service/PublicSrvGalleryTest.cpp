// Pictures of the account screens as a person sees them: the account chat with its menu bar and
// an open sub-menu, the article cards, the info screen of a followed account, and the
// conversation list's subscription folder row, the followed accounts (one tile in edit mode).
#include "PublicSrvChatTest.h"

#include "chat/controller/PublicSrvMenuDecorator.h"
#include "chat/controller/RecentViewController.h"

#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/view/PublicCollectionViewCell.h"
#include "public_service/view/PublicSrvInfoViewController.h"
#include "public_service/view/PublicSrvListViewController.h"

#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIButton.h"

#include "platform/UserDefaults.h"

using namespace chattest;
using namespace pstest;

namespace {

class PublicSrvGalleryTest : public PublicSrvChatTest {
protected:
    static void cacheAccount(const QString& pspid, const QString& name, std::int64_t type)
    {
        PublicSrvInfo info;
        info.pspid = pspid;
        info.name = name;
        info.type = type;
        info.auth = 1;
        info.status = 1;
        info.subcount = 1005;
        info.desc = u"校园卡挂失、充值、消费查询，以及食堂与超市的优惠信息。"_s;
        PublicSrvManager::instance()->setPublicInfoToCache(info);
    }
};

} // namespace

TEST_F(PublicSrvGalleryTest, TheAccountChatWithCardsAndTheMenuBar)
{
    cacheAccount(kAccount, u"图书馆"_s, 2);
    PublicSrvMenuModel services{u"click"_s, u"服务"_s, {}, {}, {}};
    for (const char16_t* name : {u"借阅查询", u"续借", u"座位预约", u"开放时间", u"联系我们"})
        services.subButtons.append({u"click"_s, QString::fromUtf16(name), u"k"_s, {}, {}});
    PublicSrvManager::instance()->setPublicMenuCache(
        {services, {u"click"_s, u"新书"_s, u"new"_s, {}, {}}, {u"view"_s, u"官网"_s, {}, u"https://lib.example.edu.cn"_s, {}}},
        kAccount);
    ASSERT_TRUE(PublicSrvDao::instance().addPSPMsg(
        articleMessage(kAccount, {{u"新学期图书馆开放时间调整"_s, u"https://lib.example.edu.cn/a/1"_s,
                                   u"自九月一日起，图书馆周一至周日开放时间调整为八点至二十二点。"_s, {}}},
                       at(9), 1)));
    ASSERT_TRUE(PublicSrvDao::instance().addPSPMsg(articleMessage(
        kAccount,
        {{u"本周讲座预告"_s, u"https://lib.example.edu.cn/a/2"_s, {}, {}},
         {u"数据库使用培训报名"_s, u"https://lib.example.edu.cn/a/3"_s, {}, {}},
         {u"毕业生还书须知"_s, u"https://lib.example.edu.cn/a/4"_s, {}, {}}},
        at(10), 2)));
    openAccount(kAccount, true);
    advance(std::chrono::milliseconds(500));
    ASSERT_EQ(shownMessages().size(), 2);
    screen->tableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(int(screen->arrChatMsg().size()) - 1, 0),
                                                UITableViewScrollPosition::Bottom, false);
    advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"public_chat_several_article_card.png"_s).isNull());
    screen->tableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0), UITableViewScrollPosition::Top, false);
    advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"public_chat_single_article_card.png"_s).isNull());

    auto* bar = dynamic_cast<PublicSrvMenuDecorator*>(screen->imDecoratorController()->previousDecorator());
    ASSERT_TRUE(bar && bar->isMenuBarShown());
    EXPECT_FALSE(uikittest::saveGalleryImage(u"public_chat_menu_bar.png"_s).isNull());
    uikittest::tapView(bar->menuButtons().first());
    advance(std::chrono::milliseconds(400));
    ASSERT_EQ(bar->visiblePopTipViews().size(), 1);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"public_chat_menu_pop_up.png"_s).isNull());
}

TEST_F(PublicSrvGalleryTest, TheInfoScreenOfAFollowedAccount)
{
    cacheAccount(kAccount, u"校园卡服务"_s, 1);
    auto* info = PublicSrvInfoViewController::create(*PublicSrvManager::instance()->publicInfoFromCache(kAccount));
    navigation = new UINavigationController(info);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(info->pspTableView()->numberOfRowsInSection(0), 3);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"public_info_followed.png"_s).isNull());
    info->onSetting();
    advance(std::chrono::milliseconds(400));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"public_info_more_menu.png"_s).isNull());
}

TEST_F(PublicSrvGalleryTest, TheFollowedAccountsAndATileInEditMode)
{
    const struct {
        const char16_t* pspid;
        const char16_t* name;
        std::uint64_t regtype;
        std::int64_t auth;
    } accounts[] = {{u"7001", u"校园卡服务", 6, 1}, {u"7002", u"图书馆", 6, 1}, {u"7003", u"教务处", 6, 0},
                    {u"7004", u"就业指导中心", 6, 0}, {u"7005", u"摄影社", 7, 0}, {u"7006", u"咖啡小站", 3, 0}};
    for (const auto& account : accounts) {
        PublicSrvInfo info;
        info.pspid = QString::fromUtf16(account.pspid);
        info.name = QString::fromUtf16(account.name);
        info.regtype = account.regtype;
        info.auth = account.auth;
        info.status = 1;
        info.type = 2;
        ASSERT_TRUE(PublicSrvInfoDao::instance().addRecords(info.convertToDictionary(), info.pspidNumber()));
    }
    auto* list = ZqBaseViewController::create<PublicSrvListViewController>();
    navigation = new UINavigationController(list);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    processMain();
    ASSERT_EQ(list->publicCollectionView()->numberOfSections(), 3);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"public_followed_list.png"_s).isNull());

    auto* tile = static_cast<PublicCollectionViewCell*>(
        list->publicCollectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)));
    ASSERT_TRUE(tile);
    const QPointF at = tile->convertPointToView(QPointF(35, 25), nullptr);
    uikittest::touchDown(at);
    advance(std::chrono::milliseconds(700));
    uikittest::touchUp(at);
    advance(std::chrono::milliseconds(60));
    ASSERT_TRUE(tile->isShaking());
    EXPECT_FALSE(uikittest::saveGalleryImage(u"public_followed_list_editing.png"_s).isNull());
}

TEST_F(PublicSrvGalleryTest, TheConversationListWithTheSubscriptionFolderRow)
{
    IMInterface::registerInterface(InterfaceFactory::factory());
    cacheAccount(kAccount, u"图书馆"_s, 2);
    cacheAccount(kOtherAccount, u"学生工作处"_s, 1);
    platform::UserDefaults::standardUserDefaults().setBool(true, RecentViewController::kPublicRecentRedDotIsShow);
    RecentViewController* list = ChatScreens::makeRecentViewController();
    navigation = new UINavigationController(list);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    for (const auto& [type, pspid, name, time] :
         {std::tuple{quint32(RecentInfo::PublicServiceRow), kAccount, u"图书馆"_s, at(9)},
          std::tuple{quint32(RecentInfo::PublicServiceKind1Row), kOtherAccount, u"学生工作处"_s, at(8)}}) {
        auto row = std::make_shared<RecentInfo>();
        row->dwType = type;
        row->strUid = pspid;
        row->name = name;
        row->uNofityNum = 2;
        row->dwTime = time;
        row->strDetail = u"本周讲座预告"_s;
        list->addNewRecentMessage(row);
    }
    list->reloadTable();
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"public_conversation_list_folder.png"_s).isNull());
}

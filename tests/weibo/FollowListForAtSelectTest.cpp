// The mention picker's follows page: the recently mentioned people in a first section above the
// other followed people, the section titles with and without recent people and while searching,
// the search telling the picker when it begins and ends, the paths of the follows' rows, a pick
// handed to the follow picker's delegate, and a PNG of the page.
#include "MentionPickerFakes.h"
#include "WeiboCardSupport.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/FollowListForAtSelectViewController.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Bundle.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace weibo_cards;
using namespace mention_picker_fakes;

namespace {

class RecordingPicker : public FollowListForAtSelectViewControllerDelegate, public FollowListForSelectDelegate {
public:
    void searchDisplayControllerWillBeginSearch(FollowListForAtSelectViewController* list, UISearchDisplayController*) override
    {
        calls << (list->isSearch() ? u"begin while searching"_s : u"begin"_s);
    }
    void searchDisplayControllerWillEndSearch(FollowListForAtSelectViewController* list, UISearchDisplayController*) override
    {
        calls << (list->isSearch() ? u"end"_s : u"end while not searching"_s);
    }
    bool answersDidSelectWithUserInfo() const override { return true; }
    void followListForSelectViewDidSelectWithUserInfo(const SelectedUserInfoPtr& user) override
    {
        calls << u"picked %1 %2"_s.arg(user->uid()).arg(user->strName());
    }
    QStringList calls;
};

class FollowListForAtSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = std::make_unique<WeiboCardStage>();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kSnsInterface, [f = follows] { return f; });
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [p = profiles] { return p; });
        for (const auto& [uid, name] : {std::pair{kWangFang, u"王芳"_s}, std::pair{kLiLei, u"李雷"_s},
                                        std::pair{kHanMeimei, u"韩梅梅"_s}}) {
            auto follow = std::make_shared<DetailUserInfo>();
            follow->qwUid = uid;
            follows->follows.append(follow);
            profiles->add(uid, name);
        }
        profiles->add(kZhaoLiu, u"赵六"_s);
        host = new UIViewController;
        auto* navigation = new UINavigationController(host);
        navigation->setNavigationBarHidden(true, false);
        stage->window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        if (list) {
            list->setDelegate(nullptr);
            list->setAtSelectDelegate(nullptr);
        }
        stage.reset();
    }
    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += std::chrono::milliseconds(16))
            stage->clock->advance(std::chrono::milliseconds(16));
    }
    bool advanceUntil(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition);
    }
    // The page in the host under a bar of 64 points, its rows loaded (`recent` of them apart).
    void open(qsizetype recent)
    {
        list = FollowListForAtSelectViewController::initWithFrame(QRectF(0, 64, 320, 504), false, false);
        list->setDelegate(&picker);
        list->setAtSelectDelegate(&picker);
        host->addChildViewController(list);
        host->view()->addSubview(list->view());
        list->didMoveToParentViewController(host);
        ASSERT_TRUE(advanceUntil([&] {
            return list->arrOftenSelect().size() == recent && list->uiDataArray().size() + recent >= 3;
        }));
        advance(std::chrono::milliseconds(100));
    }
    QStringList names(const QList<DetailUserInfoPtr>& records) const
    {
        QStringList shown;
        for (const DetailUserInfoPtr& record : records)
            shown << record->strUserName;
        return shown;
    }
    QString title(int section)
    {
        return list->titleForHeaderInSection(list->followTableView(), section);
    }

    testsupport::TempSandbox sandbox;
    std::unique_ptr<WeiboCardStage> stage;
    std::shared_ptr<ScriptedFollows> follows = std::make_shared<ScriptedFollows>();
    std::shared_ptr<ScriptedProfiles> profiles = std::make_shared<ScriptedProfiles>();
    RecordingPicker picker;
    UIViewController* host = nullptr;                      // owned by the navigation controller
    QPointer<FollowListForAtSelectViewController> list;    // owned by the host
};

TEST_F(FollowListForAtSelectTest, WithoutRecentPeopleOneTitledSectionOfFollows)
{
    open(0);
    EXPECT_TRUE(list->arrOftenSelect().isEmpty());
    EXPECT_EQ(names(list->uiDataArray()), (QStringList{u"王芳"_s, u"李雷"_s, u"韩梅梅"_s}));
    EXPECT_EQ(title(0), QString()) << "no recent section title";
    EXPECT_EQ(title(1), u"关注的人"_s);
    EXPECT_EQ(list->pathForUid(kLiLei), NSIndexPath::indexPathForRow(1, 1));
    EXPECT_FALSE(list->pathForUid(999).isValid());
}

TEST_F(FollowListForAtSelectTest, RecentPeopleComeFirstNewestFirstAndAFollowedOneOnlyThere)
{
    for (const quint64 uid : {kZhaoLiu, kLiLei})
        WeiboInterfaceInstance::markRecentlyAtPeopleWithUid(uid);
    open(2);
    EXPECT_EQ(names(list->arrOftenSelect()), (QStringList{u"李雷"_s, u"赵六"_s}));
    EXPECT_EQ(names(list->uiDataArray()), (QStringList{u"王芳"_s, u"韩梅梅"_s})) << "李雷 only among the recent";
    EXPECT_EQ(title(0), u"最近@过的人"_s);
    EXPECT_EQ(title(1), u"关注的人"_s);
    ASSERT_EQ(list->followTableView()->numberOfRowsInSection(0), 2);

    // A reload asks again and lists nobody twice.
    list->reloadTable();
    ASSERT_TRUE(advanceUntil([&] { return list->arrOftenSelect().size() == 2; }));
    advance(std::chrono::milliseconds(100));
    EXPECT_EQ(names(list->arrOftenSelect()), (QStringList{u"李雷"_s, u"赵六"_s}));
    uikittest::saveGalleryImage(u"weibo_mention_follows.png"_s);

    list->didSelectRowAtIndexPath(list->followTableView(), NSIndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(picker.calls, QStringList{u"picked 200004 赵六"_s});
}

TEST_F(FollowListForAtSelectTest, ASearchTellsThePickerAndTitlesTheFirstSectionWithTheFollows)
{
    WeiboInterfaceInstance::markRecentlyAtPeopleWithUid(kLiLei);
    open(1);
    list->searchController()->setActive(true);
    EXPECT_TRUE(list->isSearch());
    EXPECT_EQ(title(0), u"关注的人"_s);
    list->searchController()->setActive(false);
    EXPECT_FALSE(list->isSearch());
    EXPECT_EQ(title(0), u"最近@过的人"_s);
    EXPECT_EQ(picker.calls, (QStringList{u"begin"_s, u"end"_s}));
}

} // namespace

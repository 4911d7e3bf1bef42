// The results screen of both friend searches, offscreen over a guide whose student search
// answers scripted pages: which scrolls load a page, when paging ends, how the rows follow the
// login user's follows, and the sex marks of reused rows.
#include "find_friend/controller/FindFriendResultViewController.h"
#include "find_friend/core/FindFriendResultModel.h"
#include "find_friend/model/SearchUserInfoModel.h"
#include "find_friend/view/ConditionalSearchFriendCellHandler.h"
#include "find_friend/view/FindResultTableViewCell.h"
#include "find_friend/view/KeywordSearchFriendCellHandler.h"
#include "find_friend/view/LoadMoreFooterView.h"

#include "register/GuideFunctionInterface.h"
#include "register/GuideNetRequestInterface.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "user/core/CurUserInfo.h"

#include "shell/core/BaseInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "platform/NotificationCenter.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kMe = 100031;

// A page the student search answers: the people kept and the server's own count.
struct Page {
    int kept;
    int serverCount;
};

// The guide as the results screen reaches it: region names and the student search, answering
// the scripted pages in order, on the main queue.
class ScriptedGuide final : public BaseInterface, public GuideFunctionInterface, public GuideNetRequestInterface {
public:
    bool databaseUpdate(std::int64_t) override { return true; }
    QString getFullSectionNameWithCode(const QVariant& code) override
    {
        return code.toString() == u"350200"_s ? u"福建 厦门"_s : QString();
    }
    std::optional<QString> getAcademyNameWithCode(const QVariant&) override { return std::nullopt; }
    QString getHighSchoolNameWithCode(const QVariant&) override { return {}; }

    QNGuidingNetRequest::OperationPtr findFriendsNetRequestWithParam(const FindFriendRequestPram& param,
                                                                     QNGuidingNetRequest::SearchBlock block) override
    {
        askedPages << param.curentPage;
        const Page page = pages.isEmpty() ? Page{0, 0} : pages.takeFirst();
        QList<FindFriendResultModel> people;
        for (int i = 0; i < page.kept; ++i)
            people << person(quint64(param.curentPage) * 1000 + quint64(i));
        QTimer::singleShot(0, qApp, [block, people, page] { block(nullptr, QString(), true, people, page.serverCount); });
        return nullptr;
    }

    static FindFriendResultModel person(quint64 uid)
    {
        FindFriendResultModel model;
        model.uid = uid;
        model.name = u"同学%1"_s.arg(uid);
        model.gender = int(uid % 3);
        model.nativeCode = u"350200"_s;
        model.className = u"计算机2025级"_s;
        return model;
    }

    QList<Page> pages;
    QList<qint32> askedPages;
};

class FindFriendResultScreenTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        CurUserInfo::instance().setQwUid(kMe);
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kGuideInterface, [this] { return guide; });
        SNSInterfaceInstance::registerInterface(registry);
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        advance(100ms);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        CurUserInfo::instance().setQwUid(0);
        UIKitTest::TearDown();
    }

    // Opens conditional results of a first page that kept `kept` people of the server's `count`.
    FindFriendResultViewController* openConditional(int kept, int count)
    {
        auto* screen = ZqBaseViewController::create<FindFriendResultViewController>();
        QVariantList first;
        for (int i = 0; i < kept; ++i)
            first << QVariant::fromValue(ScriptedGuide::person(quint64(1000 + i)));
        screen->setDatas(first);
        FindFriendRequestPram param;
        param.grade = u"2025"_s;
        param.pageSize = 20;
        param.curentPage = 1;
        screen->setRequestParam(param, count);
        screen->setSearchCellHandler(std::make_unique<ConditionalSearchFriendCellHandler>(screen, nullptr));
        navigation->pushViewController(screen, false);
        advance(100ms);
        return screen;
    }
    FindFriendResultViewController* openKeyword(const QList<std::shared_ptr<SearchUserInfoModel>>& people)
    {
        auto* screen = ZqBaseViewController::create<FindFriendResultViewController>();
        QVariantList records;
        for (const auto& person : people)
            records << QVariant::fromValue<ZEBModelPtr>(person);
        screen->setDatas(records);
        screen->setRequestParam(std::nullopt, records.size());
        screen->setSearchCellHandler(std::make_unique<KeywordSearchFriendCellHandler>(screen, nullptr));
        navigation->pushViewController(screen, false);
        advance(100ms);
        return screen;
    }
    static std::shared_ptr<SearchUserInfoModel> keywordPerson(quint64 uid, qint32 sex, quint64 follow = 0)
    {
        auto person = std::make_shared<SearchUserInfoModel>();
        person->uid = uid;
        person->userName = u"张%1"_s.arg(uid);
        person->signature = uid % 2 ? u"你好"_s : QString();
        person->sex = sex;
        person->isFollow = follow;
        return person;
    }
    void scrollToEnd(FindFriendResultViewController* screen)
    {
        UITableView* table = screen->contentTableView();
        UIApplication::sharedApplication()->layoutAllWindows();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
        QCoreApplication::processEvents();
        advance(100ms);
        QCoreApplication::processEvents();
    }
    FindResultTableViewCell* cellAt(FindFriendResultViewController* screen, int row)
    {
        UIApplication::sharedApplication()->layoutAllWindows();
        screen->contentTableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0),
                                                           UITableViewScrollPosition::Middle, false);
        UIApplication::sharedApplication()->layoutAllWindows();
        return dynamic_cast<FindResultTableViewCell*>(
            screen->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }
    static void postFollow(bool followed, quint64 follower, quint64 uid)
    {
        const QVariantList pair{QVariant::fromValue(follower), QVariant::fromValue(uid)};
        platform::NotificationCenter::defaultCenter().post(
            followed ? SNSInterfaceInstance::notifyNameForUserMakeANewFollow()
                     : SNSInterfaceInstance::notifyNameForUserRemoveAFollow(),
            std::any(pair));
        QCoreApplication::processEvents();
    }

    std::shared_ptr<ScriptedGuide> guide = std::make_shared<ScriptedGuide>();
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(FindFriendResultScreenTest, PagingFollowsTheServersCountOfEachPage)
{
    const struct {
        const char* what;
        Page first;
        QList<Page> later;
        std::vector<qint32> asked;
        qsizetype rows;
    } cases[] = {
        {"20 then 19 ends", {20, 20}, {{19, 19}}, {2}, 39},
        {"a first page of 19 never pages", {19, 19}, {}, {}, 19},
        {"a full page holding the user still pages", {19, 20}, {{20, 20}, {0, 0}}, {2, 3}, 39},
        {"a later full page holding the user still pages", {20, 20}, {{19, 20}, {5, 5}}, {2, 3}, 44},
    };
    for (const auto& c : cases) {
        guide->pages = c.later;
        guide->askedPages.clear();
        FindFriendResultViewController* screen = openConditional(c.first.kept, c.first.serverCount);
        for (int scroll = 0; scroll < 4; ++scroll)
            scrollToEnd(screen);
        // As a vector: Qt's comparison of two empty lists hands memcmp a null block.
        EXPECT_EQ(std::vector<qint32>(guide->askedPages.begin(), guide->askedPages.end()), c.asked) << c.what;
        EXPECT_EQ(screen->datas().size(), c.rows) << c.what;
        if (!c.asked.empty()) {
            EXPECT_TRUE(screen->bFinishLoadAllData()) << c.what;
            EXPECT_EQ(screen->contentTableView()->tableFooterView(), nullptr) << "the footer goes: " << c.what;
        }
        if (c.rows == 39)
            uikittest::saveGalleryImage(u"find_friend_conditional_results.png"_s);
        navigation->popViewControllerAnimated(false);
        advance(100ms);
    }
}

TEST_F(FindFriendResultScreenTest, KeywordResultsNeverPage)
{
    QList<std::shared_ptr<SearchUserInfoModel>> people;
    for (quint64 uid = 1; uid <= 25; ++uid)
        people << keywordPerson(uid, 1);
    FindFriendResultViewController* screen = openKeyword(people);
    for (int scroll = 0; scroll < 3; ++scroll)
        scrollToEnd(screen);
    EXPECT_TRUE(guide->askedPages.isEmpty());
    EXPECT_EQ(screen->datas().size(), 25);
    EXPECT_EQ(screen->loadMoreView(), nullptr);
}

TEST_F(FindFriendResultScreenTest, OnlyTheLoginUsersFollowsOfListedPeopleChangeTheirRows)
{
    FindFriendResultViewController* screen =
        openKeyword({keywordPerson(7, 1), keywordPerson(8, 2, 1), keywordPerson(9, 0)});
    const auto title = [&](int row) {
        return cellAt(screen, row)->attentionBtn()->titleForState(UIControlStateFlag::Normal);
    };
    EXPECT_EQ(title(0), FindResultTableViewCell::kFollowTitle);
    EXPECT_EQ(title(1), FindResultTableViewCell::kFollowedTitle);

    postFollow(true, 100002, 7);
    EXPECT_EQ(title(0), FindResultTableViewCell::kFollowTitle) << "another follower";
    postFollow(true, kMe, 70);
    EXPECT_EQ(title(0), FindResultTableViewCell::kFollowTitle) << "an unlisted uid";
    postFollow(true, kMe, 7);
    EXPECT_EQ(title(0), FindResultTableViewCell::kFollowedTitle);
    EXPECT_FALSE(cellAt(screen, 0)->attentionBtn()->isEnabled());
    postFollow(false, kMe, 8);
    EXPECT_EQ(title(1), FindResultTableViewCell::kFollowTitle);
    uikittest::saveGalleryImage(u"find_friend_keyword_results.png"_s);
}

TEST_F(FindFriendResultScreenTest, ReusedRowsShowEachPersonsOwnSexMarkAndLines)
{
    QList<std::shared_ptr<SearchUserInfoModel>> people;
    for (quint64 uid = 1; uid <= 30; ++uid)
        people << keywordPerson(uid, qint32(uid % 3));
    FindFriendResultViewController* screen = openKeyword(people);
    for (int row : {0, 29, 1, 28, 2}) {
        FindResultTableViewCell* cell = cellAt(screen, row);
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->uid(), quint64(row + 1));
        EXPECT_EQ(cell->sexType(), (row + 1) % 3);
        EXPECT_EQ(cell->sexImageView()->isHidden(), (row + 1) % 3 == 0) << row;
        EXPECT_TRUE(cell->classLabel()->isHidden()) << "a keyword row has no class line";
    }

    FindFriendResultViewController* conditional = openConditional(3, 3);
    FindResultTableViewCell* row = cellAt(conditional, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->addressLabel()->text(), u"福建 厦门"_s);
    EXPECT_EQ(row->classLabel()->text(), u"计算机2025级"_s);
    EXPECT_FALSE(row->classLabel()->isHidden());
    EXPECT_TRUE(row->signatureLabel()->isHidden());
    EXPECT_EQ(row->classLabel()->frame().top(), row->nameLabel()->frame().bottom());
}

} // namespace

// The follow, fans and black lists of the seeded student against the stand-in backend: the
// screens made by the module's interface page through 张磊's follows, fans and blocked people to
// the end as the user scrolls, each row a person the backend lists, in the pages the lists ask
// for; a full last page (scripted) needs an empty next one, a short one ends the paging.
#include "RelationBackendTest.h"

#include "sns/controller/relation/PeoplePageListViewController.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "testsupport/Wait.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RelationListsBackendTest : public RelationBackendTest {
protected:
    enum class List { Follows, Fans, Black };

    PeoplePageListViewController* open(List list)
    {
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        auto* navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        const auto sns = SNSInterfaceInstance::singleton();
        UIViewController* made = list == List::Follows ? sns->followListViewControllerWithUserID(kZhangLei, u"张磊"_s)
                                 : list == List::Fans  ? sns->fansListViewControllerWithUserID(kZhangLei, u"张磊"_s)
                                                       : sns->blackListViewControllerWithUserID(kZhangLei, u"张磊"_s);
        navigation->pushViewController(made, false);
        return dynamic_cast<PeoplePageListViewController*>(made);
    }
    // The pages the list asked the backend for since `from`, in order (the black list's
    // positions).
    QStringList pagesAsked(List list, qsizetype from = 0)
    {
        const QString prefix = list == List::Follows ? u"/relation_api/idols/uid/%1/page/"_s.arg(kZhangLei)
                                                     : u"/relation_api/fans/uid/%1/page/"_s.arg(kZhangLei);
        QStringList pages;
        for (const auto& request : server().requests().mid(from)) {
            if (list == List::Black && request.path() == u"/api/blacklist/list")
                pages.append(request.query().queryItemValue(u"pos"_s));
            else if (list != List::Black && request.path().startsWith(prefix))
                pages.append(request.path().mid(prefix.size()).section(u'/', 0, 0));
        }
        return pages;
    }
    // The path of a page of the follow or fans list.
    static QString pagePath(List list, int page, int size)
    {
        return u"/relation_api/%1/uid/%2/page/%3/page_size/%4"_s.arg(list == List::Follows ? u"idols"_s : u"fans"_s)
            .arg(kZhangLei)
            .arg(page)
            .arg(size);
    }
    // A page of `count` people as the list's route answers it.
    static QJsonObject pageBody(List list, int count)
    {
        QJsonArray people;
        for (int i = 0; i < count; ++i) {
            const qint64 uid = 100002 + i;
            if (list == List::Black)
                people.append(QJsonObject{{u"uid"_s, uid}, {u"username"_s, u"同学%1"_s.arg(uid)}});
            else
                people.append(QJsonObject{{u"idols"_s, 1}, {u"fans"_s, 1}, {u"is_following"_s, 1}, {u"follow_me"_s, 0},
                                          {u"ts"_s, 1704067200}, {u"user"_s, QJsonObject{{u"uid"_s, uid}, {u"nickname"_s, u"同学%1"_s.arg(uid)}, {u"gender"_s, 1}}}});
        }
        return QJsonObject{{list == List::Black ? u"users"_s : list == List::Follows ? u"idols"_s : u"fans"_s, people}};
    }
    // Scrolls to the end whenever a page arrived, until the last page came.
    static bool scrollThrough(PeoplePageListViewController* screen)
    {
        return testsupport::waitUntil([screen] {
            if (!screen->isRequestingPage() && !screen->bReqOver() && !screen->bNetException()) {
                UITableView* table = screen->tableView();
                const int rows = table->numberOfRowsInSection(0);
                if (rows > 0)
                    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(rows - 1, 0), UITableViewScrollPosition::Bottom, false);
                table->layoutIfNeeded();
            }
            return screen->bReqOver() || screen->bNetException();
        });
    }
    void TearDown() override
    {
        window.reset();
        QCoreApplication::processEvents();
        RelationBackendTest::TearDown();
    }

    std::unique_ptr<UIWindow> window;
};

TEST_F(RelationListsBackendTest, EachListPagesThroughTheSeededPeopleInItsOwnPages)
{
    struct Case {
        const char* name;
        List list;
        QStringList pages;
        int rows;
    };
    // 62 follows (uid 0 among them, which the list drops) in pages of 30, 25 fans in pages of 20,
    // 30 blocked in pages of 20 counted from 0.
    const Case cases[] = {
        {"follows", List::Follows, {u"1"_s, u"2"_s, u"3"_s}, 61},
        {"fans", List::Fans, {u"1"_s, u"2"_s}, 25},
        {"black list", List::Black, {u"0"_s, u"1"_s}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype from = server().requests().size();
        PeoplePageListViewController* screen = open(c.list);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(scrollThrough(screen));
        EXPECT_FALSE(screen->bNetException());
        EXPECT_EQ(pagesAsked(c.list, from), c.pages);
        EXPECT_EQ(screen->records().size(), c.rows);
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), c.rows) << "no loading row after the last page";
        QSet<quint64> ids;
        for (const YbQXPeopleFansPtr& person : screen->records()) {
            EXPECT_NE(person->_id, 0u);
            ids.insert(person->_id);
        }
        EXPECT_EQ(ids.size(), screen->records().size()) << "no page asked twice";
    }
}

TEST_F(RelationListsBackendTest, AFullLastPageNeedsAnEmptyNextOneAndAShortOneEndsThePaging)
{
    struct Case {
        const char* name;
        List list;
        int people;
        int pageSize;
        QStringList pages;
    };
    const Case cases[] = {
        {"30 follows", List::Follows, 30, 30, {u"1"_s, u"2"_s}},
        {"19 fans", List::Fans, 19, 20, {u"1"_s}},
        {"20 fans", List::Fans, 20, 20, {u"1"_s, u"2"_s}},
        {"20 blocked", List::Black, 20, 20, {u"0"_s, u"1"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool full = c.people == c.pageSize;
        if (c.list == List::Black) {
            // One path for every page: the first page's script is used up by the first page.
            script(u"/api/blacklist/list"_s, 200, pageBody(c.list, c.people));
        } else {
            script(pagePath(c.list, 1, c.pageSize), 200, pageBody(c.list, c.people));
            script(pagePath(c.list, 2, c.pageSize), 200, pageBody(c.list, 0));
        }
        const qsizetype from = server().requests().size();
        PeoplePageListViewController* screen = open(c.list);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isRequestingPage(); }));
        if (c.list == List::Black)
            script(u"/api/blacklist/list"_s, 200, pageBody(c.list, 0));
        ASSERT_TRUE(scrollThrough(screen));
        EXPECT_EQ(pagesAsked(c.list, from), c.pages);
        EXPECT_EQ(screen->records().size(), c.people);
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), c.people);
        EXPECT_EQ(screen->pageStart(), (c.list == List::Black ? 0 : 1) + (full ? 2 : 1));
    }
}

} // namespace

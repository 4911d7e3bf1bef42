// The follow and fans lists of the seeded student against the stand-in backend: the screens
// made by the module's interface page through 张磊's follows to the end as the user scrolls,
// and his own fans list, each row a person the backend lists.
#include "RelationBackendTest.h"

#include "sns/controller/relation/PeoplePageListViewController.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "testsupport/Wait.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class RelationListsBackendTest : public RelationBackendTest {
protected:
    PeoplePageListViewController* open(bool follows)
    {
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        auto* navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        const auto sns = SNSInterfaceInstance::singleton();
        UIViewController* made = follows ? sns->followListViewControllerWithUserID(kZhangLei, u"张磊"_s)
                                         : sns->fansListViewControllerWithUserID(kZhangLei, u"张磊"_s);
        navigation->pushViewController(made, false);
        return dynamic_cast<PeoplePageListViewController*>(made);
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

TEST_F(RelationListsBackendTest, TheFollowListPagesThroughEveryFollowAndTheFansListEveryFan)
{
    for (const bool follows : {true, false}) {
        SCOPED_TRACE(follows ? "follows" : "fans");
        PeoplePageListViewController* screen = open(follows);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(scrollThrough(screen));
        EXPECT_FALSE(screen->bNetException());
        ASSERT_FALSE(screen->records().isEmpty());
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), screen->records().size());
        if (follows)
            EXPECT_GT(screen->records().size(), 30) << "more than one page of 30";
        QSet<quint64> ids;
        for (const YbQXPeopleFansPtr& person : screen->records())
            ids.insert(person->_id);
        EXPECT_EQ(ids.size(), screen->records().size()) << "no page asked twice";
    }
}

} // namespace

// The search display over a screen whose table carries the bar in its header: the order of the
// delegate's events, the results table below the bar while text is typed, and the screen's own
// bar delegate still hearing every bar event.
#include "ControllerTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UISearchDisplayController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"

#include <gtest/gtest.h>

#include <memory>

using namespace uikittest;
using namespace Qt::StringLiterals;

namespace {

// A screen with a 30-row table, the bar in its header, and results that echo the bar's text.
class SearchScreen : public UIViewController,
                     public UITableViewDataSource,
                     public UITableViewDelegate,
                     public UISearchBarDelegate,
                     public UISearchDisplayDelegate {
public:
    explicit SearchScreen(EventLog& log) : m_log(log) {}
    ~SearchScreen() override
    {
        if (search) {
            search->setDelegate(nullptr);
            search->setSearchResultsDataSource(nullptr);
            search->setSearchResultsDelegate(nullptr);
        }
    }

    void viewDidLoad() override
    {
        table = new UITableView(view()->bounds());
        table->setDataSource(this);
        table->setDelegate(this);
        view()->addSubview(table);
        bar = new UISearchBar(QRectF(0, 0, 320, 44));
        bar->setDelegate(this);
        table->setTableHeaderView(bar);
        search = std::make_unique<UISearchDisplayController>(bar, this);
        search->setDelegate(this);
        search->setSearchResultsDataSource(this);
        search->setSearchResultsDelegate(this);
    }

    int numberOfRowsInSection(UITableView* tableView, int) override
    {
        return tableView == table ? 30 : static_cast<int>(bar->text().size());
    }
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& path) override
    {
        auto* cell = new UITableViewCell(UITableViewCellStyle::Default, u"row"_s);
        cell->textLabel()->setText(tableView == table ? u"row %1"_s.arg(path.row()) : bar->text());
        return cell;
    }

    bool shouldChangeTextInRange(UISearchBar*, NSRange, const QString& text) override
    {
        m_log.add(u"bar change "_s + text);
        return true;
    }
    void searchBarCancelButtonClicked(UISearchBar*) override
    {
        m_log.add(u"bar cancel"_s);
        bar->setText({});
    }
    void searchDisplayControllerWillBeginSearch(UISearchDisplayController*) override
    {
        m_log.add(u"will begin"_s);
        bar->setShowsCancelButton(true);
    }
    void searchDisplayControllerDidBeginSearch(UISearchDisplayController*) override { m_log.add(u"did begin"_s); }
    void searchDisplayControllerWillEndSearch(UISearchDisplayController*) override { m_log.add(u"will end"_s); }
    void searchDisplayControllerDidEndSearch(UISearchDisplayController*) override { m_log.add(u"did end"_s); }
    bool shouldReloadTableForSearchString(UISearchDisplayController*, const QString& text) override
    {
        m_log.add(u"reload? "_s + text);
        return text != u"ab"_s;
    }

    UITableView* table = nullptr;
    UISearchBar* bar = nullptr;
    std::unique_ptr<UISearchDisplayController> search;

private:
    EventLog& m_log;
};

class UISearchDisplayControllerTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        screen = new SearchScreen(log);
        window->setRootViewController(screen);
        advance(std::chrono::milliseconds(50));
    }

    int resultRows() const
    {
        UITableView* results = screen->search->searchResultsTableView();
        return results->isHidden() ? -1 : results->numberOfRowsInSection(0);
    }

    EventLog log;
    SearchScreen* screen = nullptr; // owned by the window
};

TEST_F(UISearchDisplayControllerTest, TypingShowsResultsBelowTheBarAndCancelEndsTheSearch)
{
    // Scrolled a little, the bar comes back to the top when the search begins.
    screen->table->setContentOffset(QPointF(0, 10));
    ASSERT_TRUE(screen->bar->becomeFirstResponder());
    advance(std::chrono::milliseconds(400));
    EXPECT_TRUE(screen->search->isActive());
    EXPECT_EQ(log.take(), (QStringList{u"will begin"_s, u"did begin"_s}));
    EXPECT_EQ(resultRows(), -1) << "no results table before any text";

    typeInto(screen->bar->searchField(), u"abc"_s);
    EXPECT_EQ(log.take(), (QStringList{u"bar change a"_s, u"reload? a"_s, u"bar change b"_s, u"reload? ab"_s,
                                       u"bar change c"_s, u"reload? abc"_s}));
    EXPECT_EQ(resultRows(), 3);
    const QRectF below = screen->search->searchResultsTableView()->frame();
    EXPECT_EQ(below.top(), 44);
    EXPECT_EQ(below.bottom(), screen->view()->bounds().bottom());
    EXPECT_EQ(screen->table->contentOffset().y(), 0);

    ASSERT_FALSE(screen->bar->cancelButton()->isHidden());
    screen->bar->cancelButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    advance(std::chrono::milliseconds(400));
    EXPECT_EQ(log.take(), (QStringList{u"bar cancel"_s, u"will end"_s, u"did end"_s}));
    EXPECT_FALSE(screen->search->isActive());
    EXPECT_FALSE(screen->bar->isFirstResponder());
    EXPECT_FALSE(screen->bar->showsCancelButton());
    EXPECT_EQ(resultRows(), -1);
    EXPECT_EQ(screen->table->numberOfRowsInSection(0), 30) << "the screen's own table is untouched";
}

TEST_F(UISearchDisplayControllerTest, ADelegateThatRefusesTheReloadKeepsTheOldRows)
{
    tapView(screen->bar->searchField());
    typeInto(screen->bar->searchField(), u"a"_s);
    ASSERT_EQ(resultRows(), 1);
    UITableViewCell* before = screen->search->searchResultsTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_NE(before, nullptr);
    typeInto(screen->bar->searchField(), u"b"_s);
    // "ab" is refused: the table still shows what it showed for "a".
    UITableViewCell* after = screen->search->searchResultsTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->textLabel()->text(), u"a"_s);
}

TEST_F(UISearchDisplayControllerTest, DetachingGivesTheBarBackToTheScreen)
{
    screen->search.reset();
    EXPECT_EQ(screen->bar->delegate(), static_cast<UISearchBarDelegate*>(screen));
    typeInto(screen->bar->searchField(), u"x"_s);
    EXPECT_EQ(log.take(), QStringList{u"bar change x"_s}) << "no search begins without the controller";
}

} // namespace

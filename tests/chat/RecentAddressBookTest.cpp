// What the address book adds to the conversation list through its makers: the search bar in
// the list's table header, and the strip of tabs that opens the address book on a page.
#include "RecentListTest.h"

#include "chat/controller/AddressBookMakers.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UISearchBar.h"

using namespace chattest;

namespace recent_address_book_test {

// The address book's search as the list sees it: a bar and nothing else.
class BarOnlyHeader : public RecentSearchHeader {
public:
    explicit BarOnlyHeader(UISearchBar* bar)
        : m_bar(bar)
    {
    }
    UISearchBar* searchBar() const override { return m_bar; }

private:
    QPointer<UISearchBar> m_bar;
};

class RecentAddressBookTest : public RecentListTest {
protected:
    void TearDown() override
    {
        RecentListTest::TearDown();
        AddressBookMakers::install({});
    }
    // Installs makers that record the lists they made a header for and the pages asked for.
    void installMakers()
    {
        AddressBookMakers makers;
        makers.makeSearchHeader = [this](UIViewController* madeFor) -> std::unique_ptr<RecentSearchHeader> {
            headersMadeFor.append(madeFor);
            return std::make_unique<BarOnlyHeader>(new UISearchBar(QRectF(0, 0, 100, 30)));
        };
        makers.makeAddrBook = [this](qint64 selectType) -> UIViewController* {
            pagesAsked.append(selectType);
            auto* page = ZqBaseViewController::create<ZqBaseViewController>();
            page->setTitle(QStringLiteral("address book %1").arg(selectType));
            return page;
        };
        AddressBookMakers::install(std::move(makers));
    }

    QList<UIViewController*> headersMadeFor;
    QList<qint64> pagesAsked;
};

TEST_F(RecentAddressBookTest, TheListPutsTheSearchBarInItsTableHeaderAndTheFolderDoesNot)
{
    struct Case {
        const char* name;
        bool makers;
        bool folder;
        bool header;
    };
    const Case cases[] = {
        {"the list with the address book", true, false, true},
        {"the folder", true, true, false},
        {"the list without the address book", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headersMadeFor.clear();
        AddressBookMakers::install({});
        if (c.makers)
            installMakers();
        storeRow(RecentInfo::FriendRow, QStringLiteral("3000002"), at(9), QStringLiteral("hi"));
        openList(c.folder);
        UIView* header = list->tableView()->tableHeaderView();
        if (c.header) {
            ASSERT_TRUE(list->searchComponent());
            EXPECT_EQ(headersMadeFor, (QList<UIViewController*>{list}));
            ASSERT_EQ(header, list->searchComponent()->searchBar());
            EXPECT_EQ(header->frame(), QRectF(0, 0, list->view()->bounds().width(), 44));
            // The rows start below the bar.
            const NSIndexPath first = NSIndexPath::indexPathForRow(0, list->tableView()->numberOfSections() - 1);
            EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(first).top(), 44);
        } else {
            EXPECT_FALSE(list->searchComponent());
            EXPECT_FALSE(header);
            EXPECT_TRUE(headersMadeFor.isEmpty());
        }
        closeChatScreen(*window);
    }
}

TEST_F(RecentAddressBookTest, HideKeyboardGivesUpTheSearchBarsKeyboard)
{
    installMakers();
    openList();
    UISearchBar* bar = list->searchComponent()->searchBar();
    uikittest::tapView(bar->searchField());
    ASSERT_TRUE(bar->isFirstResponder());
    list->hideKeyboard();
    EXPECT_FALSE(bar->isFirstResponder());
    list->hideKeyboard(); // nothing to give up: nothing happens
    EXPECT_FALSE(bar->isFirstResponder());
}

TEST_F(RecentAddressBookTest, TheTabStripLaysOutOneButtonPerTitle)
{
    struct Case {
        const char* name;
        QStringList titles;
        QList<QRectF> frames;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one fills the strip", {QStringLiteral("a")}, {QRectF(0, 0, 320, 44)}},
        {"four share it",
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
         {QRectF(0, 0, 80, 44), QRectF(80, 0, 80, 44), QRectF(160, 0, 80, 44), QRectF(240, 0, 80, 44)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIView strip(QRectF(0, 0, 320, 44));
        QList<int> tapped;
        TabRecentDecorator::createCollectView(&strip, c.titles, [&tapped](UIButton* button) { tapped.append(button->tag()); });
        const QList<UIButton*> buttons = uikittest::subviewsOfType<UIButton>(&strip);
        ASSERT_EQ(buttons.size(), c.frames.size());
        for (int i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->frame(), c.frames[i]);
            EXPECT_EQ(buttons[i]->tag(), i);
            EXPECT_EQ(buttons[i]->titleForState(UIControlStateFlag::Normal), c.titles[i]);
            EXPECT_EQ(buttons[i]->titleColorForState(UIControlStateFlag::Normal), QColor(94, 80, 67));
            buttons[i]->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        }
        QList<int> expected;
        for (int i = 0; i < c.titles.size(); ++i)
            expected.append(i);
        EXPECT_EQ(tapped, expected);
    }
    // Nothing to fill.
    TabRecentDecorator::createCollectView(nullptr, {QStringLiteral("a")}, [](UIButton*) {});
}

TEST_F(RecentAddressBookTest, EachTabOpensTheAddressBookOnItsPage)
{
    installMakers();
    openList(false, false, true);
    const QList<UIImageView*> strips = uikittest::subviewsOfType<UIImageView>(list->view());
    UIImageView* strip = nullptr;
    for (UIImageView* view : strips) {
        if (view->superview() == list->view() && view->frame().height() == TabRecentDecorator::kStripHeight)
            strip = view;
    }
    ASSERT_TRUE(strip);
    const QRectF bounds = list->view()->bounds();
    EXPECT_EQ(strip->frame(), QRectF(0, gNavigationHeaderHeight, bounds.width(), 44));
    EXPECT_EQ(list->tableView()->frame(),
              QRectF(0, gNavigationHeaderHeight + 44, bounds.width(), bounds.height() - gNavigationHeaderHeight - 49 - 44));
    const QList<UIButton*> tabs = uikittest::subviewsOfType<UIButton>(strip);
    ASSERT_EQ(tabs.size(), 4);
    EXPECT_EQ(tabs[0]->titleForState(UIControlStateFlag::Normal), QStringLiteral("关注"));
    EXPECT_EQ(tabs[3]->titleForState(UIControlStateFlag::Normal), QStringLiteral("公众号"));

    for (int page : {2, 0}) {
        uikittest::tapView(tabs[page]);
        advance(std::chrono::milliseconds(500));
        EXPECT_EQ(navigation->topViewController()->title(), QStringLiteral("address book %1").arg(page));
        navigation->popViewControllerAnimated(false);
        advance(std::chrono::milliseconds(50));
        ASSERT_EQ(navigation->topViewController(), list);
    }
    EXPECT_EQ(pagesAsked, (QList<qint64>{2, 0}));
}

} // namespace recent_address_book_test

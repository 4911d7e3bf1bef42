// The square's combined search panels at the stand-in backend: the keyword limit, the empty,
// grouped and single-kind tables with their footer, the network down and a failing search,
// keystrokes on the virtual clock settling into one search, an answer of a superseded keyword
// kept off the table, and what a row opens.
#include "BrowseScreenEnvironment.h"

#include "square/controller/SearchScopeAndPostComponent.h"
#include "square/controller/SearchTeamAndPostComponent.h"
#include "square/model/CommunityInfo.h"
#include "square/model/SearchRecords.h"
#include "square/view/SearchEmplyCell.h"
#include "square/view/SearchPostResultCell.h"
#include "square/view/SearchTeamResultCell.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UILabel.h"
#include "uikit/UITextField.h"

#include "platform/Services.h"
#include "platform/VirtualClock.h"

#include "testsupport/FakeReachability.h"
#include "uikittest/UIKitTestSupport.h"

#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A row as text: "T" a team, "P" a post, "C" a community, the caption of a view-more row,
// "empty" the empty-result row.
QString rowKind(UITableViewCell* cell)
{
    if (dynamic_cast<SearchEmplyCell*>(cell))
        return u"empty"_s;
    if (dynamic_cast<SearchTeamResultCell*>(cell))
        return u"T"_s;
    if (dynamic_cast<SearchPostResultCell*>(cell))
        return u"P"_s;
    if (cell && cell->reuseIdentifier() == SearchKindCellHandler::kMoreCellIdentifier)
        return cell->textLabel()->text();
    return u"?"_s;
}

class SearchPanelTest : public BrowseScreenEnvironment {
protected:
    void SetUp() override
    {
        BrowseScreenEnvironment::SetUp();
        platform::Clock::setShared(clock);
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        initialUIScreenParam();
        platform::Services::setReachability(reachability);
        window->setBackgroundColor(Qt::white);
    }
    void TearDown() override
    {
        panel.reset();
        platform::Services::setReachability(nullptr);
        UIImage::setSearchPaths({});
        BrowseScreenEnvironment::TearDown();
        platform::Clock::setShared(nullptr);
    }

    // The panel over a plain host screen in the window, its bar at the top, the search begun.
    template<typename Panel = SearchScopeAndPostComponent>
    Panel* open()
    {
        host = new UIViewController();
        showPushed(host);
        auto made = std::make_unique<Panel>(host, QRectF(0, 0, 320, 44));
        Panel* shown = made.get();
        panel = std::move(made);
        host->view()->addSubview(panel->getSearchBarView());
        uikittest::tapView(panel->getSearchBarView()->searchField());
        advance(100ms);
        return shown;
    }
    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            clock->advance(std::min(16ms, duration - done));
    }
    bool advanceUntil(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                          testsupport::kBackendPatience);
    }
    QLineEdit* editor() const { return panel->getSearchBarView()->searchField()->findChild<QLineEdit*>(); }
    // One keystroke into the bar: a character, or a backspace for an empty text.
    void key(const QString& text)
    {
        const int code = text.isEmpty() ? Qt::Key_Backspace : 0;
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(editor(), &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(editor(), &release);
    }
    // Types the text and waits until its search has answered.
    void search(const QString& text)
    {
        uikittest::typeInto(panel->getSearchBarView()->searchField(), text);
        pressSearch();
    }
    void pressSearch()
    {
        const int before = count(kForum + u"posts_search"_s);
        panel->searchBarSearchButtonClicked(panel->getSearchBarView());
        EXPECT_TRUE(advanceUntil([&] { return count(kForum + u"posts_search"_s) > before && !panel->isEmptyData(); }));
        advance(50ms);
    }
    UITableView* results() const { return panel->resultsTableView(); }
    // The found posts the panel holds, without a view-more row.
    QList<std::shared_ptr<SearchPost>> foundPosts() const
    {
        QList<std::shared_ptr<SearchPost>> posts;
        for (const auto& item : panel->uiDataDic().value(SearchService::SearchPostKey)->getAllObjects())
            if (!std::dynamic_pointer_cast<SearchViewMoreItem>(item))
                posts << std::dynamic_pointer_cast<SearchPost>(item);
        return posts;
    }
    // Each section as "title: rows", sections joined by " | ".
    QString layout()
    {
        UITableView* table = results();
        table->reloadData();
        QStringList sections;
        for (int section = 0; section < panel->numberOfSectionsInTableView(table); ++section) {
            QStringList rows;
            for (int row = 0; row < panel->numberOfRowsInSection(table, section); ++row) {
                // A cell asked for outside the table is the asker's.
                const std::unique_ptr<UITableViewCell> cell(panel->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, section)));
                rows << rowKind(cell.get());
            }
            const QString title = panel->isEmptyData() ? QString() : panel->getGroupCateNameWithSection(section);
            sections << (title.isEmpty() ? QString() : title + u": "_s) + rows.join(u' ');
        }
        return sections.join(u" | "_s);
    }
    bool footerShown() const
    {
        ZqRefreshControl* control = zq_loadMoreControl(results());
        return control && !control->isHidden();
    }
    static QString shownDetailText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->detailsLabelText() : QString();
    }
    static QString shownText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }

    void scriptPosts(int count, int total, int stallMs = 0, const QString& text = u"校园"_s)
    {
        QJsonArray posts;
        for (int i = 1; i <= count; ++i)
            posts.append(QJsonObject{{u"id"_s, i}, {u"match_text"_s, u"%1 %2"_s.arg(text).arg(i)}, {u"post"_s, QJsonObject{{u"tid"_s, i}}}});
        script(kForum + u"posts_search"_s, 200, QJsonObject{{u"total"_s, total}, {u"count"_s, count}, {u"posts"_s, posts}}, 1,
               stallMs);
    }
    void scriptTeams(int count, int total)
    {
        QJsonArray teams;
        for (int i = 1; i <= count; ++i)
            teams.append(QJsonObject{{u"id"_s, i}, {u"name"_s, u"校园小组%1"_s.arg(i)}});
        const QJsonObject body{{u"total"_s, total}, {u"list"_s, teams}};
        control(u"/control/script"_s, {{u"path"_s, QString(kForum + u"team_search/"_s)}, {u"server"_s, u"main"_s}, {u"times"_s, 1},
                                        {u"status"_s, 200}, {u"body"_s, body}, {u"prefix"_s, true}});
    }
    void scriptCommunities(int count, int total)
    {
        QJsonArray communities;
        for (int i = 1; i <= count; ++i)
            communities.append(QJsonObject{{u"id"_s, i}, {u"name"_s, u"校园社团%1"_s.arg(i)}});
        script(u"/life/api/communities"_s, 200, QJsonObject{{u"total"_s, total}, {u"list"_s, communities}, {u"words"_s, QJsonArray()}});
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    UIViewController* host = nullptr; // owned by the navigation controller
    std::unique_ptr<SearchScopeAndPostComponent> panel;
};

} // namespace

TEST(SearchKeywordLimitTest, MeasuresHalvesAndCutsAtFortyUnitsOfWeight)
{
    const QString chinese20 = QString(20, u'校');
    const QString ascii40 = QString(40, u'a');
    struct Case {
        const char* name;
        QString text;
        qint64 length;
        bool overLimit;
        QString searched;
    } const cases[] = {
        {"20 Chinese", chinese20, 20, false, chinese20},
        {"21 Chinese", chinese20 + u'园', 21, true, chinese20},
        {"40 ASCII", ascii40, 20, false, ascii40},
        {"41 ASCII", ascii40 + u'b', 21, true, ascii40},
        {"39 ASCII and one Chinese", QString(39, u'a') + u'校', 21, true, QString(39, u'a') + u'校'},
        {"a space counts half", u"ab c"_s, 2, false, u"ab c"_s},
        {"a space in the cut counts 1", QString(19, u'校') + u" 园"_s, 21, true, QString(19, u'校') + u" 园"_s},
        {"blanks only", u"   "_s, 0, false, u"   "_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SearchScopeAndPostComponent::lengthOfContent(c.text), c.length);
        EXPECT_EQ(SearchScopeAndPostComponent::isWordCountMoreThanLimit(c.text), c.overLimit);
        EXPECT_EQ(SearchScopeAndPostComponent::cutOfContent(c.text), c.searched);
    }
}

TEST_F(SearchPanelTest, TheTableShowsNothingFoundSeveralKindsOrOneKindWithItsFooter)
{
    struct Case {
        const char* name;
        bool teamsAndPosts; // the team browse's panel
        int posts, postsTotal, teams, teamsTotal;
        QString layout;
        bool footer;
        const char* gallery;
    } const cases[] = {
        {"nothing found", false, 0, 0, 0, 0, u"empty"_s, false, "square_search_empty.png"},
        {"two kinds, cut", false, 12, 30, 5, 9,
         u"小组 ( 9 ): T T T 查看更多小组结果 | 帖子 ( 30 ): P P P P P P P P P P 查看更多帖子结果"_s, false,
         "square_search_grouped.png"},
        {"two kinds, whole", false, 2, 2, 3, 3, u"小组 ( 3 ): T T T | 帖子 ( 2 ): P P"_s, false, nullptr},
        {"one kind", false, 0, 0, 4, 4, u"小组 ( 4 ): T T T T"_s, true, "square_search_single.png"},
        {"the team browse's panel", true, 2, 2, 1, 1, u"小组 ( 1 ): T | 帖子 ( 2 ): P P"_s, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int communityAsks = count(u"/life/api/communities"_s);
        scriptPosts(c.posts, c.postsTotal);
        scriptTeams(c.teams, c.teamsTotal);
        if (!c.teamsAndPosts)
            scriptCommunities(0, 0);
        if (c.teamsAndPosts)
            open<SearchTeamAndPostComponent>();
        else
            open();
        uikittest::typeInto(panel->getSearchBarView()->searchField(), u"校园"_s);
        panel->searchBarSearchButtonClicked(panel->getSearchBarView());
        const std::shared_ptr<SearchService> service = panel->searchService();
        // Every kind searched stored its page; then the grouped result reaches the panel.
        ASSERT_TRUE(advanceUntil([&] {
            return service->postsPage == 2 && service->teamPage == 2 && (c.teamsAndPosts || service->communityPage == 2);
        }));
        ASSERT_TRUE(advanceUntil([&] { return panel->isEmptyData() == (c.posts + c.teams == 0) && panel->searchText() == u"校园"_s; }));
        advance(100ms);
        EXPECT_EQ(layout(), c.layout);
        EXPECT_EQ(footerShown(), c.footer);
        EXPECT_EQ(panel->heightForHeaderInSection(results(), 0), panel->isEmptyData() ? 0 : 36);
        if (panel->isEmptyData()) {
            EXPECT_EQ(panel->heightForRowAtIndexPath(results(), NSIndexPath::indexPathForRow(0, 0)), results()->frame().height());
            EXPECT_FALSE(panel->viewForHeaderInSection(results(), 0));
        }
        EXPECT_EQ(count(u"/life/api/communities"_s) - communityAsks, c.teamsAndPosts ? 0 : 1);
        if (c.gallery)
            uikittest::saveGalleryImage(QString::fromLatin1(c.gallery));
        panel.reset();
    }
}

TEST_F(SearchPanelTest, OneKindPagesItsRowsUntilTheServerHasNoMore)
{
    // The seeded posts holding "校园" alone answer.
    scriptTeams(0, 0);
    scriptCommunities(0, 0);
    open();
    search(u"校园"_s);
    EXPECT_EQ(panel->getGroupCateNameWithSection(0), u"帖子 ( 45 )"_s);
    EXPECT_EQ(panel->numberOfRowsInSection(results(), 0), 20);
    EXPECT_TRUE(footerShown());
    EXPECT_EQ(loadMoreFlag(results()), ZqRefreshLoadMoreContentView::LoadMoreAvailable);

    struct Step {
        int rows;
        qint64 flag;
    } const steps[] = {{40, ZqRefreshLoadMoreContentView::LoadMoreAvailable}, {45, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rows);
        zq_beginLoadMore(results());
        ASSERT_TRUE(advanceUntil([&] { return !loadingMore(results()); }));
        EXPECT_EQ(panel->numberOfRowsInSection(results(), 0), step.rows);
        EXPECT_EQ(loadMoreFlag(results()), step.flag);
        EXPECT_EQ(panel->getGroupCateNameWithSection(0), u"帖子 ( 45 )"_s) << "titles keep the first page's total";
    }
    // Every row is a post holding the keyword.
    for (const auto& post : foundPosts()) {
        ASSERT_TRUE(post);
        EXPECT_TRUE(post->matchText.contains(u"校园"_s));
    }
}

TEST_F(SearchPanelTest, TheNetworkDownAndAFailingSearchLeaveTheTableAsItWas)
{
    scriptTeams(0, 0);
    scriptCommunities(0, 0);
    open();
    search(u"校园"_s);
    ASSERT_EQ(panel->numberOfRowsInSection(results(), 0), 20);

    // A next page with the network down: the message, the footer stops, the rows stay.
    reachability->setStatus(platform::NetworkStatus::NotReachable);
    const int asked = count(kForum + u"posts_search"_s);
    zq_beginLoadMore(results());
    EXPECT_TRUE(advanceUntil([&] { return !loadingMore(results()); }));
    EXPECT_EQ(shownDetailText(), platform::localizedString(u"Common_msg_Network_DisConnect"_s));
    EXPECT_EQ(panel->numberOfRowsInSection(results(), 0), 20);

    // A keystroke with the network down: the message again, an empty table, nothing asked.
    ProgressHUDEx::instance().hide(false);
    key(u"x"_s);
    advance(400ms);
    EXPECT_EQ(shownDetailText(), platform::localizedString(u"Common_msg_Network_DisConnect"_s));
    EXPECT_EQ(layout(), u"empty"_s);
    EXPECT_EQ(count(kForum + u"posts_search"_s), asked);

    // A failing kind: its text for a moment, and still the empty row.
    reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
    script(kForum + u"posts_search"_s, 500, QJsonObject{{u"error_code"_s, 1}, {u"err_msg"_s, u"服务器开小差了"_s}});
    scriptTeams(1, 1);
    scriptCommunities(0, 0);
    panel->searchBarSearchButtonClicked(panel->getSearchBarView());
    ASSERT_TRUE(advanceUntil([&] { return !shownText().isEmpty(); }));
    EXPECT_EQ(layout(), u"empty"_s);
    EXPECT_EQ(count(kForum + u"posts_search"_s), asked + 1);
}

TEST_F(SearchPanelTest, AKeywordPastTheLimitIsCutAndTold)
{
    scriptTeams(0, 0);
    scriptCommunities(0, 0);
    open();
    const QString typed = QString(20, u'校') + u"园"_s;
    uikittest::typeInto(panel->getSearchBarView()->searchField(), typed);
    panel->searchBarSearchButtonClicked(panel->getSearchBarView());
    EXPECT_EQ(shownDetailText(), SearchScopeAndPostComponent::kLimitMessage);
    EXPECT_EQ(panel->searchText(), QString(20, u'校'));
    EXPECT_EQ(panel->getSearchBarView()->text(), typed) << "the bar keeps what was typed";
    ASSERT_TRUE(advanceUntil([&] { return panel->searchService()->teamPage == 2; }));
    EXPECT_EQ(count(kForum + u"team_search/keyword/%1/page/1/size/20"_s.arg(QString(20, u'校'))), 1);
    // The posts' request of the same search reaches the backend too before the case ends: the
    // next case counts the requests of the same backend from its fresh start.
    EXPECT_TRUE(advanceUntil([&] { return count(kForum + u"posts_search"_s) == 1; }));
}

TEST_F(SearchPanelTest, KeystrokesOnTheVirtualClockSettleIntoOneSearchOfTheLastKeyword)
{
    // Every search answer takes 100 ms.
    control(u"/control/forum/latency"_s, {{u"group"_s, u"all"_s}, {u"ms"_s, 100}});
    control(u"/control/square"_s, {{u"latencyMs"_s, 100}});
    open();
    // 20 keystrokes, ten a second: a keyword typed, taken back to "校园", a space and its removal.
    QStringList keys;
    for (const QChar c : u"校园篮球社团活动报名"_s)
        keys << QString(c);
    for (int i = 0; i < 8; ++i)
        keys << QString();
    keys << u" "_s << QString();
    ASSERT_EQ(keys.size(), 20);
    for (const QString& stroke : keys) {
        key(stroke);
        advance(100ms);
        EXPECT_TRUE(panel->isEmptyData()) << "no rows while typing";
    }
    EXPECT_EQ(panel->getSearchBarView()->text(), u"校园"_s);
    ASSERT_TRUE(advanceUntil([&] { return !panel->isEmptyData(); }));

    // One combined search: a request per kind, all for the last keyword.
    EXPECT_EQ(count(kForum + u"posts_search"_s), 1);
    EXPECT_EQ(count(u"/life/api/communities"_s), 1);
    EXPECT_EQ(count(kForum + u"team_search/keyword/校园/page/1/size/20"_s), 1);
    EXPECT_EQ(panel->searchText(), u"校园"_s);
    for (const auto& post : foundPosts()) {
        ASSERT_TRUE(post);
        EXPECT_TRUE(post->matchText.contains(u"校园"_s)) << post->matchText.toStdString();
    }
}

TEST_F(SearchPanelTest, AnAnswerOfASupersededKeywordNeverReachesTheTable)
{
    // The search of "旧" answers 800 ms late (on the shared clock) with rows of its own.
    scriptPosts(20, 99, 800, u"旧"_s);
    scriptTeams(0, 0);
    scriptCommunities(0, 0);
    open();
    uikittest::typeInto(panel->getSearchBarView()->searchField(), u"旧"_s);
    panel->searchBarSearchButtonClicked(panel->getSearchBarView());
    ASSERT_TRUE(advanceUntil([&] { return count(kForum + u"posts_search"_s) == 1; }));
    advance(600ms);

    // The user types on; before the keys have rested, the old answer arrives and is kept out.
    key(QString());
    key(u"校"_s);
    key(u"园"_s);
    const std::shared_ptr<SearchService> service = panel->searchService();
    // The backend starts its stall only when it gets to the request, which under load may be
    // well after the count: the user keeps typing (a key and its undo) until the answer is in,
    // so the new search waits however long that takes.
    const auto typingOn = [&](std::chrono::milliseconds step) {
        clock->advance(std::min(step, 100ms));
        key(QString());
        key(u"园"_s);
    };
    ASSERT_TRUE(testsupport::waitAdvancing(typingOn, [&] { return service->postsTotal == 99; }, testsupport::kBackendPatience));
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isEmptyData());
    EXPECT_EQ(layout(), u"empty"_s);

    // The new keyword's search shows its own rows.
    ASSERT_TRUE(advanceUntil([&] { return !panel->isEmptyData(); }));
    EXPECT_EQ(panel->searchText(), u"校园"_s);
    EXPECT_EQ(panel->postListTotal(), 45u);
    for (const auto& post : foundPosts()) {
        ASSERT_TRUE(post);
        EXPECT_FALSE(post->matchText.contains(u"旧"_s));
    }
}

TEST_F(SearchPanelTest, ARowOpensItsPostOrTeamAndTheEmptyRowNothing)
{
    scriptTeams(2, 2);
    scriptCommunities(0, 0);
    open();
    search(u"校园"_s);
    ASSERT_EQ(layout(), u"小组 ( 2 ): T T | 帖子 ( 45 ): P P P P P P P P P P 查看更多帖子结果"_s);
    panel->didSelectRowAtIndexPath(results(), NSIndexPath::indexPathForRow(1, 0));
    const auto post = std::dynamic_pointer_cast<SearchPost>(panel->uiDataDic().value(SearchService::SearchPostKey)->objectAtIndex(0));
    ASSERT_TRUE(post);
    panel->didSelectRowAtIndexPath(results(), NSIndexPath::indexPathForRow(0, 1));
    EXPECT_EQ(square->calls, (QStringList{u"team side 2 校园小组2"_s, u"post %1 0"_s.arg(post->post->postId)}));

    square->calls.clear();
    panel->getSearchBarView()->setText(QString());
    key(u" "_s);
    advance(400ms);
    ASSERT_EQ(layout(), u"empty"_s);
    panel->didSelectRowAtIndexPath(results(), NSIndexPath::indexPathForRow(0, 0));
    EXPECT_TRUE(square->calls.isEmpty());
}

// The conversation list's search: spaces kept out of the bar, the list's rows matched by name or
// last text, the directory's users after them (a conversation partner only once) with the
// network-search row while the results are few, the server's user search behind that row (against
// the stand-in backend), and each result opening its screen.
#include "RecentListTest.h"

#include "chat/controller/RecentSearchBarDecorator.h"

#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "org/core/OrgInterface.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "user/UserInterfaceInstance.h"
#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "shell/core/InterfaceFactory.h"

#include "uikit/UILabel.h"
#include "uikit/UITextField.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/TempDir.h"

#include <QJsonObject>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace recent_search_test {

constexpr quint32 kUnit = 77;

// Answers every directory search at once with the ids given for its text.
class AnsweringDirectory final : public OrgInterface {
public:
    void searchOrgUserUids(const QString& keyword, UidsCompletion complete) override
    {
        asked.append(keyword);
        complete(answers.value(keyword));
    }
    QHash<QString, QList<qint64>> answers;
    QStringList asked;
};

// Records which screen each operation would open.
class TitledScreens final : public ChatScreenFactory {
public:
    UIViewController* createChatController(std::uint64_t uid, std::uint64_t unitId) override
    {
        return made(u"chat %1 unit %2"_s.arg(uid).arg(unitId));
    }
    UIViewController* createGroupChatController(const QString& groupId) override { return made(u"group "_s + groupId); }
    UIViewController* createSystemMessageController() override { return made(u"system"_s); }
    UIViewController* createSystemAnnouncementController(const QString& groupId) override
    {
        return made(u"announcements "_s + groupId);
    }
    UIViewController* createPublicMessageController(std::uint64_t id) override { return made(u"account %1"_s.arg(id)); }

private:
    static UIViewController* made(const QString& title)
    {
        auto* screen = new UIViewController;
        screen->setTitle(title);
        return screen;
    }
};

class TitledHomes final : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        auto* screen = new UIViewController;
        screen->setTitle(u"home %1 %2"_s.arg(uid).arg(name));
        return screen;
    }
};

class RecentSearchTest : public RecentListTest {
protected:
    void SetUp() override
    {
        RecentListTest::SetUp();
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kOrgInterface, [directory = directory] { return directory; });
        registry.registerCreator(InterfaceFactory::kPersonalHomeInterface, [] { return std::make_shared<TitledHomes>(); });
        IMInterface::registerInterface(registry);
        ChatScreenFactory::install(std::make_shared<TitledScreens>());
        CurUserInfo::instance().setDwUnitId(kUnit);
    }
    void TearDown() override
    {
        ChatScreenFactory::install(nullptr);
        RecentListTest::TearDown();
    }

    // The list (or the folder) with the search link at the head of its chain.
    void openSearchableList(bool folder = false)
    {
        list = ZqBaseViewController::create<RecentViewController>();
        list->setIsPspController(folder);
        auto recorder = RecentDecorator::make<RecordingRecentDecorator>(list, nullptr);
        recording = recorder.get();
        auto head = RecentDecorator::make<RecentSearchBarDecorator>(list, recorder);
        search = head.get();
        list->setDecorator(head);
        auto rows = std::make_shared<KeyRowsHandler>(list, nameGate);
        handler = rows.get();
        list->setHandler(rows);
        search->setHandler(handler);
        navigation = new UINavigationController(list);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        ASSERT_TRUE(testsupport::waitUntil([this] { return recording->loaded > 0; }));
        layout();
    }
    QStringList recentResults() const
    {
        QStringList keys;
        if (search->searchResultdic())
            for (const RecentInfoPtr& row : search->searchResultdic()->recent)
                keys << u"%1:%2"_s.arg(row->dwType).arg(row->strUid);
        return keys;
    }
    static QString networkRow() { return platform::localizedString(u"Net_Organize_Search_btn_title"_s); }
    // Taps the result and answers the title of the screen pushed (empty when none).
    QString open(int section, int row)
    {
        UITableView* results = search->searchController()->searchResultsTableView();
        const qsizetype before = navigation->viewControllers().size();
        search->didSelectRowAtIndexPath(results, NSIndexPath::indexPathForRow(row, section));
        return navigation->viewControllers().size() > before ? navigation->viewControllers().last()->title() : QString();
    }

    UITableView* results() const { return search->searchController()->searchResultsTableView(); }
    // A finger on the bar, then the text typed into it.
    void typeSearch(const QString& text)
    {
        uikittest::tapView(search->searchBar());
        advance(std::chrono::milliseconds(300));
        uikittest::typeInto(search->searchBar()->searchField(), text);
        advance(std::chrono::milliseconds(300));
        results()->layoutIfNeeded();
    }
    // The results table's cell at the row of the directory section, scrolled into view.
    UITableViewCell* directoryCell(int row)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, 1);
        results()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Bottom, false);
        results()->layoutIfNeeded();
        return results()->cellForRowAtIndexPath(path);
    }
    UITableViewCell* lastDirectoryCell() { return directoryCell(search->numberOfRowsInSection(results(), 1) - 1); }
    static bool isNetworkRowCell(UITableViewCell* cell)
    {
        return cell && cell->reuseIdentifier() == u"SearchButtonCell"_s && cell->textLabel()->text() == networkRow();
    }

    std::shared_ptr<AnsweringDirectory> directory = std::make_shared<AnsweringDirectory>();
    RecentSearchBarDecorator* search = nullptr; // owned by the list's chain
};

TEST_F(RecentSearchTest, TheSubscriptionFolderHasNoBar)
{
    openSearchableList(true);
    EXPECT_EQ(search->searchBar(), nullptr);
    EXPECT_EQ(list->tableView()->tableHeaderView(), nullptr);
}

TEST_F(RecentSearchTest, SpacesNeverEnterTheBar)
{
    openSearchableList();
    UISearchBar* bar = search->searchBar();
    ASSERT_TRUE(bar);
    struct Case {
        const char* what;
        QString before;
        NSRange range;
        QString typed;
        bool accepted;
        QString after;
        qsizetype caret;
    };
    const Case cases[] = {
        {"no space: taken as typed", u"ab"_s, {2, 0}, u"c"_s, true, u"ab"_s, -1},
        {"pasted with spaces", u"ab"_s, {1, 0}, u" x y "_s, false, u"axyb"_s, 3},
        {"replacing a selection", u"hello"_s, {1, 3}, u"a b"_s, false, u"habo"_s, 3},
        {"only spaces", u"ab"_s, {2, 0}, u"  "_s, false, u"ab"_s, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        bar->setText(row.before);
        EXPECT_EQ(search->shouldChangeTextInRange(bar, row.range, row.typed), row.accepted);
        EXPECT_EQ(bar->text(), row.after);
        if (row.caret >= 0) {
            EXPECT_EQ(bar->searchField()->selectedRange(), (NSRange{row.caret, 0}));
        }
    }
}

TEST_F(RecentSearchTest, TheNetworkRowIsOfferedUpToThirtyNineResults)
{
    const auto rows = [](int count) {
        QList<RecentInfoPtr> made;
        for (int i = 0; i < count; ++i)
            made << newRow(4000, QString::number(5000 + i), 0, {}, 0);
        return made;
    };
    const auto ids = [](int count) {
        QList<qint64> made;
        for (int i = 0; i < count; ++i)
            made << 9000 + i;
        return made;
    };
    struct Case {
        int recent;
        int found;
        bool offered;
    };
    const Case cases[] = {{0, 0, true}, {20, 19, true}, {39, 0, true}, {20, 20, false}, {0, 40, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.recent << " + " << row.found);
        const QVariantList entries = RecentSearchBarDecorator::organizerEntries(rows(row.recent), ids(row.found), u"net"_s);
        EXPECT_EQ(entries.size(), row.found + (row.offered ? 1 : 0));
        EXPECT_EQ(!entries.isEmpty() && entries.last() == QVariant(u"net"_s), row.offered);
    }
}

TEST_F(RecentSearchTest, RowsMatchByNameOrTextAndAPartnerIsListedOnce)
{
    storeRow(4000, u"100"_s, 30, u"see you at Noon"_s);
    storeRow(4000, u"101"_s, 20, u"lunch?"_s);
    storeRow(4001, u"g7"_s, 10, u"Noon meeting"_s);
    openSearchableList();
    directory->answers.insert(u"Noon"_s, {100, 300, 301});

    search->filterContentForSearchText(u"Noon"_s);
    EXPECT_EQ(recentResults(), (QStringList{u"4000:100"_s, u"4001:g7"_s}));
    const QVariantList organizer = search->searchResultdic()->organizer;
    EXPECT_EQ(organizer, (QVariantList{QVariant::fromValue(quint64(300)), QVariant::fromValue(quint64(301)), networkRow()}));
    EXPECT_EQ(search->numberOfSectionsInTableView(nullptr), 2);
    EXPECT_EQ(search->numberOfRowsInSection(nullptr, 1), 3);

    struct Case {
        QString text;
        QStringList found;
    };
    const Case cases[] = {
        {u"noon"_s, {}},                       // capitals count
        {u"101"_s, {u"4000:101"_s}},           // the name (the key here)
        {u"lunch"_s, {u"4000:101"_s}},
        {QString(), {}},                        // an empty text finds no conversation
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.text.toStdString());
        search->filterContentForSearchText(row.text);
        EXPECT_EQ(recentResults(), row.found);
        EXPECT_EQ(search->searchResultdic()->organizer.last(), QVariant(networkRow())) << "offered, nothing found there";
    }
}

TEST_F(RecentSearchTest, ResultsOpenTheirScreens)
{
    CurUserInfo::instance().setQwUid(ChatFixtureDatabase::kMe);
    const QString headline = u"%1-u"_s.arg(kUnit);
    storeRow(4000, u"100"_s, 50, u"x"_s);
    storeRow(4001, headline, 40, u"x"_s);
    storeRow(4001, u"g7"_s, 30, u"x"_s);
    storeRow(4002, QString(), 20, u"x"_s);
    storeRow(4004, u"880"_s, 10, u"x"_s);
    openSearchableList();
    directory->answers.insert(u"x"_s, {static_cast<qint64>(ChatFixtureDatabase::kMe), 300});
    search->filterContentForSearchText(u"x"_s);
    ASSERT_EQ(recentResults().size(), 5);

    struct Case {
        int section;
        int row;
        QString opens;
    };
    const Case cases[] = {
        {0, 0, u"chat 100 unit 0"_s},
        {0, 1, u"announcements "_s + headline},
        {0, 2, u"group g7"_s},
        {0, 3, u"system"_s},
        {0, 4, u"account 880"_s},
        {1, 0, u"home %1 "_s.arg(ChatFixtureDatabase::kMe)},
        {1, 1, u"chat 300 unit 0"_s},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.opens.toStdString());
        EXPECT_EQ(open(row.section, row.row), row.opens);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(RecentSearchTest, TypedResultsOfferTheNetworkRowAtThirtyNineAndNotAtForty)
{
    storeRow(4000, u"100"_s, 30, u"同学聚会"_s);
    openSearchableList();
    struct Case {
        int found; // by the directory, besides the one conversation
        bool offered;
    };
    const Case cases[] = {{38, true}, {39, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.found + 1);
        QList<qint64> ids;
        for (int i = 0; i < row.found; ++i)
            ids << 9000 + i;
        directory->answers.insert(u"同学"_s, ids);
        search->searchBar()->setText(QString());
        typeSearch(u"同学"_s);
        ASSERT_FALSE(results()->isHidden()) << "the results cover the list while the bar holds text";
        EXPECT_EQ(directory->asked.last(), u"同学"_s);
        EXPECT_EQ(results()->numberOfRowsInSection(0), 1);
        EXPECT_EQ(results()->numberOfRowsInSection(1), row.found + (row.offered ? 1 : 0));
        EXPECT_EQ(isNetworkRowCell(lastDirectoryCell()), row.offered);
    }
}

// The network-search row asks the stand-in backend's user search; its new users come after the
// directory's, and the row tells when the server found nothing new or failed.
class RecentServerSearchTest : public RecentSearchTest {
protected:
    void SetUp() override
    {
        RecentSearchTest::SetUp();
        server = testsupport::startStandInBackend(configDir);
        ASSERT_NE(server, nullptr);
        ASSERT_FALSE(testsupport::signInSeededTeacher(*server).isEmpty());
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kUserInterface, [users = users] { return users; });
        users->handleNotifyDidLogin();
    }
    void TearDown() override
    {
        users->handleNotifyDidLogout();
        RecentSearchTest::TearDown();
        server.reset();
    }

    // Taps the network-search row and waits for the server's answer to reach the results.
    void tapNetworkRow()
    {
        UITableViewCell* cell = lastDirectoryCell();
        ASSERT_TRUE(isNetworkRowCell(cell));
        uikittest::tapView(cell);
        ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, testsupport::kBackendPatience));
        advance(std::chrono::milliseconds(100));
        results()->layoutIfNeeded();
    }
    QVariantList organizer() const { return search->searchResultdic()->organizer; }
    static QVariant uid(quint64 id) { return QVariant::fromValue(id); }

    testsupport::TempDir configDir;
    std::shared_ptr<devserver::DevServer> server;
    std::shared_ptr<UserInterfaceInstance> users = std::make_shared<UserInterfaceInstance>();
};

TEST_F(RecentServerSearchTest, NewUsersFromTheServerFollowTheDirectorysAndTheRowGoes)
{
    // The backend's directory has 李磊 (200003) and 张磊 (100001, "小磊"); the device's only the first.
    storeRow(4000, u"100020"_s, 30, u"磊哥的笔记"_s);
    openSearchableList();
    directory->answers.insert(u"磊"_s, {200003});
    typeSearch(u"磊"_s);
    ASSERT_EQ(organizer(), (QVariantList{uid(200003), networkRow()}));
    auto* listed = dynamic_cast<RecentCell*>(directoryCell(0));
    ASSERT_TRUE(listed);
    EXPECT_TRUE(testsupport::waitUntil([&] { return listed->nameLabel()->text() == u"李磊"_s; }));
    advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"chat_search_results.png"_s).isNull());

    tapNetworkRow();
    EXPECT_EQ(organizer(), (QVariantList{uid(200003), uid(100001)}));
    EXPECT_EQ(testsupport::BackendControl(server->controlUrl()).count(u"/search/user"_s), 1);
    EXPECT_EQ(results()->numberOfRowsInSection(0), 1) << "the conversation stays";
    QString name;
    EXPECT_TRUE(testsupport::waitUntil([&] {
        auto* found = dynamic_cast<RecentCell*>(directoryCell(1));
        name = found && found->qwUid() == 100001u ? found->nameLabel()->text() : QString();
        return name == u"小磊"_s; // 张磊, shown by the nickname his profile carries
    })) << "the profile the search fetched: " << name.toStdString();
}

TEST_F(RecentServerSearchTest, NothingNewOrAFailureIsToldInTheRowWhichStays)
{
    openSearchableList();
    struct Case {
        const char* what;
        QString typed;
        QList<qint64> directoryFound;
        int serverStatus; // 0: the backend answers as it does
        QString told;     // empty: any text but the no-result one
    };
    const Case cases[] = {
        {"both found already", u"晓彤"_s, {200005, 100003}, 0,
         platform::localizedString(u"Net_Organize_Search_label_alert_NoResult"_s)},
        {"nobody found", u"xyz"_s, {}, 0, platform::localizedString(u"Net_Organize_Search_label_alert_NoResult"_s)},
        {"the server fails", u"涛"_s, {}, 500, QString()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        if (row.serverStatus)
            testsupport::BackendControl(server->controlUrl())
                .post(u"/control/script"_s, QJsonObject{{u"path"_s, u"/search/user"_s},
                                                        {u"status"_s, row.serverStatus},
                                                        {u"body"_s, QJsonObject{{u"msg"_s, u"服务器忙"_s}}},
                                                        {u"times"_s, 1}});
        directory->answers.insert(row.typed, row.directoryFound);
        search->searchBar()->setText(QString());
        typeSearch(row.typed);
        const QVariantList before = organizer();
        ASSERT_EQ(before.last(), QVariant(networkRow()));
        tapNetworkRow();
        EXPECT_EQ(organizer(), before) << "the row is kept";
        UITableViewCell* cell = lastDirectoryCell();
        ASSERT_TRUE(isNetworkRowCell(cell));
        const QString told = cell->detailTextLabel()->text();
        if (row.told.isEmpty()) {
            EXPECT_FALSE(told.isEmpty());
            EXPECT_NE(told, platform::localizedString(u"Net_Organize_Search_label_alert_NoResult"_s));
        } else {
            EXPECT_EQ(told, row.told);
        }
    }
}

} // namespace recent_search_test

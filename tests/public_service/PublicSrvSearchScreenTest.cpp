// The server search and follow screen against a loopback public platform, and the local search's
// rows in the address book's search chain.
#include "PublicSrvChatTest.h"

#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/net/PublicSrvRequestNet.h"
#include "public_service/view/PublicAddViewController.h"
#include "public_service/view/PublicSearchComponentCell.h"
#include "public_service/view/PublicSrvInfoViewController.h"
#include "public_service/view/SearchLocalPublicCellHandler.h"

#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "uikit/UILabel.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

using namespace chattest;
using namespace pstest;
using namespace loopback_http;

namespace {

// The chats a row opens: a titled plain screen.
class SearchScreens : public ChatScreenFactory {
public:
    UIViewController* createPublicMessageController(std::uint64_t id) override
    {
        auto* screen = new UIViewController;
        screen->setTitle(u"account %1"_s.arg(id));
        return screen;
    }
};

// The row handler every other kind of row reaches.
class OtherRows : public ZqBaseCellHandler {
public:
    OtherRows() : ZqBaseCellHandler(nullptr, nullptr) {}
    double heightForRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant&) override { return 11; }
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath&, const QVariant& data) override { selected << data; }
    QVariantList selected;
};

class PublicSrvSearchScreenTest : public PublicSrvChatTest {
protected:
    void SetUp() override
    {
        PublicSrvChatTest::SetUp();
        IMInterface::registerInterface(InterfaceFactory::factory());
        ChatScreenFactory::install(std::make_shared<SearchScreens>());
        platform.route("GET", u"/Vexou/psp/search"_s, [this](const HttpRequest& request, HttpResponder responder) {
            const QString name = request.query().queryItemValue(u"name"_s, QUrl::FullyDecoded);
            {
                std::lock_guard lock(m_mutex);
                m_searched << name;
                if (!m_heldFor.isNull() && name == m_heldFor && !m_held) {
                    m_held = responder;
                    return;
                }
            }
            responder.respond(answerFor(name));
        });
        ASSERT_TRUE(platform.listen());
        PublicSrvManager::instance()->setNetRequestmanager(std::make_shared<PublicSrvRequestNet>(platform.baseUrl()));
    }
    void TearDown() override
    {
        PublicSrvManager::instance()->setNetRequestmanager(nullptr);
        ChatScreenFactory::install(nullptr);
        PublicSrvChatTest::TearDown();
    }

    PublicAddViewController* showSearch()
    {
        search = ZqBaseViewController::create<PublicAddViewController>();
        navigation = new UINavigationController(search);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        advance(std::chrono::milliseconds(300));
        return search;
    }
    // Searches for the text and waits until the screen shows `names` (and, without names, the
    // not-found text of `shown`).
    void searchFor(const QString& text, const QStringList& names, const QString& shown = {})
    {
        search->publicSearchBar()->setText(text);
        const qsizetype asked = searched().size();
        search->searchBarSearchButtonClicked(search->publicSearchBar());
        ASSERT_TRUE(testsupport::waitUntil([&] { return searched().size() > asked; }));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            QCoreApplication::processEvents();
            return shownNames() == names
                   && (!names.isEmpty() || (hintShown() && search->alertLabel()->text().contains(u"“%1”"_s.arg(shown))));
        }));
        advance(std::chrono::milliseconds(100));
    }
    QStringList searched()
    {
        std::lock_guard lock(m_mutex);
        return m_searched;
    }
    // The platform keeps the answer to the next search for exactly this name until released.
    void holdAnswerFor(const QString& name)
    {
        std::lock_guard lock(m_mutex);
        m_heldFor = name;
    }
    bool answerHeld()
    {
        std::lock_guard lock(m_mutex);
        return m_held.has_value();
    }
    void releaseHeldAnswer()
    {
        std::lock_guard lock(m_mutex);
        ASSERT_TRUE(m_held.has_value());
        m_held->respond(answerFor(m_heldFor));
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (const PublicSrvInfo& info : search->publicArray())
            names << info.name;
        return names;
    }
    bool hintShown() const { return search->alertLabel() && search->alertLabel()->superview(); }

    LoopbackHttpServer platform;
    PublicAddViewController* search = nullptr; // owned by the navigation controller

private:
    static HttpResponse answerFor(const QString& name)
    {
        QJsonArray found;
        for (const auto& [pspid, account] :
             {std::pair{7001, u"校园卡服务"_s}, std::pair{7002, u"校园"_s}, std::pair{7003, u"图书馆"_s}}) {
            if (!name.isEmpty() && account.contains(name))
                found.append(QJsonObject{{u"pspid"_s, pspid}, {u"name"_s, account}, {u"description"_s, u"服务"_s},
                                         {u"subcount"_s, 1200}, {u"type"_s, 2}});
        }
        return HttpResponse::json(QJsonObject{{u"psp"_s, found}});
    }

    std::mutex m_mutex;
    QStringList m_searched;
    QString m_heldFor;
    std::optional<HttpResponder> m_held;
};

} // namespace

TEST_F(PublicSrvSearchScreenTest, ASearchIsTrimmedOrdersByNameLengthAndTellsWhenNothingIsFound)
{
    showSearch();
    ASSERT_TRUE(hintShown());
    EXPECT_EQ(search->alertLabel()->text(), u"查找公众号，享受更多服务"_s);

    searchFor(u"  书馆 \n"_s, {u"图书馆"_s});
    EXPECT_EQ(searched().last(), u"书馆"_s) << "sent trimmed";
    EXPECT_EQ(search->publicSearchBar()->text(), u"书馆"_s) << "and written back";
    EXPECT_EQ(shownNames(), QStringList{u"图书馆"_s});
    EXPECT_FALSE(hintShown());

    searchFor(u"校园"_s, {u"校园"_s, u"校园卡服务"_s});
    EXPECT_EQ(search->publicTableView()->numberOfRowsInSection(0), 2);

    searchFor(u"食堂"_s, {}, u"食堂"_s);
    EXPECT_TRUE(shownNames().isEmpty());
    ASSERT_TRUE(hintShown());
    EXPECT_EQ(search->alertLabel()->text(), u"对不起，找不到和“食堂”有关的公众号"_s);

    // An empty text is sent too.
    searchFor(u"   "_s, {}, QString());
    EXPECT_EQ(searched().last(), QString());
    EXPECT_EQ(search->alertLabel()->text(), u"对不起，找不到和“”有关的公众号"_s);

    // A search with matches takes the not-found text away.
    searchFor(u"校园卡"_s, {u"校园卡服务"_s});
    EXPECT_FALSE(hintShown());
}

TEST_F(PublicSrvSearchScreenTest, AnAnswerOvertakenByANewerSearchIsDropped)
{
    showSearch();
    holdAnswerFor(u"校"_s);
    search->publicSearchBar()->setText(u"校"_s);
    search->searchBarSearchButtonClicked(search->publicSearchBar());
    ASSERT_TRUE(testsupport::waitUntil([&] { return answerHeld(); }));

    searchFor(u"校园卡"_s, {u"校园卡服务"_s});
    releaseHeldAnswer();
    // The held answer names two accounts: taken, it would show within moments.
    EXPECT_FALSE(testsupport::waitUntil([&] { return shownNames() != QStringList{u"校园卡服务"_s}; },
                                        std::chrono::seconds(1)));
    EXPECT_FALSE(hintShown());
}

TEST_F(PublicSrvSearchScreenTest, ResultsAsAPersonSeesThem)
{
    showSearch();
    searchFor(u"校园"_s, {u"校园"_s, u"校园卡服务"_s});
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(search->publicTableView()->visibleCells().size(), 2);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"public_search_results.png"_s).isNull());
}

TEST_F(PublicSrvSearchScreenTest, AFollowedResultOpensItsChatAnyOtherAndEveryLogoTheInfoScreen)
{
    // 7001 is followed by the store's word, 7002 not.
    ASSERT_TRUE(PublicSrvInfoDao::instance().addRecords({{u"status"_s, 1}, {u"name"_s, u"校园卡服务"_s}}, 7001));
    showSearch();
    searchFor(u"校园"_s, {u"校园"_s, u"校园卡服务"_s});
    ASSERT_EQ(shownNames(), (QStringList{u"校园"_s, u"校园卡服务"_s}));
    struct Case {
        const char* name;
        int row;
        bool logo;
        QString opened; // empty: the info screen
    };
    const Case cases[] = {
        {"a followed account's row", 1, false, u"account 7001"_s},
        {"an account not followed", 0, false, {}},
        {"a followed account's logo", 1, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.logo)
            search->openResult(search->publicArray()[c.row], true);
        else
            search->didSelectRowAtIndexPath(search->publicTableView(), NSIndexPath::indexPathForRow(c.row, 0));
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() != search; }));
        advance(std::chrono::milliseconds(500));
        UIViewController* top = navigation->topViewController();
        if (c.opened.isEmpty()) {
            auto* info = dynamic_cast<PublicSrvInfoViewController*>(top);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->pspInfo().pspid, search->publicArray()[c.row].pspid);
        } else {
            EXPECT_EQ(top->title(), c.opened);
        }
        navigation->popToViewController(search, false);
        advance(std::chrono::milliseconds(300));
    }
}

TEST_F(PublicSrvSearchScreenTest, AddressBookRowsOfAccountsAreMarkedAndOthersGoToTheNextHandler)
{
    auto* host = new UIViewController();
    navigation = new UINavigationController(host);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    auto others = std::make_unique<OtherRows>();
    OtherRows* other = others.get();
    SearchLocalPublicCellHandler handler(host, std::move(others));
    UITableView table;

    PublicSrvInfo info;
    info.pspid = kAccount;
    info.name = u"校园卡服务"_s;
    const QVariant entry = QVariantMap{{u"type"_s, u"PublicSrvInfo"_s}, {u"pspinfo"_s, QVariant::fromValue(info)}, {u"lastmsg"_s, QString()}};
    const QVariant person = QVariantMap{{u"type"_s, u"Friend"_s}};
    const NSIndexPath first = NSIndexPath::indexPathForRow(0, 0);

    EXPECT_EQ(handler.heightForRowAtIndexPath(&table, first, entry), 57);
    EXPECT_EQ(handler.heightForRowAtIndexPath(&table, first, person), 11);
    std::unique_ptr<UITableViewCell> made(handler.cellForRowAtIndexPath(&table, first, entry));
    auto* cell = dynamic_cast<PublicSearchComponentCell*>(made.get());
    ASSERT_TRUE(cell);
    cell->setFrame(QRectF(0, 0, 320, 57));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->publicNameLabel()->text(), u"校园卡服务"_s);
    EXPECT_EQ(cell->publicMarkLabel()->text(), u"公众号"_s);
    EXPECT_EQ(cell->publicNameLabel()->frame().y(), 18) << "without a message the name sits in the middle";

    handler.didSelectRowAtIndexPath(&table, first, person);
    EXPECT_EQ(other->selected, QVariantList{person});
    handler.didSelectRowAtIndexPath(&table, first, entry);
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(navigation->topViewController()->title(), u"account 7001"_s);
    navigation->popToRootViewControllerAnimated(false);
    advance(std::chrono::milliseconds(300));

    cell->onAvatarClick();
    advance(std::chrono::milliseconds(500));
    auto* infoScreen = dynamic_cast<PublicSrvInfoViewController*>(navigation->topViewController());
    ASSERT_TRUE(infoScreen);
    EXPECT_EQ(infoScreen->pspInfo().pspid, kAccount);
}

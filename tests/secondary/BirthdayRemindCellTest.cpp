// The birthday reminders' rows in the birthday application's message screen: reminders are 60
// points high and other messages go on, the sentence shows "&nbsp;" as a blank with only the
// first "@name" in blue, the row's views sit where the layout puts them, a reused row shows its
// new reminder, and a tap pushes that person's home page. A gallery picture of three rows.
#include "secondary/appmsg/BirthdayRemindMsgCell.h"
#include "secondary/appmsg/BirthdayRemindMsgCellHandler.h"

#include "app_center/msgcell/AppMsgScreen.h"
#include "message/ChatMsg.h"
#include "message/content/MessageContentBirthdayRemind.h"
#include "message/content/MessageContentText.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"
#include "uikittest/UIKitTestSupport.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

MsgBasePtr reminderMessage(quint64 uid, const QString& name, const QString& content)
{
    auto reminder = std::make_shared<MessageContentBirthdayRemind>();
    reminder->uid = uid;
    reminder->name = name;
    reminder->content = content;
    auto message = std::make_shared<ChatMsg>();
    message->content = reminder;
    return message;
}

// The message screen as the handler sees it: the screen it pushes from.
class ReminderScreenHost : public AppMsgScreen {
public:
    UITableView* tableView() const override { return nullptr; }
    UIViewController* viewController() override { return screen; }
    UIViewController* screen = nullptr; // owned by the navigation controller
};

// The home pages asked for, each a plain screen.
class ReminderHomes : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        asked.append({uid, name});
        made = new UIViewController;
        return made;
    }
    QList<std::pair<std::uint64_t, QString>> asked;
    UIViewController* made = nullptr;
};

// The screen's table in small: one row per message, made by the handler.
class ReminderRowsSource : public UITableViewDataSource, public UITableViewDelegate {
public:
    int numberOfRowsInSection(UITableView*, int) override { return int(messages.size()); }
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& path) override
    {
        return handler->cellRowForMessage(messages.at(path.row()), tableView);
    }
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath& path) override
    {
        return handler->cellHeightForMessage(messages.at(path.row()));
    }
    BirthdayRemindMsgCellHandler* handler = nullptr; // not owned
    QList<MsgBasePtr> messages;
};

class BirthdayRemindCellTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        navigation = new UINavigationController(new UIViewController);
        window->setRootViewController(navigation);
        host.screen = new UIViewController;
        navigation->pushViewController(host.screen, false);
        handler.setController(&host);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    BirthdayRemindMsgCell* rowOf(const MsgBasePtr& message)
    {
        auto* cell = dynamic_cast<BirthdayRemindMsgCell*>(handler.cellRowForMessage(message, &table));
        if (cell)
            cells.emplace_back(cell);
        return cell;
    }

    UINavigationController* navigation = nullptr;
    ReminderScreenHost host;
    BirthdayRemindMsgCellHandler handler;
    UITableView table;
    std::vector<std::unique_ptr<BirthdayRemindMsgCell>> cells;
};

} // namespace

TEST_F(BirthdayRemindCellTest, RemindersAre60HighAndOtherMessagesGoOn)
{
    EXPECT_EQ(handler.cellHeightForMessage(reminderMessage(100002, u"王刚"_s, u"今天是@王刚 的生日"_s)), 60);
    auto other = std::make_shared<ChatMsg>();
    other->content = std::make_shared<MessageContentPlainText>();
    EXPECT_EQ(handler.cellHeightForMessage(other), 0) << "no successor: nothing answers";
    EXPECT_EQ(handler.cellRowForMessage(other, &table), nullptr);
    handler.didSelectRow(other);
    EXPECT_EQ(navigation->topViewController(), host.screen);
}

TEST_F(BirthdayRemindCellTest, TheSentenceShowsBlanksAndColoursOnlyTheFirstMention)
{
    const struct {
        const char* what;
        QString content;
        QString name;
        QString shown;
        qsizetype colouredAt; // -1: nothing coloured
    } cases[] = {
        {"a blank", u"今天是@王刚&nbsp;的生日"_s, u"王刚"_s, u"今天是@王刚 的生日"_s, 3},
        {"two mentions", u"@李娜 和 @李娜"_s, u"李娜"_s, u"@李娜 和 @李娜"_s, 0},
        {"the name without its @", u"李娜的生日"_s, u"李娜"_s, u"李娜的生日"_s, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BirthdayRemindMsgCell* cell = rowOf(reminderMessage(100002, c.name, c.content));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(cell->titleLab()->attributedText());
        const NSAttributedString& title = *cell->titleLab()->attributedText();
        EXPECT_EQ(title.string(), c.shown);
        EXPECT_EQ(title.attributesAtIndex(0).font().pixelSize(), UIFont::systemFontOfSize(BirthdayRemindMsgCell::kFontSize).pixelSize());
        const qsizetype mention = c.name.size() + 1;
        for (qsizetype i = 0; i < title.length(); ++i) {
            const bool coloured = c.colouredAt >= 0 && i >= c.colouredAt && i < c.colouredAt + mention;
            const QTextCharFormat format = title.attributesAtIndex(i);
            EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush)
                          && format.foreground().color() == BirthdayRemindMsgCell::kNameColor,
                      coloured)
                << "at " << i;
        }
    }
}

TEST_F(BirthdayRemindCellTest, TheRowsLayoutReuseAndGalleryPicture)
{
    ReminderRowsSource rows;
    rows.handler = &handler;
    rows.messages = {
        reminderMessage(100002, u"王刚"_s, u"今天是@王刚 的生日，TA正在期待您的祝福，快去问候一声吧！"_s),
        reminderMessage(100005, u"陈秀英"_s, u"五天后（6月20日）是@陈秀英 的生日，记得准备生日礼物哦。"_s),
        reminderMessage(100003, u"李晓彤"_s, u"今天是@李晓彤 的生日，TA正在期待您的祝福，快去问候一声吧！"_s),
    };
    auto* shown = new UITableView(QRectF(0, 0, 320, 568));
    shown->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    host.screen->view()->addSubview(shown);
    shown->setDataSource(&rows);
    shown->setDelegate(&rows);
    shown->reloadData();
    shown->layoutIfNeeded();
    auto* first = dynamic_cast<BirthdayRemindMsgCell*>(shown->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame().size(), QSizeF(320, 60));
    EXPECT_EQ(first->bgImageView()->frame(), QRectF(2, 2, 316, 56));
    EXPECT_EQ(first->titleLab()->frame(), QRectF(10, 5, 280, 50));
    EXPECT_EQ(first->accessoryType(), UITableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(first->reuseIdentifier(), u"BirthdayRemindMsgCell"_s);
    uikittest::saveGalleryImage(u"birthday_remind_rows.png"_s);

    rows.messages = {rows.messages.at(1)};
    shown->reloadData();
    shown->layoutIfNeeded();
    auto* reused = dynamic_cast<BirthdayRemindMsgCell*>(shown->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(reused);
    EXPECT_TRUE(reused->titleLab()->attributedText()->string().contains(u"@陈秀英"_s));
    shown->setDataSource(nullptr);
    shown->setDelegate(nullptr);
}

TEST_F(BirthdayRemindCellTest, ATapPushesThatPersonsHomePage)
{
    auto homes = std::make_shared<ReminderHomes>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kPersonalHomeInterface, [homes] { return homes; });
    handler.didSelectRow(reminderMessage(100005, u"陈秀英"_s, u"五天后（6月20日）是@陈秀英 的生日"_s));
    ASSERT_EQ(homes->asked.size(), 1);
    EXPECT_EQ(homes->asked.first(), (std::pair<std::uint64_t, QString>{100005, u"陈秀英"_s}));
    EXPECT_TRUE(waitAdvancing([&] { return navigation->topViewController() == homes->made; }));
}

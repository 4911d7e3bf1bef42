// The flower links of the flower application's message screen: a message about a giver is a
// giver's card that grows with its text beyond 74 points; a type-2 card lets flowers fall when
// drawn and when selected, a type-1 card never; a plain type-2 notice is the base's rich-text row
// and lets flowers fall when selected; the card's buttons and avatar open the thanks chat, the
// send-flower sheet and the home page (recorded by stand-in screens); and the gallery's rows.
#include "MessageScreenHost.h"
#include "UIKitTestSupport.h"

#include "backpack/appmsg/SendFlowerDefaultMsgCellHandler.h"
#include "backpack/appmsg/SendFlowerMsgCellHandler.h"
#include "backpack/core/BackPackInterface.h"

#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "message/ChatMsg.h"
#include "message/content/MessageContentSendFlower.h"
#include "message/content/MessageContentSendFlowerNormal.h"
#include "message/content/MessageContentText.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"

#include "richtext/STDocument.h"
#include "richtext/STDocumentView.h"
#include "richtext/STElement.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace send_flower_rows {
namespace {

constexpr quint64 kGiver = 200002;

STDocumentPtr textDocument(const QString& text)
{
    return std::make_shared<STDocument>(QList<STElementPtr>{STTextElement::elementWithText(text)});
}

MsgBasePtr giverMessage(qint64 type, const QString& text = u"王刚送了你3朵鲜花"_s)
{
    auto flower = std::make_shared<MessageContentSendFlower>();
    flower->type = type;
    flower->senderUid = kGiver;
    flower->document = std::make_shared<STDocument>(
        MessageContentSendFlower::addColorForPersonNameInElements({STTextElement::elementWithText(text)}, u"王刚"_s));
    auto message = std::make_shared<ChatMsg>();
    message->content = flower;
    return message;
}

MsgBasePtr plainNotice(qint64 type)
{
    auto notice = std::make_shared<MessageContentSendFlowerNormal>();
    notice->type = type;
    notice->document = textDocument(u"你的鲜花已送达"_s);
    auto message = std::make_shared<ChatMsg>();
    message->content = notice;
    return message;
}

// Records the screens the card's actions ask for, each answered with a plain screen.
class RecordingChats final : public ChatScreenFactory {
public:
    UIViewController* createFlowerThanksChatController(std::uint64_t uid, const QVariantMap& thankParam) override
    {
        thanks.append({uid, thankParam});
        made = new UIViewController;
        return made;
    }
    QList<std::pair<quint64, QVariantMap>> thanks;
    UIViewController* made = nullptr;
};

class RecordingHomes final : public PersonalHomeInterfaceInstance {
public:
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name) override
    {
        homes.append({uid, name});
        made = new UIViewController;
        return made;
    }
    QList<std::pair<quint64, QString>> homes;
    UIViewController* made = nullptr;
};

struct SheetRequest {
    quint64 uid;
    QString name;
    UIViewController* parent;
    SendFlowerViewControllerDelegate* delegate;
};

class RecordingBackpack final : public BackPackInterface {
public:
    void sendFlowerWithUid(std::uint64_t uid, const QString& name, UIViewController* parent,
                           SendFlowerViewControllerDelegate* delegate) override
    {
        sheets.append({uid, name, parent, delegate});
    }
    QList<SheetRequest> sheets;
};

class SendFlowerMsgCellHandlerTest : public uikittest::UIKitTest {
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
        handler.setControllerForChain(&host);
    }
    void TearDown() override
    {
        if (shown)
            shown->setDataSource(nullptr);
        AppMsgCellHandler::setRichTextRow({});
        ChatScreenFactory::install(nullptr);
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    SendFlowerDefaultMsgCellHandler& plainLink() { return *static_cast<SendFlowerDefaultMsgCellHandler*>(handler.successor()); }

    SendFlowerMsgCell* cardOf(const MsgBasePtr& message)
    {
        auto* cell = dynamic_cast<SendFlowerMsgCell*>(handler.cellRowForMessage(message, &table));
        if (cell)
            cells.emplace_back(cell);
        return cell;
    }

    // A card as the screen's table shows it: measured, sized and laid out, in the window (which
    // owns it).
    SendFlowerMsgCell* shownCard(const MsgBasePtr& message, qreal y = 0)
    {
        const double height = handler.cellHeightForMessage(message);
        auto* cell = dynamic_cast<SendFlowerMsgCell*>(handler.cellRowForMessage(message, &table));
        if (!cell)
            return nullptr;
        cell->setFrame(QRectF(0, y, 320, height));
        window->addSubview(cell);
        cell->show();
        cell->layoutSubviews();
        return cell;
    }

    // The message screen's table in small, showing one message's row.
    void showInTable(const MsgBasePtr& message, AppMsgCellHandler* chain = nullptr)
    {
        rows.handler = chain ? chain : &handler;
        rows.message = message;
        if (!shown) {
            shown = new UITableView(QRectF(0, 0, 320, 400));
            window->addSubview(shown);
            shown->setRowHeight(146);
            shown->setDataSource(&rows);
        }
        shown->reloadData();
        shown->layoutIfNeeded();
    }

    static bool falling(ImagesFalling* shower) { return shower && shower->isFalling(); }

    class OneRowTable : public UITableViewDataSource {
    public:
        int numberOfRowsInSection(UITableView*, int) override { return 1; }
        UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath&) override
        {
            return handler->cellRowForMessage(message, tableView);
        }
        AppMsgCellHandler* handler = nullptr; // not owned
        MsgBasePtr message;
    };

    UINavigationController* navigation = nullptr;
    MessageScreenHost host;
    OneRowTable rows;
    UITableView* shown = nullptr; // owned by the window
    SendFlowerMsgCellHandler handler{std::make_unique<SendFlowerDefaultMsgCellHandler>()};
    UITableView table;
    std::vector<std::unique_ptr<SendFlowerMsgCell>> cells;
};

TEST_F(SendFlowerMsgCellHandlerTest, TheRowIs146HighAndGrowsWithTheTextBeyond74Points)
{
    EXPECT_EQ(SendFlowerMsgCell::cellHeightForSTDocument(nullptr), 146);

    const MsgBasePtr oneLine = giverMessage(1);
    EXPECT_EQ(handler.cellHeightForMessage(oneLine), 146);

    // A text 100 points high: a picture of that height on its own line.
    const auto face = STFaceElement::elementWithKey(u"1"_s, false);
    face->entitySize = QSizeF(20, 100);
    const auto tallDocument = std::make_shared<STDocument>(QList<STElementPtr>{face});
    EXPECT_EQ(SendFlowerMsgCell::cellHeightForSTDocument(tallDocument), 172);
    EXPECT_EQ(tallDocument->size().height(), 100);

    const auto longDocument = textDocument(QString(120, u'花'));
    const qreal height = SendFlowerMsgCell::cellHeightForSTDocument(longDocument);
    EXPECT_GT(longDocument->size().height(), 74);
    EXPECT_DOUBLE_EQ(height, 146 + longDocument->size().height() - 74);
    EXPECT_LE(longDocument->size().width(), SendFlowerMsgCell::kTextWidth);
    auto* builder = longDocument->builder();
    EXPECT_DOUBLE_EQ(SendFlowerMsgCell::cellHeightForSTDocument(longDocument), height) << "measured again alike";
    EXPECT_EQ(longDocument->builder(), builder) << "the document keeps its builder";

    auto other = std::make_shared<ChatMsg>();
    other->content = std::make_shared<MessageContentPlainText>();
    EXPECT_EQ(handler.cellHeightForMessage(other), 0) << "past the chain's end nothing answers";
    EXPECT_EQ(handler.cellRowForMessage(other, &table), nullptr);
}


TEST_F(SendFlowerMsgCellHandlerTest, TheCardHoldsTheAvatarTheTextAndTheButtonBarAtItsBottom)
{
    SendFlowerMsgCell* cell = shownCard(giverMessage(1, QString(120, u'花')));
    ASSERT_TRUE(cell);
    const qreal height = cell->frame().height();
    ASSERT_GT(height, 146);
    EXPECT_EQ(cell->reuseIdentifier(), SendFlowerMsgCell::kReuseIdentifier);
    EXPECT_EQ(cell->delegate, &handler);
    EXPECT_EQ(cell->qwUid, kGiver);
    EXPECT_EQ(cell->bgImageView()->frame(), QRectF(7, 5, 306, height - 10));
    EXPECT_TRUE(cell->bgImageView()->isUserInteractionEnabled());
    EXPECT_EQ(cell->avatarImageView()->frame(), QRectF(10, 19, 50, 50));
    const STDocumentPtr& document = cell->documentView()->document();
    ASSERT_TRUE(document);
    EXPECT_EQ(cell->documentView()->frame(), QRectF(QPointF(65, 17), document->size()));
    EXPECT_EQ(cell->bottomView()->frame(), QRectF(0, height - 10 - 43, 306, 40)) << "the bar stays at the bottom";

    const struct {
        const char* name;
        UIButton* button;
        QRectF frame;
        QString title;
        QColor normal;
    } buttons[] = {
        {"thank", cell->thankButton(), QRectF(0, 1, 153, 39), u"答谢"_s, QColor(0, 129, 255)},
        {"give back", cell->sendFlowerButton(), QRectF(153, 1, 152.5, 39), u"回赠鲜花"_s, QColor(254, 80, 0)},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->frame(), b.frame) << b.name;
        EXPECT_EQ(b.button->titleForState(UIControlStateFlag::Normal), b.title) << b.name;
        EXPECT_EQ(b.button->titleColorForState(UIControlStateFlag::Normal), b.normal) << b.name;
    }
}

TEST_F(SendFlowerMsgCellHandlerTest, FlowersFallForType2WhenDrawnAndWhenSelected)
{
    AppMsgCellHandler::setRichTextRow({[](const MsgBasePtr&) { return 60.0; },
                                       [](const MsgBasePtr&, UITableView*, AppMsgCellHandler&) {
                                           return new UITableViewCell(UITableViewCellStyle::Subtitle, u"AppMsgCell"_s);
                                       }});
    const struct {
        const char* name;
        MsgBasePtr message;
        bool card;
        bool fallsWhenDrawn;
        bool fallsWhenSelected;
    } cases[] = {
        {"a giver's card of type 2", giverMessage(2), true, true, true},
        {"a giver's card of type 1", giverMessage(1), true, false, false},
        {"a plain notice of type 2", plainNotice(2), false, false, true},
        {"a plain notice of type 1", plainNotice(1), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SendFlowerMsgCellHandler chain(std::make_unique<SendFlowerDefaultMsgCellHandler>());
        chain.setControllerForChain(&host);
        auto& plain = *static_cast<SendFlowerDefaultMsgCellHandler*>(chain.successor());
        const auto anyFalling = [&] { return falling(chain.imagesFalling()) || falling(plain.imagesFalling()); };

        showInTable(c.message, &chain);
        UITableViewCell* row = shown->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
        ASSERT_TRUE(row);
        EXPECT_EQ(dynamic_cast<SendFlowerMsgCell*>(row) != nullptr, c.card) << "a plain notice is the base's row";
        EXPECT_EQ(falling(chain.imagesFalling()), c.fallsWhenDrawn);
        if (chain.imagesFalling())
            chain.imagesFalling()->stopFalling();

        chain.didSelectRow(c.message);
        EXPECT_EQ(anyFalling(), c.fallsWhenSelected);
        if (c.fallsWhenSelected) {
            ImagesFalling* shower = c.card ? chain.imagesFalling() : plain.imagesFalling();
            ASSERT_TRUE(shower);
            EXPECT_EQ(shower->imageNames(), (QStringList{u"falling_flower1.png"_s, u"falling_flower2.png"_s, u"falling_flower3.png"_s}));
            advance(std::chrono::milliseconds(500));
            EXPECT_GT(shower->imagesInFlight(), 0u);
            EXPECT_FALSE(uikittest::subviewsOfType<UIImageView>(host.screen->view()).isEmpty()) << "they fall over the message screen";
        }
        shown->setDataSource(nullptr);
        shown->removeFromSuperview();
        delete shown;
        shown = nullptr;
    }
}

TEST_F(SendFlowerMsgCellHandlerTest, ACardOfType2DrawnAgainStartsTheShowerOver)
{
    showInTable(giverMessage(2));
    ImagesFalling* shower = handler.imagesFalling();
    ASSERT_TRUE(falling(shower));
    advance(std::chrono::milliseconds(1000));
    const std::int64_t ticks = shower->count();
    ASSERT_GT(ticks, 5);
    showInTable(giverMessage(2));
    EXPECT_EQ(handler.imagesFalling(), shower) << "one shower per link";
    EXPECT_LT(shower->count(), ticks) << "started over";
}

TEST_F(SendFlowerMsgCellHandlerTest, TheButtonsAndTheAvatarOpenTheThanksChatTheSheetAndTheHomePage)
{
    const auto chats = std::make_shared<RecordingChats>();
    ChatScreenFactory::install(chats);
    IMInterface::registerInterface(InterfaceFactory::factory());
    const auto homes = std::make_shared<RecordingHomes>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kPersonalHomeInterface, [homes] { return homes; });
    const auto backpack = std::make_shared<RecordingBackpack>();
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kBackPackInterface, [backpack] { return backpack; });
    SendFlowerMsgCell* cell = shownCard(giverMessage(1));
    ASSERT_TRUE(cell);
    const auto backToTheMessageScreen = [&] {
        navigation->popViewControllerAnimated(false);
        return waitAdvancing([&] { return navigation->topViewController() == host.screen; });
    };

    uikittest::tapView(cell->thankButton());
    ASSERT_EQ(chats->thanks.size(), 1);
    EXPECT_EQ(chats->thanks.first().first, kGiver);
    const QVariantMap thankParam = chats->thanks.first().second;
    EXPECT_EQ(thankParam.size(), 3);
    EXPECT_EQ(thankParam.value(u"itemType"_s).toInt(), 20000);
    EXPECT_EQ(thankParam.value(u"uid"_s).toULongLong(), kGiver);
    EXPECT_EQ(thankParam.value(u"thankType"_s).toInt(), 0);
    EXPECT_TRUE(waitAdvancing([&] { return navigation->topViewController() == chats->made; })) << "the chat was pushed";
    ASSERT_TRUE(backToTheMessageScreen());

    uikittest::tapView(cell->avatarImageView());
    ASSERT_EQ(homes->homes.size(), 1);
    EXPECT_EQ(homes->homes.first(), (std::pair<quint64, QString>{kGiver, QString()}));
    EXPECT_TRUE(waitAdvancing([&] { return navigation->topViewController() == homes->made; })) << "the home page was pushed";
    ASSERT_TRUE(backToTheMessageScreen());

    uikittest::tapView(cell->sendFlowerButton());
    ASSERT_EQ(backpack->sheets.size(), 1);
    const SheetRequest& sheet = backpack->sheets.first();
    EXPECT_EQ(sheet.uid, kGiver);
    EXPECT_TRUE(sheet.name.isEmpty());
    EXPECT_EQ(sheet.parent, host.screen) << "over the message screen";
    EXPECT_EQ(sheet.delegate, nullptr);
    EXPECT_EQ(chats->thanks.size(), 1);
    EXPECT_EQ(homes->homes.size(), 1);
}

TEST_F(SendFlowerMsgCellHandlerTest, GalleryRows)
{
    window->setBackgroundColor(QColor(0xf2, 0xee, 0xe4));
    // Below the message screen's navigation bar.
    SendFlowerMsgCell* first = shownCard(giverMessage(2), 64);
    ASSERT_TRUE(first);
    SendFlowerMsgCell* second =
        shownCard(giverMessage(1, u"王刚送了你5朵鲜花，并留言：谢谢你一学期以来在实验课上的帮助，祝你期末考试顺利，寒假愉快！"_s), 64 + 146);
    ASSERT_TRUE(second);
    const QImage image = uikittest::saveGalleryImage(u"send_flower_msg_rows.png"_s);
    ASSERT_FALSE(image.isNull());
}

} // namespace
} // namespace send_flower_rows

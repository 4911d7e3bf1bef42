#include "ChatScreenTest.h"

#include "chat/controller/TextCellHandlers.h"
#include "chat/view/ChatContentView.h"
#include "chat/view/ChatDynamicTextCell.h"
#include "chat/view/ChatPlainTextCell.h"
#include "chat/view/ChatTextCell.h"
#include "chat/view/ChatTypingCell.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/MultiPicView.h"

#include "message/content/MessageContentDynamic.h"

#include "testsupport/LogRecorder.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "message/content/MessageContentText.h"

using namespace chattest;

namespace {

class TextRowsTest : public ChatScreenTest {};

MsgBasePtr plainText(const QString& text)
{
    auto message = std::make_shared<ChatMsg>();
    auto content = std::make_shared<MessageContentPlainText>();
    content->plainText = text;
    message->content = content;
    return message;
}

} // namespace

TEST_F(TextRowsTest, BubblesAreClampedTo50By44And210Wide)
{
    struct Case {
        QSizeF asked;
        QSizeF bubble;
    };
    const Case cases[] = {
        {{10, 10}, {50, 44}},
        {{300, 100}, {210, 100}},
        {{120, 60}, {120, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChatPlainTextCell::clampBubble(c.asked), c.bubble);
}

TEST_F(TextRowsTest, PlainTextRowsAreTheirBubblePlus20AndLongTextsWrapAt175)
{
    const QSizeF one = ChatPlainTextCell::bubbleSizeForText(QStringLiteral("a"));
    EXPECT_EQ(one, QSizeF(50, 44));
    EXPECT_EQ(ChatPlainTextCell::cellHeightForMsg(plainText(QStringLiteral("a"))), 64);

    const QString longText(120, QChar(0x6D4B));
    const QSizeF wrapped = ChatPlainTextCell::bubbleSizeForText(longText);
    // Lines fill the 175-point text width up to one character; the bubble adds 35.
    EXPECT_GT(wrapped.width(), 175 + 35 - 15);
    EXPECT_LE(wrapped.width(), 210);
    EXPECT_GT(wrapped.height(), 44 * 3) << "several lines";
    EXPECT_EQ(ChatPlainTextCell::cellHeightForMsg(plainText(longText)), wrapped.height() + 20);

    // "&nbsp;" measures as a blank.
    EXPECT_EQ(ChatPlainTextCell::bubbleSizeForText(QStringLiteral("a&nbsp;b")),
              ChatPlainTextCell::bubbleSizeForText(QStringLiteral("a b")));
}

TEST_F(TextRowsTest, PlainTextWrapsAtWordBoundariesAndInsideAWordOnlyWhenItIsLongerThanTheLine)
{
    const QFont font = UIFont::systemFontOfSize(14);
    const auto oneLine = [&](const QString& text) { return NSStringSizeWithFont(text, font); };
    const double twoLines = ChatPlainTextCell::textSize(QStringLiteral("Zhang\nLe")).height();
    // Two words that each take more than half the line: cut at characters, the second would
    // start on the first line and the first line would fill the width.
    QString first = QStringLiteral("Zhang");
    while (oneLine(first + QStringLiteral("a")).width() < ChatPlainTextCell::kTextWidth * 0.6)
        first += QStringLiteral("a");
    const QString second = first.toLower();
    ASSERT_GT(oneLine(first).width(), ChatPlainTextCell::kTextWidth / 2);
    // A word longer than the line.
    QString longWord = QStringLiteral("i");
    while (oneLine(longWord).width() < ChatPlainTextCell::kTextWidth * 1.5)
        longWord += QStringLiteral("m");
    struct Case {
        const char* name;
        QString text;
        double widestLine; // the widest of the two lines, or 0 for a full first line
    };
    const Case cases[] = {
        {"two long words", first + u' ' + second, std::ceil(oneLine(first).width())},
        {"a short word after a long one", first + QStringLiteral(" Le ") + second,
         std::ceil(oneLine(first + QStringLiteral(" Le")).width())},
        {"a word longer than the line", longWord, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QSizeF size = ChatPlainTextCell::textSize(c.text);
        EXPECT_EQ(size.height(), twoLines) << "two lines";
        if (c.widestLine > 0)
            EXPECT_LE(size.width(), c.widestLine + 1) << "no line holds the start of the next word";
        else
            EXPECT_GT(size.width(), ChatPlainTextCell::kTextWidth - 15) << "the long word fills the line before it breaks";
        EXPECT_LE(size.width(), ChatPlainTextCell::kTextWidth);
    }
    // The label draws as the row measures.
    ChatPlainTextCell cell(UITableViewCellStyle::Default, QStringLiteral("plain"));
    EXPECT_EQ(cell.contentLabel()->lineBreakMode(), NSLineBreakMode::ByWordWrapping);
}

TEST_F(TextRowsTest, AMeasuredHeightIsKeptUntilTheContentAsksAgain)
{
    const MsgBasePtr message = plainText(QStringLiteral("a"));
    EXPECT_EQ(ChatPlainTextCell::cellHeightForMsg(message), 64);
    std::static_pointer_cast<MessageContentPlainText>(message->content)->plainText = QString(120, QChar(0x6D4B));
    EXPECT_EQ(ChatPlainTextCell::cellHeightForMsg(message), 64) << "cached";
    message->content->setNeedRecalculateHeight(true);
    EXPECT_GT(ChatPlainTextCell::cellHeightForMsg(message), 64);
}

TEST_F(TextRowsTest, TheOneToOneChainMeasuresTypingAndTextRowsAndLeavesOthersToTheDefault)
{
    screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
    window->setRootViewController(screen);
    auto typingNotice = std::make_shared<ChatMsg>();
    typingNotice->type = ChatMsgDecorator::kTypingType;
    auto other = std::make_shared<ChatMsg>();
    // A rich text without a document of its own (an application text) is laid out from its
    // display text.
    auto rich = std::make_shared<ChatMsg>();
    rich->content = std::make_shared<MessageContentRichText>();
    rich->decodeText = QStringLiteral("a");
    struct Case {
        const char* name;
        MsgBasePtr message;
        double height;
    };
    const Case cases[] = {
        {"typing", typingNotice, 70},
        {"plain text", plainText(QStringLiteral("a")), 64},
        {"rich text", rich, 84},
        {"nothing to show", other, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screen->cellHandler()->cellHeightForMessage(c.message), c.height);
    }
}

namespace {

MsgBasePtr dynamicNotice(const QString& title, const QString& text, const QString& detail)
{
    auto message = std::make_shared<ChatMsg>();
    message->subType = 11;
    auto content = std::make_shared<MessageContentDynamic>();
    content->titleText = title;
    content->contentText = text;
    content->detailText = detail;
    content->timeText = QStringLiteral("3分钟前");
    content->imageArray = {QStringLiteral("http://127.0.0.1:1/a.jpg")};
    message->content = content;
    return message;
}

double textHeight(const QString& text, double width)
{
    return std::ceil(NSStringSizeWithFont(text, UIFont::systemFontOfSize(14), QSizeF(width, 1000)).height());
}

} // namespace

TEST_F(TextRowsTest, TheRowsOfTheChainHaveTheirOwnMenus)
{
    screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
    window->setRootViewController(screen);
    auto typingNotice = std::make_shared<ChatMsg>();
    typingNotice->type = ChatMsgDecorator::kTypingType;
    struct Case {
        const char* name;
        MsgBasePtr message;
        std::optional<quint64> mask; // none: not a message cell
    };
    const Case cases[] = {
        {"typing", typingNotice, std::nullopt},
        {"friend news", dynamicNotice(QStringLiteral("标题"), QStringLiteral("内容"), {}), 0},
        {"file notice", plainText(QStringLiteral("上传群共享文件 a.doc")), 2},
        {"text", plainText(QStringLiteral("你好")), 116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UITableViewCell* cell = screen->cellHandler()->cellRowForMessage(c.message, screen->tableView());
        ASSERT_TRUE(cell);
        auto* messageCell = dynamic_cast<MessageCell*>(cell);
        EXPECT_EQ(messageCell ? std::optional<quint64>(messageCell->menuTypeMask()) : std::nullopt, c.mask);
        if (!messageCell) {
            EXPECT_TRUE(dynamic_cast<ChatTypingCell*>(cell)->typingView()->isAnimating());
        }
        delete cell;
    }
}

TEST_F(TextRowsTest, APlainTextBubbleHoldsItsLabel)
{
    struct Case {
        const char* name;
        QString text;
        bool own;
        QSizeF bubble; // width 0: wider than 200
    };
    const Case cases[] = {
        {"one character, received", QStringLiteral("a"), false, {50, 44}},
        {"one character, own", QStringLiteral("a"), true, {50, 44}},
        {"a long text", QString(120, QChar(0x6D4B)), true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatPlainTextCell cell(UITableViewCellStyle::Subtitle, QStringLiteral("ChatPlainTextCell"));
        const MsgBasePtr message = plainText(c.text);
        message->isSendByMe = c.own;
        cell.showMessage(message);
        const QRectF bubble = cell.chatContentView()->longPressView()->frame();
        const QRectF label = cell.contentLabel()->frame();
        if (c.bubble.width() > 0) {
            EXPECT_EQ(bubble.size(), c.bubble);
            // Centred in the bubble's body, which leaves room for the tail on a received one.
            EXPECT_EQ(label.left(), (45 - label.width()) / 2 + (c.own ? 0 : 5));
            EXPECT_EQ(label.top(), (44 - label.height()) / 2);
        } else {
            EXPECT_GT(bubble.width(), 200);
            EXPECT_LE(bubble.width(), 210);
            EXPECT_LE(label.width(), 175);
            EXPECT_EQ(label.topLeft(), QPointF(15, 10));
            EXPECT_EQ(ChatPlainTextCell::cellHeightForMsg(message), bubble.height() + 20);
        }
        EXPECT_TRUE(bubble.contains(label.translated(bubble.topLeft())));
        EXPECT_EQ(cell.contentLabel()->textColor(), c.own ? QColor(Qt::white) : QColor(0x4b, 0x4b, 0x4b));
    }
}

TEST_F(TextRowsTest, HtmlTextLinesSeparatedByReturnsTakeTheWidestLine)
{
    const QFont font = UIFont::systemFontOfSize(15);
    EXPECT_EQ(ChatTextCell::lineWidth(QStringLiteral("ab\rlonger line\rx"), 15),
              NSStringSizeWithFont(QStringLiteral("longer line"), font).width());
    EXPECT_EQ(ChatTextCell::lineWidth(QStringLiteral("one line"), 15), NSStringSizeWithFont(QStringLiteral("one line"), font).width());

    // Three short lines keep a narrow frame, so the text stands on three lines, not on one.
    const double oneLine = ChatTextCell::cellHeightForChatContent(QStringLiteral("ab cd ef"), 210);
    const double threeLines = ChatTextCell::cellHeightForChatContent(QStringLiteral("ab<br/>cd<br/>ef"), 210);
    EXPECT_EQ(oneLine, 64);
    EXPECT_GT(threeLines, oneLine);
}

TEST_F(TextRowsTest, AFriendNewsCardWithoutDetailShowsOnlyTitleAndText)
{
    const QString title = QStringLiteral("张三更新了个性签名");
    const QString text = QStringLiteral("今天天气很好");
    const MsgBasePtr bare = dynamicNotice(title, text, {});
    EXPECT_EQ(ChatDynamicTextCell::cellHeightForMsg(bare), textHeight(title, 280) + 20 + textHeight(text, 260) + 10 + 10)
        << "pictures and time are not counted";
    EXPECT_EQ(ChatDynamicTextCell::cellHeightForMsg(dynamicNotice({}, {}, {})), 0);

    ChatDynamicTextCell cell(UITableViewCellStyle::Subtitle, QStringLiteral("ChatDynamicTextCell"));
    cell.showMessage(bare);
    EXPECT_EQ(cell.titleLabel()->text(), title);
    EXPECT_EQ(cell.contentLabel()->text(), text);
    EXPECT_TRUE(cell.picView()->frame().isEmpty());
    EXPECT_TRUE(cell.timeLabel()->frame().isEmpty());
    EXPECT_TRUE(cell.detailBackgroundView()->frame().isEmpty());
    EXPECT_TRUE(cell.chatContentView()->avatarImageView()->isHidden());
    EXPECT_TRUE(cell.chatContentView()->contentBackgroundView()->image().isNull()) << "no bubble";

    // A detail without a document shows in the label, and then pictures and time join.
    cell.showMessage(dynamicNotice(title, text, QStringLiteral("详情")));
    EXPECT_EQ(cell.detailLabel()->text(), QStringLiteral("详情"));
    EXPECT_FALSE(cell.picView()->frame().isEmpty());
    EXPECT_EQ(cell.timeLabel()->text(), QStringLiteral("3分钟前"));
    EXPECT_GE(cell.detailBackgroundView()->frame().bottom(), cell.timeLabel()->frame().bottom());
}

TEST_F(TextRowsTest, OnlyHttpAndHttpsLinksOpenTheBrowser)
{
    struct Case {
        QString link;
        std::optional<QString> opened;
    };
    const Case cases[] = {
        {QStringLiteral(" http://example.cn/a?b=1 "), QStringLiteral("http://example.cn/a?b=1")},
        {QStringLiteral("HTTPS://example.cn/%E4%BD%A0"), QStringLiteral("https://example.cn/%E4%BD%A0")},
        {QStringLiteral("https://example.cn/你"), QStringLiteral("https://example.cn/%E4%BD%A0")},
        {QStringLiteral("javascript:alert(1)"), std::nullopt},
        {QStringLiteral("file:///etc/passwd"), std::nullopt},
        {QStringLiteral("tel:10086"), std::nullopt},
        {QStringLiteral("http://"), std::nullopt},
        {QStringLiteral("example.cn/a"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        const std::optional<QUrl> url = TextCellHandler::browsableURL(c.link);
        EXPECT_EQ(url ? std::optional<QString>(url->toString(QUrl::FullyEncoded)) : std::nullopt, c.opened);
    }

    // A refused link pushes nothing and says why.
    screen = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
    auto* navigation = new UINavigationController(screen);
    window->setRootViewController(navigation);
    TextCellHandler handler(screen, nullptr);
    testsupport::LogRecorder log;
    handler.urlLinkDidClick(QStringLiteral("javascript:alert(1)"));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(log.contains(platform::log::Level::Warn, QStringLiteral("javascript:alert(1)")));
}

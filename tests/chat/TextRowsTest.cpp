#include "ChatScreenTest.h"

#include "chat/controller/TextCellHandlers.h"
#include "chat/view/ChatPlainTextCell.h"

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
    struct Case {
        const char* name;
        MsgBasePtr message;
        double height;
    };
    const Case cases[] = {
        {"typing", typingNotice, 70},
        {"plain text", plainText(QStringLiteral("a")), 64},
        {"no handler yet", other, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screen->cellHandler()->cellHeightForMessage(c.message), c.height);
    }
}

// Texts from a peer as the IM server delivers them, whatever their bytes: each is stored and shown
// in Alice's open chat as it was sent. Bytes that are not UTF-8 and zero bytes inside a text show
// as U+FFFD in their place; the characters around them are kept.
#include "ChatEndToEndTest.h"

#include "chat/view/ChatPlainTextCell.h"

#include "im/net/IMCommand.h"

using namespace chattest;

namespace {

constexpr quint64 kBobPoint = 77;

class ReceivedTextsTest : public ChatEndToEndTest {
protected:
    ReceivedTextsTest() { m_useScriptedServer = true; }

    void SetUp() override
    {
        ChatEndToEndTest::SetUp();
        goOnline();
    }
};

} // namespace

TEST_F(ReceivedTextsTest, EachTextIsStoredAndShownAsSent)
{
    const QString bad(QChar::ReplacementCharacter);
    // A string's count is 16 bits: 21,845 three-byte characters are the longest text a packet holds.
    const QString longest(21845, QChar(0x5B57));
    struct Case {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"SQL", "'); DROP TABLE msg; --", u"'); DROP TABLE msg; --"_s},
        {"SQL in double quotes", "x\" OR \"1\"=\"1", u"x\" OR \"1\"=\"1"_s},
        {"LIKE wildcards and the escape", "100% _done_ \\%\\_", u"100% _done_ \\%\\_"_s},
        {"HTML", "<b>bold</b> <img src=x onerror=alert(1)> &amp; &lt;br&gt;",
         u"<b>bold</b> <img src=x onerror=alert(1)> &amp; &lt;br&gt;"_s},
        {"bytes that are not UTF-8", "ok\xFF\xFE" "end", u"ok"_s + bad + bad + u"end"_s},
        {"a character cut short", "\xE4\xBD\xA0\xE5\xA5", u"你"_s + bad},
        {"a bad byte inside Chinese", "\xE4\xBD\xA0\x80\xE5\xA5\xBD", u"你"_s + bad + u"好"_s},
        {"a zero byte inside", QByteArray("before\0after", 12), u"before"_s + bad + u"after"_s},
        {"the longest text", longest.toUtf8(), longest},
    };
    openChat();
    quint64 ackId = 8000;
    quint32 time = 1700000000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        push(im::KQ_SRV_MSG, imtest::Body().u8(0).u64(kBob).u64(kBobPoint).u32(time += 10).u64(++ackId).str(c.bytes).str("113|bob"));

        const QList<ChatMsgPtr> stored = MsgDao::instance().getLastFrndMsgs(kBob, 1);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.at(0)->ackId, ackId);
        EXPECT_EQ(stored.at(0)->text, c.expected);

        ASSERT_TRUE(testsupport::waitUntil([&] { return rowOf(c.expected) >= 0; }));
        const auto* cell = showCell<ChatPlainTextCell>(recordAt(rowOf(c.expected)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->contentLabel()->text(), c.expected);
    }
}

// The one-to-one message handler's send side against a scripted IM server: the packets it
// builds from real records (32 in both types, 20480), the send states with the answers and the
// sweeps on the virtual clock, the builders (voice from a recording, pasted copies with their
// pictures, pictures to oneself) and its place as the records' sender.
#include "ImHandlerFixture.h"
#include "WavBytes.h"

#include "im/module/MsgNet.h"
#include "im/net/IMCommand.h"

#include "message/ChatMsgProcess.h"
#include "message/ChatPasteboard.h"
#include "message/content/MessageContentMedia.h"
#include "message/db/MsgDao.h"
#include "message/net/AudioRequestNet.h"

#include "foundation/category/StringExt.h"

#include "richtext/ImageManager.h"

#include "testsupport/Wait.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace im;

namespace {

const QString kFormat = ChatMsgProcess::kFormatSegment;

QString smiley(int id)
{
    return u'[' + ImageManager::instance().smileyNameForId(id) + u']';
}

class MsgNetTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        ImHandlerFixture::SetUp();
        recordEvents({MsgDao::kMsgStoredEvent, MsgNet::kChatMsgArrivedEvent});
    }

    // The message sent (and, when `reachesServer`, received there).
    ChatMsgPtr send(const ChatMsgPtr& message, bool reachesServer = true)
    {
        const int before = int(sent(KQ_MSG).size() + sent(KQ_MESSAGE).size());
        MsgNet::instance()->asyncSendMessage(message);
        drainHandlerQueues();
        if (reachesServer) {
            EXPECT_TRUE(testsupport::waitUntil(
                [&] { return sent(KQ_MSG).size() + sent(KQ_MESSAGE).size() > before; }, 10s));
        }
        return message;
    }

    ChatMsgPtr sendText(const QString& text, bool reachesServer = true)
    {
        return send(MsgNet::instance()->makeTextMessage(text, kBob), reachesServer);
    }

    static ChatMsgPtr row(const ChatMsg& message) { return MsgDao::instance().msgFor(message.dbId); }

    // A voice record as the chat keeps it, stored.
    static ChatMsgPtr voiceRecord(const QString& text)
    {
        auto voice = std::make_shared<ChatMsg>();
        voice->fromUid = kAlice;
        voice->toUid = kBob;
        voice->friendUid = kBob;
        voice->subType = 5;
        voice->isSendByMe = true;
        voice->text = text;
        voice->setSendStatus(MsgBase::Sending);
        MsgDao::instance().addChatMsg(voice);
        return voice;
    }

    void answer(quint32 seq, quint16 status, quint32 time = 0, quint16 cmd = KQ_MSG)
    {
        push(cmd, imtest::Body().u32(time).u64(nextMsgId.fetch_add(1)), seq, status);
    }

    // Lets the 0.3-s wait of an answer pass and its row be written.
    void applyAnswer(const ChatMsgPtr& message, qint32 expected)
    {
        clock->advance(MsgNet::kAnswerApplyDelay);
        ASSERT_TRUE(testsupport::waitUntil([&] { return message->sendStatus() == expected; }, 10s));
        drainHandlerQueues();
    }

    // A 16-bit mono recording of that many milliseconds at 8,000 Hz.
    QString recording(int milliseconds)
    {
        const QString path = m_folder.filePath(u"rec-%1.wav"_s.arg(milliseconds));
        wavbytes::Layout layout;
        EXPECT_TRUE(wavbytes::write(path, wavbytes::riff(layout, wavbytes::tone(milliseconds * 8, 440))));
        return path;
    }
};

// --- The packets ---

TEST_F(MsgNetTest, PacketsCarryTheRecordsFields)
{
    goOnline();
    const ChatMsgPtr text = sendText(u"你好 [不是表情]"_s);
    EXPECT_EQ(sent(KQ_MSG).at(0), imtest::Body().u8(0).u64(kBob).str(text->text).bytes());

    send(MsgNet::instance()->makeTypingMessageWithUid(kBob));
    EXPECT_EQ(sent(KQ_MSG).at(1), imtest::Body().u8(193).u64(kBob).str("").bytes());

    send(voiceRecord(ChatMsgProcess::encodeAudio(u"k1"_s, kAlice, 4000, 16000)));
    const QByteArray body = sent(KQ_MESSAGE).at(0);
    // The session is random: read it where it stands.
    const QByteArray head = imtest::Body().u64(kBob).u64(0).u16(1007).u8(5).bytes();
    ASSERT_TRUE(body.startsWith(head));
    const int sessionLength = (quint8(body.at(head.size())) << 8) | quint8(body.at(head.size() + 1));
    const QByteArray session = body.mid(head.size() + 2, sessionLength);
    EXPECT_GE(session.size(), 16);
    EXPECT_EQ(body, imtest::Body().raw(head).str(session).u8(3).u8(0).str("k1.amr").u64(16000).str("")
                        .str(QByteArray::number(kAlice)).str("k1").str("4000").bytes());
}

// --- Send states ---

TEST_F(MsgNetTest, WhileNotOnlineAMessageFailsAtOnceWithItsRowWrittenAndNothingIsSent)
{
    // Made as at launch, the link not yet online.
    MsgNet::instance();
    const ChatMsgPtr message = sendText(u"离线"_s, false);
    EXPECT_EQ(message->sendStatus(), MsgBase::Failed);
    ASSERT_NE(row(*message), nullptr);
    EXPECT_EQ(row(*message)->sendStatus(), MsgBase::Failed);
    // Once online, nothing of it went out.
    goOnline();
    drainHandlerQueues();
    EXPECT_TRUE(sent(KQ_MSG).isEmpty());
}

TEST_F(MsgNetTest, SendStatesFollowTheAnswers)
{
    struct Case {
        const char* name;
        quint16 cmd;
        quint16 status;
        quint32 serverTime;
        qint32 state;
    };
    const Case cases[] = {
        {"32 answered 200: sent, the server's time taken", KQ_MSG, 200, 1800000000, MsgBase::Sent},
        {"32 answered 206: failed", KQ_MSG, 206, 0, MsgBase::Failed},
        {"32 answered 500: failed", KQ_MSG, 500, 0, MsgBase::Failed},
        {"20480 answered 200: sent", KQ_MESSAGE, 200, 1800000001, MsgBase::Sent},
        {"20480 answered 500: failed", KQ_MESSAGE, 500, 0, MsgBase::Failed},
    };
    goOnline();
    answering = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChatMsgPtr message =
            c.cmd == KQ_MSG ? sendText(QString::fromLatin1(c.name))
                            : send(voiceRecord(ChatMsgProcess::encodeAudio(u"k2"_s, kAlice, 3000, 900)));
        const quint32 ownTime = message->time();
        EXPECT_EQ(MsgNet::instance()->getCacheMessage(message->dbId), message);
        answer(lastSendSeq.load(), c.status, c.serverTime, c.cmd);
        // Not yet: the answer shows 0.3 s later.
        EXPECT_EQ(message->sendStatus(), MsgBase::Sending);
        applyAnswer(message, c.state);
        EXPECT_EQ(row(*message)->sendStatus(), c.state);
        EXPECT_EQ(row(*message)->time(), c.serverTime != 0 ? c.serverTime : ownTime);
        // The chat's live object: a 32 answer drops it with the row, a 20480 one 5 s later.
        EXPECT_EQ(MsgNet::instance()->getCacheMessage(message->dbId) != nullptr, c.cmd == KQ_MESSAGE);
        clock->advance(MsgNet::kLiveObjectKeep);
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return MsgNet::instance()->getCacheMessage(message->dbId) == nullptr; }, 10s));
    }
}

TEST_F(MsgNetTest, ASecondAnswerOfTheSameSequenceIsIgnored)
{
    goOnline();
    answering = false;
    const ChatMsgPtr message = sendText(u"一次"_s);
    const quint32 seq = lastSendSeq.load();
    answer(seq, 200, 1800000000);
    answer(seq, 500, 1800000099);
    applyAnswer(message, MsgBase::Sent);
    clock->advance(1s);
    drainHandlerQueues();
    EXPECT_EQ(row(*message)->sendStatus(), MsgBase::Sent);
    EXPECT_EQ(row(*message)->time(), 1800000000u);
}

TEST_F(MsgNetTest, TheSweepFailsAMessageSixtyToOneHundredTwentySecondsAfterItsTimeAndALateAnswerTurnsItSent)
{
    goOnline();
    answering = false;
    // Half an interval before the send, so the sweeps come 30 and 90 s after it.
    clock->advance(30s);
    const ChatMsgPtr message = sendText(u"迟到"_s);
    const quint32 seq = lastSendSeq.load();
    clock->advance(59s);
    drainHandlerQueues();
    EXPECT_EQ(message->sendStatus(), MsgBase::Sending) << "swept 30 s after its time";
    clock->advance(31s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return message->sendStatus() == MsgBase::Failed; }, 10s))
        << "90 s after its time";
    drainHandlerQueues();
    EXPECT_EQ(row(*message)->sendStatus(), MsgBase::Failed);

    // Delivered after all: within 10 minutes the answer still finds it.
    clock->advance(5min);
    answer(seq, 200, 1800000000);
    applyAnswer(message, MsgBase::Sent);
    EXPECT_EQ(row(*message)->sendStatus(), MsgBase::Sent);
}

TEST_F(MsgNetTest, AnAnswerMoreThanTenMinutesAfterTheSweepIsIgnored)
{
    goOnline();
    answering = false;
    clock->advance(30s);
    const ChatMsgPtr message = sendText(u"太迟"_s);
    const quint32 seq = lastSendSeq.load();
    clock->advance(90s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return message->sendStatus() == MsgBase::Failed; }, 10s));
    clock->advance(11min);
    drainHandlerQueues();
    answer(seq, 200, 1800000000);
    clock->advance(1s);
    drainHandlerQueues();
    EXPECT_EQ(message->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(row(*message)->sendStatus(), MsgBase::Failed);
}

TEST_F(MsgNetTest, TheTerminationSweepFailsWhatStillWaits)
{
    goOnline();
    answering = false;
    const ChatMsgPtr message = sendText(u"退出"_s);
    MsgNet::instance()->onAppTerminate();
    drainHandlerQueues();
    EXPECT_EQ(message->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(row(*message)->sendStatus(), MsgBase::Failed);
}

TEST_F(MsgNetTest, AVoiceWithoutAVoiceDescriptionFailsWithItsRowWritten)
{
    goOnline();
    const ChatMsgPtr voice = send(voiceRecord(u"not json"_s), false);
    EXPECT_EQ(voice->sendStatus(), MsgBase::Failed);
    EXPECT_EQ(row(*voice)->sendStatus(), MsgBase::Failed);
    EXPECT_TRUE(sent(KQ_MESSAGE).isEmpty());
}

// --- Builders ---

TEST_F(MsgNetTest, BuiltMessagesAreStoredOnceAndAnnouncedButATypingNoticeNever)
{
    goOnline();
    const ChatMsgPtr text = MsgNet::instance()->makeTextMessage(u"存"_s, kBob);
    const ChatMsgPtr typing = MsgNet::instance()->makeTypingMessageWithUid(kBob);
    drainHandlerQueues();
    EXPECT_EQ(text->sendStatus(), MsgBase::Sending);
    EXPECT_TRUE(text->isSendByMe && text->isAck && text->isRead && text->isPlayed);
    EXPECT_EQ(text->fromUid, kAlice);
    EXPECT_EQ(text->friendUid, kBob);
    ASSERT_NE(row(*text), nullptr);
    EXPECT_EQ(row(*text)->text, text->text);
    EXPECT_EQ(events(MsgDao::kMsgStoredEvent).size(), 1);
    EXPECT_EQ(events(MsgNet::kChatMsgArrivedEvent).size(), 1);

    EXPECT_EQ(typing->type, 193u);
    EXPECT_EQ(typing->subType, 12u);
    EXPECT_EQ(typing->dbId, 0u);
    send(typing);
    // Cached under row id 0 like any sent message, and still never stored.
    EXPECT_EQ(MsgNet::instance()->getCacheMessage(0), typing);
    EXPECT_EQ(MsgDao::instance().getLastFrndMsgs(kBob, 10).size(), 1);
}

TEST_F(MsgNetTest, ARecordingIsKeptUnderItsDigestAndSentWithWholeSeconds)
{
    goOnline();
    const QString wav = recording(4700);
    const ChatMsgPtr voice = MsgNet::instance()->makeAudioMessage(wav, kBob);
    ASSERT_NE(voice, nullptr);
    drainHandlerQueues();
    const QJsonObject fields = QJsonDocument::fromJson(voice->text.toUtf8()).object();
    const QString key = fields.value(u"key"_s).toString();
    const QString amr = AudioRequestNet::instance().amrFileNameByKey(key);
    EXPECT_EQ(fields.value(u"duration"_s).toInteger(), 4000);
    EXPECT_EQ(fields.value(u"owner"_s).toVariant().toULongLong(), kAlice);
    EXPECT_EQ(key, getMd5ValueFromData(wavbytes::read(amr)));
    EXPECT_EQ(fields.value(u"length"_s).toInteger(), QFileInfo(amr).size());
    EXPECT_TRUE(QFileInfo::exists(AudioRequestNet::instance().wavFileNameByKey(key)));
    EXPECT_TRUE(QFileInfo::exists(wav)) << "the recording stays where it was";
    EXPECT_EQ(voice->subType, 5u);
    EXPECT_NE(row(*voice), nullptr);

    // As after its upload (the file server is not part of this test).
    MsgNet::instance()->asyncSendMessage(voice);
    ASSERT_TRUE(waitForSent(KQ_MESSAGE, 1));
    EXPECT_TRUE(sent(KQ_MESSAGE).at(0).endsWith(imtest::Body().str(key).str("4000").bytes()));
}

TEST_F(MsgNetTest, ARecordingThatCannotBeConvertedBuildsNothing)
{
    goOnline();
    const QString notWav = m_folder.filePath(u"broken.wav"_s);
    ASSERT_TRUE(wavbytes::write(notWav, "RIFF"));
    EXPECT_EQ(MsgNet::instance()->makeAudioMessage(notWav, kBob), nullptr);
    drainHandlerQueues();
    EXPECT_TRUE(events(MsgDao::kMsgStoredEvent).isEmpty());
    EXPECT_GE(logCount(u"Wav转化成amr文件失败"_s), 1);
}

TEST_F(MsgNetTest, PicturesToOneselfOrWithoutAKeyBuildNothing)
{
    goOnline();
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    auto withKey = std::make_shared<MessageContentPicture>();
    withKey->pictureKey = u"_Vexo_ip_abc.jpg"_s;
    EXPECT_EQ(MsgNet::instance()->makePicMessage(image, kAlice), nullptr);
    EXPECT_EQ(MsgNet::instance()->makePicMessageFoward(withKey, kAlice), nullptr);
    EXPECT_EQ(MsgNet::instance()->makePicMessageFoward(std::make_shared<MessageContentPicture>(), kBob), nullptr);
    const ChatMsgPtr forwarded = MsgNet::instance()->makePicMessageFoward(withKey, kBob);
    ASSERT_NE(forwarded, nullptr);
    EXPECT_EQ(forwarded->text, ChatMsgProcess::encodeImg(withKey->pictureKey));
    drainHandlerQueues();
    EXPECT_EQ(events(MsgDao::kMsgStoredEvent).size(), 1);
}

TEST_F(MsgNetTest, APastedCopyKeepsItsPicturesAndAnEditedOneIsPlainText)
{
    const QString placeholder = u"[图片]"_s;
    const QString pictureA = u"256:1:_Vexo_ip_a.jpg"_s;
    const QString pictureB = u"256:4:_Vexo_ip_b.jpg"_s;
    struct Case {
        const char* name;
        QString copied;      // the pasteboard's text
        QStringList entries; // its picture entries
        QString typed;
        QString expected;
    };
    const QString withSmileys = u"a"_s + placeholder + u"b"_s + smiley(0) + placeholder + smiley(1);
    const Case cases[] = {
        {"pictures only: a new segment before the format", u"a"_s + placeholder + u"bc"_s + placeholder,
         {pictureA, pictureB}, u"a"_s + placeholder + u"bc"_s + placeholder,
         u"a bc &<img>*"_s + pictureA + u"*"_s + pictureB + u"<img>&"_s + kFormat},
        {"with smileys: one segment in position order", withSmileys, {pictureA, pictureB}, withSmileys,
         u"a b   &<img>*"_s + pictureA + u"*257:3:0*"_s + pictureB + u"*257:5:1<img>&"_s + kFormat},
        {"edited after pasting: plain text, the placeholder as typed", u"a"_s + placeholder, {pictureA},
         u"a"_s + placeholder + u"!"_s, ChatMsgProcess::encodeMsg(u"a"_s + placeholder + u"!"_s)},
        {"no placeholder: plain text", u"abc"_s, {pictureA}, u"abc"_s, ChatMsgProcess::encodeMsg(u"abc"_s)},
        {"entries that cannot be pictures are left out", u"a"_s + placeholder,
         {pictureA, u"256:1:../x"_s, u"257:1:3"_s, u"256:99:_Vexo_ip_c.jpg"_s, u"junk"_s},
         u"a"_s + placeholder, u"a &<img>*"_s + pictureA + u"<img>&"_s + kFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_services.pasteboard->setItem(ChatPasteboard::itemFor(c.copied, c.entries));
        EXPECT_EQ(MsgNet::instance()->makeTextAndPicMessage(c.typed, kBob)->text, c.expected);
    }
    // Our kind written by someone else, not as we write it.
    platform::PasteboardItem foreign{placeholder, {}, {}};
    foreign.data.insert(platform::Pasteboard::mimeType(ChatPasteboard::kKind), "{\"PicKey\": [1, 2]}");
    m_services.pasteboard->setItem(foreign);
    EXPECT_EQ(MsgNet::instance()->makeTextAndPicMessage(placeholder, kBob)->text, u" "_s + kFormat);
}

TEST_F(MsgNetTest, TheHandlerIsTheRecordsSender)
{
    goOnline();
    EXPECT_EQ(ChatMsgSender::current(), MsgNet::instance());
    const ChatMsgPtr message = MsgNet::instance()->makeTextMessage(u"经由记录"_s, kBob);
    drainHandlerQueues();
    message->sendMessage();
    ASSERT_TRUE(waitForSent(KQ_MSG, 1));
    EXPECT_EQ(sent(KQ_MSG).at(0), imtest::Body().u8(0).u64(kBob).str(message->text).bytes());
}

} // namespace

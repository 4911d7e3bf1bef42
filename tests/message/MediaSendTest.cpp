// Picture and voice records sent and resent through a fake IM sender, their files uploaded to
// the stand-in backend first; and the picture a message sends, written under its key.
#include "MediaBackendTest.h"

#include "message/ChatMsgProcess.h"
#include "message/ChatMsgSender.h"
#include "message/content/MessageContentMedia.h"
#include "message/db/MsgDao.h"
#include "message/net/AudioRequestNet.h"
#include "message/net/PicRequestNet.h"

#include "im/service/IMService.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Records what records hand to the IM module's message service; builds forwarded pictures as
// the service does (a new stored record with the same key).
class MediaRecordingSender final : public ChatMsgSender, public std::enable_shared_from_this<MediaRecordingSender> {
public:
    // Taken on "IMService.queue", as the service takes it: after whatever was queued there
    // before the hand-over (the send cache's entry of the record).
    void asyncSendMessage(const ChatMsgPtr& message) override
    {
        Sent handedOver{message, message->text};
        dispatch_async_counted(im::IMService::instance()->serviceQueue(),
                               [weak = weak_from_this(), handedOver = std::move(handedOver)] {
                                   if (const auto self = weak.lock()) {
                                       std::lock_guard lock(self->m_mutex);
                                       self->m_sent.push_back(handedOver);
                                   }
                               });
    }
    void setCacheMessage(const ChatMsgPtr&, quint64 key) override
    {
        std::lock_guard lock(m_mutex);
        m_cached.push_back(key);
    }
    void removeCacheMessage(quint64 key) override
    {
        std::lock_guard lock(m_mutex);
        m_uncached.push_back(key);
    }
    ChatMsgPtr makePicMessageFoward(const std::shared_ptr<MessageContentPicture>& picture, quint64 toUid) override
    {
        auto message = std::make_shared<ChatMsg>();
        message->toUid = toUid;
        message->isSendByMe = true;
        message->text = ChatMsgProcess::encodeImg(picture->pictureKey);
        ChatMsgProcess::decodeMessageContent(message);
        MsgDao::instance().addChatMsg(message);
        return message;
    }

    struct Sent {
        ChatMsgPtr message;
        QString text;
    };
    std::vector<Sent> sent() const
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    std::vector<quint64> cached() const
    {
        std::lock_guard lock(m_mutex);
        return m_cached;
    }
    std::vector<quint64> uncached() const
    {
        std::lock_guard lock(m_mutex);
        return m_uncached;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Sent> m_sent;
    std::vector<quint64> m_cached;
    std::vector<quint64> m_uncached;
};

const QString kPictureUpload = u"/ops/upload_rest.php"_s;

class MediaSendTest : public MediaBackendTest {
protected:
    void SetUp() override
    {
        MediaBackendTest::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        ChatMsgSender::install(sender);
    }
    void TearDown() override
    {
        ChatMsgSender::install(nullptr);
        MediaBackendTest::TearDown();
    }

    ChatMsgPtr stored(const QString& text, quint32 subType)
    {
        auto message = std::make_shared<ChatMsg>();
        message->fromUid = kMe;
        message->toUid = kFriend;
        message->friendUid = kFriend;
        message->subType = subType;
        message->isSendByMe = true;
        message->text = text;
        message->setTime(1773800000);
        ChatMsgProcess::decodeMessageContent(message);
        EXPECT_TRUE(MsgDao::instance().addChatMsg(message));
        return message;
    }

    ChatMsgPtr picture()
    {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        std::optional<QString> key;
        inBackground([&] { key = ChatMsgProcess::writeSendingPictureFile(image); });
        EXPECT_TRUE(key.has_value());
        return stored(ChatMsgProcess::encodeImg(key.value_or(QString())), 1);
    }

    // Waits for the record to reach a final state of its send (the fake never answers, so a
    // handed-on record stays "sending").
    bool failed(const ChatMsgPtr& message)
    {
        return testsupport::waitUntil([&] { return message->sendStatus() == MsgBase::Failed; },
                                      testsupport::kBackendPatience);
    }
    bool handedOn(size_t sends)
    {
        return testsupport::waitUntil([&] { return sender->sent().size() == sends; }, testsupport::kBackendPatience);
    }
    qint32 storedStatus(const ChatMsgPtr& message) { return MsgDao::instance().msgFor(message->dbId)->sendStatus(); }
    // Whether the failed row is gone from the store and the record sent in its place is there.
    static bool rowReplaced(quint64 failedRow, const ChatMsgPtr& replacement)
    {
        return testsupport::waitUntil([&] {
            return !MsgDao::instance().msgFor(failedRow) && replacement->dbId && MsgDao::instance().msgFor(replacement->dbId);
        });
    }

    // Lets a failed record be sent again, past the pause before the send.
    void resend(const ChatMsgPtr& message)
    {
        const size_t waiting = clock->pendingCount();
        message->remakeAndSendMessage();
        ASSERT_TRUE(testsupport::waitUntil([&] { return clock->pendingCount() > waiting; }));
        clock->advance(MsgBase::kResendPause);
    }

    std::shared_ptr<MediaRecordingSender> sender = std::make_shared<MediaRecordingSender>();
};

TEST_F(MediaSendTest, AVoiceMessageIsUploadedInThreeStepsThenSentWithTheServersKey)
{
    const QString local = u"localvoice2"_s;
    ASSERT_TRUE(writeFile(AudioRequestNet::instance().amrFileNameByKey(local), QByteArray(1000, 'a')));
    ASSERT_TRUE(writeFile(AudioRequestNet::instance().wavFileNameByKey(local), "RIFF"));
    const ChatMsgPtr message = stored(ChatMsgProcess::encodeAudio(local, kMe, 2000, 1000), 5);
    message->sendMessage();
    ASSERT_TRUE(handedOn(1));
    const QString serverKey = std::dynamic_pointer_cast<MessageContentAudio>(message->content)->key;
    EXPECT_NE(serverKey, local);
    EXPECT_TRUE(sender->sent()[0].text.contains(serverKey));
    EXPECT_EQ(sender->cached(), std::vector<quint64>{message->dbId});
    EXPECT_EQ(count(u"/ofs/upload_e_rest.php"_s), 1);
}

TEST_F(MediaSendTest, RecordsThatCannotBeUploadedFailAndAreWrittenBack)
{
    struct Case {
        const char* name;
        std::function<ChatMsgPtr()> make;
        bool cached;
    };
    const Case cases[] = {
        {"a failed voice upload",
         [&] {
             const QString key = u"failvoice1"_s;
             EXPECT_TRUE(writeFile(AudioRequestNet::instance().amrFileNameByKey(key), QByteArray(10, 'a')));
             script(u"/ofs/upload_c_rest.php"_s, 500, QJsonObject{{u"result"_s, 500}});
             return stored(ChatMsgProcess::encodeAudio(key, kMe, 2000, 10), 5);
         },
         true},
        {"a voice without its AMR file",
         [&] { return stored(ChatMsgProcess::encodeAudio(u"nofile1"_s, kMe, 2000, 10), 5); }, false},
        {"a failed picture upload",
         [&] {
             const ChatMsgPtr message = picture();
             script(kPictureUpload, 500, QJsonObject{{u"result"_s, 500}});
             return message;
         },
         true},
        {"a picture without a key",
         [&] {
             const ChatMsgPtr message = stored(ChatMsgProcess::encodeImg(u"x.jpg"_s), 1);
             std::dynamic_pointer_cast<MessageContentPicture>(message->content)->pictureKey.clear();
             return message;
         },
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const ChatMsgPtr message = row.make();
        const size_t uncached = sender->uncached().size();
        message->sendMessage();
        ASSERT_TRUE(failed(message));
        ASSERT_TRUE(testsupport::waitUntil([&] { return storedStatus(message) == MsgBase::Failed; }));
        // Taken out of the send cache right after the write-back, on the same queue.
        EXPECT_TRUE(testsupport::waitUntil([&] { return sender->uncached().size() - uncached == (row.cached ? 1u : 0u); }));
        EXPECT_EQ(sender->cached().size(), sender->uncached().size());
        EXPECT_TRUE(sender->sent().empty());
    }
}

TEST_F(MediaSendTest, AResentPictureIsUploadedAgainOnlyWhenTheServerNeverGotIt)
{
    // Uploaded, then the send failed: the resend goes out by the key without a new upload.
    const ChatMsgPtr uploaded = picture();
    uploaded->sendMessage();
    ASSERT_TRUE(handedOn(1));
    EXPECT_EQ(count(kPictureUpload), 1);
    uploaded->setSendStatus(MsgBase::Failed);
    uploaded->updateToDb();
    resend(uploaded);
    ASSERT_TRUE(handedOn(2));
    EXPECT_TRUE(rowReplaced(uploaded->dbId, sender->sent()[1].message));
    const QString key = std::dynamic_pointer_cast<MessageContentPicture>(uploaded->content)->pictureKey;
    EXPECT_EQ(sender->sent()[1].text, ChatMsgProcess::encodeImg(key));
    EXPECT_NE(sender->sent()[1].message, uploaded);
    EXPECT_EQ(count(kPictureUpload), 1);

    // Its upload failed: the resend uploads it first.
    QImage other(200, 100, QImage::Format_RGB32);
    other.fill(Qt::darkYellow);
    std::optional<QString> otherKey;
    inBackground([&] { otherKey = ChatMsgProcess::writeSendingPictureFile(other); });
    ASSERT_TRUE(otherKey);
    const ChatMsgPtr never = stored(ChatMsgProcess::encodeImg(*otherKey), 1);
    script(kPictureUpload, 500, QJsonObject{{u"result"_s, 500}});
    never->sendMessage();
    ASSERT_TRUE(failed(never));
    EXPECT_EQ(count(kPictureUpload), 2);
    resend(never);
    ASSERT_TRUE(handedOn(3));
    EXPECT_EQ(count(kPictureUpload), 3);
    EXPECT_EQ(sender->sent()[2].text, ChatMsgProcess::encodeImg(*otherKey));
    EXPECT_TRUE(rowReplaced(never->dbId, sender->sent()[2].message));
}

TEST_F(MediaSendTest, AResentVoiceReplacesItsFailedRow)
{
    const QString key = u"againvoice1"_s;
    ASSERT_TRUE(writeFile(AudioRequestNet::instance().amrFileNameByKey(key), QByteArray(1000, 'a')));
    const ChatMsgPtr message = stored(ChatMsgProcess::encodeAudio(key, kMe, 2000, 1000), 5);
    const quint64 failedRow = message->dbId;
    message->setSendStatus(MsgBase::Failed);
    message->updateToDb();
    resend(message);
    ASSERT_TRUE(handedOn(1));
    EXPECT_NE(message->dbId, failedRow) << "stored again as a new row";
    EXPECT_TRUE(rowReplaced(failedRow, message));
}

TEST_F(MediaSendTest, OnePictureSentTwiceWritesOneFileUnderOneKey)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    std::optional<QString> first;
    std::optional<QString> second;
    inBackground([&] {
        first = ChatMsgProcess::writeSendingPictureFile(image);
        second = ChatMsgProcess::writeSendingPictureFile(image);
    });
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->startsWith(u"_Vexo_ip_"_s));
    EXPECT_TRUE(first->endsWith(u".jpg"_s));
    const QDir pictures(im->pictureSaveDirectory());
    EXPECT_EQ(pictures.entryList(QDir::Files), QStringList{*first});
    const QImage thumbnail(PicRequestNet::instance().pictureThumbFilePathByKey(*first));
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_LT(std::max(thumbnail.width(), thumbnail.height()), 1000);
}

} // namespace

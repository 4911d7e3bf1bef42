// The voice client against the stand-in backend's file server: the three upload steps and what
// the message becomes after them, a failed step, downloads kept as WAV, and unsafe keys.
#include "MediaBackendTest.h"

#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentMedia.h"
#include "message/db/MsgDao.h"
#include "message/net/AudioRequestNet.h"

#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/VoiceFilePaths.h"

#include "testsupport/Wait.h"

#include <QFileInfo>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kCreate = u"/ofs/upload_c_rest.php"_s;
const QString kChunk = u"/ofs/upload_u_rest.php"_s;
const QString kEnd = u"/ofs/upload_e_rest.php"_s;
const QString kVoiceDownload = u"/ofs/down.php"_s;

class AudioRequestNetTest : public MediaBackendTest {
protected:
    void SetUp() override
    {
        MediaBackendTest::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
    }

    // A stored voice message of mine under a local key, with its AMR (1,000 bytes) and WAV files.
    ChatMsgPtr storedVoice(const QString& localKey)
    {
        auto message = std::make_shared<ChatMsg>();
        message->fromUid = kMe;
        message->toUid = kFriend;
        message->friendUid = kFriend;
        message->subType = 5;
        message->isSendByMe = true;
        message->text = ChatMsgProcess::encodeAudio(localKey, kMe, 3000, 1000);
        message->setTime(1773800000);
        ChatMsgProcess::decodeMessageContent(message);
        EXPECT_TRUE(MsgDao::instance().addChatMsg(message));
        QByteArray amr(1000, '\0');
        for (int i = 0; i < amr.size(); ++i)
            amr[i] = char(i * 7);
        EXPECT_TRUE(writeFile(voices.amrFileNameByKey(localKey), amr));
        EXPECT_TRUE(writeFile(voices.wavFileNameByKey(localKey), "RIFF-local-recording"));
        return message;
    }

    static std::shared_ptr<MessageContentAudio> voiceOf(const ChatMsgPtr& message)
    {
        return std::dynamic_pointer_cast<MessageContentAudio>(message->content);
    }

    bool upload(const ChatMsgPtr& message)
    {
        bool uploaded = false;
        const QString amr = voiceOf(message)->amrFilePath();
        inBackground([&] { uploaded = voices.uploadAudio(amr, message); });
        return uploaded;
    }

    AudioRequestNet& voices = AudioRequestNet::instance();
};

TEST_F(AudioRequestNetTest, AfterTheThreeStepsTheMessageCarriesTheServersKey)
{
    const ChatMsgPtr message = storedVoice(u"localvoice1"_s);
    // The backend takes the chunk only as bytes "rs".."re" of the "sz" announced, and ends the
    // upload only with all of them and both digests right.
    ASSERT_TRUE(upload(message));
    EXPECT_EQ(count(kCreate), 1);
    EXPECT_EQ(count(kChunk), 1);
    EXPECT_EQ(count(kEnd), 1);

    const QString serverKey = voiceOf(message)->key;
    EXPECT_NE(serverKey, u"localvoice1"_s);
    EXPECT_EQ(serverKey.size(), 24);
    EXPECT_TRUE(message->text.contains(serverKey));
    EXPECT_EQ(readFile(voices.wavFileNameByKey(serverKey)), "RIFF-local-recording");
    EXPECT_FALSE(QFileInfo::exists(voices.wavFileNameByKey(u"localvoice1"_s)));
    EXPECT_FALSE(QFileInfo::exists(voices.amrFileNameByKey(u"localvoice1"_s)));
    EXPECT_TRUE(MsgDao::instance().msgFor(message->dbId)->text.contains(serverKey));
    ASSERT_TRUE(testsupport::waitUntil([&] { return voiceOf(message)->progress.value() == 1.0; }));

    // The uploaded voice comes back by its key and owner.
    bool back = false;
    const auto received = std::make_shared<MessageContentAudio>();
    received->key = serverKey;
    received->owner = u"200001"_s;
    QFile::remove(voices.wavFileNameByKey(serverKey));
    inBackground([&] { back = voices.downloadAudio(received); });
    // Our bytes are no AMR, so the conversion fails: nothing is kept.
    EXPECT_FALSE(back);
    EXPECT_FALSE(QFileInfo::exists(voices.wavFileNameByKey(serverKey)));
    EXPECT_FALSE(QFileInfo::exists(voices.amrFileNameByKey(serverKey)));
}

TEST_F(AudioRequestNetTest, AFailedStepStopsTheUploadAndLeavesTheLocalFiles)
{
    struct Case {
        const char* name;
        QString path;
        int status;
        QJsonObject body;
        int chunks;
        int ends;
    };
    const Case cases[] = {
        {"step 1 answers 500", kCreate, 500, {{u"result"_s, 200}}, 0, 0},
        {"step 1 without a key", kCreate, 200, {{u"result"_s, 200}}, 0, 0},
        {"step 1 with an unsafe key", kCreate, 200, {{u"result"_s, 200}, {u"fkey"_s, u"../x"_s}}, 0, 0},
        {"step 2 result 500", kChunk, 200, {{u"result"_s, 500}}, 1, 0},
        {"step 3 result 500", kEnd, 200, {{u"result"_s, 500}}, 1, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const int chunks = count(kChunk);
        const int ends = count(kEnd);
        const ChatMsgPtr message = storedVoice(u"failing1"_s);
        script(row.path, row.status, row.body);
        EXPECT_FALSE(upload(message));
        EXPECT_EQ(count(kChunk) - chunks, row.chunks);
        EXPECT_EQ(count(kEnd) - ends, row.ends);
        EXPECT_EQ(voiceOf(message)->key, u"failing1"_s);
        EXPECT_TRUE(QFileInfo::exists(voices.amrFileNameByKey(u"failing1"_s)));
        EXPECT_TRUE(QFileInfo::exists(voices.wavFileNameByKey(u"failing1"_s)));
        testsupport::spinFor(std::chrono::milliseconds(50));
        EXPECT_LE(voiceOf(message)->progress.value(), 0.99);
    }
}

TEST_F(AudioRequestNetTest, DownloadsKeepOnlyTheWavFile)
{
    const auto demo = std::make_shared<MessageContentAudio>();
    demo->key = u"demovoice01"_s;
    demo->owner = u"200001"_s;
    bool downloaded = false;
    inBackground([&] { downloaded = voices.downloadAudio(demo); });
    ASSERT_TRUE(downloaded);
    // Three seconds of AMR-NB at 8,000 16-bit samples a second.
    EXPECT_NEAR(double(AudioUtil::wavDurationByKey(u"demovoice01"_s)), 3000.0, 20.0);
    EXPECT_FALSE(QFileInfo::exists(voices.amrFileNameByKey(u"demovoice01"_s)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return demo->progress.value() == 1.0; }));

    // Present: no request.
    const int before = count(kVoiceDownload);
    inBackground([&] { downloaded = voices.downloadAudio(demo); });
    EXPECT_TRUE(downloaded);
    EXPECT_EQ(count(kVoiceDownload), before);

    // Another owner's key: 404, no file.
    const auto notTheirs = std::make_shared<MessageContentAudio>();
    notTheirs->key = u"demonotes01"_s;
    notTheirs->owner = u"200002"_s;
    inBackground([&] { downloaded = voices.downloadAudio(notTheirs); });
    EXPECT_FALSE(downloaded);
    EXPECT_FALSE(QFileInfo::exists(voices.wavFileNameByKey(u"demonotes01"_s)));
    EXPECT_FALSE(QFileInfo::exists(voices.amrFileNameByKey(u"demonotes01"_s)));

    // Unsafe keys have no path and make no request.
    const int requests = count(kVoiceDownload);
    for (const QString& key : {u"../demovoice01"_s, u".wav"_s, QString()}) {
        const auto unsafe = std::make_shared<MessageContentAudio>();
        unsafe->key = key;
        unsafe->owner = u"200001"_s;
        EXPECT_TRUE(voices.wavFileNameByKey(key).isEmpty());
        EXPECT_TRUE(voices.amrFileNameByKey(key).isEmpty());
        inBackground([&] { downloaded = voices.downloadAudio(unsafe); });
        EXPECT_FALSE(downloaded);
    }
    EXPECT_EQ(count(kVoiceDownload), requests);
}

TEST_F(AudioRequestNetTest, TheInstalledVoicePathsAreTheClientsFolder)
{
    VoiceFilePaths::install(std::make_shared<AudioVoiceFilePaths>());
    EXPECT_EQ(AudioWavFilePathByKey(u"k1"_s), im->audioSaveDirectory() + u"/k1.wav"_s);
    EXPECT_EQ(AudioAmrFilePathByKey(u"k1"_s), im->audioSaveDirectory() + u"/k1.amr"_s);
    VoiceFilePaths::install(nullptr);
}

} // namespace

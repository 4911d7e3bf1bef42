// The avatar and photo uploads against the stand-in backend as 张磊: the form fields of a chunk;
// one avatar chunk (the user module and the observers told once, a stored picture answered
// 201, a full photo telling nobody); the full photo in chunks carrying the ticket, a failed or
// ticketless middle chunk ending it, and a cancelled upload telling nothing; the avatar
// manager's calls around an upload on the virtual clock.
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/avatar/PeopleSetAvatarMgr.h"
#include "personal_home/avatar/YbQXVwUploadAvatar.h"
#include "personal_home/net/YbNetReqKiv_avatar.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/Wait.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "platform/VirtualClock.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QJsonObject>
#include <QCryptographicHash>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace avatar_upload_request_test {

constexpr quint64 kZhangLei = 100001;

TEST(AvatarUploadFieldsTest, AChunksFieldsFollowWhatIsLeftAndTheTicket)
{
    struct Case {
        const char* name;
        qint64 offset;
        qint64 left;
        QString ticket;
        qint64 size;
        QVariantMap fields;
    };
    const QString md5 = u"0123456789abcdef0123456789abcdef"_s;
    const Case cases[] = {
        {"the only chunk", 0, 0, {}, 900, {{u"offset"_s, 0}, {u"flag"_s, 0}, {u"wizard"_s, 0}, {u"filesize"_s, 900}, {u"md5"_s, md5}}},
        {"a first of several", 0, 300, {}, 600, {{u"offset"_s, 0}, {u"flag"_s, 1}, {u"wizard"_s, 0}, {u"filesize"_s, 600}}},
        {"a middle one", 600, 100, u"t1"_s, 200,
         {{u"offset"_s, 600}, {u"ticket"_s, u"t1"_s}, {u"flag"_s, 1}, {u"wizard"_s, 0}, {u"filesize"_s, 200}}},
        {"the last of several", 800, 0, u"t2"_s, 100,
         {{u"offset"_s, 800}, {u"ticket"_s, u"t2"_s}, {u"flag"_s, 0}, {u"wizard"_s, 0}, {u"filesize"_s, 100}, {u"md5"_s, md5}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YbNetReqKiv_avatar::getUploadImgDictionary(c.offset, c.left, c.ticket, c.size, md5), c.fields) << c.name;
}

// A user module that records the avatar changes it is told.
class RecordingUsers : public UserInterface {
public:
    void updateUserSysAvatar(std::uint32_t sysAvatar, std::uint64_t uid) override { sysAvatars.append({sysAvatar, uid}); }
    void avatarChange(std::uint32_t isAvatar, std::uint32_t sysAvatar) override { changes.append({isAvatar, sysAvatar}); }
    QList<QPair<std::uint32_t, std::uint64_t>> sysAvatars;
    QList<QPair<std::uint32_t, std::uint32_t>> changes;
};

class AvatarUploadRequestTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ASSERT_TRUE(m_server);
        (void)ZqBaseFileConfigManager::shareManager();
        const QString sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
        ASSERT_FALSE(sid.isEmpty());
        CurUserInfo::instance().setQwUid(kZhangLei);
        CurUserInfo::instance().setStrSid(sid);
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kUserInterface, [this] { return users; });
        PersonalHomeInterfaceInstance::registerInterface(registry);
        homes = registry.interfaceFor<PersonalHomeInterfaceInstance>(InterfaceFactory::kPersonalHomeInterface);
        ASSERT_TRUE(homes);
        homes->loginUserAvatarUpdatedAddObserver(observers, [this](const platform::Notification&) { ++avatarNotices; });
    }
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }
    void TearDown() override
    {
        YbNetReqKiv_avatar::deleteManager();
        CurUserInfo::instance().setQwUid(0);
        StandInBackendTest::TearDown();
    }

    static QByteArray jpeg(QColor color)
    {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(color);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return buffer.data();
    }

    // The uploader's delegate: the progress reports and the end.
    struct Recorder : YbQXVwUploadAvatarDelegate {
        void uploadProgressNotify(qint64 written, qint64 total) override { progress.append({written, total}); }
        void uploadOrgImageNotify(const QString& message, bool success, const QVariantMap&) override
        {
            ends.append({message, success});
        }
        QList<QPair<qint64, qint64>> progress;
        QList<QPair<QString, bool>> ends;
    };

    bool waitForEnd(const Recorder& recorder)
    {
        return testsupport::waitUntil([&recorder] { return !recorder.ends.isEmpty(); }, testsupport::kBackendPatience);
    }
    QList<loopback_http::HttpRequest> photoChunks()
    {
        QList<loopback_http::HttpRequest> chunks;
        for (const auto& request : server().requests()) {
            if (request.path() == u"/photowall/upload"_s)
                chunks.append(request);
        }
        return chunks;
    }
    void scriptPhotoReply(int status, const QJsonObject& body)
    {
        control(u"/control/script"_s, QJsonObject{{u"path"_s, u"/photowall/upload"_s}, {u"status"_s, status}, {u"body"_s, body},
                                                  {u"times"_s, 1}, {u"prefix"_s, false}});
    }

    struct Answer {
        QString text;
        bool success = false;
        QVariantMap reply;
    };

    // One whole picture in a single chunk.
    Answer upload(const QByteArray& picture, bool isOrgImg)
    {
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Md5).toHex());
        std::optional<Answer> answer;
        m_running = YbNetReqKiv_avatar::netReqUploadAvatar(
            YbNetReqKiv_avatar::getUploadImgDictionary(0, 0, {}, picture.size(), md5), u"avatar.jpg"_s, picture,
            [&answer](const auto&, const QString& text, bool success, const QVariant& reply) {
                answer = Answer{text, success, reply.toMap()};
            },
            nullptr, isOrgImg);
        EXPECT_TRUE(testsupport::waitUntil([&answer] { return answer.has_value(); }, testsupport::kBackendPatience));
        return answer.value_or(Answer{});
    }

    std::shared_ptr<RecordingUsers> users = std::make_shared<RecordingUsers>();
    std::shared_ptr<PersonalHomeInterfaceInstance> homes;
    NotificationObservers observers;
    int avatarNotices = 0;
    YbNetReqKiv_avatar::Operation m_running;
};

TEST_F(AvatarUploadRequestTest, AStoredAvatarTellsTheUserModuleAndTheObserversOnce)
{
    const Answer stored = upload(jpeg(Qt::red), false);
    ASSERT_TRUE(stored.success) << stored.text.toStdString();
    EXPECT_EQ(stored.reply.value(u"code"_s).toInt(), 200);
    EXPECT_EQ(users->sysAvatars, (QList<QPair<std::uint32_t, std::uint64_t>>{{0u, kZhangLei}}));
    EXPECT_EQ(users->changes, (QList<QPair<std::uint32_t, std::uint32_t>>{{1u, 0u}}));
    EXPECT_EQ(avatarNotices, 1);

    // The same picture again is one the service has: answered, and nobody told again.
    const Answer again = upload(jpeg(Qt::red), false);
    EXPECT_TRUE(again.success);
    EXPECT_EQ(again.reply.value(u"code"_s).toInt(), 201);
    EXPECT_EQ(again.reply.value(u"msg"_s).toString(), u"201图片已经在"_s);
    EXPECT_EQ(avatarNotices, 1);
    EXPECT_EQ(users->changes.size(), 1);
}

TEST_F(AvatarUploadRequestTest, AFullPhotoTellsNobodyAndAFaultyChunkFailsWithTheServicesText)
{
    const Answer photo = upload(jpeg(Qt::blue), true);
    ASSERT_TRUE(photo.success) << photo.text.toStdString();
    EXPECT_EQ(avatarNotices, 0);
    EXPECT_TRUE(users->changes.isEmpty());

    const Answer faulty = upload(QByteArray("not a picture"), false);
    EXPECT_FALSE(faulty.success);
    EXPECT_FALSE(faulty.text.isEmpty());
    EXPECT_EQ(avatarNotices, 0);
}

TEST_F(AvatarUploadRequestTest, AFullPhotoGoesInChunksCarryingTheTicketUntilTheLastIsStored)
{
    const QByteArray photo = jpeg(Qt::green);
    Recorder recorder;
    YbQXVwUploadAvatar uploader((photo.size() + 2) / 3);
    uploader.setDelegate(&recorder);
    uploader.uploadOrgImageData(photo);
    ASSERT_TRUE(waitForEnd(recorder));
    ASSERT_EQ(recorder.ends.size(), 1);
    EXPECT_TRUE(recorder.ends.first().second) << recorder.ends.first().first.toStdString();
    const auto chunks = photoChunks();
    ASSERT_EQ(chunks.size(), 3);
    for (int i = 0; i < chunks.size(); ++i) {
        const QByteArray body = chunks.at(i).body();
        EXPECT_EQ(body.contains("name=\"ticket\""), i > 0) << "chunk " << i;
        EXPECT_EQ(body.contains("name=\"md5\""), i == 2) << "chunk " << i;
    }
    ASSERT_FALSE(recorder.progress.isEmpty());
    EXPECT_EQ(recorder.progress.last(), qMakePair(qint64(photo.size()), qint64(photo.size())));
    EXPECT_EQ(avatarNotices, 0); // a full photo is no avatar
}

TEST_F(AvatarUploadRequestTest, AFailedOrTicketlessMiddleChunkEndsTheUploadWithItsMessage)
{
    struct Case {
        const char* name;
        QJsonObject firstReply; // the first chunk's answer; the real service answers the next
        QString message;
        int chunks;
    };
    const Case cases[] = {
        // A ticket the service never gave: it refuses the second chunk.
        {"a wrong ticket", QJsonObject{{u"code"_s, 200}, {u"ticket"_s, u"bogus"_s}}, {}, 2},
        {"no ticket while bytes remain", QJsonObject{{u"code"_s, 200}},
         u"未知错误"_s, 1},
    };
    int sentBefore = 0;
    for (const Case& c : cases) {
        scriptPhotoReply(200, c.firstReply);
        Recorder recorder;
        YbQXVwUploadAvatar uploader((jpeg(Qt::cyan).size() + 2) / 3);
        uploader.setDelegate(&recorder);
        uploader.uploadOrgImageData(jpeg(Qt::cyan));
        ASSERT_TRUE(waitForEnd(recorder)) << c.name;
        ASSERT_EQ(recorder.ends.size(), 1) << c.name;
        EXPECT_FALSE(recorder.ends.first().second) << c.name;
        if (!c.message.isEmpty())
            EXPECT_EQ(recorder.ends.first().first, c.message) << c.name;
        else
            EXPECT_FALSE(recorder.ends.first().first.isEmpty()) << c.name;
        EXPECT_EQ(photoChunks().size() - sentBefore, c.chunks) << c.name;
        sentBefore = photoChunks().size();
    }
}

TEST_F(AvatarUploadRequestTest, AStoppedUploadTellsNothingAndTheNextOneRunsWhole)
{
    Recorder recorder;
    YbQXVwUploadAvatar uploader;
    uploader.setDelegate(&recorder);
    uploader.uploadOrgImageData(jpeg(Qt::yellow));
    uploader.stopAllRefreshWork();
    uploader.uploadOrgImageData(jpeg(Qt::magenta));
    ASSERT_TRUE(waitForEnd(recorder));
    // Only the second upload's end arrives, and no second one follows.
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.ends.size(), 1);
    EXPECT_TRUE(recorder.ends.first().second) << recorder.ends.first().first.toStdString();
}

// The avatar manager's calls of its screen, each as a word, with the shared clock's time.
struct MaskRecorder : PeopleSetAvatarMgrDelegate {
    void showMaskViewForLoad() override { record(u"mask"_s); }
    void showMaskViewProgress(double progress) override
    {
        record(u"progress"_s);
        progresses << progress;
    }
    void avatarRefreshAfterUpload(const UIImage& image) override
    {
        record(u"refresh"_s);
        refreshed = image;
    }
    void hideMaskViewForLoad() override { record(u"hide"_s); }
    void record(const QString& call)
    {
        calls << call;
        times << platform::Clock::shared().monotonic();
    }
    QStringList calls;
    QList<std::chrono::milliseconds> times;
    QList<double> progresses;
    UIImage refreshed;
};

class PeopleSetAvatarMgrTest : public AvatarUploadRequestTest {
protected:
    void SetUp() override
    {
        platform::Clock::setShared(clock);
        AvatarUploadRequestTest::SetUp();
    }
    void TearDown() override
    {
        AvatarUploadRequestTest::TearDown();
        platform::Clock::setShared(nullptr);
    }
    static UIImage picture(QColor color, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        return UIImage(image);
    }
    int facePosts()
    {
        int posts = 0;
        for (const auto& request : server().requests())
            posts += request.path() == u"/face/upload"_s ? 1 : 0;
        return posts;
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
};

TEST_F(PeopleSetAvatarMgrTest, TheMaskShowsTheProgressThenTheNewAvatarATenthOfASecondLater)
{
    MaskRecorder screen;
    PeopleSetAvatarMgr manager(4000); // the full photo goes in several chunks
    manager.setDelegate(&screen);
    const UIImage cut = picture(Qt::red, QSize(320, 320));
    manager.uploadAvatarImage(cut, picture(Qt::blue, QSize(1200, 900)));
    EXPECT_TRUE(manager.isUploading());
    // The clock moves with real time while the backend answers.
    ASSERT_TRUE(testsupport::waitAdvancing([&](std::chrono::milliseconds step) { clock->advance(step); },
                                           [&] { return screen.calls.contains(u"hide"_s); }))
        << screen.calls.join(u' ').toStdString();

    EXPECT_EQ(screen.calls.first(), u"mask"_s);
    EXPECT_EQ(screen.calls.count(u"mask"_s), 1);
    EXPECT_TRUE(std::is_sorted(screen.progresses.begin(), screen.progresses.end()));
    EXPECT_EQ(screen.progresses.last(), 1.0);
    const qsizetype last = screen.calls.size() - 1;
    ASSERT_GE(last, 3);
    EXPECT_EQ(screen.calls.mid(last - 2), (QStringList{u"progress"_s, u"refresh"_s, u"hide"_s}));
    // The new avatar comes a tenth of a second after the last progress, with the mask's end.
    const auto waited = screen.times[last - 1] - screen.times[last - 2];
    EXPECT_GE(waited, PeopleSetAvatarMgr::kRefreshDelay);
    EXPECT_LT(waited, PeopleSetAvatarMgr::kRefreshDelay * 2);
    EXPECT_EQ(screen.times[last], screen.times[last - 1]);
    EXPECT_EQ(screen.refreshed.size(), cut.size());
    EXPECT_FALSE(manager.isUploading());

    // The cut went as the avatar (marking the system avatar replaced, telling the observers),
    // the whole picture as the full photo in chunks.
    EXPECT_EQ(facePosts(), 1);
    EXPECT_GE(photoChunks().size(), 2);
    EXPECT_EQ(users->sysAvatars, (QList<QPair<std::uint32_t, std::uint64_t>>{{0, kZhangLei}}));
    EXPECT_EQ(avatarNotices, 1);
}

TEST_F(PeopleSetAvatarMgrTest, ARefusedAvatarHidesTheMaskAndSendsNoPhoto)
{
    control(u"/control/script"_s, QJsonObject{{u"path"_s, u"/face/upload"_s}, {u"status"_s, 200},
                                              {u"body"_s, QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"头像审核失败"_s}}},
                                              {u"times"_s, 1}, {u"prefix"_s, false}});
    MaskRecorder screen;
    PeopleSetAvatarMgr manager;
    manager.setDelegate(&screen);
    manager.uploadAvatarImage(picture(Qt::green, QSize(320, 320)), picture(Qt::blue, QSize(640, 480)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen.calls.contains(u"hide"_s); }, testsupport::kBackendPatience));
    clock->advance(PeopleSetAvatarMgr::kRefreshDelay * 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.calls.first(), u"mask"_s);
    EXPECT_EQ(screen.calls.last(), u"hide"_s);
    EXPECT_FALSE(screen.calls.contains(u"refresh"_s));
    EXPECT_TRUE(photoChunks().isEmpty());
    EXPECT_FALSE(manager.isUploading());
    EXPECT_EQ(avatarNotices, 0);
}

} // namespace avatar_upload_request_test

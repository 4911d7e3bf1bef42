// What a session writes is its user's alone, whatever file-creation mask the program was started
// with (022, the usual one, and 002, a shared group's): the program started as its entry point
// starts it on a machine without a keyring (the keys in files too), with its log files, a student
// logging in on the login screen against the stand-in backend, a teacher sending a text, a
// picture and a voice clip, the student opening the chat (the picture and the voice download),
// then logging out. Every file and folder under the data folder is then readable and writable by
// the user alone.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ChatAppSteps.h"
#include "ConversationList.h"
#include "ImClientProcess.h"
#include "UIKitTestSupport.h"
#include "WavBytes.h"

#include "chat/controller/MessageViewController.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation_sdk/log/ZEBLog.h"
#include "im/service/IMService.h"
#include "message/content/MessageContentMedia.h"
#include "user/InstallationKeys.h"

#include "uikit/UITableView.h"

#include "devserver/core/DemoFiles.h"
#include "testbackend/StandInBackend.h"
#include "testsupport/BackendControl.h"
#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "platform/Bundle.h"
#include "platform/Sandbox.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using shelltest::conversationRows;

namespace session_files_test {

using chatapp::kSeedTeacher;
using testsupport::kSeedStudentUid;
constexpr auto kPatience = 60s;

// The mask the program was started with, in place before the fixture's sandbox (the program's
// data folder) is set: a base ahead of the fixture's.
class StartingMask {
protected:
    explicit StartingMask(mode_t mask) : m_before(::umask(mask)) {}
    ~StartingMask() { ::umask(m_before); }

private:
    const mode_t m_before;
};

class SessionFilesEndToEndTest : private StartingMask, public BackendTest, public ::testing::WithParamInterface<mode_t> {
protected:
    SessionFilesEndToEndTest() : StartingMask(GetParam()) {}

    void TearDown() override
    {
        m_teacher.reset();
        shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // Puts a file on the backend's file server as if its owner had uploaded it.
    void placeFile(const QString& key, quint64 owner, const QByteArray& data)
    {
        const QJsonObject placed = testsupport::BackendControl(m_server->controlUrl())
                                       .post(u"/control/files/add"_s, QJsonObject{{u"key"_s, key},
                                                                                  {u"owner"_s, QString::number(owner)},
                                                                                  {u"name"_s, QString(key + u".amr"_s)},
                                                                                  {u"data"_s, QString::fromLatin1(data.toBase64())}});
        EXPECT_EQ(placed.value(u"size"_s).toInteger(), data.size());
    }

    // The teacher's voice clip, three seconds of WAV, which his client sends as AMR under the
    // MD5 of the AMR; he cannot upload it, so it is put on the file server for him.
    QString voiceClip()
    {
        const QString wav = m_work.filePath(u"hello.wav"_s);
        const QString amr = m_work.filePath(u"hello.amr"_s);
        if (!wavbytes::write(wav, wavbytes::riff({}, wavbytes::tone(3 * 8000, 440))) || !AudioUtil::convertWav(wav, amr)) {
            ADD_FAILURE() << "no voice clip";
            return {};
        }
        const QByteArray bytes = wavbytes::read(amr);
        placeFile(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()), kSeedTeacher, bytes);
        return wav;
    }

    template<typename Content>
    static std::shared_ptr<Content> contentOfKind(MessageViewController& chat, int* row)
    {
        const MsgDisplayList& rows = chat.arrChatMsg();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto* message = std::get_if<MsgBasePtr>(&rows.at(i));
            if (auto content = message ? std::dynamic_pointer_cast<Content>((*message)->content) : nullptr) {
                *row = int(i);
                return content;
            }
        }
        return nullptr;
    }

    // Every file and folder under `root` that others may read or write ("path (mode)").
    static QStringList openToOthers(const QString& root)
    {
        QStringList open;
        QStringList paths{root};
        QDirIterator walk(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (walk.hasNext())
            paths << walk.next();
        for (const QString& path : paths) {
            struct stat status {};
            if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || S_ISLNK(status.st_mode))
                continue;
            if (status.st_mode & (S_IRWXG | S_IRWXO))
                open << u"%1 (%2)"_s.arg(path).arg(uint(status.st_mode & 07777), 4, 8, QChar(u'0'));
        }
        return open;
    }

    testsupport::FakeServices m_services;
    testsupport::TempDir m_work;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    std::unique_ptr<ImClientProcess> m_teacher;
};

TEST_P(SessionFilesEndToEndTest, EveryFileAndFolderTheSessionWritesIsTheUsersAlone)
{
    // The program's start: its log files, and its keys with no keyring answering (whose notice
    // the student taps away).
    ZEBLog::init();
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    m_services.secretStore->available = false;
    loadInstallationKeys(*m_services.secretStore);
    UIAlertView* keys = chatapp::alertTitled(platform::localizedString(u"StoreNotice_keysKeptInFile_title"_s), kPatience);
    ASSERT_NE(keys, nullptr);
    ASSERT_TRUE(chatapp::tapAlertButton(keys, platform::localizedString(u"Common_msg_Confirm"_s), kPatience));
    MainTabViewController* tabs = shelltest::logIn(m_screens, chatapp::kSeedStudentAccount, chatapp::kSeedStudentPassword);
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(chatapp::waitForLink(im::IMService::Online, kPatience));
    ASSERT_NE(shelltest::conversationList(), nullptr);
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(shelltest::conversationList()->navigationController()));

    const QString wav = voiceClip();
    ASSERT_FALSE(wav.isEmpty());
    m_teacher = std::make_unique<ImClientProcess>(ImClientProcess::Options{
        m_work.filePath(u"teacher"_s), m_server->imPort(), kSeedTeacher,
        testsupport::loginSession(*m_server, chatapp::kSeedTeacherAccount, chatapp::kSeedTeacherPassword), testsupport::kSeedUnitId, {}});
    ASSERT_TRUE(m_teacher->command(u"online"_s)) << m_teacher->errors().toStdString();
    for (const QString& command : {u"text %1 这是下周的安排"_s.arg(kSeedStudentUid), u"picture %1 %2"_s.arg(kSeedStudentUid).arg(devserver::DemoFiles::kPhotoKey),
                                   u"voice %1 %2"_s.arg(kSeedStudentUid).arg(wav)})
        ASSERT_TRUE(m_teacher->command(command)) << command.toStdString();
    const QString row = u"4000:%1:3"_s.arg(kSeedTeacher);
    ASSERT_TRUE(testsupport::waitUntil([&] { return conversationRows().contains(row); }, kPatience))
        << conversationRows().join(u", ").toStdString();

    // The student opens the chat: the picture and the voice come down as their rows show.
    auto* chat = chatapp::openConversation<MessageViewController>(row, kPatience);
    for (UIAlertView* alert : uikittest::shownAlerts())
        ADD_FAILURE() << "an alert in front: " << alert->title().toStdString() << ": " << alert->message().toStdString();
    ASSERT_NE(chat, nullptr);
    int pictureRow = -1;
    int voiceRow = -1;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return contentOfKind<MessageContentPicture>(*chat, &pictureRow) && contentOfKind<MessageContentAudio>(*chat, &voiceRow);
    }, kPatience));
    const auto picture = contentOfKind<MessageContentPicture>(*chat, &pictureRow);
    const auto voice = contentOfKind<MessageContentAudio>(*chat, &voiceRow);
    for (const int shown : {pictureRow, voiceRow}) {
        chat->tableView()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(shown, 0), UITableViewScrollPosition::Middle, false);
        testsupport::spinFor(100ms);
    }
    EXPECT_TRUE(testsupport::waitUntil([&] { return picture->isThumbPictureExist(); }, kPatience)) << "the picture came down";
    EXPECT_TRUE(testsupport::waitUntil([&] { return voice->audioIsDownSuccess(); }, kPatience)) << "the voice came down";
    ASSERT_TRUE(chatapp::goBack(chat, kPatience));
    ASSERT_TRUE(shelltest::logOut(m_screens, kPatience));

    const QString root = platform::Sandbox::homeDirectory();
    EXPECT_EQ(openToOthers(root), QStringList()) << "started with the mask " << std::oct << GetParam();
    // The walk met what such a session writes.
    QStringList written;
    QDirIterator walk(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext())
        written << walk.next().mid(root.size() + 1);
    for (const QString& expected :
         {u"Documents/cache/103%1.db"_s.arg(kSeedStudentUid), u"Documents/sys103.db"_s, u"Library/store-key.key"_s,
          u"Library/account-secrets.key"_s, u"Library/Caches/Logs/"_s,
          picture->isThumbPictureExistInDocumentCache() ? picture->thumbPictureLocalURL().mid(root.size() + 1) : u"Library/Caches/ImageCache/"_s,
          voice->audioFilePath().mid(root.size() + 1)})
        EXPECT_TRUE(std::any_of(written.begin(), written.end(), [&](const QString& file) { return file.startsWith(expected); }))
            << expected.toStdString() << " among\n" << written.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(StartedWithMask, SessionFilesEndToEndTest, ::testing::Values(mode_t(022), mode_t(002)));

} // namespace session_files_test

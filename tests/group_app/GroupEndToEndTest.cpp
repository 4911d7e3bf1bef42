// Groups between two users against the stand-in backend: the application started the way its
// entry point starts it with a student logged in on the login screen, and a teacher as the
// headless client (running the group module on its own stores) in a process of its own. The
// student creates groups, the teacher joins one at once and asks to join the other, the student
// approves, and the teacher quits again; each side's stores follow the server's answers and
// notices. The student also works with his class group's files from its settings, and
// dismisses a group he owns.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ImClientProcess.h"

#include "GroupSettingsRows.h"

#include "group/GroupInterfaceInstance.h"
#include "group/controller/GroupChatManageViewController.h"
#include "group/filedisk/UIFileDisk.h"
#include "group/filedisk/UIFileDiskCell.h"
#include "group/filedisk/UIFileRead.h"
#include "group/filedisk/detail/FileDiskText.h"
#include "group/filedisk/detail/FilePdfPagesView.h"
#include "group/share/BusiIntf.h"
#include "group/net/GroupInfoMsgNet.h"
#include "group/net/GroupInfoRequestNet.h"

#include "im/service/IMService.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/event/UiNotification.h"

#include "devserver/core/DemoGroupFiles.h"
#include "testbackend/StandInBackend.h"
#include "testsupport/FakeServices.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/view/SettingCell.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITextView.h"

#include "platform/NotificationCenter.h"
#include "platform/Sandbox.h"
#include "platform/Bundle.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QPointer>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace share_files = devserver::DemoGroupFiles;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
const QString kTeacherAccount = u"T2002@1001"_s;
const QString kTeacherPassword = u"tv200002"_s;
constexpr quint64 kTeacher = 200002;
// The backend's join permissions of a created group.
constexpr quint32 kJoinByApproval = 0;
constexpr quint32 kJoinOpen = 1;
constexpr auto kPatience = 60s;
constexpr quint64 kStudent = 100001;
// The class group's disk as the backend seeds it: nine files on a disk of 50 MB.
constexpr qsizetype kSeededFiles = 9;
constexpr qint64 kDiskCapacity = 50 * 1024 * 1024;
// The seeded minutes (GB 18030 on the disk).
const QString kMinutes = u"班会纪要\n时间：周五下午三点\n地点：教学楼 A101\n"_s;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Posted {
    quint32 code = 0;
    qint64 status = 0;
    QVariant object;
};

class GroupEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        // The class group's PDF opens through the reader's plugin, as the program finds it.
        QCoreApplication::addLibraryPath(QStringLiteral(TOVANE_PLUGIN_DIR));
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        m_teacherSid = testsupport::loginSession(*m_server, kTeacherAccount, kTeacherPassword);
        ASSERT_FALSE(m_teacherSid.isEmpty());
        for (const quint32 code : {GroupInfoMsgNet::kGroupListEvent, GroupInfoMsgNet::kMemberListEvent,
                                   GroupInfoMsgNet::kLoginAnswerEvent}) {
            m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                QString::number(code), [this, code](const platform::Notification& notification) {
                    if (const UiNotification* event = UiNotification::from(notification)) {
                        const std::lock_guard lock(m_mutex);
                        m_posted.append({code, event->dwStatusCode(), event->exData()});
                    }
                }));
        }
        // Posted on the main thread, where the test reads it.
        m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            UIFileDisk::kRefreshNotification, [this](const platform::Notification& notification) {
                m_refreshed.append(notification.userInfo.value(u"filename"_s).toString());
            }));
    }
    void TearDown() override
    {
        m_teacher.reset();
        shelltest::shutDown(m_screens, m_delegate, kPatience);
        m_tokens.clear();
        BackendTest::TearDown();
    }

    // Starts the application, logs the student in and waits for the group list's online
    // refresh.
    void launchStudent()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        ASSERT_NE(shelltest::logIn(m_screens, kStudentAccount, kStudentPassword), nullptr);
        m_groups = InterfaceFactory::factory().interfaceFor<GroupInterfaceInstance>(InterfaceFactory::kGroupInterface);
        ASSERT_NE(m_groups, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_groups->getLastUpdateTime() > 0; }, kPatience));
    }
    // Then the teacher's client, online.
    void launchBoth()
    {
        ASSERT_NO_FATAL_FAILURE(launchStudent());
        ImClientProcess::Options options;
        options.dataDir = m_teacherFolder.filePath(u"teacher"_s);
        options.uid = kTeacher;
        options.sid = m_teacherSid;
        options.unit = testsupport::kSeedUnitId;
        options.config = m_configDir.filePath(u"config/SysConfig.plist"_s);
        m_teacher = std::make_unique<ImClientProcess>(options);
        const auto online = m_teacher->command(u"online"_s);
        ASSERT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool())
            << m_teacher->errors().toStdString();
    }

    // The settings screen of a stored group, pushed on the selected tab's stack the way a group's
    // chat opens it; answered once its row of the tag takes touches, null (the test failed) if
    // it never does.
    GroupChatManageViewController* openSettings(const QString& gid, int tag)
    {
        const GroupInfoPtr group = m_groups->getGroupInfoByStrGidOnMain(gid);
        auto* navigation = dynamic_cast<UINavigationController*>(MainTabViewController::instance().selectedViewController());
        EXPECT_TRUE(group && navigation);
        if (!group || !navigation)
            return nullptr;
        auto* screen = dynamic_cast<GroupChatManageViewController*>(
            m_groups->createGroupManageViewController(gid, group->groupDispType(), false, 0));
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        navigation->pushViewController(screen, true);
        const bool ready = testsupport::waitUntil([&] {
            SettingCell* row = grouptest::settingsRow(screen, tag);
            return row && uikittest::takesTouches(row);
        }, kPatience);
        EXPECT_TRUE(ready) << "row " << tag;
        return ready ? screen : nullptr;
    }

    // The student creates a group over REST (201) and refreshes the joined lists, which store
    // it, post it with the group list and log into it; answers its id once the login is answered.
    QString createGroup(const QString& name, quint32 joinPerm)
    {
        GroupInfoPtr created;
        QString failure;
        testsupport::StandInBackendTest::inBackground([&] {
            GroupInfoRequestNet::instance().createGroup(
                name, u"周末见"_s, joinPerm, [&](const GroupInfoPtr& group) { created = group; },
                [&](const QString& text) { failure = text; });
        });
        EXPECT_TRUE(created) << failure.toStdString();
        if (!created)
            return {};
        const QString gid = created->stringGid();
        testsupport::StandInBackendTest::inBackground([this] { m_groups->updateGroup(); });
        // The refresh posts on its own thread before it returns.
        std::unique_lock lock(m_mutex);
        const bool listed = std::any_of(m_posted.cbegin(), m_posted.cend(), [&](const Posted& event) {
            if (event.code != GroupInfoMsgNet::kGroupListEvent)
                return false;
            const auto groups = event.object.value<QList<GroupInfoPtr>>();
            return std::any_of(groups.cbegin(), groups.cend(), [&](const GroupInfoPtr& group) {
                return group->stringGid() == gid && group->strName == name;
            });
        });
        lock.unlock();
        EXPECT_TRUE(listed) << "the refresh posted the new group with the group list";
        EXPECT_TRUE(m_groups->getGroupInfoByStrGidOnMain(gid));
        EXPECT_TRUE(testsupport::waitUntil([&] { return loginStatus(gid) == 200; }, kPatience)) << "logged into it";
        return gid;
    }

    qint64 loginStatus(const QString& gid)
    {
        const std::lock_guard lock(m_mutex);
        for (const Posted& event : std::as_const(m_posted)) {
            if (event.code == GroupInfoMsgNet::kLoginAnswerEvent && event.object.toString() == gid)
                return event.status;
        }
        return 0;
    }
    // Whether the newest member list posted for the group (2634) names the user.
    std::optional<bool> lastMemberListHolds(const QString& gid, quint64 uid)
    {
        const std::lock_guard lock(m_mutex);
        for (auto event = m_posted.crbegin(); event != m_posted.crend(); ++event) {
            const QVariantMap changed = event->object.toMap();
            if (event->code != GroupInfoMsgNet::kMemberListEvent || changed.value(u"gid"_s).toString() != gid)
                continue;
            const auto members = changed.value(u"member_list"_s).value<QList<GroupMemberInfoPtr>>();
            return std::any_of(members.cbegin(), members.cend(), [uid](const GroupMemberInfoPtr& member) {
                return member->qwUid == uid;
            });
        }
        return std::nullopt;
    }
    // The student's stored member list of the group names the user, as the newest 2634 does.
    bool studentSeesMember(const QString& gid, quint64 uid, bool present)
    {
        return testsupport::waitUntil([&] {
            return lastMemberListHolds(gid, uid) == present && (m_groups->getGroupMemberByID(gid, uid) != nullptr) == present;
        }, kPatience);
    }

    qint64 teacherAnswer(const QString& command)
    {
        const auto answer = m_teacher->command(command);
        return answer && !answer->isEmpty() ? answer->at(0).value(u"status"_s).toInteger() : -1;
    }
    QJsonObject teacherStore(const QString& gid)
    {
        const auto answer = m_teacher->command(u"group "_s + gid);
        return answer && !answer->isEmpty() ? answer->at(0) : QJsonObject();
    }
    bool teacherStores(const QString& gid, const QString& name)
    {
        return testsupport::waitUntil([&] {
            const QJsonObject stored = teacherStore(gid);
            return stored.value(u"stored"_s).toBool() && stored.value(u"name"_s).toString() == name;
        }, kPatience);
    }

    static FileInfoPtr fileOf(UIFileDisk* disk, const QString& fid)
    {
        const auto& files = disk->list().data;
        const auto found = std::find_if(files.cbegin(), files.cend(), [&](const FileInfoPtr& file) { return file->fid == fid; });
        return found == files.cend() ? nullptr : *found;
    }
    // The files screen's row of the file, scrolled into view; null when the list has none.
    static UIFileDiskCell* fileRow(UIFileDisk* disk, const QString& fid)
    {
        const qsizetype row = disk->list().data.indexOf(fileOf(disk, fid));
        if (row < 0)
            return nullptr;
        return dynamic_cast<UIFileDiskCell*>(
            grouptest::cellAt(disk->table(), NSIndexPath::indexPathForRow(static_cast<int>(row), 0)));
    }
    // Taps the file's row once it takes touches.
    static bool tapFile(UIFileDisk* disk, const QString& fid)
    {
        UIFileDiskCell* row = nullptr;
        const bool shown = testsupport::waitUntil([&] {
            row = fileRow(disk, fid);
            return row && uikittest::takesTouches(row);
        }, kPatience);
        if (shown)
            uikittest::tapView(row);
        return shown;
    }
    // Taps the row of a file that has no copy here and answers the path of the copy the
    // download announced; empty when it announced none there.
    QString download(UIFileDisk* disk, const QString& fid)
    {
        const FileInfoPtr file = fileOf(disk, fid);
        const qsizetype announced = m_refreshed.size();
        if (!file || !tapFile(disk, fid))
            return {};
        if (!testsupport::waitUntil([&] { return m_refreshed.size() > announced; }, kPatience))
            return {};
        return m_refreshed.last() == file->filename && QFileInfo::exists(file->filename) ? file->filename : QString();
    }
    // Taps the row of a file with a copy here and answers its preview once it is in front.
    static UIFileRead* preview(UIFileDisk* disk, const QString& fid)
    {
        UINavigationController* navigation = disk->navigationController();
        if (!tapFile(disk, fid))
            return nullptr;
        UIFileRead* shown = nullptr;
        testsupport::waitUntil([&] {
            shown = dynamic_cast<UIFileRead*>(navigation->topViewController());
            return shown && uikittest::takesTouches(shown->backBtn());
        }, kPatience);
        return shown;
    }
    // The preview's back button, and the files screen in front again.
    static bool back(UIFileRead* preview, UIFileDisk* disk)
    {
        uikittest::tapView(preview->backBtn());
        return testsupport::waitUntil([&] {
            return disk->navigationController()->topViewController() == disk && uikittest::takesTouches(disk->table());
        }, kPatience);
    }
    // Swipes the file's row to the left and taps the delete button it shows.
    static bool swipeToDelete(UIFileDisk* disk, const QString& fid)
    {
        UIFileDiskCell* row = fileRow(disk, fid);
        if (!row)
            return false;
        const QPointF centre = row->convertPointToView(row->bounds().center(), nullptr);
        uikittest::drag(centre, centre - QPointF(120, 0));
        const NSIndexPath path = NSIndexPath::indexPathForRow(static_cast<int>(disk->list().data.indexOf(fileOf(disk, fid))), 0);
        const QString title = disk->titleForDeleteConfirmationButtonForRowAtIndexPath(disk->table(), path);
        UIButton* remove = nullptr;
        testsupport::waitUntil([&] {
            for (UIButton* button : uikittest::subviewsOfType<UIButton>(row)) {
                if (button->currentTitle() == title && uikittest::takesTouches(button))
                    remove = button;
            }
            return remove != nullptr;
        }, kPatience);
        if (remove)
            uikittest::tapView(remove);
        return remove != nullptr;
    }
    // The disk as the backend lists it to the student.
    static GroupShareList serverList()
    {
        GroupShareList list;
        testsupport::StandInBackendTest::inBackground(
            [&] { BusiIntf::getShareList(QString::number(share_files::kGroup), share_files::kCategory, list); });
        return list;
    }

    testsupport::LogRecorder m_log; // first: the backend's lines too
    testsupport::FakeServices m_services;
    testsupport::TempDir m_teacherFolder;
    QString m_teacherSid;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    std::shared_ptr<GroupInterfaceInstance> m_groups;
    std::unique_ptr<ImClientProcess> m_teacher;
    std::vector<platform::ObserverToken> m_tokens;
    std::mutex m_mutex;
    QList<Posted> m_posted; // guarded by m_mutex
    QStringList m_refreshed; // the files screens' announced copies; main thread
};

} // namespace

TEST_F(GroupEndToEndTest, CreatedGroupsAreJoinedApprovedAndLeft)
{
    ASSERT_NO_FATAL_FAILURE(launchBoth());
    const QString open = createGroup(u"晨跑小队"_s, kJoinOpen);
    const QString approved = createGroup(u"周末读书会"_s, kJoinByApproval);
    ASSERT_FALSE(open.isEmpty() || approved.isEmpty());

    // An open group: the join is answered 201 and the teacher's client fetches, stores and logs
    // into it; the student hears of the new member (10005) and fetches the members again.
    EXPECT_EQ(teacherAnswer(u"join-group %1 0 早上好"_s.arg(open)), 201);
    EXPECT_TRUE(teacherStores(open, u"晨跑小队"_s));
    EXPECT_TRUE(studentSeesMember(open, kTeacher, true));

    // A group that asks for approval: the join waits (202) until the student agrees; then the
    // teacher's client hears the result (10008) and stores the group.
    EXPECT_EQ(teacherAnswer(u"join-group %1 0 我想加入"_s.arg(approved)), 202);
    EXPECT_FALSE(teacherStore(approved).value(u"stored"_s).toBool());
    GroupInfoMsgNet::instance()->confirmGroupMember(approved, 0, kTeacher, 0, 1, {});
    EXPECT_TRUE(teacherStores(approved, u"周末读书会"_s));
    EXPECT_TRUE(studentSeesMember(approved, kTeacher, true));

    // The teacher quits: the group leaves the teacher's store, and the student's member list
    // drops the teacher (10004).
    EXPECT_EQ(teacherAnswer(u"quit-group %1 0"_s.arg(approved)), 200);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !teacherStore(approved).value(u"stored"_s).toBool(); }, kPatience));
    EXPECT_TRUE(studentSeesMember(approved, kTeacher, false));
    EXPECT_TRUE(m_groups->getGroupInfoByStrGidOnMain(approved)) << "the student's group stays";
}

// The student opens the class group's files from its settings, fetches a PDF and a text in
// GB 18030 and previews both, cannot remove a file someone else uploaded, uploads one himself
// and removes it again.
TEST_F(GroupEndToEndTest, AMemberFetchesPreviewsUploadsAndRemovesTheGroupsFiles)
{
    ASSERT_NO_FATAL_FAILURE(launchStudent());
    GroupChatManageViewController* settings =
        openSettings(QString::number(share_files::kGroup), GroupChatManageViewController::kGroupFiles);
    ASSERT_NE(settings, nullptr);
    UINavigationController* navigation = settings->navigationController();
    uikittest::tapView(grouptest::settingsRow(settings, GroupChatManageViewController::kGroupFiles));
    ASSERT_TRUE(testsupport::waitUntil([&] { return dynamic_cast<UIFileDisk*>(navigation->topViewController()); }, kPatience));
    auto* disk = static_cast<UIFileDisk*>(navigation->topViewController());

    // The quota and the seeded files, loaded behind the wait overlay, on the screen slid in.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !disk->list().data.isEmpty() && !disk->view()->viewWithTag(UIBase::kWaitMaskTag)
            && uikittest::takesTouches(disk->table());
    }, kPatience));
    ASSERT_EQ(disk->list().data.size(), kSeededFiles);
    qint64 used = 0;
    for (const FileInfoPtr& file : disk->list().data)
        used += file->size;
    EXPECT_EQ(disk->lbProgress()->text(), filedisk_detail::quotaText(used, kDiskCapacity));
    EXPECT_DOUBLE_EQ(disk->progress(), double(used) / double(kDiskCapacity));
    const std::pair<QString, QString> icons[] = {{share_files::kPdfFid, u"pdf.png"_s},
                                                 {share_files::kGb18030TextFid, u"txt.png"_s},
                                                 {share_files::kPngFid, u"photo.png"_s},
                                                 {share_files::kOfficeFid, u"word.png"_s}};
    for (const auto& [fid, icon] : icons) {
        UIFileDiskCell* row = fileRow(disk, fid);
        ASSERT_NE(row, nullptr) << fid.toStdString();
        EXPECT_EQ(row->iconName(), icon);
        EXPECT_EQ(row->stateImageName(), u"file_list_down_normal.png"_s);
    }
    disk->table()->setContentOffset(QPointF(0, 0));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group-app-files.png"_s).isNull());

    // The PDF: a copy named by its content, drawn page by page; opening it asks nothing more.
    const QString pdf = download(disk, share_files::kPdfFid);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(fileBytes(pdf), QCryptographicHash::Md5).toHex()),
              fileOf(disk, share_files::kPdfFid)->md5);
    EXPECT_EQ(fileRow(disk, share_files::kPdfFid)->stateImageName(), u"state_downloaded.png"_s);
    const int downloads = requestCount(u"/gshare/down"_s);
    UIFileRead* shown = preview(disk, share_files::kPdfFid);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->lbTitle()->text(), u"实验指导书.pdf"_s);
    auto* pages = dynamic_cast<filedisk_detail::FilePdfPagesView*>(shown->contentView());
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pageCount(), 1);
    EXPECT_GE(pages->renderedPageCount(), 1);
    EXPECT_EQ(requestCount(u"/gshare/down"_s), downloads);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group-app-preview-pdf.png"_s).isNull());
    ASSERT_TRUE(back(shown, disk));

    // The GB 18030 text: kept as UTF-16 with a byte-order mark, shown as the Chinese it holds.
    const QString minutes = download(disk, share_files::kGb18030TextFid);
    ASSERT_FALSE(minutes.isEmpty());
    const QByteArray copy = fileBytes(minutes);
    EXPECT_TRUE(copy.startsWith("\xff\xfe") || copy.startsWith("\xfe\xff"));
    EXPECT_EQ(QStringDecoder(QStringDecoder::Utf16).decode(copy), kMinutes);
    shown = preview(disk, share_files::kGb18030TextFid);
    ASSERT_NE(shown, nullptr);
    auto* text = dynamic_cast<UITextView*>(shown->contentView());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), kMinutes);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"group-app-preview-text.png"_s).isNull());
    ASSERT_TRUE(back(shown, disk));

    // A file the group's owner uploaded: the backend refuses the student and the row stays.
    const int removals = requestCount(u"/gshare/remove"_s);
    ASSERT_TRUE(swipeToDelete(disk, share_files::kOfficeFid));
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestCount(u"/gshare/remove"_s) > removals; }, kPatience));
    testsupport::spinFor(1s);
    EXPECT_TRUE(fileOf(disk, share_files::kOfficeFid));
    EXPECT_EQ(serverList().data.size(), kSeededFiles);

    // His own upload shows as here, and his swipe removes it from the disk.
    const QString chosen = QDir(platform::Sandbox::documentsDirectory()).filePath(u"周报.txt"_s);
    {
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(u"本周完成了链表实验。\n"_s.toUtf8());
    }
    auto param = WndCallParam::init();
    param->setData(chosen);
    disk->doUploadFile(param);
    FileInfoPtr uploaded;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto& files = disk->list().data;
        const auto found = std::find_if(files.cbegin(), files.cend(), [](const FileInfoPtr& f) { return f->name == u"周报.txt"_s; });
        uploaded = found == files.cend() ? nullptr : *found;
        return uploaded && !disk->view()->viewWithTag(UIBase::kWaitMaskTag);
    }, kPatience));
    EXPECT_EQ(uploaded->uid, qint64(kStudent));
    EXPECT_EQ(fileRow(disk, uploaded->fid)->stateImageName(), u"state_downloaded.png"_s);
    ASSERT_TRUE(swipeToDelete(disk, uploaded->fid));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !fileOf(disk, uploaded->fid); }, kPatience));
    const GroupShareList remaining = serverList();
    EXPECT_EQ(remaining.data.size(), kSeededFiles);
    EXPECT_TRUE(std::none_of(remaining.data.cbegin(), remaining.data.cend(),
                             [&](const FileInfoPtr& file) { return file->fid == uploaded->fid; }));
}

// The owner dismisses his group from its settings: his screen goes back to the root, and both
// his store and the member's headless client let the group go.
TEST_F(GroupEndToEndTest, ADismissedGroupLeavesEveryMembersStore)
{
    ASSERT_NO_FATAL_FAILURE(launchBoth());
    const QString gid = createGroup(u"晨跑小队"_s, kJoinOpen);
    ASSERT_FALSE(gid.isEmpty());
    EXPECT_EQ(teacherAnswer(u"join-group %1 0 早上好"_s.arg(gid)), 201);
    ASSERT_TRUE(teacherStores(gid, u"晨跑小队"_s));
    ASSERT_TRUE(studentSeesMember(gid, kTeacher, true));

    const QPointer<GroupChatManageViewController> settings = openSettings(gid, GroupChatManageViewController::kName);
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->isCreator());
    UINavigationController* navigation = settings->navigationController();
    // The footer's button lies below the rows.
    UITableView* table = settings->tableView();
    table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
    UIButton* footer = settings->footerButton();
    ASSERT_TRUE(footer);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(footer); }, kPatience));
    uikittest::tapView(footer);
    // The alert's confirmation, once the alert has come in and takes the tap.
    UIButton* confirm = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        if (UIAlertView* alert = settings->confirmAlert()) {
            for (UIButton* button : uikittest::subviewsOfType<UIButton>(alert)) {
                if (button->currentTitle() == platform::localizedString(u"Common_msg_Confirm"_s))
                    confirm = button;
            }
        }
        return confirm && uikittest::takesTouches(confirm);
    }, kPatience));
    uikittest::tapView(confirm);

    EXPECT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }, kPatience))
        << "the dismissal's answer takes the owner back to the root";
    // The store keeps a group it lets go as a row marked removed.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const GroupInfoPtr stored = m_groups->getGroupInfoByStrGidOnMain(gid);
        return !stored || stored->dwType == GroupInfo::kRemovedCategory;
    }, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] { return !teacherStore(gid).value(u"stored"_s).toBool(); }, kPatience));
}

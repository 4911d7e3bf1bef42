// The group's files screen against the stand-in backend: the quota bar and its text, what a
// row shows, downloads into the per-content cache with the refresh they announce, files that
// cannot name a cached copy, refused downloads, removal and the upload; and the rules of sizes,
// icons and cache names on their own.
#include "group/filedisk/UIFileDisk.h"
#include "group/filedisk/UIFileDiskCell.h"
#include "group/filedisk/UIFileRead.h"
#include "group/filedisk/UIFileSelect.h"
#include "group/filedisk/detail/FileDiskText.h"
#include "group/share/BusiIntf.h"

#include "devserver/core/DemoGroupFiles.h"
#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/Sandbox.h"
#include "platform/StringTable.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace share_files = devserver::DemoGroupFiles;
namespace fd = filedisk_detail;

namespace {

const QString kMd5A = u"0123456789abcdef0123456789abcdef"_s;
const QString kMd5B = u"fedcba9876543210fedcba9876543210"_s;

// ---- The rules on their own ----

TEST(GroupFileDiskRulesTest, SizesQuotaAndCapacityRead)
{
    struct Case {
        qint64 bytes;
        QString size;
        QString capacity;
    };
    const Case cases[] = {
        {0, u"0B"_s, u"0B"_s},
        {1023, u"1023B"_s, u"1023B"_s},
        {1024, u"1.00KB"_s, u"1.00KB"_s},
        {1536, u"1.50KB"_s, u"1.50KB"_s},
        {1048575, u"1024.00KB"_s, u"1024.00KB"_s},
        {1048576, u"1.00MB"_s, u"1.00MB"_s},
        {1073741823, u"1024.00MB"_s, u"1024.00MB"_s},
        {1073741824, u"1024.00MB"_s, u"1.00GB"_s},
        {5LL * 1073741824, u"5120.00MB"_s, u"5.00GB"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(fd::sizeText(c.bytes), c.size);
        EXPECT_EQ(fd::capacityText(c.bytes), c.capacity);
    }
    EXPECT_EQ(fd::quotaText(0, 1073741824), u"0B/1.00GB"_s);
    EXPECT_EQ(fd::quotaText(1536, 1073741824), u"1.50KB/1.00GB"_s);
}

TEST(GroupFileDiskRulesTest, IconsFollowTheExtensionInAnyCase)
{
    const std::pair<QString, QString> cases[] = {
        {u"a.txt"_s, u"txt.png"_s},      {u"b.LOG"_s, u"txt.png"_s},        {u"c.plist"_s, u"txt.png"_s},
        {u"notes.TXT"_s, u"txt.png"_s},  {u"d.ppt"_s, u"ppt.png"_s},        {u"e.PPTX"_s, u"ppt.png"_s},
        {u"f.doc"_s, u"word.png"_s},     {u"要求.docx"_s, u"word.png"_s},   {u"g.jpg"_s, u"photo.png"_s},
        {u"合影.png"_s, u"photo.png"_s}, {u"Report.PDF"_s, u"pdf.png"_s},   {u"h.zip"_s, u"zip.png"_s},
        {u"i.rar"_s, u"zip.png"_s},      {u"j.xls"_s, u"excel.png"_s},      {u"k.xlsx"_s, u"excel.png"_s},
        {u"l.mp3"_s, u"music.png"_s},    {u"m.ipa"_s, u"app.png"_s},        {u"n.exe"_s, u"app.png"_s},
        {u"README"_s, u"file.png"_s},    {u"o.jpeg"_s, u"file.png"_s},      {u"p."_s, u"file.png"_s},
        {u"a.txt/README"_s, u"file.png"_s}, {u"archive.tar.gz"_s, u"file.png"_s},
    };
    for (const auto& [name, icon] : cases)
        EXPECT_EQ(fd::fileIconName(name), icon) << name.toStdString();
}

// The cached copy is named by the content's MD5 and the extension only when both are fit for a
// file name inside the cache folder.
TEST(GroupFileDiskRulesTest, CacheNamesTakeOnlyAHexDigestAndAPlainExtension)
{
    struct Case {
        QString md5;
        QString name;
        std::optional<QString> cached;
    };
    const Case cases[] = {
        {kMd5A, u"Report.PDF"_s, kMd5A + u".pdf"_s},
        {kMd5A.toUpper(), u"a.txt"_s, kMd5A + u".txt"_s},
        {kMd5A, u"README"_s, kMd5A + u"."_s},
        {kMd5A, u"../../作业提交说明.txt"_s, kMd5A + u".txt"_s},
        {kMd5A, u"x.abcdefghij123456"_s, kMd5A + u".abcdefghij123456"_s},
        {kMd5A, u"x.abcdefghij1234567"_s, std::nullopt},
        {kMd5A, u"报告.文档"_s, std::nullopt},
        {kMd5A, u"a.p df"_s, std::nullopt},
        {kMd5A, u"a.tar_gz"_s, std::nullopt},
        {share_files::kBadMd5, u"成绩单.txt"_s, std::nullopt},
        {kMd5A.left(31), u"a.txt"_s, std::nullopt},
        {kMd5A + u"0"_s, u"a.txt"_s, std::nullopt},
        {kMd5A.left(31) + u"g"_s, u"a.txt"_s, std::nullopt},
        {kMd5A.left(30) + u"/."_s, u"a.txt"_s, std::nullopt},
        {QString(), u"a.txt"_s, std::nullopt},
        {kMd5A + u"\n"_s, u"a.txt"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.md5 + u" "_s + c.name).toStdString());
        EXPECT_EQ(fd::cacheFileName(c.md5, fd::fileExtension(c.name)), c.cached);
    }
}

// ---- The screen against the backend ----

class GroupFileDiskScreenTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        m_server = testsupport::startStandInBackend(m_configDir, {});
        ASSERT_NE(m_server, nullptr);
        ASSERT_FALSE(testsupport::signInSeededTeacher(*m_server).isEmpty());
        const std::shared_ptr<GroupShareInfo>& context = BusiIntf::getInstance().gshareInfo();
        context->setGid(QString::number(share_files::kGroup));
        context->setCategory(share_files::kCategory);
        context->setUid(qint64(testsupport::kSeedTeacherUid));
        m_refresh = platform::NotificationCenter::defaultCenter().addObserver(
            UIFileDisk::kRefreshNotification,
            [this](const platform::Notification& note) { m_refreshed.append(note.userInfo.value(u"filename"_s).toString()); });
    }

    void TearDown() override
    {
        // Loads, downloads and removals end before the backend goes.
        EXPECT_TRUE(waitAdvancing([] { return pendingDispatchCount() == 0; }));
        m_refresh.reset();
        m_server.reset();
        CurUserInfo::instance().renewInstance();
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    testsupport::BackendControl control() const { return testsupport::BackendControl(m_server->controlUrl()); }

    void script(const QString& path, int status, const QJsonValue& body)
    {
        control().post(u"/control/script"_s,
                       QJsonObject{{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, 1}});
    }

    static QJsonObject fileElement(const QString& fid, const QString& name, const QString& md5, qint64 size = 100)
    {
        return QJsonObject{{u"fid"_s, fid},   {u"name"_s, name}, {u"ctime"_s, 1700000000}, {u"size"_s, size},
                           {u"uid"_s, 200001}, {u"md5"_s, md5},   {u"sha1"_s, u""_s}};
    }

    void scriptList(const QJsonArray& files)
    {
        script(u"/gshare/list"_s, 200, QJsonObject{{u"total"_s, files.size()}, {u"files"_s, files}});
    }

    // Pushes a files screen and waits until its first load is shown.
    UIFileDisk* openDisk()
    {
        m_nav = new UINavigationController(new UIViewController());
        m_nav->setNavigationBarHidden(true);
        window->setRootViewController(m_nav);
        auto* screen = UIBase::create<UIFileDisk>();
        m_nav->pushViewController(screen, false);
        const int lists = control().count(u"/gshare/list"_s);
        EXPECT_TRUE(waitAdvancing([&] {
            return control().count(u"/gshare/list"_s) > lists && !screen->view()->viewWithTag(UIBase::kWaitMaskTag);
        }));
        advance(100ms);
        return screen;
    }

    static UIFileDiskCell* cellAt(UIFileDisk* screen, int row)
    {
        return dynamic_cast<UIFileDiskCell*>(screen->table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    }

    static int rowOf(UIFileDisk* screen, const QString& fid)
    {
        const auto& files = screen->list().data;
        for (qsizetype row = 0; row < files.size(); ++row) {
            if (files.at(row)->fid == fid)
                return static_cast<int>(row);
        }
        return -1;
    }

    // Taps the row (scrolled into view) and waits until the download it starts is announced.
    bool downloadRow(UIFileDisk* screen, int row)
    {
        const qsizetype announced = m_refreshed.size();
        screen->table()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Middle, false);
        advance(50ms);
        uikittest::tapView(cellAt(screen, row));
        return waitAdvancing([&] { return m_refreshed.size() > announced; });
    }

    static QString hudText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }

    testsupport::TempSandbox m_sandbox;
    testsupport::TempDir m_configDir;
    std::shared_ptr<devserver::DevServer> m_server;
    UINavigationController* m_nav = nullptr; // owned by the window
    QStringList m_refreshed;
    platform::ObserverToken m_refresh;
};

TEST_F(GroupFileDiskScreenTest, TheQuotaShowsAsABarAndAText)
{
    struct Case {
        const char* name;
        int status;
        QJsonObject reply;
        QString text;
        double progress;
    };
    const Case cases[] = {
        {"empty disk", 200, {{u"capacity"_s, 1073741824}, {u"usedsize"_s, 0}, {u"filenum"_s, 0}}, u"0B/1.00GB"_s, 0},
        {"a KB and a half", 200, {{u"capacity"_s, 1073741824}, {u"usedsize"_s, 1536}}, u"1.50KB/1.00GB"_s,
         1536.0 / 1073741824},
        {"half of 50 MB", 200, {{u"capacity"_s, 52428800}, {u"usedsize"_s, 26214400}}, u"25.00MB/50.00MB"_s, 0.5},
        {"refused", 403, {{u"msg"_s, u"不是群成员"_s}}, u"0KB/1.00GB"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(u"/gshare/info"_s, c.status, c.reply);
        UIFileDisk* screen = openDisk();
        EXPECT_EQ(screen->lbProgress()->text(), c.text);
        EXPECT_DOUBLE_EQ(screen->progress(), c.progress);
    }
}

// Icon, name, description and state of each row; the cache path each file would take.
TEST_F(GroupFileDiskScreenTest, RowsShowIconSizeDateAndWhetherACopyIsHere)
{
    scriptList(QJsonArray{fileElement(u"1"_s, u"a.txt"_s, kMd5A, 1023), fileElement(u"2"_s, u"Report.PDF"_s, kMd5B, 1024),
                          fileElement(u"3"_s, u"README"_s, kMd5A, 1048576), fileElement(u"4"_s, u"要求.docx"_s, kMd5B, 0),
                          fileElement(u"5"_s, u"成绩单.txt"_s, share_files::kBadMd5),
                          fileElement(u"6"_s, u"报告.文档"_s, kMd5A)});
    script(u"/gshare/info"_s, 200, QJsonObject{{u"capacity"_s, 1073741824}, {u"usedsize"_s, 429496730}});
    UIFileDisk* screen = openDisk();
    ASSERT_EQ(screen->list().data.size(), 6);
    EXPECT_EQ(screen->lbProgress()->text(), u"409.60MB/1.00GB"_s);
    const QString cache = QDir(platform::Sandbox::documentsDirectory()).filePath(u"gsfiles"_s);
    struct Row {
        QString icon;
        QString size;
        QString filename;
    };
    const Row rows[] = {
        {u"txt.png"_s, u"1023B"_s, cache + u"/"_s + kMd5A + u".txt"_s},
        {u"pdf.png"_s, u"1.00KB"_s, cache + u"/"_s + kMd5B + u".pdf"_s},
        {u"file.png"_s, u"1.00MB"_s, cache + u"/"_s + kMd5A + u"."_s},
        {u"word.png"_s, u"0B"_s, cache + u"/"_s + kMd5B + u".docx"_s},
        {u"txt.png"_s, u"100B"_s, QString()},
        {u"file.png"_s, u"100B"_s, QString()},
    };
    const QString date = QDateTime::fromSecsSinceEpoch(1700000000).toLocalTime().toString(u"yyyy-MM-dd"_s);
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        UIFileDiskCell* cell = cellAt(screen, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->iconName(), rows[row].icon);
        EXPECT_EQ(cell->nameLabel()->text(), screen->list().data.at(row)->name);
        EXPECT_EQ(cell->descLabel()->text(), rows[row].size + u"    "_s + date);
        EXPECT_EQ(cell->stateLabel()->text(), platform::localizedString(u"UIFileDisk_lb_Text_NotDownload"_s));
        EXPECT_EQ(cell->stateImageName(), u"file_list_down_normal.png"_s);
        EXPECT_EQ(screen->list().data.at(row)->filename, rows[row].filename);
    }
    uikittest::saveGalleryImage(u"group-files-screen.png"_s);
}

// Two files of one content share one copy: downloading one shows both as here; a tap on a file
// that is here opens the preview without asking the server.
TEST_F(GroupFileDiskScreenTest, ADownloadFillsTheCacheAndRedrawsEveryRowOfThatContent)
{
    GroupShareList seeded;
    testsupport::StandInBackendTest::inBackground([&] { BusiIntf::getShareList(QString::number(share_files::kGroup), share_files::kCategory, seeded); });
    const auto pdf = std::find_if(seeded.data.cbegin(), seeded.data.cend(),
                                  [](const FileInfoPtr& f) { return f->fid == share_files::kPdfFid; });
    ASSERT_NE(pdf, seeded.data.cend());
    const QString md5 = (*pdf)->md5;
    scriptList(QJsonArray{fileElement(share_files::kPdfFid, u"实验指导书.pdf"_s, md5),
                          fileElement(u"799999"_s, u"副本.PDF"_s, md5.toUpper()), fileElement(u"3"_s, u"other.pdf"_s, kMd5A)});
    UIFileDisk* screen = openDisk();
    ASSERT_EQ(screen->list().data.size(), 3);
    const QString path = screen->list().data.at(0)->filename;
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(screen->list().data.at(1)->filename, path);

    ASSERT_TRUE(downloadRow(screen, 0));
    EXPECT_EQ(m_refreshed.last(), path);
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(copy.readAll(), QCryptographicHash::Md5).toHex()), md5);
    advance(100ms);
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cellAt(screen, row)->stateImageName(), u"state_downloaded.png"_s);
        EXPECT_EQ(cellAt(screen, row)->stateLabel()->text(), platform::localizedString(u"UIFileDisk_lb_Text_AlreadyDownload"_s));
    }
    EXPECT_EQ(cellAt(screen, 2)->stateImageName(), u"file_list_down_normal.png"_s);

    const int downloads = control().count(u"/gshare/down"_s);
    uikittest::tapView(cellAt(screen, 1));
    advance(1s);
    auto* preview = dynamic_cast<UIFileRead*>(m_nav->topViewController());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->file()->name, u"副本.PDF"_s);
    EXPECT_EQ(control().count(u"/gshare/down"_s), downloads);
}

// What a refused download leaves is no copy: the screen removes it, says so and still
// announces the path, so every row of it is drawn as not here.
TEST_F(GroupFileDiskScreenTest, ARefusedDownloadLeavesNothingInTheCache)
{
    scriptList(QJsonArray{fileElement(share_files::kPdfFid, u"实验指导书.pdf"_s, kMd5A)});
    script(u"/gshare/down"_s, 404, QJsonObject{{u"msg"_s, u"文件不存在"_s}});
    UIFileDisk* screen = openDisk();
    const QString path = screen->list().data.at(0)->filename;
    ASSERT_TRUE(downloadRow(screen, 0));
    EXPECT_EQ(m_refreshed.last(), path);
    EXPECT_EQ(hudText(), UIFileDisk::kDownloadFailedText);
    EXPECT_FALSE(QFileInfo::exists(path));
    advance(100ms);
    EXPECT_EQ(cellAt(screen, 0)->stateImageName(), u"file_list_down_normal.png"_s);
}

// A file whose MD5 or extension cannot name a copy inside the cache folder is never fetched,
// and nothing is written outside that folder.
TEST_F(GroupFileDiskScreenTest, AFileThatCannotNameACopyIsNotFetched)
{
    scriptList(QJsonArray{fileElement(share_files::kBadMd5Fid, u"成绩单.txt"_s, share_files::kBadMd5),
                          fileElement(share_files::kPdfFid, u"实验指导书.pdf~"_s, kMd5A),
                          fileElement(share_files::kOfficeFid, u"要求.docx "_s, kMd5B)});
    UIFileDisk* screen = openDisk();
    ASSERT_EQ(screen->list().data.size(), 3);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(screen->list().data.at(row)->filename.isEmpty());
        uikittest::tapView(cellAt(screen, row));
        advance(200ms);
        EXPECT_EQ(hudText(), UIFileDisk::kDownloadFailedText);
        advance(2s);
    }
    EXPECT_EQ(control().count(u"/gshare/down"_s), 0);
    QStringList written;
    QDirIterator files(m_sandbox.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        written << files.next();
    for (const QString& file : written)
        EXPECT_FALSE(file.contains(u"tovane-outside"_s)) << file.toStdString();
}

TEST_F(GroupFileDiskScreenTest, RemovingAFileKeepsItsCachedCopy)
{
    UIFileDisk* screen = openDisk();
    const int row = rowOf(screen, share_files::kPdfFid);
    ASSERT_GE(row, 0);
    const qsizetype before = screen->list().data.size();
    ASSERT_TRUE(downloadRow(screen, row));
    const QString path = screen->list().data.at(row)->filename;
    ASSERT_TRUE(QFileInfo::exists(path));

    // Refused first: the row stays.
    script(u"/gshare/remove"_s, 403, QJsonObject{{u"msg"_s, u"没有权限"_s}});
    const int removes = control().count(u"/gshare/remove"_s);
    screen->table()->dataSource()->commitEditingStyle(screen->table(), UITableViewCellEditingStyle::Delete,
                                                      NSIndexPath::indexPathForRow(row, 0));
    ASSERT_TRUE(waitAdvancing([&] { return control().count(u"/gshare/remove"_s) > removes; }));
    advance(500ms);
    EXPECT_EQ(screen->list().data.size(), before);

    screen->table()->dataSource()->commitEditingStyle(screen->table(), UITableViewCellEditingStyle::Delete,
                                                      NSIndexPath::indexPathForRow(row, 0));
    ASSERT_TRUE(waitAdvancing([&] { return screen->list().data.size() == before - 1; }));
    advance(500ms);
    EXPECT_EQ(rowOf(screen, share_files::kPdfFid), -1);
    EXPECT_EQ(screen->table()->numberOfRowsInSection(0), before - 1);
    EXPECT_TRUE(QFileInfo::exists(path));

    GroupShareList remaining;
    testsupport::StandInBackendTest::inBackground([&] { BusiIntf::getShareList(QString::number(share_files::kGroup), share_files::kCategory, remaining); });
    EXPECT_EQ(remaining.data.size(), before - 1);
}

// The upload of a chosen file: an empty one is refused on the spot; another goes up, leaves a
// copy in the cache under its MD5 (the user's alone, whoever may read the chosen file) and shows
// in the list loaded again.
TEST_F(GroupFileDiskScreenTest, AnUploadedFileShowsAsHere)
{
    UIFileDisk* screen = openDisk();
    testsupport::TempDir dir;
    const QString empty = dir.filePath(u"empty.txt"_s);
    QFile(empty).open(QIODevice::WriteOnly);
    auto param = WndCallParam::init();
    param->setData(empty);
    screen->doUploadFile(param);
    EXPECT_FALSE(screen->lbTip()->isHidden());
    EXPECT_EQ(screen->lbTip()->text(), UIFileDisk::kEmptyUploadText);
    advance(2100ms);
    EXPECT_TRUE(screen->lbTip()->isHidden());

    const QString chosen = dir.filePath(u"周报.TXT"_s);
    const QByteArray content = QByteArray("weekly report\n").repeated(50);
    {
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
    const qsizetype before = screen->list().data.size();
    param->setData(chosen);
    screen->doUploadFile(param);
    ASSERT_TRUE(waitAdvancing([&] { return screen->list().data.size() == before + 1 && !screen->view()->viewWithTag(UIBase::kWaitMaskTag); }));
    const QString cached = UIFileDisk::getPathName(md5, u"txt"_s);
    EXPECT_TRUE(QFileInfo::exists(cached));
    EXPECT_EQ(QFileInfo(cached).permissions() & kOthers, QFile::Permissions());
    const auto uploaded = std::find_if(screen->list().data.cbegin(), screen->list().data.cend(),
                                       [](const FileInfoPtr& f) { return f->name == u"周报.TXT"_s; });
    ASSERT_NE(uploaded, screen->list().data.cend());
    EXPECT_EQ((*uploaded)->filename, cached);
}

// The header's upload button opens the file selection on the screen's own stack (no manager
// drives a disk pushed from a group's screens); the picked file is uploaded and the selection
// gives the files screen back.
TEST_F(GroupFileDiskScreenTest, TheHeadersUploadButtonOpensTheSelectionWhosePickIsUploaded)
{
    UIFileDisk* screen = openDisk();
    const QString name = u"课程表.txt"_s;
    {
        QFile file(QDir(platform::Sandbox::documentsDirectory()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("周一 高等数学\n").repeated(20));
    }
    UIButton* upload = screen->navigationHeader()->rightButton();
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->titleForState(UIControlStateFlag::Normal), u"上传"_s);
    ASSERT_TRUE(uikittest::takesTouches(upload));
    uikittest::tapView(upload);
    UIFileSelect* select = nullptr;
    ASSERT_TRUE(waitAdvancing([&] { return (select = dynamic_cast<UIFileSelect*>(m_nav->topViewController())) != nullptr; }));
    advance(500ms);
    EXPECT_EQ(select->currentDirectory(), QDir::cleanPath(QDir(platform::Sandbox::documentsDirectory()).absolutePath()));
    const int row = int(select->contentsDirectory().indexOf(name));
    ASSERT_GE(row, 0) << select->contentsDirectory().join(u',').toStdString();

    const qsizetype before = screen->list().data.size();
    select->table()->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Middle, false);
    advance(50ms);
    uikittest::tapView(select->table()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    ASSERT_TRUE(waitAdvancing([&] {
        return m_nav->topViewController() == screen && screen->list().data.size() == before + 1
            && !screen->view()->viewWithTag(UIBase::kWaitMaskTag);
    }));
    EXPECT_TRUE(std::any_of(screen->list().data.cbegin(), screen->list().data.cend(),
                            [&](const FileInfoPtr& file) { return file->name == name; }));
}

// The disk's screens draw their own bars and keep the edge swipe off; the desktop's back key
// presses each bar's back button instead, and does nothing while the wait overlay covers the
// files screen.
TEST_F(GroupFileDiskScreenTest, EscapePressesTheBackButtonOfEachDiskScreensBarUnlessTheWaitCoversIt)
{
    UIFileDisk* screen = openDisk();
    // The key is pressed on a screen a person sees: a frame is drawn first, which lays out the
    // bars (the selection's header places its back button when it is laid out).
    const auto escape = [this] {
        uikittest::grabScreen();
        uikittest::pressKey(Qt::Key_Escape);
        advance(1s);
    };
    // The selection's header and the preview's drawn button each go one screen back.
    uikittest::tapView(screen->navigationHeader()->rightButton());
    ASSERT_TRUE(waitAdvancing([&] { return dynamic_cast<UIFileSelect*>(m_nav->topViewController()) != nullptr; }));
    advance(500ms);
    escape();
    EXPECT_EQ(m_nav->topViewController(), screen);
    m_nav->pushViewController(UIBase::create<UIFileRead>(), false);
    advance(500ms);
    escape();
    EXPECT_EQ(m_nav->topViewController(), screen);

    // The wait overlay keeps the bar from a finger, and from the key; then the header's back
    // leaves the files screen.
    screen->addWait(u"正在加载..."_s);
    escape();
    EXPECT_EQ(m_nav->topViewController(), screen);
    screen->stopWait();
    escape();
    EXPECT_EQ(m_nav->viewControllers().size(), 1);
}

} // namespace

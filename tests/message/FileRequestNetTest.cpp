// The file client against the stand-in backend's file server: local names, the text
// conversion of ".txt" files, failures that leave nothing behind, unsafe names, the running
// table; and the table of files offered by the other login point.
#include "MediaBackendTest.h"

#include "message/content/MessageContentMedia.h"
#include "message/net/CacheImsTransferFileInfo.h"
#include "message/net/FileRequestNet.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "testsupport/BackendControl.h"
#include "testsupport/Wait.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QStringEncoder>


#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString kFileDownload = u"/ofs/down.php"_s;
const QString kSeedOwner = u"200001"_s;

std::shared_ptr<MessageContentFile> fileContent(const QString& key, const QString& name, const QString& owner = kSeedOwner)
{
    auto content = std::make_shared<MessageContentFile>();
    content->key = key;
    content->fileName = name;
    content->owner = owner;
    content->fileSize = 1000;
    return content;
}

class FileRequestNetTest : public MediaBackendTest {
protected:
    FileRequestNet& files = FileRequestNet::instance();

    bool download(const std::shared_ptr<MessageContentFile>& content)
    {
        bool downloaded = false;
        inBackground([&] { downloaded = files.downloadFile(content); });
        return downloaded;
    }

    QString localPath(const std::shared_ptr<MessageContentFile>& content)
    {
        return files.filePathByLocalFileName(FileRequestNet::localFileName(*content));
    }

    static QString temporaryPath(const QString& localName) { return QDir::tempPath() + u'/' + localName; }
};

TEST_F(FileRequestNetTest, TheLocalNameIsTheKeyAndTheExtensionOfTheName)
{
    struct Case {
        QString key;
        QString name;
        QString localName;
    };
    const Case cases[] = {
        {u"demonoext01"_s, u"report.pdf"_s, u"demonoext01.pdf"_s},
        {u"demonoext01"_s, u"README"_s, u"demonoext01."_s},
        {u"demonoext01"_s, u"../../etc/passwd.cfg"_s, u"demonoext01.cfg"_s},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name.toStdString());
        const auto content = fileContent(row.key, row.name);
        EXPECT_EQ(FileRequestNet::localFileName(*content), row.localName);
        ASSERT_TRUE(download(content));
        EXPECT_EQ(QFileInfo(localPath(content)).fileName(), row.localName);
        EXPECT_EQ(QFileInfo(localPath(content)).dir(), QDir(im->fileSaveDirectory()));
        EXPECT_FALSE(QFileInfo::exists(temporaryPath(row.localName)));
        QFile::remove(localPath(content));
    }
}

TEST_F(FileRequestNetTest, TextFilesInGB18030BecomeUnicodeAndOtherTextStaysAsItCame)
{
    // The backend's demo notes, and the same bytes as they come under a name that is no text.
    const QString notes = u"会议记录\n明天下午三点在图书馆讨论课程设计，请带上笔记本。\n"_s;
    const auto raw = fileContent(u"demonotes01"_s, u"notes.bin"_s);
    ASSERT_TRUE(download(raw));
    const QByteArray gb18030 = readFile(localPath(raw));
    const QByteArray utf8 = notes.toUtf8();
    const QByteArray utf8Bom = QByteArray("\xEF\xBB\xBF") + utf8;
    const QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(notes);

    // Text the backend cannot serve byte for byte comes from a file server of the test's own.
    loopback_http::LoopbackHttpServer texts;
    texts.route("GET", kFileDownload, [&](const loopback_http::HttpRequest& request) {
        const QString key = request.query().queryItemValue(u"k"_s);
        const QByteArray body = key == u"utf8text01"_s ? utf8 : key == u"bomtext01"_s ? utf8Bom : utf16;
        return loopback_http::HttpResponse::bytes(body, "text/plain");
    });
    ASSERT_TRUE(texts.listen());
    const QString backend = server->baseUrl().toString();
    const QString own = texts.baseUrl().toString();

    struct Case {
        const char* name;
        QString domain;
        QString key;
        QString fileName;
        QByteArray stored;
    };
    const Case cases[] = {
        {"GB 18030 notes", backend, u"demonotes01"_s, u"notes.txt"_s, utf16},
        {"GB 18030 named .TXT", backend, u"demonotes01"_s, u"notes.TXT"_s, gb18030},
        {"UTF-8", own, u"utf8text01"_s, u"utf8.txt"_s, utf8},
        {"UTF-8 with a byte-order mark", own, u"bomtext01"_s, u"bom.txt"_s, utf8Bom},
        {"UTF-16 with a byte-order mark", own, u"utf16text01"_s, u"utf16.txt"_s, utf16},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ZqBaseFileConfigManager::shareManager().setShareFileServerURL(row.domain);
        const auto content = fileContent(row.key, row.fileName);
        ASSERT_TRUE(download(content));
        EXPECT_EQ(readFile(localPath(content)), row.stored);
    }
}

TEST_F(FileRequestNetTest, AFailedDownloadOrMoveLeavesNoFileAndNoProgress)
{
    // A 404: another owner's file.
    const auto notMine = fileContent(u"demonoext01"_s, u"report.pdf"_s, u"200002"_s);
    notMine->progress.setValue(0.5);
    EXPECT_FALSE(download(notMine));
    ASSERT_TRUE(testsupport::waitUntil([&] { return notMine->progress.value() == 0.0; }));
    EXPECT_FALSE(QFileInfo::exists(localPath(notMine)));
    EXPECT_FALSE(QFileInfo::exists(temporaryPath(u"demonoext01.pdf"_s)));

    // The final move fails: a folder stands where the file goes.
    const auto blocked = fileContent(u"demonoext01"_s, u"blocked.bin"_s);
    ASSERT_TRUE(writeFile(localPath(blocked) + u"/inside"_s, "x"));
    blocked->progress.setValue(0.5);
    EXPECT_FALSE(download(blocked));
    ASSERT_TRUE(testsupport::waitUntil([&] { return blocked->progress.value() == 0.0; }));
    EXPECT_FALSE(QFileInfo::exists(temporaryPath(u"demonoext01.bin"_s)));
    EXPECT_EQ(count(kFileDownload), 2);
}

TEST_F(FileRequestNetTest, UnsafeKeysAndExtensionsAreRefusedBeforeAnyRequest)
{
    const std::shared_ptr<MessageContentFile> contents[] = {
        fileContent(u"../../escape"_s, u"a.pdf"_s),
        fileContent(u".hidden"_s, u"a.pdf"_s),
        fileContent(QString(), u"a.pdf"_s),
        fileContent(u"demonoext01"_s, u"a.p df"_s),
        fileContent(u"demonoext01"_s, u"a.abcdefghijk"_s),
    };
    for (const auto& content : contents) {
        SCOPED_TRACE(QString(content->key + u" " + content->fileName).toStdString());
        EXPECT_TRUE(FileRequestNet::localFileName(*content).isEmpty());
        EXPECT_FALSE(download(content));
    }
    EXPECT_TRUE(files.filePathByLocalFileName(u"../x.pdf"_s).isEmpty());
    EXPECT_EQ(count(kFileDownload), 0);
    // The owner goes into the query percent-encoded: it cannot add a parameter.
    EXPECT_FALSE(download(fileContent(u"demonoext01"_s, u"r.pdf"_s, u"200001&k=demonotes01"_s)));
}

TEST_F(FileRequestNetTest, TheRunningDownloadIsFoundByItsKeyUntilItEnds)
{
    const auto content = fileContent(u"slow01"_s, u"slow.txt"_s);
    // Hold the reply back until the test has looked.
    testsupport::BackendControl(server->controlUrl())
        .post(u"/control/script"_s, QJsonObject{{u"path"_s, kFileDownload}, {u"status"_s, 200}, {u"body"_s, u"slow"_s},
                                                {u"stallMs"_s, 60000}});
    std::atomic<bool> done{false};
    std::thread worker([&] {
        files.downloadFile(content);
        done = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return files.cacheDownloadingFile(u"slow01"_s) == content; }));
    EXPECT_EQ(files.cacheDownloadingFile(u"other"_s), nullptr);
    // The stall runs on the virtual clock from when the backend got the request.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            clock->advance(std::chrono::seconds(1));
            return done.load();
        },
        testsupport::kBackendPatience));
    worker.join();
    EXPECT_EQ(files.cacheDownloadingFile(u"slow01"_s), nullptr);
}

TEST(CacheImsTransferFileInfoTest, EmptyIdsAreNeitherStoredNorFound)
{
    auto info = std::make_shared<ImsTransferFileInfo>();
    info->sFileName = u"plan.docx"_s;
    CacheImsTransferFileInfo::addTransFileInof(QString(), info);
    CacheImsTransferFileInfo::addTransFileInof(u"t1"_s, nullptr);
    EXPECT_EQ(CacheImsTransferFileInfo::getTransFileInofByTransferID(QString()), nullptr);
    EXPECT_EQ(CacheImsTransferFileInfo::getTransFileInofByTransferID(u"t1"_s), nullptr);

    CacheImsTransferFileInfo::addTransFileInof(u"t1"_s, info);
    EXPECT_EQ(CacheImsTransferFileInfo::getTransFileInofByTransferID(u"t1"_s), info);
    CacheImsTransferFileInfo::removeTransFileInof(QString());
    EXPECT_EQ(CacheImsTransferFileInfo::getTransFileInofByTransferID(u"t1"_s), info);
    CacheImsTransferFileInfo::removeTransFileInof(u"t1"_s);
    EXPECT_EQ(CacheImsTransferFileInfo::getTransFileInofByTransferID(u"t1"_s), nullptr);

    CacheImsTransferFileInfo::addTransFileInof(u"t2"_s, info);
    CacheImsTransferFileInfo::emptyAllCacheTransFileInfo();
    EXPECT_EQ(CacheImsTransferFileInfo::getTransFileInofByTransferID(u"t2"_s), nullptr);
}

} // namespace

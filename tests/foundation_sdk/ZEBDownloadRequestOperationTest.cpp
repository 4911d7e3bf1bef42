#include "foundation_sdk/network/ZEBDownloadRequestOperation.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/StandardRoutes.h"
#include "platform/Sandbox.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;
using Download = ZEBDownloadRequestOperation;

QByteArray fileBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ZEBDownloadRequestOperationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.route("GET", u"/files/report.bin"_s, fileRoute);
        // Answers the whole file whatever the request asks, as a server without ranges does.
        server.route("GET", u"/whole/report.bin"_s, [this](const HttpRequest&) {
            return HttpResponse::bytes(content, "application/octet-stream");
        });
        // Answers a partial reply from byte 0 to any Range.
        server.route("GET", u"/misplaced/report.bin"_s, [this](const HttpRequest&) {
            HttpResponse partial = HttpResponse::bytes(content, "application/octet-stream", 206);
            partial.setHeader("Content-Range", "bytes 0-999/1000");
            return partial;
        });
        // Keeps the first request unanswered, then serves the file.
        server.route("GET", u"/held/report.bin"_s, [this](const HttpRequest& request, HttpResponder responder) {
            std::lock_guard lock(heldMutex);
            if (held.empty()) {
                held.push_back(std::move(responder));
                return;
            }
            fileRoute(request, std::move(responder));
        });
        ASSERT_TRUE(server.listen());
        target = QDir(folder.path()).filePath(u"report.bin"_s);
    }

    HTTPRequest requestFor(const QString& path) const
    {
        HTTPRequest request;
        request.url = server.url(path);
        return request;
    }

    // The Range fields the server received, in order (empty for a request without one).
    QList<QByteArray> ranges() const
    {
        QList<QByteArray> fields;
        for (const HttpRequest& request : server.requests())
            fields.append(request.header("Range"));
        return fields;
    }

    struct Outcome {
        bool succeeded = false;
        bool failed = false;
        std::optional<platform::Error> error;
        QVariant object;
        QList<qint64> fileProgress;
        qint64 expectedFileLength = -2;
    };

    void run(const Download::Ptr& operation, Outcome& outcome)
    {
        operation->setProgressiveDownloadProgressBlock(
            [&outcome](const Download::Ptr&, qint64, qint64, qint64, qint64 forFile, qint64 fileLength) {
                outcome.fileProgress.append(forFile);
                outcome.expectedFileLength = fileLength;
            });
        operation->setCompletionBlockWithSuccess(
            [&outcome](const ZEBHTTPRequestOperation::Ptr&, const QVariant& object) {
                outcome.succeeded = true;
                outcome.object = object;
            },
            [&outcome](const ZEBHTTPRequestOperation::Ptr&, const platform::Error& error) {
                outcome.failed = true;
                outcome.error = error;
            });
        operation->start();
        ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.succeeded || outcome.failed; }));
    }

    const QByteArray content = fileBytes(1000);
    const loopback_http::HttpHandler fileRoute = loopback_http::fileWithRanges(content);
    testsupport::TempSandbox sandbox;
    testsupport::TempDir folder;
    loopback_http::LoopbackHttpServer server;
    QString target;
    std::mutex heldMutex;
    std::vector<HttpResponder> held; // guarded by heldMutex
};

TEST_F(ZEBDownloadRequestOperationTest, PartialFilesFollowTheSandboxWhenItsRootMoves)
{
    // A folder kept from an earlier root would be recreated by the next download after that
    // root is removed.
    const auto incompleteFolder = [] { return QDir(platform::Sandbox::tmpDirectory()).filePath(u"Incomplete"_s); };
    EXPECT_EQ(Download::cacheFolder(), incompleteFolder());
    testsupport::TempSandbox next;
    EXPECT_EQ(Download::cacheFolder(), incompleteFolder());
    EXPECT_TRUE(Download::cacheFolder().startsWith(QDir::cleanPath(next.root()) + u'/'));
}

TEST_F(ZEBDownloadRequestOperationTest, ResumesFromTheLastByteOnDisk)
{
    const auto operation = Download::initWithRequest(requestFor(u"/files/report.bin"_s), target, true);
    ASSERT_TRUE(operation);
    EXPECT_EQ(QFileInfo(operation->tempPath()).fileName(), Download::md5StringForString(target));
    writeFile(operation->tempPath(), content.left(400));
    ASSERT_TRUE(operation->updateByteStartRangeForRequest());

    Outcome outcome;
    run(operation, outcome);
    ASSERT_TRUE(outcome.succeeded) << outcome.error->localizedDescription().toStdString();
    EXPECT_EQ(ranges(), QList<QByteArray>{"bytes=399-"});
    EXPECT_EQ(operation->offsetContentLength(), 399);
    EXPECT_EQ(outcome.expectedFileLength, 1000);
    ASSERT_FALSE(outcome.fileProgress.isEmpty());
    EXPECT_EQ(outcome.fileProgress.last(), 1000);
    EXPECT_EQ(outcome.object.toString(), target);
    EXPECT_EQ(readFile(target), content);
    EXPECT_FALSE(QFile::exists(operation->tempPath()));
}

TEST_F(ZEBDownloadRequestOperationTest, StartsOverOrAsksNoRangeWhereResumingCannotHelp)
{
    struct Case {
        const char* name;
        const char* path;
        qsizetype onDisk;
        bool resume;
        QByteArray expectedRange;
    };
    const Case cases[] = {
        {"a 200 to a Range rewrites from 0", "/whole/report.bin", 400, true, "bytes=399-"},
        {"a 1-byte file sends no Range", "/files/report.bin", 1, true, {}},
        {"without resuming no Range", "/files/report.bin", 400, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        server.clearRequestLog();
        const QString temporary = QDir(Download::cacheFolder()).filePath(Download::md5StringForString(target));
        writeFile(temporary, QByteArray(c.onDisk, 'x'));
        const auto operation = Download::initWithRequest(requestFor(QString::fromLatin1(c.path)), target, c.resume);
        ASSERT_TRUE(operation);
        Outcome outcome;
        run(operation, outcome);
        ASSERT_TRUE(outcome.succeeded);
        EXPECT_EQ(ranges(), QList<QByteArray>{c.expectedRange});
        EXPECT_EQ(operation->offsetContentLength(), 0);
        EXPECT_EQ(readFile(target), content);
    }
}

TEST_F(ZEBDownloadRequestOperationTest, RefusesRepliesThatDoNotFitTheFile)
{
    // A partial reply for another offset than asked for leaves the file as it was.
    {
        const auto operation = Download::initWithRequest(requestFor(u"/misplaced/report.bin"_s), target, true);
        writeFile(operation->tempPath(), content.left(400));
        operation->updateByteStartRangeForRequest();
        Outcome outcome;
        run(operation, outcome);
        ASSERT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.error->domain, Download::kErrorDomain);
        EXPECT_EQ(outcome.error->code, Download::UnexpectedContentRange);
        EXPECT_EQ(readFile(operation->tempPath()), content.left(400));
        EXPECT_FALSE(QFile::exists(target));
    }
    // A range past the end (416) removes the temporary file, so the next attempt starts at 0.
    {
        const auto operation = Download::initWithRequest(requestFor(u"/files/report.bin"_s), target, true);
        writeFile(operation->tempPath(), fileBytes(1002));
        operation->updateByteStartRangeForRequest();
        Outcome outcome;
        run(operation, outcome);
        ASSERT_TRUE(outcome.failed);
        EXPECT_EQ(outcome.error->code, Download::RangeNotSatisfiable);
        EXPECT_FALSE(QFile::exists(operation->tempPath()));
        EXPECT_FALSE(QFile::exists(target));
    }
    // A 404 writes nothing.
    {
        const auto operation = Download::initWithRequest(requestFor(u"/missing.bin"_s), target, false);
        Outcome outcome;
        run(operation, outcome);
        ASSERT_TRUE(outcome.failed);
        EXPECT_EQ(readFile(operation->tempPath()), QByteArray());
    }
}

TEST_F(ZEBDownloadRequestOperationTest, PausedDownloadAsksAgainWhenResumed)
{
    const auto operation = Download::initWithRequest(requestFor(u"/held/report.bin"_s), target, true);
    writeFile(operation->tempPath(), content.left(400));
    operation->updateByteStartRangeForRequest();
    Outcome outcome;
    operation->setCompletionBlockWithSuccess(
        [&outcome](const ZEBHTTPRequestOperation::Ptr&, const QVariant&) { outcome.succeeded = true; },
        [&outcome](const ZEBHTTPRequestOperation::Ptr&, const platform::Error&) { outcome.failed = true; });
    operation->start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.totalRequestCount() == 1; }));
    operation->pause();
    operation->resume();
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcome.succeeded || outcome.failed; }));
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(ranges(), (QList<QByteArray>{"bytes=399-", "bytes=399-"}));
    EXPECT_EQ(readFile(target), content);
}

TEST_F(ZEBDownloadRequestOperationTest, CancellingKeepsOrDeletesTheTemporaryFile)
{
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting);
        const auto operation = Download::initWithRequest(requestFor(u"/held/report.bin"_s), target, true);
        writeFile(operation->tempPath(), content.left(400));
        operation->setDeleteTempFileOnCancel(deleting);
        Outcome outcome;
        operation->setCompletionBlockWithSuccess(
            [&outcome](const ZEBHTTPRequestOperation::Ptr&, const QVariant&) { outcome.succeeded = true; },
            [&outcome](const ZEBHTTPRequestOperation::Ptr&, const platform::Error&) { outcome.failed = true; });
        const int before = server.totalRequestCount();
        {
            std::lock_guard lock(heldMutex);
            held.clear();
        }
        operation->start();
        ASSERT_TRUE(testsupport::waitUntil([&] { return server.totalRequestCount() == before + 1; }));
        operation->cancel();
        // The cancel reaches the failure block on the completion queue after the operation
        // finishes; the blocks write to this iteration's outcome, so the wait is for them.
        ASSERT_TRUE(testsupport::waitUntil([&] { return operation->isFinished() && outcome.failed; }));
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(QFile::exists(operation->tempPath()), !deleting);
        EXPECT_FALSE(QFile::exists(target));
    }
}

TEST_F(ZEBDownloadRequestOperationTest, TargetsFoldersAndExistingFiles)
{
    // A folder target takes the URL's last component, reduced to a name inside the folder.
    struct Case {
        const char* urlPath;
        QString expectedName;
    };
    const Case cases[] = {
        {"/files/report.bin", u"report.bin"_s},
        {"/files/..%2F..", u".._.."_s},
        {"/files/..", u"download"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.urlPath);
        server.route("GET", QUrl::fromPercentEncoding(c.urlPath), loopback_http::fileWithRanges(content));
        HTTPRequest request;
        request.url = QUrl(server.baseUrl().toString() + QString::fromLatin1(c.urlPath), QUrl::StrictMode);
        const auto operation = Download::initWithRequest(request, folder.path(), false);
        ASSERT_TRUE(operation);
        EXPECT_EQ(operation->targetPath(), QDir(folder.path()).filePath(c.expectedName));
        EXPECT_TRUE(operation->targetPath().startsWith(folder.path() + u'/'));
    }

    // An existing file stays unless overwriting is on: the failed move is the operation's error.
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        writeFile(target, "old");
        const auto operation = Download::initWithRequest(requestFor(u"/files/report.bin"_s), QUrl::fromLocalFile(target), false);
        operation->setShouldOverwrite(overwrite);
        Outcome outcome;
        run(operation, outcome);
        EXPECT_EQ(outcome.succeeded, overwrite);
        EXPECT_EQ(readFile(target), overwrite ? content : QByteArray("old"));
        if (!overwrite)
            EXPECT_TRUE(operation->fileError().has_value());
    }
}

} // namespace

// The block loops of the picture uploader (what each block carries, when the loop ends and how
// it fails), and the avatar block request at the stand-in backend.
#include "SquareBackendEnvironment.h"

#include "square/core/SquareNetRequest.h"
#include "square/net/CommunityRequests.h"
#include "square/service/ServiceSendImageManager.h"

#include "forum_sdk/core/ForumBussinesErrorInfo.h"
#include "foundation/category/StringExt.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QRandomGenerator>

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kAvatarBlock = ServiceSendImageManager::kBlockSize;

struct SentAvatarBlock {
    qsizetype bytes;
    qint64 flag;
    quint64 offset;
    QString ticket;
    QString md5;
};

// Answers each avatar block as the square server does: 200 with a new ticket while more
// follow, 201 with the key for the last one.
struct AvatarServer {
    QList<SentAvatarBlock> sent;
    std::function<std::shared_ptr<CommunityAvatarResult>(const CommunityAvatarInfo&)> answer = [this](const CommunityAvatarInfo& block) {
        auto result = std::make_shared<CommunityAvatarResult>();
        result->respondeCode = block.flag == 1 ? 200 : 201;
        if (block.flag == 1)
            result->ticket = u"t%1"_s.arg(sent.size() - 1);
        else
            result->fileKey = u"key"_s;
        return result;
    };

    ServiceSendImageManager::AvatarBlockSender sender()
    {
        return [this](const CommunityAvatarInfo& block, quint64, ServiceSendImageManager::ErrorSlot) {
            sent.append({block.imageBlockData.size(), block.flag, block.offset, block.ticket, block.flag == 0 ? block.md5 : QString()});
            return answer(block);
        };
    }
};

TEST(AvatarTransferTest, AvatarBlocksOfEachSize)
{
    struct Case {
        qsizetype size;
        QList<qsizetype> blocks;
    } const cases[] = {
        {307199, {307199}},
        {307200, {307200}},
        {307201, {307200, 1}},
        {614400, {307200, 307200}}, // no empty block after the last
        {700000, {307200, 307200, 85600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray data(c.size, 'j');
        AvatarServer server;
        std::optional<platform::Error> error;
        const std::optional<QString> key =
            ServiceSendImageManager::sendCommunityAvatarData(data, QSizeF(640.7, 480.2), 0, &error, server.sender());
        ASSERT_EQ(key, std::optional<QString>(u"key"_s));
        EXPECT_FALSE(error);
        ASSERT_EQ(server.sent.size(), c.blocks.size());
        for (qsizetype i = 0; i < c.blocks.size(); ++i) {
            const SentAvatarBlock& block = server.sent.at(i);
            const bool last = i == c.blocks.size() - 1;
            EXPECT_EQ(block.bytes, c.blocks.at(i));
            EXPECT_EQ(block.offset, quint64(i * kAvatarBlock));
            EXPECT_EQ(block.flag, last ? 0 : 1);
            EXPECT_EQ(block.ticket, i == 0 ? QString() : u"t%1"_s.arg(i - 1));
            EXPECT_EQ(block.md5, last ? getMd5ValueFromData(data) : QString());
        }
    }
}

TEST(AvatarTransferTest, AvatarAnswersThatEndTheLoop)
{
    const auto reply = [](qint32 code, const QString& key) {
        auto result = std::make_shared<CommunityAvatarResult>();
        result->respondeCode = code;
        result->fileKey = key;
        result->ticket = u"t"_s;
        return result;
    };
    struct Case {
        const char* name;
        std::function<std::shared_ptr<CommunityAvatarResult>(const CommunityAvatarInfo&)> answer;
        std::optional<QString> key;
        int blocks;
        qint64 errorCode; // 0: none
    } const cases[] = {
        {"201 to the first block ends early", [&](const CommunityAvatarInfo&) { return reply(201, u"early"_s); }, u"early"_s, 1, 0},
        {"200 with the key to the last block",
         [&](const CommunityAvatarInfo& b) { return reply(200, b.flag == 0 ? u"late"_s : QString()); }, u"late"_s, 2, 0},
        {"code 300", [&](const CommunityAvatarInfo&) { return reply(300, QString()); }, std::nullopt, 1, 2},
        {"no key at all", [&](const CommunityAvatarInfo&) { return reply(200, QString()); }, std::nullopt, 2, 2},
        {"no answer", [](const CommunityAvatarInfo&) { return std::shared_ptr<CommunityAvatarResult>(); }, std::nullopt, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarServer server;
        server.answer = c.answer;
        std::optional<platform::Error> error;
        const auto key = ServiceSendImageManager::sendCommunityAvatarData(QByteArray(400000, 'j'), QSizeF(1, 1), 7, &error,
                                                                          server.sender());
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(server.sent.size(), c.blocks);
        EXPECT_EQ(error ? error->code : 0, c.errorCode);
    }
}

TEST(AvatarTransferTest, ImageServiceBlocksAndFileName)
{
    struct Case {
        qsizetype size;
        QList<qsizetype> blocks;
    } const cases[] = {
        {307199, {307199}},
        {307201, {307200, 1}},
        {614400, {307200, 307200, 0}}, // the service's count: an exact multiple ends with an empty block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        QList<UploadImageParam> sent;
        const auto sender = [&](const UploadImageParam& block, ServiceSendImageManager::ErrorSlot) {
            sent.append(block);
            UploadImageResult result;
            result.status = block.imageBlockSeq == block.imageBlockCount ? UploadImageResult::kStatusComplete : 1;
            result.fileId = result.status == UploadImageResult::kStatusComplete ? 4711 : 0;
            return std::optional<UploadImageResult>(result);
        };
        std::optional<platform::Error> error;
        const QByteArray data(c.size, 'p');
        EXPECT_EQ(ServiceSendImageManager::sendImageData(data, QSizeF(640, 480), &error, sender),
                  std::optional<QString>(u"4711"_s));
        ASSERT_EQ(sent.size(), c.blocks.size());
        for (qsizetype i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent.at(i).imageBlockData.size(), c.blocks.at(i));
            EXPECT_EQ(sent.at(i).imageBlockCount, std::uint64_t(c.blocks.size()));
            EXPECT_EQ(sent.at(i).imageBlockSeq, std::uint64_t(i + 1));
            EXPECT_EQ(sent.at(i).offset, std::uint64_t(i * kAvatarBlock));
            EXPECT_EQ(sent.at(i).fileName, getMd5ValueFromData(data) + u"_%1_640_480.jpg"_s.arg(c.size));
        }
    }

    std::optional<platform::Error> error;
    const auto neverStored = [](const UploadImageParam&, ServiceSendImageManager::ErrorSlot) {
        return std::optional<UploadImageResult>(UploadImageResult{0, 0, 1});
    };
    EXPECT_FALSE(ServiceSendImageManager::sendImageData(QByteArray(10, 'p'), QSizeF(1, 1), &error, neverStored));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ForumNetErrorUnparsableReply);
}

TEST(AvatarTransferTest, AvatarAddresses)
{
    const QString base = SquareNetRequest::baseURL();
    const QString joined = base.endsWith(u'/') ? base : base + u'/';
    EXPECT_EQ(SquareNetRequest::getCommunityAvatarWithFkey(u"a b/c"_s, 42), joined + u"life/api/communities/42/avatar/a%20b%2Fc"_s);
    EXPECT_EQ(SquareNetRequest::getCommunityAvatarWithFkey(u"a b/c"_s, 0), joined + u"life/api/community/request/avatars/a%20b%2Fc"_s);
    EXPECT_FALSE(joined.endsWith(u"//"_s));
}

class AvatarRequestTest : public SquareBackendEnvironment {
protected:
    struct Sent {
        std::shared_ptr<CommunityAvatarResult> result;
        std::optional<platform::Error> error;
    };
    static Sent sendBlock(const CommunityAvatarInfo& block, quint64 communityId)
    {
        Sent sent;
        std::atomic<bool> done{false};
        // The main thread keeps handling events (progress reports) while the block is sent.
        std::thread worker([&] {
            sent.result = square_net::netRequestCommunityAvatarInfoWithAvatarInfo(block, communityId, {}, &sent.error);
            done = true;
        });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done.load(); }, testsupport::kBackendPatience));
        worker.join();
        return sent;
    }
};

TEST_F(AvatarRequestTest, RefusedAndUnreadableAnswers)
{
    CommunityAvatarInfo block = ServiceSendImageManager::setupCommunityloadImageWithData(QByteArray(100, 'j'), QSizeF(1, 1));
    block.imageBlockData = QByteArray(100, 'j');
    const QString path = u"/life/api/community/request/avatars"_s;
    struct Case {
        const char* name;
        int status;
        QJsonValue body;
        qint64 code;
    } const cases[] = {
        {"500 with error_code", 500, QJsonObject{{u"error_code"_s, u"1040001"_s}, {u"err_msg"_s, u"坏块"_s}}, ForumNetErrorBusiness},
        {"200 that is no JSON", 200, u"<html>"_s, ForumNetErrorUnparsableReply},
        {"201 with error_code", 201, QJsonObject{{u"error_code"_s, u"1040001"_s}, {u"err_msg"_s, u"坏块"_s}}, ForumNetErrorBusiness},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(path, c.status, c.body);
        const Sent sent = sendBlock(block, 0);
        EXPECT_FALSE(sent.result);
        ASSERT_TRUE(sent.error);
        EXPECT_EQ(sent.error->code, c.code);
    }
}

} // namespace

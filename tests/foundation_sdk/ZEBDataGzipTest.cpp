#include "foundation_sdk/category/ZEBDataGzip.h"
#include "foundation_sdk/network/ZEBGzipRequestSerializer.h"
#include "foundation_sdk/network/ZEBHTTPRequestOperation.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "loopback_http/StandardRoutes.h"
#include "testsupport/Wait.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

using namespace Qt::StringLiterals;

// One deflate call into a buffer of deflateBound's size: the bytes the growing buffer must match.
QByteArray oneShotGzip(const QByteArray& data)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// Text-like bytes that compress to well over 1,024 bytes: words drawn at random.
QByteArray mixedBytes(qsizetype size)
{
    static const char* const words[] = {"alpha ", "campus ", "message ", "\xe6\xb6\x88\xe6\x81\xaf ", "42 "};
    QRandomGenerator random(7);
    QByteArray data;
    data.reserve(size);
    while (data.size() < size)
        data += words[random.bounded(5)];
    data.resize(size);
    return data;
}

TEST(ZEBDataGzipTest, RoundTripsAndMatchesOneShotDeflate)
{
    const QByteArray inputs[] = {QByteArray(), QByteArrayLiteral("abc"), mixedBytes(10 * 1024 * 1024)};
    for (const QByteArray& input : inputs) {
        SCOPED_TRACE(input.size());
        const auto compressed = zeb_dataByGZipCompressing(input);
        ASSERT_TRUE(compressed.ok());
        if (input.isEmpty()) {
            EXPECT_TRUE(compressed.value().isEmpty()); // no gzip header for nothing
        } else {
            EXPECT_EQ(compressed.value().left(2), QByteArrayLiteral("\x1f\x8b"));
            EXPECT_EQ(compressed.value(), oneShotGzip(input));
        }
        const auto restored = zeb_dataByGZipDecompressingData(compressed.value());
        ASSERT_TRUE(restored.ok());
        EXPECT_EQ(restored.value(), input);
    }
}

TEST(ZEBDataGzipTest, TruncatedOrTinyInputFailsInsteadOfLooping)
{
    const QByteArray whole = zeb_dataByGZipCompressing(mixedBytes(100 * 1024)).value();
    const QByteArray inputs[] = {whole.left(whole.size() - 9), whole.left(whole.size() / 2), whole.left(1),
                                 QByteArrayLiteral("not gzip at all")};
    for (const QByteArray& input : inputs) {
        SCOPED_TRACE(input.size());
        const auto restored = zeb_dataByGZipDecompressingData(input);
        ASSERT_FALSE(restored.ok());
        EXPECT_EQ(restored.error().domain, kZEBZlibErrorDomain);
        EXPECT_EQ(restored.error().localizedDescription(), u"Error inflating payload"_s);
    }
}

TEST(ZEBDataGzipTest, BadParametersFailToSetUp)
{
    const auto compressed = zeb_dataByGZipCompressing(QByteArrayLiteral("abc"), 42, 31, 8, 0);
    ASSERT_FALSE(compressed.ok());
    EXPECT_EQ(compressed.error().localizedDescription(), u"Failed deflateInit"_s);
    const auto restored = zeb_dataByGZipDecompressingData(QByteArrayLiteral("abc"), 99);
    ASSERT_FALSE(restored.ok());
    EXPECT_EQ(restored.error().localizedDescription(), u"Failed inflateInit"_s);
}

TEST(ZEBGzipRequestSerializerTest, CompressesBodiesAndKeepsTheInnerFields)
{
    auto inner = std::make_shared<ZEBHTTPRequestSerializer>();
    inner->settings().setValueForHTTPHeaderField(u"inner"_s, u"X-Field"_s);
    auto gzip = ZEBGzipRequestSerializer::serializerWithSerializer(inner);
    gzip->settings().setValueForHTTPHeaderField(u"outer"_s, u"X-Field"_s);
    gzip->settings().setValueForHTTPHeaderField(u"outer"_s, u"X-Outer-Only"_s);

    const auto post = gzip->requestWithMethod(u"POST"_s, u"http://127.0.0.1/x"_s, QVariantMap{{u"a"_s, 1}});
    ASSERT_TRUE(post.ok());
    EXPECT_EQ(post.value().valueForHTTPHeaderField(u"Content-Encoding"_s), u"gzip"_s);
    EXPECT_EQ(post.value().body.left(2), QByteArrayLiteral("\x1f\x8b"));
    EXPECT_EQ(post.value().valueForHTTPHeaderField(u"X-Field"_s), u"inner"_s);
    EXPECT_EQ(post.value().valueForHTTPHeaderField(u"X-Outer-Only"_s), u"outer"_s);
    EXPECT_EQ(zeb_dataByGZipDecompressingData(post.value().body).value(), QByteArrayLiteral("{\"a\":1}"));

    const auto serialized = gzip->serializedRequest(post.value(), QVariant());
    EXPECT_FALSE(serialized.error.has_value());

    const auto get = gzip->requestWithMethod(u"GET"_s, u"http://127.0.0.1/x"_s, QVariant());
    ASSERT_TRUE(get.ok());
    EXPECT_TRUE(get.value().valueForHTTPHeaderField(u"Content-Encoding"_s).isNull());
    EXPECT_TRUE(get.value().body.isEmpty());
}

TEST(ZEBGzipRequestSerializerTest, ABodyReachesTheServerWhole)
{
    loopback_http::LoopbackHttpServer server;
    server.route("POST", u"/echo"_s, loopback_http::gzipEcho());
    ASSERT_TRUE(server.listen());
    HTTPRequest plain;
    plain.method = u"POST"_s;
    plain.url = server.url(u"/echo"_s);
    plain.body = mixedBytes(300 * 1024);
    plain.setValueForHTTPHeaderField(u"application/octet-stream"_s, u"Content-Type"_s);
    const auto request = ZEBGzipRequestSerializer().requestBySerializingRequest(plain, QVariant());
    ASSERT_TRUE(request.ok());
    ASSERT_LT(request.value().body.size(), plain.body.size());

    const auto operation = ZEBHTTPRequestOperation::create(request.value());
    operation->setResponseSerializer(std::make_shared<HTTPResponseSerializer>());
    operation->start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return operation->isFinished(); }));
    ASSERT_FALSE(operation->error().has_value());
    EXPECT_EQ(operation->responseData(), plain.body);
    EXPECT_EQ(operation->response()->valueForHTTPHeaderField(u"X-Received-Content-Encoding"_s), u"gzip"_s);
}

} // namespace

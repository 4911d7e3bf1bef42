#include "foundation_sdk/network/ZEBBindArgumentHTTPRequestSerializer.h"
#include "foundation_sdk/network/ZEBQueryStringPair.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace Qt::StringLiterals;

class ZEBBindArgumentHTTPRequestSerializerTest : public ::testing::Test {
protected:
    void TearDown() override { serializer.unBindAllGlobalArguments(); }

    ZEBBindArgumentHTTPRequestSerializer serializer;
};

struct TemplateCase {
    const char* name;
    QVariantMap instance;
    QVariantMap global;
    QString url;
    QString expected; // a null text: no URL at all
};

TEST_F(ZEBBindArgumentHTTPRequestSerializerTest, RewritesTemplates)
{
    const QVariantMap none;
    const TemplateCase cases[] = {
        {"both bound, keys sorted", {{u"uid"_s, 42}, {u"page"_s, 2}}, none,
         u"user/${uid}/posts?q=x&page=${page}"_s, u"user/42/posts?page=2&q=x"_s},
        {"page unbound is dropped", {{u"uid"_s, 42}}, none, u"user/${uid}/posts?page=${page}&q=x"_s,
         u"user/42/posts?q=x"_s},
        {"globals only: query kept in place, closing slash dropped", none, {{u"ver"_s, u"v2"_s}, {u"b"_s, 3}},
         u"api/${ver}/list?b=${b}&a=1"_s, u"api/v2/list?b=3&a=1"_s},
        {"globals only, path with a closing slash", none, {{u"ver"_s, u"v2"_s}}, u"api/${ver}/"_s, u"api/v2"_s},
        {"instance wins over global", {{u"uid"_s, 42}}, {{u"uid"_s, 1}}, u"user/${uid}"_s, u"user/42"_s},
        {"two unbound placeholders keep the text between them", none, none, u"a/${x}/b/${y}"_s, u"a//b"_s},
        {"encoded value is encoded again", {{u"x"_s, 1}}, none, u"s?q=a%20b"_s, u"s?q=a%2520b"_s},
        {"items with two or no equals signs disappear", {{u"x"_s, 1}}, none, u"s?k=v=w&flag&a=1"_s,
         u"s?a=1"_s},
        {"blanks only give no URL", {{u"x"_s, 1}}, none, u"  \n "_s, QString()},
        {"values escaped, blank and Chinese", {{u"q"_s, u"a b/张"_s}}, none, u"s?q=${q}"_s,
         u"s?q=a%20b%2F%E5%BC%A0"_s},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        serializer.unBindAllArguments();
        serializer.unBindAllGlobalArguments();
        serializer.bindArguments(c.instance);
        ZEBBindArgumentHTTPRequestSerializer::bindGlobalArguments(c.global);
        const QString rewritten = serializer.handleURLString(c.url);
        EXPECT_EQ(rewritten, c.expected);
        EXPECT_EQ(rewritten.isNull(), c.expected.isNull());
    }
}

TEST_F(ZEBBindArgumentHTTPRequestSerializerTest, BindingIgnoresMissingNamesAndValues)
{
    serializer.bindArgument(QString(), 1);
    serializer.bindArgument(u"a"_s, QVariant());
    serializer.bindArgument(u"b"_s, 7);
    EXPECT_EQ(serializer.handleURLString(u"x/${a}/${b}"_s), u"x//7"_s);
    serializer.unBindArguments({u"b"_s});
    EXPECT_EQ(serializer.handleURLString(u"x/${b}"_s), u"x"_s);
}

TEST_F(ZEBBindArgumentHTTPRequestSerializerTest, BuildsThroughTheInnerSerializer)
{
    auto inner = std::make_shared<ZEBHTTPRequestSerializer>();
    inner->settings().setValueForHTTPHeaderField(u"inner"_s, u"X-Built-By"_s);
    auto wrapping = ZEBBindArgumentHTTPRequestSerializer::serializerWithSerializer(inner);
    wrapping->bindArgument(u"uid"_s, 42);
    const auto request = wrapping->requestWithMethod(u"GET"_s, u"http://127.0.0.1/user/${uid}"_s, QVariant());
    ASSERT_TRUE(request.ok());
    EXPECT_EQ(request.value().url.toString(), u"http://127.0.0.1/user/42"_s);
    EXPECT_EQ(request.value().valueForHTTPHeaderField(u"X-Built-By"_s), u"inner"_s);
    // A copy shares the inner serializer, not the arguments.
    const auto copied = wrapping->copy();
    const auto fromCopy = copied->requestWithMethod(u"GET"_s, u"http://127.0.0.1/user/${uid}"_s, QVariant());
    ASSERT_TRUE(fromCopy.ok());
    EXPECT_EQ(fromCopy.value().url.toString(), u"http://127.0.0.1/user"_s);
    EXPECT_EQ(fromCopy.value().valueForHTTPHeaderField(u"X-Built-By"_s), u"inner"_s);
}

TEST_F(ZEBBindArgumentHTTPRequestSerializerTest, AppendsResourcePathComponents)
{
    struct Case {
        QStringList components;
        QString expected;
    };
    const Case cases[] = {
        {{u"users"_s, u"42"_s, u"photos"_s}, u"http://h/api/users42photos"_s},
        {{u"a b"_s, u"c"_s}, u"http://h/api/a%20bc"_s},
        {{}, u"http://h/api"_s},
    };
    for (const Case& c : cases) {
        const auto request = serializer.requestWithMethod(u"GET"_s, u"http://h/api"_s, c.components, QVariant());
        ASSERT_TRUE(request.ok());
        EXPECT_EQ(request.value().url.toString(QUrl::FullyEncoded), c.expected);
    }
}

TEST(ZEBQueryStringPairTest, FlattensAndEncodesPairs)
{
    const QVariantMap value{{u"b"_s, QVariantList{1, 2}},
                            {u"a"_s, QVariantMap{{u"y"_s, u"2"_s}, {u"x"_s, u"1 1"_s}}},
                            {u"n"_s, QVariant::fromValue(nullptr)}};
    QStringList encoded;
    for (const ZEBQueryStringPair& pair : zeb_queryStringPairsFromKeyAndValue(QString(), value))
        encoded.append(pair.URLEncodedStringValue());
    EXPECT_EQ(encoded, (QStringList{u"a[x]=1%201"_s, u"a[y]=2"_s, u"b[]=1"_s, u"b[]=2"_s, u"n"_s}));
    EXPECT_EQ(zeb_percentEscapedQueryField(u"a[0]"_s), u"a[0]"_s);
    EXPECT_EQ(zeb_percentEscapedQueryValue(u"a[0]"_s), u"a%5B0%5D"_s);
    EXPECT_EQ(zeb_percentEscapedQueryValue(u":/?&=;+!@#$()',* %~-._"_s),
              u"%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A%20%25~-._"_s);
}

TEST_F(ZEBBindArgumentHTTPRequestSerializerTest, TwoThreadsBindAndBuildAtOnce)
{
    std::atomic<bool> malformed{false};
    const auto worker = [&](const QString& name, const QString& pattern) {
        const QRegularExpression expected(pattern);
        for (int i = 0; i < 2000; ++i) {
            serializer.bindArgument(name, i);
            const QString url = serializer.handleURLString(u"p/${"_s + name + u"}?k=${"_s + name + u"}"_s);
            if (!expected.match(url).hasMatch())
                malformed = true;
            if (i % 7 == 0)
                ZEBBindArgumentHTTPRequestSerializer::bindGlobalArgument(name + u"g"_s, i);
        }
    };
    std::thread first(worker, u"a"_s, u"^p/\\d+\\?k=\\d+$"_s);
    std::thread second(worker, u"b"_s, u"^p/\\d+\\?k=\\d+$"_s);
    first.join();
    second.join();
    EXPECT_FALSE(malformed);
}

} // namespace

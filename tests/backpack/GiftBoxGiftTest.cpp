// A received gift made ready for the gift box: its greeting as rich text with its smileys, and
// its type from the cache, looked up off the main thread.
#include "BackpackRequestRecorder.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/gift/GiftBoxGift.h"

#include "richtext/ImageManager.h"
#include "richtext/STDocument.h"
#include "richtext/STElement.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

class GiftBoxGiftTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }
    void TearDown() override { platform::Bundle::setMainResourcePath({}); }

    static QString token(int id) { return u'[' + ImageManager::instance().smileyNameForId(id) + u']'; }
    static QList<STElement::Kind> kinds(const std::shared_ptr<STDocument>& document)
    {
        QList<STElement::Kind> kinds;
        for (const STElementPtr& element : document->childElements())
            kinds.append(element->kind());
        return kinds;
    }
};

TEST_F(GiftBoxGiftTest, AGreetingBecomesTextAndSmileyElements)
{
    using Kind = STElement::Kind;
    const struct {
        const char* name;
        QString message;
        QList<Kind> kinds;
    } cases[] = {
        {"text only", u"生日快乐"_s, {Kind::Text}},
        {"text and a smiley", u"谢谢"_s + token(0), {Kind::Text, Kind::Face}},
        {"two smileys", u"好"_s + token(1) + u"呀"_s + token(0), {Kind::Text, Kind::Face, Kind::Text, Kind::Face}},
        {"an unknown name stays text", u"[没有]"_s, {Kind::Text}},
    };
    for (const auto& c : cases) {
        const std::shared_ptr<STDocument> document = backpack_gift::greetingDocument(c.message);
        ASSERT_TRUE(document) << c.name;
        EXPECT_EQ(kinds(document), c.kinds) << c.name;
    }
    EXPECT_FALSE(backpack_gift::greetingDocument(QString()));
}

TEST_F(GiftBoxGiftTest, APreparedGiftHasItsGreetingAndItsType)
{
    BackpackRequestRecorder recorder;
    recorder.server.route("GET", u"/itemc/itemtypelist"_s, [](const HttpRequest&) {
        const QJsonObject type{{u"itemtype"_s, 30001}, {u"title"_s, u"巧克力"_s}, {u"updatetime"_s, 5}};
        return HttpResponse::json(QJsonObject{{u"data"_s, QJsonArray{type}}});
    });
    BpGiveItem withGreeting;
    withGreeting.itemtype = 30001;
    withGreeting.message = u"送你"_s + token(0);
    BpGiveItem silent;
    silent.itemtype = 30001;

    std::atomic<bool> done = false;
    platform::DispatchQueue::global()->async([&] {
        backpack_gift::prepareGiftForDisplay(withGreeting);
        backpack_gift::prepareGiftForDisplay(silent);
        done = true;
    });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done.load(); }));

    ASSERT_TRUE(withGreeting.document);
    EXPECT_EQ(withGreeting.document->childElements().size(), 2);
    ASSERT_TRUE(withGreeting.bpItemTypeList);
    EXPECT_EQ(withGreeting.bpItemTypeList->title, u"巧克力"_s);
    EXPECT_FALSE(silent.document);
    EXPECT_EQ(silent.bpItemTypeList, withGreeting.bpItemTypeList);
}

} // namespace

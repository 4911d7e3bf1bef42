// The content decorator: the page's messages over the script bridge, the campus-card calls and
// who may make them, the completion marker and the host's completion callback.
#include "BrowserTestSupport.h"

#include "shell/browser/CampusCardPaymentKit.h"
#include "shell/browser/ZqWebBridgePolicy.h"
#include "shell/browser/ZqWebViewContentDecorator.h"
#include "shell/browser/ZqWebpageProviderView.h"

#include "testsupport/LogRecorder.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace browsertest;
using loopback_http::HttpRequest;
using loopback_http::HttpResponder;
using loopback_http::HttpResponse;
using Message = ZqWebViewContentDecorator::PageMessage;

namespace {

QVariant encoded(const QByteArray& json)
{
    return QString::fromLatin1(json.toBase64());
}

// Keeps the orders it is given and answers when the test says.
class RecordingPaymentKit : public CampusCardPaymentKit {
public:
    QString versionName() const override { return QStringLiteral("kit-2.1"); }
    void startPayment(const QString& orderText, ResultCallback result) override
    {
        orders << orderText;
        pending = std::move(result);
    }
    QStringList orders;
    ResultCallback pending;
};

struct Received {
    QString name;
    qint64 action;
    QVariant parameters;
    qint64 type;
};

} // namespace

TEST(ZqWebViewContentDecoratorRules, DecodesThePageMessages)
{
    struct Case {
        const char* what;
        QByteArray json;
        std::optional<Message> expected;
    };
    const QVariantMap empty;
    const Case cases[] = {
        {"open with param over param1", R"({"action":"open","name":"onAlbumOpen","param":{"id":7},"param1":[1],"type":2})",
         Message{QStringLiteral("onAlbumOpen"), 2, QVariantMap{{QStringLiteral("id"), 7}}, 2}},
        {"exec with param1 and a JSON param2", R"({"action":"exec","name":"n","param1":"a","param2":"{\"k\":1}","type":"3"})",
         Message{QStringLiteral("n"), 1, QVariantMap{{QStringLiteral("param1"), QStringLiteral("a")}, {QStringLiteral("param2"), QVariantMap{{QStringLiteral("k"), 1}}}}, 3}},
        {"a param2 that is not JSON stays text", R"({"action":"exec","name":"n","param2":"not json"})",
         Message{QStringLiteral("n"), 1, QVariantMap{{QStringLiteral("param2"), QStringLiteral("not json")}}, 0}},
        {"no parameters give an empty object", R"({"action":"open","name":"n"})", Message{QStringLiteral("n"), 2, empty, 0}},
        {"letter case of the action counts", R"({"action":"Open","name":"n"})", Message{QStringLiteral("n"), 0, empty, 0}},
        {"not an object", R"([1,2])", std::nullopt},
        {"not JSON", "{oops", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Message> message = ZqWebViewContentDecorator::decodePageMessage(encoded(c.json));
        ASSERT_EQ(message.has_value(), c.expected.has_value()) << c.what;
        if (!message)
            continue;
        EXPECT_EQ(message->name, c.expected->name) << c.what;
        EXPECT_EQ(message->actionType, c.expected->actionType) << c.what;
        EXPECT_EQ(message->parameters, c.expected->parameters) << c.what;
        EXPECT_EQ(message->type, c.expected->type) << c.what;
    }
    EXPECT_FALSE(ZqWebViewContentDecorator::decodePageMessage(QStringLiteral("@@not base64@@")));
    EXPECT_FALSE(ZqWebViewContentDecorator::decodePageMessage(QVariant(42)));
}

TEST(ZqWebViewContentDecoratorRules, PaymentResultBodies)
{
    struct Case { const char* what; int code; QString text; QVariant result; QJsonObject expected; };
    const Case cases[] = {
        {"code, text and result", 0, QStringLiteral("ok"), QVariantMap{{QStringLiteral("no"), 5}},
         QJsonObject{{QStringLiteral("errCode"), 0}, {QStringLiteral("errStr"), QStringLiteral("ok")}, {QStringLiteral("result"), QJsonObject{{QStringLiteral("no"), 5}}}}},
        {"text without result", -2, QStringLiteral("failed"), QVariant(),
         QJsonObject{{QStringLiteral("errCode"), -2}, {QStringLiteral("errStr"), QStringLiteral("failed")}}},
        {"no text", 3, QString(), QVariant(QStringLiteral("r")), QJsonObject{{QStringLiteral("errCode"), 3}}},
    };
    for (const Case& c : cases) {
        const QString text = ZqWebViewController::campusCardPayResultText(c.code, c.text, c.result);
        EXPECT_EQ(QJsonDocument::fromJson(text.toUtf8()).object(), c.expected) << c.what;
        EXPECT_TRUE(text.contains(u'\n')) << "pretty-printed: " << c.what;
    }
}

class ZqWebViewContentDecoratorTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        pages.server.route("GET", QStringLiteral("/bridge"), [](const HttpRequest&) {
            return HttpResponse::bytes(page(QStringLiteral("Bridge")).toUtf8(), "text/html");
        });
        pages.server.route("GET", QStringLiteral("/slow"), [this](const HttpRequest& request, HttpResponder responder) {
            if (request.path() == u"/slow")
                heldImage = std::make_shared<HttpResponder>(std::move(responder));
        });
        pages.server.route("GET", QStringLiteral("/loading"), [](const HttpRequest&) {
            return HttpResponse::bytes(page(QStringLiteral("Loading"), QStringLiteral("<img src=\"/slow\">")).toUtf8(), "text/html");
        });
        kit = std::make_shared<RecordingPaymentKit>();
        CampusCardPaymentKit::install(kit);
    }
    void TearDown() override
    {
        CampusCardPaymentKit::install(nullptr);
        ZqWebBridgePolicy::install(nullptr);
        BrowserTest::TearDown();
    }

    // A page-only browser on `path` with a recorder behind its content decorator.
    void showPage(const QString& path)
    {
        auto* shown = new ZqWebViewController(pages.url(path));
        auto content = std::make_unique<ZqWebViewContentDecorator>();
        content->setController(shown);
        auto recorder = std::make_unique<RecordingDecorator>(&events);
        recorder->setController(shown);
        content->setPreviousDecorator(std::move(recorder));
        decorator = content.get();
        decorator->setJavascript2NativeHandler([this](const QString& name, qint64 action, const QVariant& parameters, qint64 type) {
            received.push_back({name, action, parameters, type});
        });
        decorator->setWebviewLoadRequestCompletion([this] { ++completions; });
        shown->setDecoratorController(std::move(content));
        show(shown);
    }

    void run(const QString& script) { browser->webView()->evaluateJavaScript(script); }

    ZqWebViewContentDecorator* decorator = nullptr; // owned by the browser
    std::shared_ptr<RecordingPaymentKit> kit;
    std::vector<Received> received;
    int completions = 0;
    std::shared_ptr<HttpResponder> heldImage;
};

TEST_F(ZqWebViewContentDecoratorTest, APagesOwnScriptReachesTheHost)
{
    showPage(QStringLiteral("/bridge"));
    ASSERT_TRUE(waitForLoads(1));
    run(QStringLiteral(
        "var b = window.WebViewJavascriptBridge;"
        "b.send(btoa(JSON.stringify({action:'open', name:'onNativeNewsImagesOpen', param1:[{image:'a.jpg', desc:'d'}]})));"
        "b.send(btoa(JSON.stringify({action:'exec', name:'onWebViewClose', type:4})), function(answer) {"
        "  document.title = 'answered:' + answer; });"
        "b.send('not base64 at all');"));
    ASSERT_TRUE(waitForTitle(QStringLiteral("answered:null")));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].name, QStringLiteral("onNativeNewsImagesOpen"));
    EXPECT_EQ(received[0].action, ZqWebViewContentDecorator::kActionOpen);
    const QVariantList images = received[0].parameters.toMap().value(QStringLiteral("param1")).toList();
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0].toMap().value(QStringLiteral("image")), QStringLiteral("a.jpg"));
    EXPECT_EQ(received[1].name, QStringLiteral("onWebViewClose"));
    EXPECT_EQ(received[1].action, ZqWebViewContentDecorator::kActionExec);
    EXPECT_EQ(received[1].parameters, QVariant(QVariantMap()));
    EXPECT_EQ(received[1].type, 4);
}

TEST_F(ZqWebViewContentDecoratorTest, AMessageIsAnsweredWithoutAHostCallback)
{
    showPage(QStringLiteral("/bridge"));
    decorator->setJavascript2NativeHandler({});
    ASSERT_TRUE(waitForLoads(1));
    run(QStringLiteral("WebViewJavascriptBridge.send('x', function() { document.title = 'answered'; });"));
    ASSERT_TRUE(waitForTitle(QStringLiteral("answered")));
}

TEST_F(ZqWebViewContentDecoratorTest, PaymentCallsAnswerOnlyTrustedHosts)
{
    showPage(QStringLiteral("/bridge"));
    ASSERT_TRUE(waitForLoads(1));
    const QString pay = QStringLiteral(
        "WebViewJavascriptBridge.registerHandler('CampusCardPay', function(data) { document.title = 'paid:' + JSON.parse(data).errCode; });"
        "WebViewJavascriptBridge.callHandler('CampusCardGetSdkInfo', null, function(info) { document.title = 'info:' + JSON.parse(info).service_url; });"
        "WebViewJavascriptBridge.callHandler('CampusCardPay', JSON.stringify({order_param:{no:'A1'}}));");
    {
        testsupport::LogRecorder log;
        run(pay + QStringLiteral("document.title = 'sent';"));
        ASSERT_TRUE(waitForTitle(QStringLiteral("sent")));
        ASSERT_TRUE(testsupport::waitUntil([&] { return log.contains(QStringLiteral("CampusCardPay refused for the untrusted host \"127.0.0.1\"")); }, kPatience));
        EXPECT_TRUE(log.contains(QStringLiteral("CampusCardGetSdkInfo refused")));
        testsupport::spinFor(std::chrono::milliseconds(200));
        EXPECT_TRUE(kit->orders.isEmpty());
        EXPECT_EQ(browser->currentWebpageTitle(), QStringLiteral("sent")) << "an untrusted page gets no answer";
    }

    ZqWebBridgePolicy::install(std::make_shared<ZqWebBridgePolicy>(QStringList{QStringLiteral("127.0.0.1")}, QString()));
    run(pay);
    ASSERT_TRUE(waitForTitle(QStringLiteral("info:") + ZqWebBridgePolicy::kDefaultCampusCardServiceURL));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !kit->orders.isEmpty(); }, kPatience));
    EXPECT_EQ(QJsonDocument::fromJson(kit->orders.first().toUtf8()).object(), (QJsonObject{{QStringLiteral("no"), QStringLiteral("A1")}}));
    kit->pending(1, QStringLiteral("under way"), QVariant());
    testsupport::spinFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(browser->currentWebpageTitle().startsWith(u"paid")) << "code 1 stays with the application";
    kit->pending(0, QStringLiteral("ok"), QVariant());
    ASSERT_TRUE(waitForTitle(QStringLiteral("paid:0")));
}

TEST_F(ZqWebViewContentDecoratorTest, TheMarkerGoesOnlyIntoAnInteractivePage)
{
    showPage(QStringLiteral("/loading"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return heldImage != nullptr; }, kPatience));
    QString state;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        browser->webView()->evaluateJavaScript(QStringLiteral("document.readyState"), [&](const QVariant& value) { state = value.toString(); });
        testsupport::spinFor(std::chrono::milliseconds(20));
        return state == u"interactive";
    }, kPatience));
    decorator->handleLoadRequestCompletionWithError(nullptr);
    testsupport::spinFor(std::chrono::milliseconds(100));
    events.clear();
    heldImage->respond(HttpResponse::bytes(QByteArray(), "image/gif"));
    ASSERT_TRUE(waitForLoads(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.contains(QStringLiteral("d:should")); }, kPatience))
        << "the marker frame asks to load once the page's load event fires";

    // A complete page gets no marker.
    browser->setUrl(pages.url(QStringLiteral("/other")));
    ASSERT_TRUE(waitForTitle(QStringLiteral("Other")));
    ASSERT_TRUE(waitForLoads(2));
    events.clear();
    decorator->handleLoadRequestCompletionWithError(nullptr);
    testsupport::spinFor(std::chrono::milliseconds(100));
    browser->webView()->evaluateJavaScript(QStringLiteral("window.dispatchEvent(new Event('load'));"));
    testsupport::spinFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(events.contains(QStringLiteral("d:should")));
}

TEST_F(ZqWebViewContentDecoratorTest, OneCompletionPerFinishedOrFailedLoadAndTheBanner)
{
    showPage(QStringLiteral("/bridge"));
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(completions, 1);
    ZqWebpageProviderView* banner = decorator->webpageProviderView();
    EXPECT_EQ(banner->text(), QStringLiteral("网页由 127.0.0.1 提供"));
    browser->setUrl(pages.url(QStringLiteral("/other")));
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(completions, 2);
    const platform::Error failed{zq_web_errors::kEngineDomain, -105, {}};
    const platform::Error cancelled{zq_web_errors::kURLDomain, zq_web_errors::kCancelled, {}};
    browser->didFailLoadWithError(browser->webView(), &failed);
    EXPECT_EQ(completions, 3);
    browser->didFailLoadWithError(browser->webView(), &cancelled);
    EXPECT_EQ(completions, 3) << "a cancelled load calls no completion";

    browser->loadHTMLString(page(QStringLiteral("Local")), QUrl());
    ASSERT_TRUE(waitForTitle(QStringLiteral("Local")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return banner->isHidden(); }, kPatience)) << "a page without a host hides the banner";
}

TEST(ZqWebBridgePolicyRules, TrustsTheHostsOfTheConfiguration)
{
    const QVariantMap node{
        {QStringLiteral("ACCOUNT_API_URL"), QVariantMap{{QStringLiteral("register_url"), QStringLiteral("https://Account.Example.edu:8443/r")}}},
        {QStringLiteral("ALBUM_API_URL"), QVariantMap{{QStringLiteral("personal"), QStringLiteral("10.0.0.7:18443")},
                                                     {QStringLiteral("app_code"), QStringLiteral("album")}}},
        {QStringLiteral("IMS_API_URL"), QVariantMap{{QStringLiteral("ip"), QStringLiteral("127.0.0.1")}, {QStringLiteral("port"), 18001}}},
    };
    const ZqWebBridgePolicy policy = ZqWebBridgePolicy::fromConfiguration(node, {});
    EXPECT_EQ(policy.campusCardServiceURL(), ZqWebBridgePolicy::kDefaultCampusCardServiceURL);
    struct Case { const char* page; bool trusted; };
    for (const Case& c : {Case{"https://account.example.edu/pay", true}, Case{"http://10.0.0.7/x", true},
                          Case{"http://127.0.0.1:5000/", true}, Case{"https://evil.example.com/", false},
                          Case{"https://album/", false}, Case{"file:///tmp/x.html", false}})
        EXPECT_EQ(policy.isTrustedPage(QUrl(QString::fromLatin1(c.page))), c.trusted) << c.page;

    const QVariantMap settings{{ZqWebBridgePolicy::kCampusCardServiceURLKey, QStringLiteral("https://card.example.edu/ecardh5/ecard/test/index.html")}};
    EXPECT_EQ(ZqWebBridgePolicy::fromConfiguration(node, settings).campusCardServiceURL(),
              QStringLiteral("https://card.example.edu/ecardh5/ecard/test/index.html"));
    EXPECT_FALSE(ZqWebBridgePolicy().isTrustedPage(QUrl(QStringLiteral("http://127.0.0.1/")))) << "nothing is trusted before the shell installs its policy";
}

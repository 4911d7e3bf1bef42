// The web engine trusts the program's own certificate authorities (a deployment's, the
// stand-in backend's) for every request: the page itself and what its scripts fetch.
#include "BrowserTestSupport.h"

#include "foundation/network/TrustedCertificates.h"

#include "loopback_http/TestCertificateAuthority.h"

#include <gtest/gtest.h>

namespace browsertest {
namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

// A page that fetches `data` and puts what it got in its title ("failed" when the request fails).
HttpResponse fetchingPage(const QUrl& data)
{
    const QString script = QStringLiteral("<script>fetch('%1').then(r => r.text()).then(t => { document.title = t; },"
                                          " () => { document.title = 'failed'; });</script>")
                               .arg(data.toString());
    return HttpResponse::bytes(page(QStringLiteral("Fetching"), script).toUtf8(), "text/html; charset=utf-8");
}

class ZqWebCertificateTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        ASSERT_TRUE(ca.isValid()) << ca.errorString().toStdString();
        TrustedCertificates::addCACertificates({ca.caCertificate()});
        for (auto* server : {&secure, &otherSecure}) {
            server->route("GET", QStringLiteral("/data"), [](const HttpRequest&) {
                HttpResponse reply = HttpResponse::text(QStringLiteral("fetched"));
                reply.setHeader("Access-Control-Allow-Origin", "*");
                return reply;
            });
            ASSERT_TRUE(server->listen()) << server->errorString().toStdString();
        }
    }
    // Loads the page in a browser on screen and answers the title it ends with.
    QString titleAfterLoading(const QUrl& url)
    {
        show(new ZqWebViewController(QUrl()));
        browser->loadRequestURL(url.toString());
        testsupport::waitUntil([&] {
            const QString title = browser->currentWebpageTitle();
            return title == QStringLiteral("fetched") || title == QStringLiteral("failed");
        }, kPatience);
        return browser->currentWebpageTitle();
    }

    loopback_http::TestCertificateAuthority ca = loopback_http::TestCertificateAuthority::create();
    loopback_http::LoopbackHttpServer secure{{ca.serverConfiguration()}};
    loopback_http::LoopbackHttpServer otherSecure{{ca.serverConfiguration()}};
};

// Only a script's request meets the server's certificate: no page of that server was loaded.
TEST_F(ZqWebCertificateTest, APlainPageFetchesFromAServerOfTheProgramsAuthority)
{
    pages.server.route("GET", QStringLiteral("/fetching"),
                       [url = secure.url(QStringLiteral("/data"))](const HttpRequest&) { return fetchingPage(url); });
    EXPECT_EQ(titleAfterLoading(pages.url(QStringLiteral("/fetching"))), QStringLiteral("fetched"));
}

TEST_F(ZqWebCertificateTest, APageOfTheProgramsAuthorityFetchesFromItselfAndAnotherSuchServer)
{
    for (const auto* data : {&secure, &otherSecure}) {
        SCOPED_TRACE(data->port());
        secure.route("GET", QStringLiteral("/fetching"),
                     [url = data->url(QStringLiteral("/data"))](const HttpRequest&) { return fetchingPage(url); });
        EXPECT_EQ(titleAfterLoading(secure.url(QStringLiteral("/fetching"))), QStringLiteral("fetched"));
    }
}

} // namespace
} // namespace browsertest

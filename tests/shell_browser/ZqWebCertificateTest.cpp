// The web engine trusts the program's own certificate authorities (a deployment's, the
// stand-in backend's) for every request, and no others: the page itself, what its scripts
// fetch and the pictures it shows.
#include "BrowserTestSupport.h"

#include "foundation/network/TrustedCertificates.h"

#include "loopback_http/TestCertificateAuthority.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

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

// A page that shows the picture at `picture`, titled "fetched" once it came and "failed" when it did not.
HttpResponse picturePage(const QUrl& picture)
{
    const QString image = QStringLiteral("<img src='%1' onload=\"document.title='fetched'\" onerror=\"document.title='failed'\">")
                              .arg(picture.toString());
    return HttpResponse::bytes(page(QStringLiteral("Picture"), image).toUtf8(), "text/html; charset=utf-8");
}

HttpResponse smallPng()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return HttpResponse::bytes(bytes, "image/png");
}

class ZqWebCertificateTest : public BrowserTest {
protected:
    void SetUp() override
    {
        BrowserTest::SetUp();
        ASSERT_TRUE(ca.isValid()) << ca.errorString().toStdString();
        TrustedCertificates::addCACertificates({ca.caCertificate()});
        ASSERT_TRUE(strangersCa.isValid()) << strangersCa.errorString().toStdString();
        for (auto* server : {&secure, &otherSecure, &strangers}) {
            server->route("GET", QStringLiteral("/data"), [](const HttpRequest&) {
                HttpResponse reply = HttpResponse::text(QStringLiteral("fetched"));
                reply.setHeader("Access-Control-Allow-Origin", "*");
                return reply;
            });
            server->route("GET", QStringLiteral("/picture.png"), [](const HttpRequest&) { return smallPng(); });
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

    // A server presenting the authority's certificate.
    static loopback_http::LoopbackHttpServer::Options tlsOf(const loopback_http::TestCertificateAuthority& authority)
    {
        loopback_http::LoopbackHttpServer::Options options;
        options.tls = authority.serverConfiguration();
        return options;
    }

    loopback_http::TestCertificateAuthority ca = loopback_http::TestCertificateAuthority::create();
    loopback_http::LoopbackHttpServer secure{tlsOf(ca)};
    loopback_http::LoopbackHttpServer otherSecure{tlsOf(ca)};
    // A server whose authority the program does not hold.
    loopback_http::TestCertificateAuthority strangersCa = loopback_http::TestCertificateAuthority::create();
    loopback_http::LoopbackHttpServer strangers{tlsOf(strangersCa)};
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

// The program's authorities and no others: a page of a trusted server gets a script's data and a
// picture from another trusted one, and neither from a server of an authority it does not hold,
// whatever it accepted before.
TEST_F(ZqWebCertificateTest, SubRequestsLoadFromTheProgramsAuthoritiesAndFromNoOther)
{
    struct Case {
        const char* what;
        loopback_http::LoopbackHttpServer* server;
        bool picture;
        const char* title;
    };
    const Case cases[] = {
        {"data of a trusted server", &otherSecure, false, "fetched"},
        {"a picture of a trusted server", &otherSecure, true, "fetched"},
        {"data of a stranger", &strangers, false, "failed"},
        {"a picture of a stranger", &strangers, true, "failed"},
    };
    int page = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QStringLiteral("/page%1").arg(page++);
        const QUrl asked = c.server->url(c.picture ? QStringLiteral("/picture.png") : QStringLiteral("/data"));
        secure.route("GET", path, [asked, picture = c.picture](const HttpRequest&) {
            return picture ? picturePage(asked) : fetchingPage(asked);
        });
        EXPECT_EQ(titleAfterLoading(secure.url(path)), QString::fromLatin1(c.title));
    }
}

} // namespace
} // namespace browsertest

// The cookie additions: the "Client-Type" cookie and a request's own cookies reach the office
// platform's configured hosts only, never another site.
#include "foundation/network/RequestCookies.h"

#include "foundation/detail/NetworkSession.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

namespace {

// The shipped configuration names https://127.0.0.1:18443 for the platform's services.
const QUrl kPlatformPage(QStringLiteral("https://127.0.0.1:18443/app/page"));

class RequestCookiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
        // The store lives for the process: each case starts from an empty one.
        foundation::detail::NetworkSession::shared().clearSessionState();
    }

    static QStringList storedNames(const QUrl& url)
    {
        QStringList names;
        for (const QNetworkCookie& cookie : sharedCookiesForURL(url))
            names << QString::fromUtf8(cookie.name() + '=' + cookie.value());
        names.sort();
        return names;
    }
};

} // namespace

TEST_F(RequestCookiesTest, SetCookieSendsTheStoredCookiesWithTheNewOneAndStoresIt)
{
    HTTPRequest earlier;
    earlier.url = kPlatformPage;
    setCookie(earlier, QNetworkCookie("theme", "dark"), kPlatformPage);

    HTTPRequest request;
    request.url = kPlatformPage;
    request.shouldHandleCookies = false;
    setCookieForAppWeb(request, kPlatformPage);
    EXPECT_TRUE(request.shouldHandleCookies);
    EXPECT_EQ(request.valueForHTTPHeaderField(QStringLiteral("Cookie")), QStringLiteral("theme=dark; Client-Type=mobile"));
    EXPECT_EQ(storedNames(kPlatformPage), (QStringList{QStringLiteral("Client-Type=mobile"), QStringLiteral("theme=dark")}));

    // A new value replaces the stored one in the field and in the store.
    setCookie(request, QNetworkCookie("theme", "light"), kPlatformPage);
    EXPECT_EQ(request.valueForHTTPHeaderField(QStringLiteral("Cookie")), QStringLiteral("Client-Type=mobile; theme=light"));
    EXPECT_TRUE(storedNames(kPlatformPage).contains(QStringLiteral("theme=light")));
}

TEST_F(RequestCookiesTest, NoCookieIsSetOrStoredForAnotherSite)
{
    const QUrl others[] = {QUrl(QStringLiteral("https://localhost:18443/app/page")),
                           QUrl(QStringLiteral("https://127.0.0.1:18444/app/page")),
                           QUrl(QStringLiteral("http://127.0.0.1:18443/app/page")),
                           QUrl(QStringLiteral("https://www.example.org/page"))};
    for (const QUrl& other : others) {
        SCOPED_TRACE(other.toString().toStdString());
        HTTPRequest request;
        request.url = other;
        request.shouldHandleCookies = false;
        setCookie(request, QNetworkCookie("theme", "dark"), other);
        setCookieForAppWeb(request, other);
        setWebAppCookie(request);
        addRequestCookies(request, QStringLiteral("n"), QStringLiteral("v"));
        EXPECT_FALSE(request.shouldHandleCookies);
        EXPECT_TRUE(request.headerFields.isEmpty());
        EXPECT_TRUE(sharedCookiesForURL(other).isEmpty());
    }
    EXPECT_TRUE(sharedCookiesForURL(kPlatformPage).isEmpty());
}

TEST_F(RequestCookiesTest, TheWebAppCookieIsStoredForTheSiteAndLeavesTheRequestAlone)
{
    HTTPRequest request;
    request.url = kPlatformPage;
    setWebAppCookie(request);
    EXPECT_TRUE(request.headerFields.isEmpty());
    const QList<QNetworkCookie> stored = sharedCookiesForURL(kPlatformPage);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().name(), QByteArrayLiteral("Client-Type"));
    EXPECT_EQ(stored.first().value(), QByteArrayLiteral("mobile"));
    EXPECT_EQ(stored.first().path(), QStringLiteral("/"));
    EXPECT_GT(stored.first().expirationDate(), QDateTime::currentDateTimeUtc().addDays(30));

    HTTPRequest noHost;
    setWebAppCookie(noHost);
    EXPECT_EQ(sharedCookiesForURL(kPlatformPage).size(), 1);

    const std::pair<const char*, const char*> domains[] = {
        {"a.b.c.d", ".c.d"}, {"b.c.d", ".c.d"}, {"c.d", "c.d"}, {"localhost", "localhost"}, {"127.0.0.1", "127.0.0.1"}};
    for (const auto& [host, domain] : domains)
        EXPECT_EQ(webAppCookieDomain(QString::fromLatin1(host)), QString::fromLatin1(domain)) << host;
}

TEST_F(RequestCookiesTest, RequestCookiesJoinTheCookieFieldAndEmptyOnesAreIgnored)
{
    HTTPRequest request;
    request.url = kPlatformPage;
    addRequestCookies(request, QStringLiteral("a"), QStringLiteral("1"));
    addRequestCookies(request, QStringLiteral(""), QStringLiteral("2"));
    addRequestCookies(request, QStringLiteral("c"), QString());
    addRequestCookies(request, QStringLiteral("b"), QStringLiteral("2"));
    EXPECT_EQ(request.valueForHTTPHeaderField(QStringLiteral("Cookie")), QStringLiteral("a=1; b=2"));
    EXPECT_TRUE(sharedCookiesForURL(kPlatformPage).isEmpty()) << "a request's own cookies are not stored";
}

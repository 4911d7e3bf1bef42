#include "platform/detail/DesktopUrlOpener.h"

#include "testsupport/TempDir.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/RecordingUrlOpener.h"

#include <QDesktopServices>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QUrl kInstallerLink(QStringLiteral("itms-services://?action=download-manifest&url=https%3A%2F%2Fexample.edu%2Fapp.plist"));

// Stands in for the desktop's handler of one URL scheme.
class SchemeHandler : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

TEST(UrlOpener, HandsURLsToTheDesktopsHandler)
{
    SchemeHandler handler;
    QDesktopServices::setUrlHandler(QStringLiteral("tovane-test"), &handler, "open");
    platform::detail::DesktopUrlOpener opener;
    const QUrl url(QStringLiteral("tovane-test://open?page=1"));
    EXPECT_TRUE(opener.openURL(url));
    EXPECT_EQ(handler.opened, QList<QUrl>{url});
    QDesktopServices::unsetUrlHandler(QStringLiteral("tovane-test"));
}

TEST(UrlOpener, NeverRunsAnInstallerLinkButShowsOrLogsIt)
{
    platform::detail::DesktopUrlOpener opener;
    testsupport::LogRecorder recorder;
    EXPECT_TRUE(opener.openURL(kInstallerLink));
    EXPECT_TRUE(recorder.contains(platform::log::Level::Info, QStringLiteral("installer link not run: itms-services://")));

    QList<QUrl> shown;
    opener.setInstallerLinkHandler([&](const QUrl& link) { shown.append(link); });
    EXPECT_TRUE(opener.openURL(QUrl(QStringLiteral("ITMS-SERVICES://?action=download-manifest"))));
    EXPECT_EQ(shown.size(), 1);
}

TEST(UrlOpener, RefusesLocalFilesAndWhatIsNoURL)
{
    platform::detail::DesktopUrlOpener opener;
    testsupport::LogRecorder recorder;
    EXPECT_FALSE(opener.openURL(QUrl::fromLocalFile(QStringLiteral("/usr/bin/env"))));
    EXPECT_TRUE(recorder.contains(platform::log::Level::Warn, QStringLiteral("local files are not opened")));
    EXPECT_FALSE(opener.openURL(QUrl()));
    EXPECT_FALSE(opener.openURL(QUrl(QStringLiteral("no scheme at all"))));
}

TEST(UrlOpener, CanOpenWhatTheDesktopHasAProgramFor)
{
    testsupport::TempDir folder;
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };
    const QStringList files{
        write(QStringLiteral("mimeapps.list"), "[Default Applications]\n"
                                               "x-scheme-handler/https=browser.desktop\n"
                                               "[Removed Associations]\n"
                                               "x-scheme-handler/ftp=files.desktop;\n"),
        folder.filePath(QStringLiteral("missing.list")),
        write(QStringLiteral("mimeinfo.cache"), "[MIME Cache]\n"
                                                "x-scheme-handler/weixin=wechat.desktop;\n"
                                                "x-scheme-handler/empty=;\n"
                                                "text/plain=editor.desktop;\n"),
    };
    const platform::detail::DesktopUrlOpener opener{platform::detail::DesktopSchemeHandlers(files)};

    const std::pair<const char*, bool> cases[] = {
        {"https://example.edu/", true},
        {"WEIXIN://", true},                 // schemes compare without case
        {"ftp://example.edu/", false},       // only a removed association
        {"empty://", false},                 // an entry that names no program
        {"tovane-unknown://", false},
        {"itms-services://?action=download-manifest", true}, // shown by the installer-link handler
        {"file:///usr/bin/env", false},
        {"no scheme at all", false},
    };
    for (const auto& [url, openable] : cases)
        EXPECT_EQ(opener.canOpenURL(QUrl(QString::fromUtf8(url))), openable) << url;
}

TEST(UrlOpener, TheRecorderKeepsWhatWasOpenedAndStillRoutesInstallerLinks)
{
    testsupport::RecordingUrlOpener opener;
    QList<QUrl> shown;
    opener.setInstallerLinkHandler([&](const QUrl& link) { shown.append(link); });
    EXPECT_TRUE(opener.openURL(QUrl(QStringLiteral("tel:10086"))));
    opener.opens = false;
    EXPECT_FALSE(opener.openURL(QUrl(QStringLiteral("mailto:a@example.edu"))));
    EXPECT_TRUE(opener.openURL(kInstallerLink));
    EXPECT_EQ(opener.opened.size(), 3);
    EXPECT_EQ(shown, QList<QUrl>{kInstallerLink});
}

#include "UrlOpenerTest.moc"

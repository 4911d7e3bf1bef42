#include "platform/detail/DesktopPasteboard.h"

#include "testsupport/FakePasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using platform::Pasteboard;
using platform::PasteboardItem;

TEST(Pasteboard, TheDesktopCarriesTextURLAndTheAppsOwnKindsThroughTheClipboard)
{
    platform::detail::DesktopPasteboard pasteboard;
    const QString pictures = Pasteboard::mimeType(QStringLiteral("message-pictures"));
    EXPECT_EQ(pictures, QStringLiteral("application/x-tovane.message-pictures"));
    const PasteboardItem item{QStringLiteral("看这张[图片]"), QUrl(), {{pictures, QByteArray("{\"content\":[]}")}}};
    pasteboard.setItem(item);
    EXPECT_EQ(pasteboard.item(), item);
    EXPECT_EQ(pasteboard.string(), QStringLiteral("看这张[图片]"));
    // Other programs see the text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("看这张[图片]"));

    const QUrl url(QStringLiteral("https://news.example.edu/a/1"));
    pasteboard.setUrl(url);
    EXPECT_EQ(pasteboard.url(), url);
    EXPECT_EQ(pasteboard.string(), url.toString()); // a URL pastes as its text elsewhere
    EXPECT_TRUE(pasteboard.item().data.isEmpty());

    pasteboard.setString(QStringLiteral("plain"));
    EXPECT_EQ(pasteboard.item(), (PasteboardItem{QStringLiteral("plain"), QUrl(), {}}));
}

TEST(Pasteboard, TheDesktopReadsWhatOtherProgramsPutButOnlyTheAppsOwnKindsOfData)
{
    auto* mime = new QMimeData;
    mime->setText(QStringLiteral("from elsewhere"));
    mime->setData(QStringLiteral("application/x-other"), "foreign");
    mime->setData(Pasteboard::mimeType(QStringLiteral("k")), "ours");
    QGuiApplication::clipboard()->setMimeData(mime);
    const PasteboardItem item = platform::detail::DesktopPasteboard().item();
    EXPECT_EQ(item.text, QStringLiteral("from elsewhere"));
    EXPECT_EQ(item.data, (QMap<QString, QByteArray>{{Pasteboard::mimeType(QStringLiteral("k")), QByteArray("ours")}}));
}

TEST(Pasteboard, TheFakeKeepsItsOwnItem)
{
    testsupport::FakePasteboard pasteboard;
    EXPECT_TRUE(pasteboard.string().isEmpty());
    pasteboard.setItem({QStringLiteral("t"), QUrl(QStringLiteral("https://x")), {{QStringLiteral("application/x-tovane.a"), "1"}}});
    EXPECT_EQ(pasteboard.url(), QUrl(QStringLiteral("https://x")));
    pasteboard.setString(QStringLiteral("only text"));
    EXPECT_EQ(pasteboard.item(), (PasteboardItem{QStringLiteral("only text"), QUrl(), {}}));
}

// The server-kept history end to end: the chat settings' roaming row opens the browser on the
// stand-in backend's page for the peer; the page the backend serves at that address holds the
// history with its picture and voice links, and those links, as the page hands them to the
// browser, open the picture in the viewer and play the voice over the page.
#include "ChatMediaTest.h"

#include "chat/controller/PersonChatManageViewController.h"
#include "chat/controller/RoamMsgWebViewController.h"

#include "message/net/PicRequestNet.h"
#include "shell/core/InterfaceFactory.h"
#include "sns/core/SNSInterfaceInstance.h"

#include "ui_framework/photo/MultiPhotoViewController.h"

#include "devserver/core/DemoFiles.h"

#include "testsupport/FakeServices.h"

#include "uikit/UINavigationController.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTextDocumentFragment>

#include <algorithm>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace roaming_end_to_end_test {

constexpr quint64 kStudent = 100001;

class RoamingEndToEndTest : public ChatMediaTest {
protected:
    // What the backend serves at the address, as a browser trusting its CA gets it.
    QByteArray fetch(const QUrl& address, int* status)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(address);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(server->caCertificateFile()));
        request.setSslConfiguration(tls);
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }));
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return reply->readAll();
    }
    bool navigates(RoamMsgWebViewController* page, const QString& link)
    {
        return page->shouldStartLoadWithRequest(page->webView(), ZqWebRequest::topLevel(QUrl(link)),
                                                ZqWebViewNavigationType::LinkClicked);
    }
    void waitForFetch()
    {
        ASSERT_TRUE(waitAdvancing([] { return pendingDispatchCount() == 0; }));
        settle();
    }

    testsupport::FakeServices services;
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(RoamingEndToEndTest, TheSettingsOpenTheBackendsPageWhosePictureOpensAndVoicePlays)
{
    SNSInterfaceInstance::registerInterface(InterfaceFactory::factory());
    auto* settings = ZqBaseViewController::create<PersonChatManageViewController>();
    settings->setQwUid(kStudent);
    navigation = new UINavigationController(settings);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    waitForFetch();
    settings->didSelectRowAtIndexPath(settings->tableView(), NSIndexPath::indexPathForRow(1, 3));
    settle();
    auto* page = dynamic_cast<RoamMsgWebViewController*>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url().path(), u"/imroam/chat"_s);

    // The backend's page for that address: the peer's history with its links.
    int status = 0;
    const QString html = QString::fromUtf8(fetch(page->url(), &status));
    ASSERT_EQ(status, 200) << html.toStdString();
    EXPECT_TRUE(html.contains(u"<title>张磊</title>"_s)) << "the peer's name";
    QStringList links;
    static const QRegularExpression href(u"href=\"([^\"]+)\""_s);
    for (auto match = href.globalMatch(html); match.hasNext();)
        links << QTextDocumentFragment::fromHtml(match.next().captured(1)).toPlainText();
    const QString picture = u"downloadimg:"_s + devserver::DemoFiles::kPhotoKey;
    ASSERT_TRUE(links.contains(picture)) << links.join(u' ').toStdString();
    const auto voice = std::find_if(links.cbegin(), links.cend(), [](const QString& link) {
        return link.contains(u"/ofs/down.php"_s) && link.endsWith(u"k="_s + kDemoVoiceKey);
    });
    ASSERT_NE(voice, links.cend()) << links.join(u' ').toStdString();

    // The picture opens in the viewer; the page stays where it is.
    EXPECT_FALSE(navigates(page, picture));
    waitForFetch();
    ASSERT_TRUE(dynamic_cast<MultiPhotoViewController*>(navigation->topViewController()));
    EXPECT_TRUE(QFileInfo(PicRequestNet::instance().pictureFilePathByKey(devserver::DemoFiles::kPhotoKey)).isFile());
    navigation->popViewControllerAnimated(false);
    settle();
    ASSERT_EQ(navigation->topViewController(), page);

    // The voice plays over the page.
    EXPECT_FALSE(navigates(page, *voice));
    waitForFetch();
    EXPECT_TRUE(page->isPlayingAudio());
    EXPECT_EQ(devices.playing(), wavPath(kDemoVoiceKey));
}

} // namespace roaming_end_to_end_test

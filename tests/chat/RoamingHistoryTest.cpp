// The server-kept history in the in-app browser: the page's picture and file-server links caught
// before they navigate, pictures opened in the viewer, files in the preview and voices played over
// the page, what is stored and found again, and the reply names that must never become paths.
#include "ChatMediaTest.h"

#include "chat/controller/RoamMsgWebViewController.h"
#include "chat/view/ChatAudioContentView.h"

#include "message/net/MediaFileNames.h"
#include "message/net/PicRequestNet.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/photo/MultiPhotoViewController.h"

#include "shell/browser/ZqWebViewControllerFactory.h"

#include "uikit/UINavigationController.h"

#include "devserver/core/DemoFiles.h"

#include "platform/Bundle.h"

#include <QDir>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace roaming_history_test {

class RoamingHistoryTest : public ChatMediaTest {
protected:
    void SetUp() override
    {
        ChatMediaTest::SetUp();
        root = new UIViewController();
        navigation = new UINavigationController(root);
        window->setRootViewController(navigation);
        page = ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL<RoamMsgWebViewController>(
            QUrl(u"about:blank"_s));
        navigation->pushViewController(page, false);
        settle();
    }

    QString link(const QString& key, quint64 owner = kDemoOwner) const
    {
        return server->baseUrl().toString() + u"/ofs/down.php?uid=%1&k=%2"_s.arg(owner).arg(key);
    }
    bool navigates(const QString& url)
    {
        return page->shouldStartLoadWithRequest(page->webView(), ZqWebRequest::topLevel(QUrl(url)),
                                                ZqWebViewNavigationType::LinkClicked);
    }
    void setDisposition(const char* form)
    {
        testsupport::BackendControl(server->controlUrl())
            .post(u"/control/files"_s, QJsonObject{{u"disposition"_s, QString::fromLatin1(form)}});
    }
    // Waits for the fetch and its hop back to the main queue; a failed picture download waits
    // on the clock before its second attempt.
    void waitForFetch()
    {
        ASSERT_TRUE(waitAdvancing([] { return pendingDispatchCount() == 0; }));
        settle();
    }
    DocumentPreviewController* preview() const
    {
        return dynamic_cast<DocumentPreviewController*>(page->presentedViewController());
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(window.get()))
            texts << toast->text();
        return texts;
    }
    static QString downloadFailed() { return platform::localizedString(u"LDTextFrame_lb_Text_DownloadFailed"_s); }
    static QString storedFile(const QString& localName)
    {
        return RoamMsgWebViewController::fileSaveDirectory() + u'/' + localName;
    }

    UIViewController* root = nullptr;             // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    RoamMsgWebViewController* page = nullptr;     // owned by the navigation controller
};

TEST_F(RoamingHistoryTest, PictureLinksOpenTheViewerAndNeverNavigate)
{
    EXPECT_FALSE(navigates(u"downloadimg:"_s + devserver::DemoFiles::kPhotoKey));
    waitForFetch();
    auto* viewer = dynamic_cast<MultiPhotoViewController*>(navigation->topViewController());
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(QFileInfo(PicRequestNet::instance().pictureFilePathByKey(devserver::DemoFiles::kPhotoKey)).isFile());

    // A picture the server does not have shows nothing.
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(navigates(u"downloadimg:nosuchpicture"_s));
    waitForFetch();
    EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(RoamingHistoryTest, OnlyTheConfiguredFileServersDownloadsAreCaught)
{
    struct Case {
        const char* what;
        QString url;
        bool caught;
    };
    const QString base = server->baseUrl().toString();
    const Case cases[] = {
        {"the file server's download", link(kDemoNotesKey), true},
        {"the same path on another host", u"https://files.elsewhere.example/ofs/down.php?uid=1&k=x"_s, false},
        {"the server's own other page", base + u"/imroam/chat?fid=1"_s, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(RoamMsgWebViewController::isFileServerDownload(QUrl(row.url)), row.caught);
    }
    const int before = count(u"/ofs/down.php"_s);
    EXPECT_FALSE(navigates(link(kDemoNotesKey)));
    waitForFetch();
    EXPECT_EQ(count(u"/ofs/down.php"_s), before + 1);
}

TEST_F(RoamingHistoryTest, AFileOpensInThePreviewAndASecondFetchOpensTheStoredCopy)
{
    EXPECT_FALSE(navigates(link(kDemoNotesKey)));
    waitForFetch();
    ASSERT_TRUE(preview());
    const QString stored = storedFile(kDemoNotesKey + u".txt"_s);
    EXPECT_EQ(page->fileURL(), QUrl::fromLocalFile(stored)) << "stored under the link's key";
    EXPECT_EQ(page->previewItemAtIndex(preview(), 3).previewItemURL(), page->fileURL());
    page->dismissViewControllerAnimated(false);
    settle();

    // The stored copy is kept: the new body is dropped.
    QFile copy(stored);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("kept");
    copy.close();
    EXPECT_FALSE(navigates(link(kDemoNotesKey)));
    waitForFetch();
    ASSERT_TRUE(preview());
    EXPECT_EQ(page->fileURL(), QUrl::fromLocalFile(stored));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "kept");
}

TEST_F(RoamingHistoryTest, RepliesWithoutAUsableNameEndWithTheToastAndWriteNothingOutside)
{
    struct Case {
        const char* disposition;
        bool opens;
    };
    // A path or quotes around the name leave the name itself; no name at all is refused.
    const Case cases[] = {{"traversal", true}, {"quoted", true}, {"empty", false}, {"missing", false}};
    const QString outside = QDir(RoamMsgWebViewController::fileSaveDirectory()).absoluteFilePath(u"../../notes.txt"_s);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.disposition);
        QDir(RoamMsgWebViewController::fileSaveDirectory()).removeRecursively();
        setDisposition(row.disposition);
        EXPECT_FALSE(navigates(link(kDemoNotesKey)));
        waitForFetch();
        EXPECT_EQ(preview() != nullptr, row.opens);
        EXPECT_EQ(toasts().contains(downloadFailed()), !row.opens);
        EXPECT_EQ(QFileInfo(storedFile(kDemoNotesKey + u".txt"_s)).isFile(), row.opens);
        EXPECT_FALSE(QFileInfo::exists(outside));
        if (preview())
            page->dismissViewControllerAnimated(false);
        advance(std::chrono::seconds(3)); // the toast goes
        settle();
    }
}

TEST_F(RoamingHistoryTest, FileNamesOfTheReplyHeader)
{
    struct Case {
        QString header;
        QString name;
    };
    const Case cases[] = {
        {u"attachment; filename=notes.txt"_s, u"notes.txt"_s},
        {u"attachment; filename=%E8%AF%BE%E7%A8%8B%E8%A1%A8.csv"_s, u"课程表.csv"_s},
        {u"attachment; filename=..%2F..%2Fetc%2Fpasswd"_s, u"passwd"_s},
        {u"attachment; filename=..\\..\\boot.ini"_s, u"boot.ini"_s},
        {u"attachment; filename=\"a b.pdf\""_s, u"a b.pdf"_s},
        {u"attachment; filename=%22notes.txt%22"_s, u"notes.txt"_s},
        {u"attachment; filename=.."_s, QString()},
        {u"attachment; filename=."_s, QString()},
        {u"attachment; filename=%2F"_s, QString()},
        {u"attachment; filename=a%00b.txt"_s, QString()},
        {u"attachment; filename="_s, QString()},
        {u"attachment"_s, QString()},
        {u"attachment; inline"_s, QString()},
        {QString(), QString()},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.header.toStdString());
        EXPECT_EQ(fileNameOfContentDisposition(row.header), row.name);
    }
}

TEST_F(RoamingHistoryTest, AVoicePlaysUnderALayerOverThePage)
{
    EXPECT_FALSE(navigates(link(kDemoVoiceKey)));
    waitForFetch();
    const QString wav = wavPath(kDemoVoiceKey);
    ASSERT_TRUE(QFileInfo(wav).isFile()) << "converted from the AMR reply";
    EXPECT_FALSE(QFileInfo::exists(AudioRequestNet::instance().amrFileNameByKey(kDemoVoiceKey)));
    ASSERT_TRUE(page->audioMaskView());
    EXPECT_EQ(page->audioMaskView()->frame(), QRectF(QPointF(0, 0), page->webView()->frame().size()));
    ASSERT_TRUE(page->audioContentView());
    EXPECT_EQ(page->audioContentView()->frame().size(), QSizeF(53, 53));
    EXPECT_EQ(devices.playing(), wav);
    EXPECT_TRUE(page->isPlayingAudio());
}

TEST_F(RoamingHistoryTest, ATapOnTheVoiceStopsItAndATapBesideItOnTheLayerDoesNot)
{
    // This process has no web engine: the page's load fails and the browser covers the page with
    // its reload hint, above the voice's layer. A page that loaded has no cover.
    page->webViewDidFinishLoad(page->webView());
    EXPECT_FALSE(navigates(link(kDemoVoiceKey)));
    waitForFetch();
    ASSERT_TRUE(page->audioMaskView());
    ASSERT_TRUE(page->isPlayingAudio());
    EXPECT_FALSE(uikittest::saveGalleryImage(u"chat_roaming_voice.png"_s).isNull());

    // The layer's corner: the page under it is out of reach, the voice plays on.
    uikittest::tap(page->audioMaskView()->convertPointToView(QPointF(5, 5), nullptr));
    settle();
    EXPECT_TRUE(page->isPlayingAudio());
    EXPECT_EQ(devices.playing(), wavPath(kDemoVoiceKey));
    EXPECT_TRUE(page->audioMaskView());

    uikittest::tapView(page->audioContentView());
    settle();
    EXPECT_FALSE(page->isPlayingAudio());
    EXPECT_TRUE(devices.playing().isEmpty());
    EXPECT_FALSE(page->audioMaskView());
    EXPECT_FALSE(page->audioContentView());
}

TEST_F(RoamingHistoryTest, AVoiceFetchedAgainPlaysTheStoredFileAndTheEndRemovesTheLayer)
{
    QFile stored(wavPath(kDemoVoiceKey));
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write("RIFF already here");
    stored.close();
    EXPECT_FALSE(navigates(link(kDemoVoiceKey)));
    waitForFetch();
    EXPECT_EQ(devices.playing(), wavPath(kDemoVoiceKey));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), "RIFF already here") << "not converted again";
    ASSERT_TRUE(page->audioMaskView());

    devices.finishPlaying(true);
    settle();
    EXPECT_FALSE(page->audioMaskView());
    EXPECT_FALSE(page->isPlayingAudio());
}

TEST_F(RoamingHistoryTest, AFailedReplyShowsTheToastAndClosingThePageStopsTheVoice)
{
    script(u"/ofs/down.php"_s, 500, u"down"_s);
    EXPECT_FALSE(navigates(link(kDemoNotesKey)));
    waitForFetch();
    EXPECT_FALSE(preview());
    EXPECT_TRUE(toasts().contains(downloadFailed()));

    EXPECT_FALSE(navigates(link(kDemoVoiceKey)));
    waitForFetch();
    ASSERT_TRUE(devices.playerExists());
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(devices.playerExists());
}

} // namespace roaming_history_test

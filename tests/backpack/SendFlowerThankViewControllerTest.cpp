// The thank-you panel: the flower texts of the resource (its second entry a format for the
// giver's name) and a gift's texts (empty ones left out, "{fusername}" filled in), the panel
// shrinking from the top for three rows or fewer, a giver without a profile named by the id,
// and the own thank-you message as a text, a voice on disk, a voice downloaded and none.
#include "BackpackRequestRecorder.h"

#include "backpack/core/BackPackInterface.h"
#include "backpack/core/BackpackCache.h"
#include "backpack/flower/SendFlowerThankViewController.h"

#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/category/StringExt.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "user/core/UserInterface.h"

#include "FakeAudio.h"
#include "UIKitTestSupport.h"
#include "audio/VoiceTestPaths.h"
#include "audio/WavBytes.h"
#include "testsupport/TempSandbox.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableViewCell.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr std::uint64_t kThankedGiver = 200002;
constexpr std::uint64_t kStranger = 200099;

// 王刚 is the giver; anyone else has no profile.
class ThankUsers : public UserInterface {
public:
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        if (uid != kThankedGiver)
            return nullptr;
        auto info = std::make_shared<DetailUserInfo>();
        info->qwUid = uid;
        info->strUserName = u"王刚"_s;
        return info;
    }
};

// The thank-you choices the panel made, in order ("text: …", "audio: …").
struct ChoiceRecorder : SendFlowerThankViewControllerDelegate {
    void sendFlowerThankDidSelectWithText(const QString& text) override { choices << u"text: "_s + text; }
    void sendFlowerThankDidSelectWithAudio(const QString& wavPath) override { choices << u"audio: "_s + wavPath; }
    QStringList choices;
};

// Records the management screens asked for, by tab.
class RecordingManagement : public BackPackInterface {
public:
    UIViewController* createFlowersManageViewControllerForSelecteOtherTab(int tab) override
    {
        tabs << tab;
        return new UIViewController;
    }
    QList<int> tabs;
};

class SendFlowerThankViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        // The resources of the build, with a thank-you list of the test's own.
        const QString resources = sandbox.root() + u"/resources"_s;
        QDir().mkpath(resources + u"/zh-Hans.lproj"_s);
        QFile::copy(QStringLiteral(TOVANE_RESOURCES_DIR "/zh-Hans.lproj/Localizable.strings"),
                    resources + u"/zh-Hans.lproj/Localizable.strings"_s);
        plistPath = resources + u"/"_s + SendFlowerThankViewController::kPlistName;
        platform::Bundle::setMainResourcePath(resources);
        QDir(sandbox.root()).mkpath(u"voice"_s);
        paths = VoiceTestPaths::install(sandbox.root() + u"/voice"_s);
        auto& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kUserInterface, [] { return std::make_shared<ThankUsers>(); });
        registry.registerCreator(InterfaceFactory::kBackPackInterface, [this] { return management; });
        recorder.server.route("GET", u"/itemc/getmessage"_s, [this](const HttpRequest&) {
            QMutexLocker lock(&m_mutex);
            return m_messageReply;
        });
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        recorder.server.close(); // its answers read this fixture's members
        VoiceFilePaths::install(nullptr);
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    void writeFlowerTexts(const QStringList& texts)
    {
        ASSERT_TRUE(platform::PropertyList::writeFile(plistPath, texts, platform::PropertyListFormat::Xml).ok());
    }
    void answerMessage(const QJsonObject& reply, int status = 200)
    {
        QMutexLocker lock(&m_mutex);
        m_messageReply = HttpResponse::json(reply, status);
    }
    // The panel as the chat lays it out: 172 points high, 44 above the bottom.
    SendFlowerThankViewController* open(std::uint64_t giver, int thankType, std::uint64_t itemType)
    {
        panel = new SendFlowerThankViewController(
            {{u"itemType"_s, QVariant::fromValue(itemType)}, {u"uid"_s, QVariant::fromValue(giver)}, {u"thankType"_s, thankType}});
        panel->setDelegate(&recorded);
        UIViewController* root = navigation->topViewController();
        panel->view()->setFrame(QRectF(10, 568 - 44 - 172, 300, 172));
        root->addChildViewController(panel);
        root->view()->addSubview(panel->view());
        panel->didMoveToParentViewController(root);
        panel->beginAppearanceTransition(true, false);
        panel->endAppearanceTransition();
        return panel;
    }
    [[nodiscard]] bool listed() { return waitAdvancing([&] { return !panel->datas().isEmpty(); }); }
    QStringList shownRows() const
    {
        QStringList rows;
        for (int row = 0; row < panel->tableView()->numberOfRowsInSection(0); ++row)
            rows << panel->shownText(row);
        return rows;
    }
    void select(int row) { panel->didSelectRowAtIndexPath(panel->tableView(), NSIndexPath::indexPathForRow(row, 0)); }
    static QString text(const char* key) { return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key)); }
    static QStringList toastTexts()
    {
        QStringList texts;
        for (UIWindow* shown : UIApplication::sharedApplication()->windows())
            for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
                texts << toast->text();
        return texts;
    }

private:
    // Declared before the server, whose thread answers with them until it stops.
    QMutex m_mutex;
    HttpResponse m_messageReply = HttpResponse::json(QJsonObject{});

protected:
    testsupport::TempSandbox sandbox;
    BackpackRequestRecorder recorder;
    QString plistPath;
    std::shared_ptr<VoiceTestPaths> paths;
    FakeAudioDevices audio;
    ChoiceRecorder recorded;
    std::shared_ptr<RecordingManagement> management = std::make_shared<RecordingManagement>();
    UINavigationController* navigation = nullptr; // owned by the window
    SendFlowerThankViewController* panel = nullptr; // a child of the navigation stack's root
};

TEST_F(SendFlowerThankViewControllerTest, FlowerThanksListTheResourcesTextsWithTheGiversName)
{
    struct Case {
        const char* name;
        QStringList resource;
        std::uint64_t giver;
        QStringList rows; // after the use-my-message row
    } const cases[] = {
        {"five texts", {u"谢谢！"_s, u"%@，谢谢你的花"_s, u"好开心"_s, u"{fusername}，改天请你吃饭"_s, u"收到啦"_s}, kThankedGiver,
         {u"谢谢！"_s, u"王刚，谢谢你的花"_s, u"好开心"_s, u"王刚，改天请你吃饭"_s, u"收到啦"_s}},
        {"a giver without a profile", {u"谢谢！"_s, u"%@，谢谢你的花"_s}, kStranger, {u"谢谢！"_s, u"200099，谢谢你的花"_s}},
        {"a single text is not a list", {u"谢谢！"_s}, kThankedGiver, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFlowerTexts(c.resource);
        open(c.giver, SendFlowerThankViewController::kThankForFlowers, 20000);
        ASSERT_TRUE(listed());
        EXPECT_EQ(shownRows(), QStringList{text("SendFlowerThankViewController_btn_title_UseThank")} + c.rows);
        EXPECT_EQ(panel->senderName(), c.giver == kThankedGiver ? u"王刚"_s : u"200099"_s);
        if (c.rows.size() == 5)
            uikittest::saveGalleryImage(u"backpack_send_flower_thank_panel.png"_s);
        panel->view()->removeFromSuperview();
        panel->removeFromParentViewController();
        delete panel;
    }
}

TEST_F(SendFlowerThankViewControllerTest, GiftThanksLeaveOutEmptyTextsAndPutTheNameIn)
{
    // The item-type list the catalogue fetches for a type it does not know.
    const QJsonObject cake{{u"itemtype"_s, 30001}, {u"updatetime"_s, 5}, {u"title"_s, u"蛋糕"_s},
                           {u"thankmsg"_s, QJsonArray{u"{fusername}，谢谢你的蛋糕"_s, u""_s, u"太好吃了"_s}}};
    recorder.answer(QJsonObject{{u"data"_s, QJsonArray{cake}}});
    open(kThankedGiver, SendFlowerThankViewController::kThankForGift, 30001);
    ASSERT_TRUE(listed());
    EXPECT_EQ(shownRows(), (QStringList{text("SendFlowerThankViewController_btn_title_UseThank"), u"王刚，谢谢你的蛋糕"_s, u"太好吃了"_s}));
    select(1);
    EXPECT_EQ(recorded.choices, QStringList{u"text: 王刚，谢谢你的蛋糕"_s});
}

TEST_F(SendFlowerThankViewControllerTest, ThreeRowsOrFewerShrinkThePanelFromTheTopFourFillIt)
{
    struct Case {
        QStringList resource;
        qreal height;
    } const cases[] = {
        {{u"一"_s}, 52},             // the first row only
        {{u"一"_s, u"%@二"_s}, 132},  // three rows
        {{u"一"_s, u"%@二"_s, u"三"_s}, 172},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        writeFlowerTexts(c.resource);
        open(kThankedGiver, SendFlowerThankViewController::kThankForFlowers, 20000);
        ASSERT_TRUE(listed());
        EXPECT_EQ(panel->view()->frame().height(), c.height);
        EXPECT_EQ(panel->view()->frame().bottom(), 568 - 44) << "the bottom stays over the input bar";
        panel->view()->removeFromSuperview();
        panel->removeFromParentViewController();
        delete panel;
    }
}

TEST_F(SendFlowerThankViewControllerTest, TheFirstRowSendsTheOwnThankYouAsTextOrVoice)
{
    writeFlowerTexts({u"一"_s, u"%@二"_s});
    const QString onDisk = recorder.server.baseUrl().toString() + u"/voice/kept"_s;
    ASSERT_TRUE(wavbytes::write(AudioWavFilePathByKey(md5String16(onDisk)), wavbytes::riff({}, wavbytes::tone(8000, 440))));
    struct Case {
        const char* name;
        QJsonObject reply;
        QString chosen;
    } const cases[] = {
        {"a text", {{u"message"_s, u"谢谢你们的花"_s}}, u"text: 谢谢你们的花"_s},
        {"a voice on disk", {{u"voiceurl"_s, onDisk}}, u"audio: "_s + AudioWavFilePathByKey(md5String16(onDisk))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorded.choices.clear();
        answerMessage(c.reply);
        open(kThankedGiver, SendFlowerThankViewController::kThankForFlowers, 20000);
        ASSERT_TRUE(listed());
        select(0);
        ASSERT_TRUE(waitAdvancing([&] { return !recorded.choices.isEmpty(); }));
        EXPECT_EQ(recorded.choices, QStringList{c.chosen});
        const HttpRequest asked = recorder.requestsTo(u"/itemc/getmessage"_s).last();
        EXPECT_EQ(asked.query().queryItemValue(u"mtype"_s), u"2"_s) << "the thank-you";
        EXPECT_EQ(asked.query().queryItemValue(u"fuid"_s), QString::number(BackpackRequestRecorder::kMe));
    }
}

TEST_F(SendFlowerThankViewControllerTest, AVoiceMissingOnDiskIsDownloadedConvertedAndSent)
{
    writeFlowerTexts({u"一"_s, u"%@二"_s});
    const QString wav = sandbox.root() + u"/source.wav"_s;
    const QString amr = sandbox.root() + u"/source.amr"_s;
    ASSERT_TRUE(wavbytes::write(wav, wavbytes::riff({}, wavbytes::tone(12000, 440))));
    ASSERT_TRUE(AudioUtil::convertWav(wav, amr));
    const QByteArray clip = wavbytes::read(amr);
    recorder.server.route("GET", u"/voice/gone"_s, [clip](const HttpRequest&) { return HttpResponse::bytes(clip, "audio/amr"); });
    const QString link = recorder.server.baseUrl().toString() + u"/voice/gone"_s;
    answerMessage({{u"voiceurl"_s, link}});
    open(kThankedGiver, SendFlowerThankViewController::kThankForFlowers, 20000);
    ASSERT_TRUE(listed());
    select(0);
    ASSERT_TRUE(waitAdvancing([&] { return !recorded.choices.isEmpty(); }));
    const QString key = md5String16(link);
    EXPECT_EQ(recorded.choices, QStringList{u"audio: "_s + AudioWavFilePathByKey(key)});
    EXPECT_TRUE(QFile::exists(AudioWavFilePathByKey(key)));
    EXPECT_FALSE(QFile::exists(AudioAmrFilePathByKey(key))) << "only the WAV is kept";
    EXPECT_FALSE(panel->isDownloadingAudio());
}

TEST_F(SendFlowerThankViewControllerTest, NoOwnMessageOffersToSetOneAndAFailureToasts)
{
    writeFlowerTexts({u"一"_s, u"%@二"_s});
    open(kThankedGiver, SendFlowerThankViewController::kThankForFlowers, 20000);
    ASSERT_TRUE(listed());
    select(0);
    ASSERT_TRUE(waitAdvancing([&] { return !panel->isReadingThankMessage(); }));
    ASSERT_EQ(uikittest::shownAlerts().size(), 1);
    UIAlertView* alert = uikittest::shownAlerts().first();
    EXPECT_EQ(alert->message(), text("SendFlowerThankViewController_alert_msg_UseThank"));
    advance(500ms); // the alert has come in
    uikittest::pressAlertButton(alert, text("Common_msg_Cancel"));
    advance(1s);
    EXPECT_TRUE(management->tabs.isEmpty());
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "Cancel leaves the panel as it was";

    select(0);
    ASSERT_TRUE(waitAdvancing([&] { return !panel->isReadingThankMessage(); }));
    UIAlertView* second = nullptr;
    for (UIAlertView* shown : uikittest::shownAlerts())
        if (shown != alert)
            second = shown;
    ASSERT_TRUE(second);
    advance(500ms); // the alert has come in
    uikittest::pressAlertButton(second, text("SendFlowerThankViewController_alert_btn_title_SetThankMessage"));
    advance(1s);
    EXPECT_EQ(management->tabs, QList<int>{2}) << "management on its message tab";
    EXPECT_EQ(navigation->viewControllers().size(), 2);
    navigation->popViewControllerAnimated(false);
    advance(100ms);

    answerMessage({{u"msg"_s, u"留言服务忙"_s}}, 503);
    select(0);
    ASSERT_TRUE(waitAdvancing([&] { return toastTexts().contains(u"留言服务忙"_s); }));
    EXPECT_TRUE(recorded.choices.isEmpty());
    EXPECT_FALSE(panel->isReadingThankMessage());
}

} // namespace

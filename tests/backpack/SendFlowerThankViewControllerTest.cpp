// The thank-you panel hosted over a screen the way a thanks chat hosts it, against a recording
// item service: the rows for flowers from the resource list (the giver named in its second text)
// and for a gift from its type's texts (empties dropped, "{fusername}" filled in), a short list
// shrinking the panel from the top, a giver nobody knows named by the id, and the own thank-you
// sent as text, as a voice on the device, as a voice downloaded first, or missing (the offer to
// set one opens flower management on its message tab).
#include "FlowerListFixture.h"

#include "backpack/flower/FlowersManageViewController.h"
#include "backpack/flower/SendFlowerThankViewController.h"

#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/VoiceFilePaths.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "audio/VoiceTestPaths.h"
#include "audio/WavBytes.h"

#include "testsupport/TempSandbox.h"

#include "uikit/UIAlertView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include "platform/Bundle.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

constexpr std::uint64_t kGiver = FlowerPeopleDirectory::kFirstUid + 3;
constexpr std::int64_t kGiftType = 30001;
const QRectF kPanelFrame(10, 568 - 44 - 172, 300, 172);

// What the panel chose to send, in order.
struct ThankChoices : SendFlowerThankViewControllerDelegate {
    QStringList sent;
    void sendFlowerThankDidSelectWithText(const QString& text) override { sent << u"text "_s + text; }
    void sendFlowerThankDidSelectWithAudio(const QString& wavPath) override { sent << u"voice "_s + wavPath; }
};

class SendFlowerThankViewControllerTest : public FlowerListFixture {
protected:
    void SetUp() override
    {
        FlowerListFixture::SetUp();
        QDir(sandbox.root()).mkpath(u"voice"_s);
        paths = VoiceTestPaths::install(sandbox.root() + u"/voice"_s);
        recorder.server.route("GET", u"/itemc/itemtypelist"_s, [this](const HttpRequest&) {
            QJsonArray thanks;
            for (const QString& text : giftThanks)
                thanks.append(text);
            // Each case asks a type of its own: the catalogue keeps a type it has learned.
            return HttpResponse::json(QJsonObject{
                {u"data"_s, QJsonArray{QJsonObject{{u"itemtype"_s, qint64(giftType)}, {u"title"_s, u"小熊"_s}, {u"thankmsg"_s, thanks}}}}});
        });
        recorder.server.route("GET", u"/itemc/getmessage"_s, [this](const HttpRequest&) { return HttpResponse::json(ownThanks); });
        recorder.server.route("GET", u"/voice/thanks.amr"_s, [this](const HttpRequest&) { return HttpResponse::bytes(amr, "audio/amr"); });
    }
    void TearDown() override
    {
        VoiceFilePaths::install(nullptr);
        FlowerListFixture::TearDown();
    }

    // The panel over the root screen, filled.
    SendFlowerThankViewController* open(std::int64_t thankType, std::uint64_t giver = kGiver)
    {
        auto* panel = new SendFlowerThankViewController(
            {{u"itemType"_s, QVariant::fromValue<qint64>(thankType == SendFlowerThankViewController::kThankForFlowers ? 20000 : giftType)},
             {u"uid"_s, QVariant::fromValue(giver)},
             {u"thankType"_s, QVariant::fromValue(thankType)}});
        panel->setDelegate(&choices);
        UIViewController* root = navigation->topViewController();
        root->addChildViewController(panel);
        root->view()->addSubview(panel->view());
        panel->view()->setFrame(kPanelFrame);
        panel->didMoveToParentViewController(root);
        EXPECT_TRUE(waitAdvancing([&] { return !panel->datas().isEmpty(); }));
        return panel;
    }
    static QStringList rows(SendFlowerThankViewController* panel)
    {
        QStringList shown;
        for (int row = 0; row < panel->tableView()->numberOfRowsInSection(0); ++row)
            shown << panel->shownText(row);
        return shown;
    }
    static QString cellText(SendFlowerThankViewController* panel, int row)
    {
        UITableViewCell* cell = panel->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        return cell ? cell->textLabel()->text() : QString();
    }
    static void choose(SendFlowerThankViewController* panel, int row)
    {
        panel->didSelectRowAtIndexPath(panel->tableView(), NSIndexPath::indexPathForRow(row, 0));
    }
    static QString text(const char* key) { return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key)); }
    QString voiceLink() const { return recorder.server.baseUrl().toString(QUrl::StripTrailingSlash) + u"/voice/thanks.amr"_s; }

    testsupport::TempSandbox sandbox;
    std::shared_ptr<VoiceTestPaths> paths;
    ThankChoices choices;
    QStringList giftThanks;
    std::int64_t giftType = kGiftType;
    QJsonObject ownThanks;
    QByteArray amr;
};

TEST_F(SendFlowerThankViewControllerTest, FlowersListTheResourceTextsWithTheGiverNamed)
{
    SendFlowerThankViewController* panel = open(SendFlowerThankViewController::kThankForFlowers);
    EXPECT_EQ(panel->senderName(), u"花友3"_s);
    EXPECT_EQ(rows(panel), (QStringList{text("SendFlowerThankViewController_btn_title_UseThank"), u"谢谢你的花，收到啦！"_s,
                                        u"花友3，谢谢你送的鲜花，好开心！"_s, u"花友3，你的花真香，谢谢！"_s,
                                        u"收到你的鲜花，今天心情特别好～"_s, u"谢谢惦记，改天请你喝奶茶！"_s}));
    EXPECT_EQ(cellText(panel, 2), u"花友3，谢谢你送的鲜花，好开心！"_s);
    EXPECT_EQ(panel->view()->frame(), kPanelFrame) << "more than three rows keep the whole panel";
    choose(panel, 3);
    EXPECT_EQ(choices.sent, QStringList{u"text 花友3，你的花真香，谢谢！"_s});
    advance(500ms);
    uikittest::saveGalleryImage(u"flower_thank_panel.png"_s);
}

TEST_F(SendFlowerThankViewControllerTest, AGiftListsItsTypesTextsAndAShortListShrinksThePanelFromTheTop)
{
    struct Case {
        const char* name;
        QStringList thanks;
        std::uint64_t giver;
        QStringList rows;
    } const cases[] = {
        {"a name, an empty and a plain text", {u"{fusername}，谢谢你的小熊"_s, QString(), u"好可爱的礼物"_s}, kGiver,
         {u"花友3，谢谢你的小熊"_s, u"好可爱的礼物"_s}},
        {"a giver nobody knows", {u"谢谢{fusername}"_s}, kGiver + 1, {u"谢谢800004"_s}},
        {"three texts fill the panel", {u"一"_s, u"二"_s, u"三"_s}, kGiver, {u"一"_s, u"二"_s, u"三"_s}},
        {"no texts at all", {}, kGiver, {}},
    };
    directory->unknown.insert(kGiver + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        giftThanks = c.thanks;
        ++giftType;
        choices.sent.clear();
        SendFlowerThankViewController* panel = open(SendFlowerThankViewController::kThankForGift, c.giver);
        const QStringList expected = QStringList{text("SendFlowerThankViewController_btn_title_UseThank")} + c.rows;
        EXPECT_EQ(rows(panel), expected);
        if (c.rows.size() > 0)
            EXPECT_EQ(cellText(panel, 1), c.rows.first());
        const qreal height = expected.size() > 3 ? 172 : expected.size() * 40 + 12;
        EXPECT_EQ(panel->view()->frame().height(), height);
        EXPECT_EQ(panel->view()->frame().bottom(), kPanelFrame.bottom()) << "the bottom stays";
        if (expected.size() > 1) {
            choose(panel, 1);
            EXPECT_EQ(choices.sent, QStringList{u"text "_s + c.rows.first()}) << "sent as shown";
        }
        panel->willMoveToParentViewController(nullptr);
        panel->view()->removeFromSuperview();
        panel->removeFromParentViewController();
        advance(100ms);
    }
}

TEST_F(SendFlowerThankViewControllerTest, TheFirstRowSendsTheOwnThankYouAsTextOrVoice)
{
    const QString wav = sandbox.root() + u"/thanks.wav"_s;
    ASSERT_TRUE(wavbytes::write(wav, wavbytes::riff({}, wavbytes::tone(1500 * 8, 440))));
    const QString amrFile = sandbox.root() + u"/thanks.amr"_s;
    ASSERT_TRUE(AudioUtil::convertWav(wav, amrFile));
    QFile file(amrFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    amr = file.readAll();
    const QString voicePath =
        FlowerMessage::netReqFromJsonOfDict({{u"voiceurl"_s, voiceLink()}}, FlowerMessage::kThankMessage).voicePath;

    struct Case {
        const char* name;
        QJsonObject saved;
        bool voiceOnDevice;
        QStringList sent;
    } const cases[] = {
        {"a text", {{u"message"_s, u"多谢你的花"_s}}, false, {u"text 多谢你的花"_s}},
        {"a voice on the device", {{u"voiceurl"_s, voiceLink()}}, true, {u"voice "_s + voicePath}},
        {"a voice downloaded first", {{u"voiceurl"_s, voiceLink()}}, false, {u"voice "_s + voicePath}},
    };
    SendFlowerThankViewController* panel = open(SendFlowerThankViewController::kThankForFlowers);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ownThanks = c.saved;
        choices.sent.clear();
        recorder.server.clearRequestLog();
        QFile::remove(voicePath);
        if (c.voiceOnDevice)
            ASSERT_TRUE(QFile::copy(wav, voicePath));
        choose(panel, 0);
        ASSERT_TRUE(waitAdvancing([&] { return !choices.sent.isEmpty() && !ProgressHUDExtOverlay::instance().isLoadingShown(); }));
        EXPECT_EQ(choices.sent, c.sent);
        EXPECT_EQ(recorder.requestsTo(u"/itemc/getmessage"_s).first().query().queryItemValue(u"mtype"_s), u"2"_s);
        const bool downloads = c.sent.first().startsWith(u"voice") && !c.voiceOnDevice;
        EXPECT_EQ(recorder.requestsTo(u"/voice/thanks.amr"_s).size(), downloads ? 1 : 0);
        if (c.sent.first().startsWith(u"voice"))
            EXPECT_EQ(AudioUtil::wavDuration(voicePath), 1500);
    }
}

TEST_F(SendFlowerThankViewControllerTest, WithoutAnOwnThankYouTheAlertOpensTheMessageTab)
{
    SendFlowerThankViewController* panel = open(SendFlowerThankViewController::kThankForFlowers);
    choose(panel, 0);
    ASSERT_TRUE(waitAdvancing([&] { return uikittest::shownAlerts().size() == 1; }));
    advance(500ms);
    EXPECT_FALSE(ProgressHUDExtOverlay::instance().isLoadingShown());
    UIAlertView* alert = uikittest::shownAlerts().first();
    EXPECT_EQ(alert->message(), text("SendFlowerThankViewController_alert_msg_UseThank"));
    uikittest::pressAlertButton(alert, text("SendFlowerThankViewController_alert_btn_title_SetThankMessage"));
    ASSERT_TRUE(waitAdvancing([&] { return navigation->viewControllers().size() == 2; }));
    auto* flowers = dynamic_cast<FlowersManageViewController*>(navigation->topViewController());
    ASSERT_NE(flowers, nullptr);
    EXPECT_EQ(flowers->currentSelectedIndex(), FlowersManageViewController::kMessageTab);
    EXPECT_TRUE(choices.sent.isEmpty());
}

} // namespace

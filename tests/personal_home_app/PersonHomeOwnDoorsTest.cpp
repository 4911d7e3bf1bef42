// The home page's own doors as its users meet them against the stand-in backend, after a login,
// one's own page opened from the me tab's settings: 张磊's page shows his level, gold coins,
// flowers, flower message, signature and draws left from the services and follows a sign-in at
// once; each of its doors opens its screen (the more-points screen, flower management, the
// sign-in, the new-microblog editor, the topic tags, the backpack, the avatar setting and the
// signature's editor) and his rows theirs (his black list, his secret loves with the rules of
// secret love, the draw and his winnings); the avatar he sets there shows on his page, his
// information and the me tab's header; his name opens his personal information, whose home
// town, high school and signature he changes; 刘娜's empty flower message opens her message
// settings; a fan's page shows the fan's flowers and signature, opens the givers' ranking and
// gives a flower, and a read of the fan's record answered before the gift never takes the new
// total back; a birthday near the backend's day puts the icon beside the name; his birthday
// banner's received wishes, cut short beside their look-more button, then whole; the sign-in's
// month attendance reads whole.
#include "AppLogin.h"
#include "BackendTest.h"
#include "HomePageSteps.h"

#include "backpack/core/BackpackRequestOperationManager.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/flower/FlowersManageViewController.h"
#include "backpack/flower/ReceiveFlowerRankingViewController.h"
#include "backpack/flower/SendFlowerViewController.h"
#include "backpack/gift/BackPackViewController.h"
#include "experience/HqCalendarMonth.h"
#include "experience/HqCalendarViewController.h"
#include "experience/controller/HqMoreScoreViewController.h"
#include "experience/controller/HqSingnInViewController.h"
#include "experience/view/HqMoreScoreCell.h"
#include "personal_home/controller/EditInfoViewController.h"
#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PeopleInfoViewController.h"
#include "personal_home/controller/PersonHomeOwnEntries.h"
#include "personal_home/controller/PersonHomeSelfEditing.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"
#include "shell/settings/YbQXVwCtrlSettingView.h"
#include "shell/SuspendButtonManager.h"
#include "sns/controller/relation/PeoplePageListViewController.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleBlackList.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleSecretMgr.h"
#include "sns/controller/relation/YbQXVwCtrlSecretRule.h"
#include "lottery/LotteryViewController.h"
#include "secondary/birthday_wishes/controller/ReceivedWishesViewController.h"
#include "secondary/birthday_wishes/view/BirthBannerViewInstance.h"
#include "lottery/controller/LotteryHistoryViewController.h"
#include "weibo/controller/YbQXWbTagMgrVwCtrl.h"
#include "weibo/controller/editor/WeiboEditorViewController.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "user/core/CurUserInfo.h"
#include "user/model/DetailUserInfoUrls.h"

#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/photo/YbQXVwImageCropViewController.h"
#include "ui_framework/picker/ActionSheetPicker.h"
#include "ui_framework/picker/ImagePickerController.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/ZqBaseNavigationHeader.h"
#include "ui_framework/view/ZqMeterView.h"
#include "ui_framework/view/ZqPopOverNavigationHeader.h"

#include "uikit/UICollectionView.h"
#include "uikit/UIControl.h"
#include "uikit/UIImageView.h"
#include "uikit/UIButton.h"
#include "uikit/UIPickerView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextView.h"

#include "UIKitTestSupport.h"
#include "testbackend/StandInBackend.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "uikit/NSStringDrawing.h"

#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <functional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace person_home_own_doors_test {

constexpr quint64 kZhangLei = 100001;
// A fan of 张磊's on his list's first page, given a flower by him.
constexpr quint64 kFlowerFan = 100007;
// The people 张磊 secretly loves: 李晓彤 and 陈秀英.
const QList<quint64> kSecretlyLoved{100003, 100005};
constexpr auto kPatience = 60s;

class PersonHomeOwnDoorsTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // Logs the user in (张磊 by default) and opens the own page as the settings offer it: the me
    // tab's settings button, then the settings' home-page row.
    PersonHomeViewController* openOwnPage(const QString& account = u"zhanglei1"_s, const QString& password = u"tv100001"_s)
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        if (!m_screens.login)
            return nullptr;
        MainTabViewController* tabs = shelltest::logIn(m_screens, account, password);
        if (!tabs)
            return nullptr;
        tabs->setSelectedIndex(4);
        m_me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
        auto* mine = m_me ? dynamic_cast<MineViewController*>(m_me->topViewController()) : nullptr;
        UIButton* settingsButton = mine ? mine->navigationHeader()->rightButton() : nullptr;
        if (!settingsButton || !testsupport::waitUntil([&] { return uikittest::takesTouches(settingsButton); }, kPatience))
            return nullptr;
        uikittest::tapView(settingsButton);
        YbQXVwCtrlSettingView* settings = nullptr;
        UITableViewCell* homeRow = nullptr;
        const NSIndexPath first = NSIndexPath::indexPathForRow(0, 0);
        if (!testsupport::waitUntil([&] {
                settings = dynamic_cast<YbQXVwCtrlSettingView*>(m_me->topViewController());
                homeRow = settings && settings->isViewLoaded() ? settings->tableView()->cellForRowAtIndexPath(first) : nullptr;
                return homeRow && uikittest::takesTouches(homeRow);
            }, kPatience))
            return nullptr;
        EXPECT_EQ(settings->arrTag().value(0).value(0), int(YbQXVwCtrlSettingView::kPeopleHome));
        uikittest::tapView(homeRow);
        PersonHomeViewController* page = nullptr;
        testsupport::waitUntil([&] {
            page = dynamic_cast<PersonHomeViewController*>(m_me->topViewController());
            return page && uikittest::takesTouches(page->ownEntries()->levelEntry());
        }, kPatience);
        return page;
    }

    // Taps the door and answers whether a screen of the kind came on top; goes back to the page.
    template<typename Screen>
    bool opens(UIView* door, PersonHomeViewController* page, const std::function<void(Screen*)>& check = {})
    {
        if (!testsupport::waitUntil([&] { return uikittest::takesTouches(door); }, kPatience)) {
            ADD_FAILURE() << "the door takes no touches";
            return false;
        }
        uikittest::tapView(door);
        Screen* screen = nullptr;
        const bool came = testsupport::waitUntil([&] {
            screen = dynamic_cast<Screen*>(m_me->topViewController());
            return screen && screen->isViewLoaded() && screen->view()->window();
        }, kPatience);
        if (came && check)
            check(screen);
        if (UIViewController* top = m_me->topViewController(); !came && top)
            ADD_FAILURE() << "on top: " << typeid(*top).name();
        m_me->popToViewController(page, false);
        return came;
    }

    // Taps the information page's row once it shows and takes the finger, after any saving
    // overlay has gone.
    static bool tapInfoRow(PeopleInfoViewController* info, int section, int index)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(index, section);
        UITableViewCell* cell = nullptr;
        if (!testsupport::waitUntil([&] {
                HUDPanelView* hud = ProgressHUDEx::findHud();
                if ((hud && hud->isShowing()) || info->tableView()->numberOfSections() <= section)
                    return false;
                info->tableView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
                cell = info->tableView()->cellForRowAtIndexPath(path);
                return cell && uikittest::takesTouches(cell);
            }, kPatience))
            return false;
        uikittest::tapView(cell);
        return true;
    }
    static QString infoValue(PeopleInfoViewController* info, int section, int index)
    {
        return info->sections().value(section).value(index).value;
    }
    // The one-field editor on top, once its push has ended and its save button takes the finger.
    EditInfoViewController* editorOnTop()
    {
        EditInfoViewController* editor = nullptr;
        testsupport::waitUntil([&] {
            editor = dynamic_cast<EditInfoViewController*>(m_me->topViewController());
            return editor && editor->isViewLoaded() && uikittest::takesTouches(editor->navigationHeader()->rightButton());
        }, kPatience);
        return editor;
    }

    // The own page of the account shows the birthday icon beside the name exactly when `shown`.
    void expectBirthdayIcon(const QString& account, const QString& password, bool shown)
    {
        PersonHomeViewController* page = openOwnPage(account, password);
        ASSERT_TRUE(page);
        // The icon follows the profile, which the signature comes with.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !page->signatureLabel()->text().isEmpty(); }, kPatience));
        ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
        EXPECT_EQ(!page->birthdayIcon()->isHidden(), shown) << account.toStdString();
        if (shown) {
            const QRectF name = page->nameLabel()->frame();
            EXPECT_GT(page->birthdayIcon()->frame().left(), name.center().x()) << "after the centred name";
            EXPECT_LE(page->birthdayIcon()->frame().right(), name.right());
            EXPECT_NEAR(page->birthdayIcon()->frame().center().y(), name.center().y(), 1);
            uikittest::saveGalleryImage(u"personal_home_birthday_icon.png"_s);
        }
    }

    // The avatar screen on top of the me tab, once its push has ended.
    YbQXVwPeopleSetAvatarBaseController* avatarScreenOnTop()
    {
        YbQXVwPeopleSetAvatarBaseController* avatar = nullptr;
        testsupport::waitUntil([&] {
            avatar = dynamic_cast<YbQXVwPeopleSetAvatarBaseController*>(m_me->topViewController());
            return avatar && avatar->isViewLoaded() && uikittest::takesTouches(avatar->albumButton());
        }, kPatience);
        return avatar;
    }

    // On the avatar screen: the album button, the album's photo at `item` (the camera's cell
    // comes first), the picker's confirm button, then the crop screen's.
    bool pickAlbumPhoto(YbQXVwPeopleSetAvatarBaseController* avatar, int item)
    {
        uikittest::tapView(avatar->albumButton());
        ImagePickerController* album = nullptr;
        UICollectionViewCell* cell = nullptr;
        if (!testsupport::waitUntil([&] {
                album = dynamic_cast<ImagePickerController*>(m_me->topViewController());
                if (!album || !album->isViewLoaded())
                    return false;
                album->collectionView()->layoutIfNeeded();
                cell = album->collectionView()->numberOfItemsInSection(0) > item
                           ? album->collectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0))
                           : nullptr;
                return cell && uikittest::takesTouches(cell);
            }, kPatience)) {
            ADD_FAILURE() << "the album's photo " << item;
            return false;
        }
        uikittest::tapView(cell);
        UIButton* confirm = album->navigationHeader()->rightButton();
        if (!confirm || !testsupport::waitUntil([&] { return uikittest::takesTouches(confirm); }, kPatience)) {
            ADD_FAILURE() << "the album's confirm button";
            return false;
        }
        uikittest::tapView(confirm);
        YbQXVwImageCropViewController* crop = nullptr;
        if (!testsupport::waitUntil([&] {
                crop = dynamic_cast<YbQXVwImageCropViewController*>(m_me->topViewController());
                return crop && crop->isViewLoaded() && uikittest::takesTouches(crop->confirmButton());
            }, kPatience)) {
            ADD_FAILURE() << "the crop screen";
            return false;
        }
        uikittest::tapView(crop->confirmButton());
        return true;
    }

    // The picture the backend serves at the login user's avatar address now, asked for with his
    // session as the app's image loader asks; null when it did not come.
    QImage backendAvatar()
    {
        QNetworkRequest request(DetailUserInfoUrls::getAvatarUrlWithQwUid(CurUserInfo::instance().qwUid(), 0));
        request.setSslConfiguration(server().clientSslConfiguration());
        request.setRawHeader("Cookie", "KIVSID=" + CurUserInfo::instance().strSid().toLatin1());
        QNetworkAccessManager network;
        const std::unique_ptr<QNetworkReply> reply(network.get(request));
        if (!testsupport::waitUntil([&] { return reply->isFinished(); }, kPatience) || reply->error() != QNetworkReply::NoError)
            return {};
        return QImage::fromData(reply->readAll()).convertToFormat(QImage::Format_RGB32);
    }
    // The me tab's header, at the root of his stack, shows the picture.
    bool headerShows(const QImage& picture) const
    {
        auto* mine = dynamic_cast<MineViewController*>(m_me->viewControllers().value(0));
        const QImage shown = mine ? mine->avatarView()->image().image() : QImage();
        return !picture.isNull() && !shown.isNull() && shown.convertToFormat(QImage::Format_RGB32) == picture;
    }

    // The paths of the follow requests (one person, a batch, the guide's) the backend was sent.
    QStringList followRequests()
    {
        QStringList follows;
        const QJsonObject counts = controlGet(u"/control/counts"_s).value(u"main"_s).toObject();
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.key().startsWith(u"/relation_api/idol/"_s) || it.key().startsWith(u"/relation_api/idol_batch/"_s)
                || it.key().startsWith(u"/friend/friendapply"_s))
                follows << it.key();
        return follows;
    }

    // From his page's fans row, the page of the fan he gives flowers to, once its flowers take
    // the finger; null (the test failed) when it does not come.
    PersonHomeViewController* openFlowerFansPage()
    {
        PersonHomeViewController* own = openOwnPage();
        if (!own)
            return nullptr;
        // The fans row's title carries the count once the summary came: "粉丝 25".
        const qsizetype fansAt = own->rowTitles().indexOf(QRegularExpression(u"粉丝( \\d+)?"_s));
        if (fansAt < 0) {
            ADD_FAILURE() << "no fans row in " << own->rowTitles().join(u", "_s).toStdString();
            return nullptr;
        }
        UIControl* fansRow = own->rows().at(fansAt);
        uikittest::scrollIntoSight(fansRow);
        if (!testsupport::waitUntil([&] { return uikittest::takesTouches(fansRow); }, kPatience)) {
            ADD_FAILURE() << "the fans row takes no touches";
            return nullptr;
        }
        uikittest::tapView(fansRow);
        auto* fans = personal_home_app::shownOnTop<PeoplePageListViewController>(
            m_me, [](PeoplePageListViewController*) { return true; }, kPatience);
        UITableViewCell* cell = fans ? personal_home_app::personRowInSight(fans, kFlowerFan, kPatience) : nullptr;
        if (!cell) {
            ADD_FAILURE() << "the fan's row in his fans list";
            return nullptr;
        }
        uikittest::tapView(cell);
        PersonHomeViewController* fan = nullptr;
        if (!testsupport::waitUntil([&] {
                fan = dynamic_cast<PersonHomeViewController*>(m_me->topViewController());
                return fan && fan != own && uikittest::takesTouches(fan->ownEntries()->flowersEntry());
            }, kPatience)) {
            ADD_FAILURE() << "the fan's page";
            return nullptr;
        }
        EXPECT_EQ(fan->uid(), kFlowerFan);
        return fan;
    }

    // The text of the owner's flower message; none until the owner's record came.
    static QString shownMessage(FlowerMessageView* view)
    {
        return view->msgLabel() ? view->msgLabel()->text() : QString();
    }

    // The received flowers another's page shows ("鲜花 12" is 12).
    static qint64 shownFlowers(PersonHomeViewController* page)
    {
        const QString shown = page->ownEntries()->flowersLabel()->text();
        return shown.mid(shown.indexOf(u' ') + 1).toLongLong();
    }

    // Opens the give-flowers sheet over another's page and sends what it offers first.
    bool giveTheFirstOffer(PersonHomeViewController* page)
    {
        UIControl* give = page->ownEntries()->sendFlowerEntry();
        if (!give || !testsupport::waitUntil([&] { return uikittest::takesTouches(give); }, kPatience)) {
            ADD_FAILURE() << "the give-flowers button takes no touches";
            return false;
        }
        uikittest::tapView(give);
        SendFlowerViewController* sheet = nullptr;
        if (!testsupport::waitUntil([&] {
                for (UIViewController* child : page->childViewControllers())
                    if ((sheet = dynamic_cast<SendFlowerViewController*>(child)))
                        return uikittest::takesTouches(sheet->sendButton());
                return false;
            }, kPatience)) {
            ADD_FAILURE() << "the give-flowers sheet over the page";
            return false;
        }
        uikittest::tapView(sheet->sendButton());
        return true;
    }

    // The fan, logged in at the backend on her own, leaves a text message for her givers.
    bool leaveTheFansMessageForGivers(const QString& text)
    {
        const QString sid = testsupport::loginSession(server(), u"2021110107@1001"_s, u"tv100007"_s);
        if (sid.isEmpty()) {
            ADD_FAILURE() << "赵梦洁 logs in";
            return false;
        }
        std::optional<platform::Error> error;
        inBackground([&] {
            BackpackRequestOperationManager items(BackpackRequestOperationManager::configuredBaseURL());
            const QString session = QString::fromLatin1(QUrl::toPercentEncoding(sid));
            const QString path = u"itemc/setmessage?sid=%1&cuid=%2"_s.arg(session).arg(kFlowerFan);
            items.POSTSynchronous(path, QVariantMap{{u"mtype"_s, 1}, {u"message"_s, text}}, &error);
        });
        if (error)
            ADD_FAILURE() << "her message was refused: " << error->localizedDescription().toStdString();
        return !error;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    UINavigationController* m_me = nullptr; // the me tab's stack
};

TEST_F(PersonHomeOwnDoorsTest, TheOwnPageShowsHisPointsAndFlowersAndOpensEachOfItsDoors)
{
    // Level 2 runs from 100 to 300 experience: 200 is half of it, 100 points within.
    control(u"/control/points/set"_s, {{u"uid"_s, qint64(kZhangLei)}, {u"totalexp"_s, 200}, {u"totalmoney"_s, 42}});
    PersonHomeViewController* page = openOwnPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->isOwnPage());
    PersonHomeOwnEntries* entries = page->ownEntries();
    EXPECT_TRUE(testsupport::waitUntil([&] { return entries->levelLabel()->text() == u"LV.2"_s; }, kPatience))
        << entries->levelLabel()->text().toStdString();
    EXPECT_EQ(entries->gradeLabel()->text(), u"100"_s);
    EXPECT_DOUBLE_EQ(entries->levelMeter()->progress(), 0.5);
    EXPECT_EQ(entries->coinsLabel()->text(), u"金币 42"_s);
    EXPECT_TRUE(testsupport::waitUntil([&] { return entries->flowersLabel()->text() == u"鲜花 128"_s; }, kPatience))
        << entries->flowersLabel()->text().toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] { return page->signatureLabel()->text() == u"今天也要加油！"_s; }, kPatience))
        << "the profile's signature, before any change";
    auto* message = dynamic_cast<FlowerMessageView*>(entries->flowerMessageView());
    ASSERT_TRUE(message) << "the backpack's message view under his name";
    EXPECT_EQ(shownMessage(message), u"谢谢每一位送花的同学！"_s) << "his message for givers";
    ASSERT_TRUE(entries->lotteryCountLabel()) << "the draw row of the installed lottery";
    EXPECT_EQ(entries->lotteryCountLabel()->text(), u"剩余 5 次"_s) << "his five draw tickets";
    EXPECT_EQ(entries->entryTitles(), (QStringList{u"鲜花 128"_s, u"签到"_s, u"发微博"_s, u"话题标签"_s, u"背包"_s}));
    uikittest::saveGalleryImage(u"personal_home_own_page_doors.png"_s);
    // He has not signed in today: the floating sign-in button waits for a tab's root, and
    // covers nothing of his page.
    ASSERT_TRUE(SuspendButtonManager::exists());
    EXPECT_TRUE(SuspendButtonManager::instance().isHidden());

    EXPECT_TRUE(opens<HqMoreScoreViewController>(entries->levelEntry(), page, [](HqMoreScoreViewController* more) {
        EXPECT_EQ(more->mStrLevel(), u"2"_s);
        EXPECT_EQ(more->mStrGrade(), u"100"_s);
        EXPECT_DOUBLE_EQ(more->mProgress(), 0.5);
    })) << "the level opens the more-points screen";
    EXPECT_TRUE(opens<FlowersManageViewController>(entries->flowersEntry(), page, [](FlowersManageViewController* manage) {
        EXPECT_EQ(manage->currentSelectedIndex(), 0);
    })) << "the flowers open their management on its first tab";
    EXPECT_TRUE(opens<HqSingnInViewController>(entries->entries().at(1), page, [](HqSingnInViewController* signIn) {
        // The month's attendance reads whole in its column.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !signIn->actionItemArray().isEmpty(); }, kPatience));
        signIn->mTableView()->layoutIfNeeded();
        const qsizetype row = std::find_if(signIn->actionItemArray().begin(), signIn->actionItemArray().end(),
                                           [](const ActionItemExt& item) { return item.strItemCode == u"FULLSIGN"; })
                              - signIn->actionItemArray().begin();
        ASSERT_LT(row, signIn->actionItemArray().size());
        auto* cell = dynamic_cast<HqMoreScoreCell*>(signIn->mTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(row), 0)));
        ASSERT_TRUE(cell);
        UILabel* condition = cell->mLabCondition();
        ASSERT_FALSE(condition->isHidden());
        EXPECT_TRUE(condition->text().startsWith(u"(本月已签 "_s)) << condition->text().toStdString();
        NSTextLayout::Options options;
        options.font = condition->font();
        options.numberOfLines = condition->numberOfLines();
        options.lineBreakMode = condition->lineBreakMode();
        options.width = condition->frame().width();
        options.maxHeight = condition->frame().height();
        const NSTextLayout drawn(condition->text(), options);
        EXPECT_FALSE(drawn.isTruncated()) << "cut to " << drawn.visibleText().toStdString();
    }));
    // The sign-in screen signed him in (10 experience, 5 coins): the open page follows at once.
    EXPECT_TRUE(testsupport::waitUntil([&] { return entries->gradeLabel()->text() == u"110"_s; }, kPatience))
        << entries->gradeLabel()->text().toStdString();
    EXPECT_EQ(entries->coinsLabel()->text(), u"金币 47"_s);
    EXPECT_TRUE(opens<WeiboEditorViewController>(entries->entries().at(2), page));
    EXPECT_TRUE(opens<YbQXWbTagMgrVwCtrl>(entries->entries().at(3), page));
    EXPECT_TRUE(opens<BackPackViewController>(entries->entries().at(4), page));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

TEST_F(PersonHomeOwnDoorsTest, HisAvatarOpensTheAvatarScreenAndHisSignatureItsEditorWhoseSaveEveryPageShows)
{
    PersonHomeViewController* page = openOwnPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(opens<YbQXVwPeopleSetAvatarBaseController>(page->avatarView(), page)) << "the avatar-setting screen";

    ASSERT_TRUE(testsupport::waitUntil([&] { return page->signatureLabel()->text() == u"今天也要加油！"_s; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(page->signatureLabel()); }, kPatience));
    uikittest::tapView(page->signatureLabel());
    EditInfoViewController* editor = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        editor = dynamic_cast<EditInfoViewController*>(m_me->topViewController());
        return editor && editor->isViewLoaded() && editor->textView() && uikittest::takesTouches(editor->textView());
    }, kPatience));
    EXPECT_EQ(editor->currentText(), u"今天也要加油！"_s) << "the editor starts from the shown signature";
    editor->setCurrentText(QString());
    uikittest::typeInto(editor->textView(), u"明天继续"_s);
    UIButton* save = editor->navigationHeader()->rightButton();
    ASSERT_TRUE(save);
    uikittest::tapView(save);
    EXPECT_TRUE(testsupport::waitUntil([&] { return page->signatureLabel()->text() == u"明天继续"_s; }, kPatience))
        << page->signatureLabel()->text().toStdString();
    EXPECT_EQ(requestCount(u"/api/user/signature_edit"_s), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_me->topViewController() == page; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

// Reached from his page or from his personal information, the avatar screen sets the picture
// he chose and goes back there: it offers no step of the first-run guide and follows nobody,
// and the main tabs stay.
TEST_F(PersonHomeOwnDoorsTest, HisAvatarScreenSetsTheChosenPictureAndGoesBackWithoutAGuideStep)
{
    // The album: one photo per door, each of its own colour, so each upload is a new picture.
    const QList<QColor> colours{QColor(200, 60, 40), QColor(40, 160, 80)};
    testsupport::TempDir library;
    ASSERT_TRUE(QDir(library.path()).mkpath(u"Camera Roll"_s));
    for (qsizetype i = 0; i < colours.size(); ++i) {
        QImage photo(800, 800, QImage::Format_RGB32);
        photo.fill(colours.at(i));
        ASSERT_TRUE(photo.save(library.path() + u"/Camera Roll/photo%1.jpg"_s.arg(i), "JPG"));
    }
    ZqAssetsLibrary::setLibraryFolder(library.path());
    ZqAssetsLibrary::setAccessDenied(false);
    const auto forgetLibrary = qScopeGuard([] { ZqAssetsLibrary::setLibraryFolder(QString()); });

    PersonHomeViewController* page = openOwnPage();
    ASSERT_TRUE(page);
    auto* tabs = dynamic_cast<MainTabViewController*>(m_screens.front->presentedViewController());
    ASSERT_TRUE(tabs);
    // The centre of the avatar a view shows, once it is drawn in one of the album's colours.
    const auto showsAlbumColour = [&](CircleAvatarView* view) {
        const QImage shown = view->image().image();
        if (shown.isNull())
            return false;
        const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        return std::any_of(colours.begin(), colours.end(), [&](const QColor& colour) {
            return std::abs(centre.red() - colour.red()) < 16 && std::abs(centre.green() - colour.green()) < 16
                   && std::abs(centre.blue() - colour.blue()) < 16;
        });
    };
    const auto expectNoGuideStep = [](YbQXVwPeopleSetAvatarBaseController* avatar) {
        EXPECT_FALSE(avatar->nextButton()) << "no way into the guide's wall";
        for (UIButton* button : uikittest::subviewsOfType<UIButton>(avatar->view()))
            EXPECT_NE(button->currentTitle(), u"下一步"_s);
    };

    // The me tab's header below shows his avatar as the backend serves it, and follows each change.
    const QImage seeded = backendAvatar();
    ASSERT_FALSE(seeded.isNull());
    EXPECT_TRUE(testsupport::waitUntil([&] { return headerShows(seeded); }, kPatience)) << "the me tab's header, his avatar";

    // From his page: the avatar.
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(page->avatarView()); }, kPatience));
    uikittest::tapView(page->avatarView());
    YbQXVwPeopleSetAvatarBaseController* avatar = avatarScreenOnTop();
    ASSERT_TRUE(avatar);
    expectNoGuideStep(avatar);
    uikittest::saveGalleryImage(u"personal_home_avatar_screen.png"_s);
    ASSERT_TRUE(pickAlbumPhoto(avatar, 1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_me->topViewController() == page && uikittest::takesTouches(page->avatarView()); },
                                       kPatience))
        << "back on his page once the avatar is set";
    EXPECT_EQ(requestCount(u"/face/upload"_s), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return showsAlbumColour(page->avatarView()); }, kPatience)) << "the new avatar";
    const QImage firstUpload = backendAvatar();
    EXPECT_NE(firstUpload, seeded);
    EXPECT_TRUE(testsupport::waitUntil([&] { return headerShows(firstUpload); }, kPatience))
        << "the me tab's header, the new avatar";
    EXPECT_EQ(m_screens.front->presentedViewController(), tabs) << "the main tabs stay";
    EXPECT_TRUE(followRequests().isEmpty()) << followRequests().join(u", "_s).toStdString();

    // From his personal information: the avatar row.
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(page->nameLabel()); }, kPatience));
    uikittest::tapView(page->nameLabel());
    PeopleInfoViewController* info = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        info = dynamic_cast<PeopleInfoViewController*>(m_me->topViewController());
        return info && info->isViewLoaded() && !info->sections().isEmpty();
    }, kPatience));
    ASSERT_TRUE(tapInfoRow(info, 0, 0));
    avatar = avatarScreenOnTop();
    ASSERT_TRUE(avatar);
    expectNoGuideStep(avatar);
    ASSERT_TRUE(pickAlbumPhoto(avatar, 2));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_me->topViewController() == info; }, kPatience))
        << "back on his personal information once the avatar is set";
    EXPECT_EQ(requestCount(u"/face/upload"_s), 2);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const QList<CircleAvatarView*> shown = uikittest::subviewsOfType<CircleAvatarView>(info->tableView());
        return !shown.isEmpty() && showsAlbumColour(shown.first());
    }, kPatience)) << "the information's avatar row shows the new avatar";
    EXPECT_EQ(m_screens.front->presentedViewController(), tabs) << "the main tabs stay";
    EXPECT_TRUE(followRequests().isEmpty()) << followRequests().join(u", "_s).toStdString();

    // Back on the me tab: its header shows the latest.
    const QImage secondUpload = backendAvatar();
    EXPECT_NE(secondUpload, firstUpload);
    m_me->popToRootViewControllerAnimated(false);
    EXPECT_TRUE(testsupport::waitUntil([&] { return headerShows(secondUpload); }, kPatience))
        << "the me tab's header, the second new avatar";
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

// 杨俊杰 has written no signature: his page's signature door says so and takes the finger; its
// editor starts empty, not from that text, and his first signature replaces it.
TEST_F(PersonHomeOwnDoorsTest, WithoutASignatureTheDoorToItsEditorSaysSoAndHisFirstSignatureReplacesIt)
{
    const QString placeholder = u"点击添加个性签名"_s;
    PersonHomeViewController* page = openOwnPage(u"yangjunjie6"_s, u"tv100006"_s);
    ASSERT_TRUE(page);
    UILabel* signature = page->signatureLabel();
    ASSERT_TRUE(testsupport::waitUntil([&] { return signature->text() == placeholder; }, kPatience))
        << "shown: \"" << signature->text().toStdString() << '"';
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(signature); }, kPatience));
    uikittest::saveGalleryImage(u"personal_home_own_page_no_signature.png"_s);

    uikittest::tapView(signature);
    EditInfoViewController* editor = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        editor = dynamic_cast<EditInfoViewController*>(m_me->topViewController());
        return editor && editor->isViewLoaded() && editor->textView() && uikittest::takesTouches(editor->textView());
    }, kPatience));
    EXPECT_EQ(editor->currentText(), QString()) << "the editor starts from no signature";
    uikittest::typeInto(editor->textView(), u"新学期新气象"_s);
    uikittest::tapView(editor->navigationHeader()->rightButton());
    EXPECT_TRUE(testsupport::waitUntil([&] { return signature->text() == u"新学期新气象"_s; }, kPatience))
        << signature->text().toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_me->topViewController() == page; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

TEST_F(PersonHomeOwnDoorsTest, HisNameOpensHisInformationWhoseHomeTownSchoolAndSignatureHeChanges)
{
    PersonHomeViewController* page = openOwnPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->signatureLabel()->text() == u"今天也要加油！"_s; }, kPatience));
    PeopleInfoViewController* info = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(page->nameLabel()); }, kPatience));
    uikittest::tapView(page->nameLabel());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        info = dynamic_cast<PeopleInfoViewController*>(m_me->topViewController());
        // A student: his high school is a row, filled once the class service's record has come.
        return info && info->isViewLoaded() && info->sections().value(1).size() == 3 && !infoValue(info, 1, 2).isEmpty();
    }, kPatience)) << "the name opens the personal information";
    EXPECT_EQ(info->navigationHeader()->centerTitleLabel()->text(), u"个人资料"_s);
    QStringList titles;
    for (const auto& section : info->sections())
        for (const auto& row : section)
            titles << row.title;
    EXPECT_EQ(titles, (QStringList{u"头像"_s, u"姓名"_s, u"籍贯"_s, u"高中"_s, u"个性签名"_s}));
    EXPECT_EQ(infoValue(info, 1, 0), u"张磊"_s);
    EXPECT_EQ(infoValue(info, 2, 0), u"今天也要加油！"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(info->navigationHeader()->leftButton()); }, kPatience));
    uikittest::saveGalleryImage(u"personal_home_people_info.png"_s);

    // The home town, chosen with the mouse wheel over the picker's columns: the third province
    // and its second city, saved as his region code.
    const QString firstHomeTown = infoValue(info, 1, 1);
    ASSERT_TRUE(tapInfoRow(info, 1, 1));
    ActionSheetPicker* picker = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<ActionSheetPicker*> shown = uikittest::subviewsOfType<ActionSheetPicker>(info->view());
        picker = shown.isEmpty() ? nullptr : shown.first();
        return picker && uikittest::takesTouches(picker->doneButton());
    }, kPatience));
    UIPickerView* wheels = picker->pickerView();
    const auto turnColumn = [&](int component, qreal notches, int row) {
        const QPointF over = wheels->convertPointToView(wheels->componentRect(component).center(), nullptr);
        uikittest::wheelNotches(over, notches);
        return testsupport::waitUntil([&] { return wheels->selectedRowInComponent(component) == row && !wheels->isWheelScrolling(); },
                                      kPatience);
    };
    ASSERT_TRUE(turnColumn(0, -2, 2)) << "two notches turn the provinces two rows";
    ASSERT_GE(wheels->numberOfRowsInComponent(1), 2);
    ASSERT_TRUE(turnColumn(1, -1, 1)) << "a notch turns the cities one row";
    const QString province = wheels->delegate()->titleForRow(wheels, 2, 0);
    const QString city = wheels->delegate()->titleForRow(wheels, 1, 1);
    uikittest::tapView(picker->doneButton());
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const QString shown = infoValue(info, 1, 1);
        return shown != firstHomeTown && shown.contains(province) && shown.contains(city);
    }, kPatience)) << "the page reads the chosen home town back: " << infoValue(info, 1, 1).toStdString() << " for "
                   << province.toStdString() << " " << city.toStdString();
    EXPECT_EQ(requestCount(u"/api/student/modify"_s), 1);

    // The high school: another school the search lists for what he typed.
    const QString firstSchool = infoValue(info, 1, 2);
    ASSERT_TRUE(tapInfoRow(info, 1, 2));
    EditInfoViewController* editor = editorOnTop();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->isOpenSearching());
    editor->setCurrentText(QString());
    uikittest::typeInto(editor->textField(), u"中学"_s);
    QString school;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (const SchoolModel& listed : editor->searchDatas())
            if (listed.name != firstSchool)
                school = listed.name;
        return !school.isEmpty();
    }, kPatience));
    editor->setCurrentText(school);
    uikittest::tapView(editor->navigationHeader()->rightButton());
    EXPECT_TRUE(testsupport::waitUntil([&] { return infoValue(info, 1, 2) == school; }, kPatience))
        << school.toStdString() << " / " << infoValue(info, 1, 2).toStdString();
    EXPECT_EQ(requestCount(u"/api/student/modify"_s), 2);

    // The signature, which his page then shows too.
    ASSERT_TRUE(tapInfoRow(info, 2, 0));
    editor = editorOnTop();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->currentText(), u"今天也要加油！"_s);
    editor->setCurrentText(QString());
    uikittest::typeInto(editor->textView(), u"周末去爬山"_s);
    uikittest::tapView(editor->navigationHeader()->rightButton());
    EXPECT_TRUE(testsupport::waitUntil([&] { return infoValue(info, 2, 0) == u"周末去爬山"_s; }, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([] { return CurUserInfo::instance().detailUserInfo()->strSignature == u"周末去爬山"_s; },
                                       kPatience))
        << "the stored profile ends with the new signature";
    EXPECT_EQ(infoValue(info, 2, 0), u"周末去爬山"_s) << "no earlier read takes it back";

    // The avatar row opens the avatar-setting screen, which Escape leaves; the back button leads
    // to his page again.
    ASSERT_TRUE(tapInfoRow(info, 0, 0));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        auto* avatar = dynamic_cast<YbQXVwPeopleSetAvatarBaseController*>(m_me->topViewController());
        return avatar && uikittest::takesTouches(avatar->view());
    }, kPatience));
    uikittest::pressKey(Qt::Key_Escape);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_me->topViewController() == info; }, kPatience)) << "Escape goes back";
    UIButton* back = info->navigationHeader()->leftButton();
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(back); }, kPatience));
    uikittest::tapView(back);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_me->topViewController() == page; }, kPatience));
    EXPECT_EQ(page->signatureLabel()->text(), u"周末去爬山"_s);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

TEST_F(PersonHomeOwnDoorsTest, HisRowsAndBirthdayBannerOpenHisBlackListSecretLovesDrawWishesAndWinnings)
{
    PersonHomeViewController* page = openOwnPage();
    ASSERT_TRUE(page);
    const auto row = [&](const QString& title) -> UIControl* {
        const qsizetype at = page->rowTitles().indexOf(title);
        EXPECT_GE(at, 0) << title.toStdString() << " in " << page->rowTitles().join(u", "_s).toStdString();
        if (at < 0)
            return nullptr;
        uikittest::scrollIntoSight(page->rows().at(at));
        return page->rows().at(at);
    };
    UIControl* blackList = row(u"黑名单"_s);
    ASSERT_TRUE(blackList);
    EXPECT_TRUE(opens<YbQXVwCtrlPeopleBlackList>(blackList, page, [](YbQXVwCtrlPeopleBlackList* list) {
        EXPECT_TRUE(testsupport::waitUntil([&] { return !list->arrPeople().isEmpty(); }, kPatience)) << "his black list";
    }));
    UIControl* secretLoves = row(u"暗恋"_s);
    ASSERT_TRUE(secretLoves);
    // His secret loves and how many love him, as the backend holds them; the header's right
    // button opens the rules, read from the bundle.
    EXPECT_TRUE(opens<YbQXVwCtrlPeopleSecretMgr>(secretLoves, page, [this](YbQXVwCtrlPeopleSecretMgr* loves) {
        EXPECT_EQ(loves->navigationHeader()->centerTitleLabel()->text(), u"暗恋管理"_s);
        ASSERT_TRUE(testsupport::waitUntil([&] { return loves->bReqOver() && !loves->secretAmount()->text().isEmpty(); }, kPatience));
        QList<quint64> loved;
        for (const YbQXPeopleSecretLovePtr& person : loves->arrPeople())
            loved << person->_id;
        EXPECT_EQ(loved, kSecretlyLoved);
        EXPECT_EQ(loves->secretAmount()->text(), u"有4个人暗恋你"_s);
        ASSERT_TRUE(uikittest::tapWhenTouchable(loves->navigationHeader()->rightButton(), kPatience));
        YbQXVwCtrlSecretRule* rules = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            rules = dynamic_cast<YbQXVwCtrlSecretRule*>(m_me->topViewController());
            return rules && rules->isViewLoaded() && uikittest::takesTouches(rules->view());
        }, kPatience)) << "the rules";
        EXPECT_EQ(rules->navigationHeader()->centerTitleLabel()->text(), u"暗恋规则"_s);
        EXPECT_EQ(rules->tableView()->numberOfSections(), 3);
        UITableViewCell* first = rules->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
        ASSERT_TRUE(first);
        QStringList texts;
        for (UILabel* label : uikittest::subviewsOfType<UILabel>(first))
            texts << label->text();
        EXPECT_TRUE(texts.contains(u"暗恋是一件只有你自己知道的事：你暗恋了谁，对方不会知道。"_s)) << texts.join(u" | "_s).toStdString();
        uikittest::saveGalleryImage(u"personal_home_secret_love_rules.png"_s);
    }));
    UIControl* draw = row(u"抽奖"_s);
    ASSERT_TRUE(draw);
    EXPECT_TRUE(opens<LotteryViewController>(draw, page));
    // The birthday banner over his page: its received wishes (150 seeded).
    BirthBannerViewInstance* banner = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<BirthBannerViewInstance*> shown = uikittest::subviewsOfType<BirthBannerViewInstance>(page->view());
        banner = shown.isEmpty() ? nullptr : shown.first();
        return banner && banner->mBtnReceivedWishes() && !banner->mBtnReceivedWishes()->isHidden();
    }, kPatience)) << "his birthday banner with its wishes";
    EXPECT_TRUE(opens<ReceivedWishesViewController>(banner->mBtnReceivedWishes(), page));
    UIControl* winnings = row(u"中奖记录"_s);
    ASSERT_TRUE(winnings);
    EXPECT_TRUE(opens<LotteryHistoryViewController>(winnings, page, [](LotteryHistoryViewController* history) {
        EXPECT_EQ(history->curUserID(), kZhangLei) << "his own winnings";
    }));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

TEST_F(PersonHomeOwnDoorsTest, ABirthdayTodayPutsTheIconBesideTheName)
{
    expectBirthdayIcon(u"wanggang2"_s, u"tv100002"_s, true);
}

TEST_F(PersonHomeOwnDoorsTest, ABirthdayThreeDaysAwayShowsNoIcon)
{
    expectBirthdayIcon(u"huangtao8"_s, u"tv100008"_s, false);
}

TEST_F(PersonHomeOwnDoorsTest, AFansPageShowsTheirFlowersOpensTheirGiversAndOffersToGiveThemFlowers)
{
    PersonHomeViewController* fan = openFlowerFansPage();
    ASSERT_TRUE(fan);
    PersonHomeOwnEntries* entries = fan->ownEntries();
    EXPECT_EQ(entries->entryTitles().size(), 2) << "the flowers and the give button, none of his own things";
    EXPECT_FALSE(entries->lotteryCountLabel());
    EXPECT_TRUE(testsupport::waitUntil([&] { return entries->flowersLabel()->text() != u"鲜花 0"_s; }, kPatience))
        << "the fan's received flowers: " << entries->flowersLabel()->text().toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] { return entries->levelLabel()->text() != u"LV.0"_s; }, kPatience))
        << "the fan's own level";
    EXPECT_TRUE(testsupport::waitUntil([&] { return fan->signatureLabel()->text() == u"努力成为更好的自己"_s; }, kPatience))
        << "赵梦洁's signature from her profile";
    EXPECT_FALSE(fan->selfEditing());
    uikittest::saveGalleryImage(u"personal_home_anothers_page_flowers.png"_s);

    EXPECT_TRUE(opens<ReceiveFlowerRankingViewController>(entries->flowersEntry(), fan)) << "the fan's givers";
    const qint64 received = shownFlowers(fan);
    ASSERT_TRUE(giveTheFirstOffer(fan));
    // The sheet offers one flower first.
    EXPECT_TRUE(testsupport::waitUntil([&] { return entries->flowersLabel()->text() == u"鲜花 %1"_s.arg(received + 1); },
                                       kPatience))
        << "the fan's new total: " << entries->flowersLabel()->text().toStdString();
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

// Coming back to the fan's page reads her flower record again; a read the backend answered
// before his gift, whose answer comes after the gift's, leaves the page on the total the gift
// told.
TEST_F(PersonHomeOwnDoorsTest, AFlowerRecordReadBeforeHisGiftNeverTakesTheFansNewTotalBack)
{
    PersonHomeViewController* fan = openFlowerFansPage();
    ASSERT_TRUE(fan);
    PersonHomeOwnEntries* entries = fan->ownEntries();
    auto* message = dynamic_cast<FlowerMessageView*>(entries->flowerMessageView());
    ASSERT_TRUE(message) << "the backpack's message view under her name";
    ASSERT_TRUE(testsupport::waitUntil([&] { return entries->flowersLabel()->text() != u"鲜花 0"_s; }, kPatience));
    const qint64 received = shownFlowers(fan);
    // Her new message for givers comes only with a read of her record, so it tells when the
    // held read's answer has come.
    const QString newMessage = u"谢谢送花的你"_s;
    ASSERT_TRUE(leaveTheFansMessageForGivers(newMessage));

    const QJsonObject reads{{u"path"_s, u"/flowerc/userflowerinfo"_s}};
    control(u"/control/hold"_s, reads);
    const int readsBefore = requestCount(u"/flowerc/userflowerinfo"_s);
    EXPECT_TRUE(opens<ReceiveFlowerRankingViewController>(entries->flowersEntry(), fan)) << "the fan's givers";
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestCount(u"/flowerc/userflowerinfo"_s) > readsBefore; }, kPatience))
        << "the page read her record again as it came back, and the backend answered before the gift";
    ASSERT_TRUE(giveTheFirstOffer(fan));
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownFlowers(fan) == received + 1; }, kPatience))
        << "the gift's answer: " << entries->flowersLabel()->text().toStdString();

    QJsonObject letGo = reads;
    letGo.insert(u"held"_s, false);
    control(u"/control/hold"_s, letGo);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownMessage(message).contains(newMessage); }, kPatience))
        << "her record came: " << shownMessage(message).toStdString();
    EXPECT_EQ(entries->flowersLabel()->text(), u"鲜花 %1"_s.arg(received + 1)) << "the total the gift told";
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

TEST_F(PersonHomeOwnDoorsTest, HerEmptyFlowerMessageOpensHerMessageSettings)
{
    // 刘娜 has no flowers and left no message for givers.
    PersonHomeViewController* page = openOwnPage(u"liuna4"_s, u"tv100004"_s);
    ASSERT_TRUE(page);
    auto* message = dynamic_cast<FlowerMessageView*>(page->ownEntries()->flowerMessageView());
    ASSERT_TRUE(message);
    // The page shows 0 flowers and no message text before her record came; the record's answer
    // brings the message's text, and its count with it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return shownMessage(message) == u"还没有给送花的同学留言"_s; }, kPatience))
        << "her empty message for givers: " << shownMessage(message).toStdString();
    EXPECT_EQ(page->ownEntries()->flowersLabel()->text(), u"鲜花 0"_s);
    EXPECT_TRUE(opens<FlowersManageViewController>(message, page, [](FlowersManageViewController* manage) {
        EXPECT_EQ(manage->currentSelectedIndex(), 2) << "the message tab";
    }));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

// The wishes cut short: on the label's last line the total ends left of the look-more button
// drawn over that line's end, and the button turns the list whole.
TEST_F(PersonHomeOwnDoorsTest, HisReceivedWishesFromTheBannerShowTheWholeTotalBesideTheLookMoreButton)
{
    PersonHomeViewController* page = openOwnPage();
    ASSERT_TRUE(page);
    BirthBannerViewInstance* banner = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<BirthBannerViewInstance*> shown = uikittest::subviewsOfType<BirthBannerViewInstance>(page->view());
        banner = shown.isEmpty() ? nullptr : shown.first();
        return banner && banner->mBtnReceivedWishes() && uikittest::takesTouches(banner->mBtnReceivedWishes());
    }, kPatience)) << "his birthday banner with its wishes";
    uikittest::tapView(banner->mBtnReceivedWishes());
    ReceivedWishesViewController* wishes = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        wishes = dynamic_cast<ReceivedWishesViewController*>(m_me->topViewController());
        return wishes && wishes->isViewLoaded() && wishes->lookMoreButton() && uikittest::takesTouches(wishes->lookMoreButton());
    }, kPatience)) << "the wishes cut short";
    UILabel* names = wishes->mLabUserList();
    const QString shown = names->text();
    ASSERT_TRUE(shown.endsWith(u"等150人"_s)) << shown.toStdString();
    // The label's lines as it wraps them.
    QTextLayout layout(shown, names->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QList<qreal> lineEnds;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(names->frame().width());
        lineEnds << names->frame().left() + line.naturalTextWidth();
    }
    layout.endLayout();
    ASSERT_EQ(lineEnds.size(), names->numberOfLines()) << shown.toStdString();
    const QRectF button = wishes->lookMoreButton()->frame();
    EXPECT_LE(lineEnds.last(), button.left()) << "the total runs under the button: " << shown.toStdString();
    uikittest::saveGalleryImage(u"personal_home_received_wishes_short.png"_s);

    uikittest::tapView(wishes->lookMoreButton());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !wishes->lookMoreButton() && names->numberOfLines() == 0; }, kPatience))
        << "the look-more button shows every name";
    EXPECT_EQ(wishes->mImvListBg()->frame().height(), 190);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

} // namespace person_home_own_doors_test

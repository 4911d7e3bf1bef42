// The settings, general settings, about and version-history screens on their own: the rules
// they show by, the rows and switches against the current user's remembered settings, and the
// pictures of what a user meets (gallery/).
#include "shell/CheckUpdate.h"
#include "shell/core/InterfaceFactory.h"
#include "shell/settings/GeneralSettingViewController.h"
#include "shell/settings/YbQXAboutViewController.h"
#include "shell/settings/YbQXVersionHistoryViewController.h"
#include "shell/settings/YbQXVwCtrlSettingView.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "secondary/feedback/FeedbackInterfaceInstance.h"
#include "secondary/feedback/controller/YbVwCtrlUserFeedback.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/core/UserConfigStore.h"

#include "foundation/category/BundleExt.h"
#include "foundation/category/OtherUnit.h"
#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/SettingCell.h"
#include "ui_framework/view/TovaneNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

#include "ShellScreenSetup.h"
#include "UIKitTestSupport.h"

#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include "platform/Bundle.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Keeps the last remembered account saved.
class RecordingUserConfigStore : public UserConfigStore {
public:
    void saveUserConfig(const UserConfig& config) override
    {
        ++saves;
        last = std::make_shared<UserConfig>();
        last->loadUserConfig(config);
    }
    void saveJobNumberConfig(const JobNumberConfig&) override {}
    int saves = 0;
    std::shared_ptr<UserConfig> last;
};

QVariantMap release(const QVariant& title, const QVariantList& lines)
{
    QVariantMap entry{{QStringLiteral("versioncontentarray"), lines}};
    if (title.isValid())
        entry.insert(QStringLiteral("versiontitle"), title);
    return entry;
}

TEST(AboutAndSettingsRules, PictureBoxesNotesAndVersionTexts)
{
    struct PictureRow {
        QSizeF picture;
        QRectF expected;
    } pictures[] = {
        {{300, 100}, {40, 40, 240, 80}},  // wide: 240 across, centred in the box's 160
        {{100, 100}, {80, 5, 160, 160}},  // square: 160 high, 5 from the top
        {{240, 160}, {40, 5, 240, 160}},  // exactly 2/3 counts as tall
        {{480, 240}, {40, 20, 240, 120}}, // the shipped picture's proportions
    };
    for (const PictureRow& row : pictures)
        EXPECT_EQ(YbQXAboutViewController::pictureFrame(row.picture, 320), row.expected) << row.picture.width();

    const std::pair<std::int64_t, QString> notes[] = {
        {ZqBaseFileConfigManager::kOuterServer, QString()},
        {ZqBaseFileConfigManager::kOuterServerSimulator, QStringLiteral("外网仿真环境")},
        {ZqBaseFileConfigManager::kInnerServer, QStringLiteral("内网环境")},
        {ZqBaseFileConfigManager::kOtherServer, QStringLiteral("未知环境")},
        {-1, QStringLiteral("未知环境")},
    };
    for (const auto& [serverType, note] : notes)
        EXPECT_EQ(YbQXAboutViewController::environmentNote(serverType), note) << serverType;

    EXPECT_EQ(YbQXVwCtrlSettingView::updateRowVersionText(QStringLiteral("2.1.0"), QStringLiteral("1.4.14")),
              QStringLiteral("v2.1.0 1.A.1A"));
    EXPECT_TRUE(YbQXAboutViewController::versionLine(QStringLiteral("2.1.0"), QStringLiteral("1.4.14"))
                    .contains(QStringLiteral("1.A.1A")));

    struct NewerRow {
        std::int64_t stored;
        std::int64_t running;
        bool newer;
    } versions[] = {
        {0, 2010000, false},       // never checked
        {2010000, 2010000, false}, // the same release
        {2010100, 2010000, true},
        {20101, 2010000, true},    // a two-digit-part number on the running scale
        {20000, 2010000, false},
    };
    for (const NewerRow& row : versions)
        EXPECT_EQ(YbQXVwCtrlSettingView::hasNewerRelease(row.stored, row.running), row.newer) << row.stored;
}

TEST(VersionHistoryReading, TheFirstFiveReleasesWithTitlesAlignedToSections)
{
    QVariantList seven;
    for (int i = 1; i <= 7; ++i)
        seven.append(release(QStringLiteral("第%1版").arg(i), {QStringLiteral("说明%1").arg(i)}));
    QStringList titles;
    QList<QStringList> contents;
    YbQXVersionHistoryViewController::readVersions(QVariantMap{{QStringLiteral("versions"), seven}}, titles, contents);
    EXPECT_EQ(titles, QStringList({QStringLiteral("第1版"), QStringLiteral("第2版"), QStringLiteral("第3版"),
                                   QStringLiteral("第4版"), QStringLiteral("第5版")}));
    ASSERT_EQ(contents.size(), 5);
    EXPECT_EQ(contents.at(4), QStringList({QStringLiteral("说明5")}));

    // A release without a title keeps its place: the next title still heads the next section.
    const QVariantList untitled{release(QStringLiteral("新版"), {QStringLiteral("a")}), release({}, {42, QStringLiteral("b")}),
                                release(QStringLiteral("旧版"), {})};
    YbQXVersionHistoryViewController::readVersions(QVariantMap{{QStringLiteral("versions"), untitled}}, titles, contents);
    EXPECT_EQ(titles, QStringList({QStringLiteral("新版"), QString(), QStringLiteral("旧版")}));
    ASSERT_EQ(contents.size(), 3);
    EXPECT_EQ(contents.at(1), QStringList({QStringLiteral("42"), QStringLiteral("b")})) << "a number shows as its text";
    EXPECT_TRUE(contents.at(2).isEmpty());

    for (const QVariant& nothing : {QVariant(), QVariant(QVariantMap{}), QVariant(QVariantMap{{QStringLiteral("versions"), 3}})}) {
        YbQXVersionHistoryViewController::readVersions(nothing, titles, contents);
        EXPECT_TRUE(titles.isEmpty());
        EXPECT_TRUE(contents.isEmpty());
    }

    // Row heights: 15 above, each line its height plus 4 in whole points, 15 below.
    EXPECT_EQ(YbQXVersionHistoryViewController::heightForLines({}), 30);
    const QList<QRectF> frames = YbQXVersionHistoryViewController::lineFrames({QStringLiteral("一"), QStringLiteral("二")});
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames.at(0).topLeft(), QPointF(10, 15));
    EXPECT_EQ(frames.at(1).top(), std::floor(frames.at(0).bottom()));
    EXPECT_EQ(YbQXVersionHistoryViewController::heightForLines({QStringLiteral("一"), QStringLiteral("二")}),
              std::floor(frames.at(1).bottom()) + 15);
    const QString longLine(400, QChar(0x5b57));
    const qreal cut = YbQXVersionHistoryViewController::lineFrames({longLine}).at(0).height();
    EXPECT_LE(cut, 124) << "what fits in 120 points, plus 4";
    EXPECT_GT(cut, 100);
}

// The screens in a window, as the settings screen pushes them, with the shell's header.
class SettingsScreensTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        useShellScreenSetup();
        CurUserInfo& user = CurUserInfo::instance();
        user.setQwUid(100001);
        user.setDwUnitId(1001);
        user.setStrAccount(QStringLiteral("settings-test"));
        auto profile = std::make_shared<DetailUserInfo>();
        profile->qwUid = 100001;
        profile->strUserName = QStringLiteral("张磊");
        user.setDetailUserInfo(profile);
    }

    void TearDown() override
    {
        setNavigationHeaderFactory({});
        UIKitTest::TearDown();
    }

    // Shows `screen` as the root of a bar-less navigation controller, as the tabs hold theirs.
    template<typename Screen>
    Screen* show(Screen* screen)
    {
        m_navigation = new UINavigationController(screen);
        m_navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(m_navigation);
        advance(50ms);
        return screen;
    }

    // The row's cell, scrolled into view.
    static SettingCell* row(UITableView* table, int section, int item)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(item, section);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
        return dynamic_cast<SettingCell*>(table->cellForRowAtIndexPath(path));
    }

    // Writes the configuration with the microblog switched as given and reads it from there.
    void useConfigurationWithWeibo(bool enabled)
    {
        auto root = platform::PropertyList::readFile(QStringLiteral(TOVANE_RESOURCES_DIR "/SysConfig.plist"));
        ASSERT_TRUE(root);
        QVariantMap config = root.value().toMap();
        const QString node = config.value(QStringLiteral("selectNode")).toString();
        QVariantMap sections = config.value(node).toMap();
        QVariantMap weibo = sections.value(QStringLiteral("WEIBO_API_URL")).toMap();
        weibo.insert(QStringLiteral("enable"), enabled);
        sections.insert(QStringLiteral("WEIBO_API_URL"), weibo);
        config.insert(node, sections);
        const QString path = m_configDir.filePath(QStringLiteral("SysConfig.plist"));
        ASSERT_TRUE(platform::PropertyList::writeFile(path, config, platform::PropertyListFormat::Xml));
        ZqBaseFileConfigManager::useConfigurationFile(path);
    }

    testsupport::TempSandbox m_sandbox;
    testsupport::TempDir m_configDir;
    UINavigationController* m_navigation = nullptr; // owned by the window
};

TEST_F(SettingsScreensTest, AboutShowsThePictureTheVersionAndTheEnvironmentOfTheNode)
{
    struct Row {
        const char* node;
        QString note;
    } nodes[] = {
        {"INNER_SERVER", QStringLiteral("内网环境")},
        {"OUTER_SERVER_SIMULATOR", QStringLiteral("外网仿真环境")},
        {"SOMEWHERE_ELSE", QStringLiteral("未知环境")},
        {"OUTER_SERVER", QString()},
    };
    for (const Row& row : nodes) {
        ZqBaseFileConfigManager::shareManager().setStrCurrentSelectNode(QString::fromLatin1(row.node));
        auto* about = show(ZqBaseViewController::create<YbQXAboutViewController>());
        if (row.note.isEmpty()) {
            EXPECT_EQ(about->environmentLabel(), nullptr) << row.node;
            EXPECT_EQ(about->scrollView()->contentSize().height(), 357 + 20 + 24);
        } else {
            ASSERT_NE(about->environmentLabel(), nullptr) << row.node;
            EXPECT_EQ(about->environmentLabel()->text(), row.note);
            EXPECT_EQ(about->environmentLabel()->frame().top(), 389);
            EXPECT_EQ(about->scrollView()->contentSize().height(), about->environmentLabel()->frame().bottom() + 24);
        }
    }
    auto* about = static_cast<YbQXAboutViewController*>(m_navigation->topViewController());
    EXPECT_FALSE(about->pictureView()->image().isNull()) << "the product picture is shipped";
    EXPECT_EQ(about->pictureView()->frame(), YbQXAboutViewController::pictureFrame(about->pictureView()->image().size(), 320));
    EXPECT_FALSE(about->introductionLabel()->text().isEmpty());
    EXPECT_TRUE(about->versionLabel()->text().contains(OtherUnit::getLocAppVersion()));
    EXPECT_TRUE(about->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    EXPECT_FALSE(about->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
    CurUserInfo::instance().setBAutoRotate(true);
    EXPECT_TRUE(about->shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
    EXPECT_FALSE(uikittest::saveGalleryImage(QStringLiteral("about.png")).isNull());
}

TEST_F(SettingsScreensTest, TheAboutScreensFeedbackEntryOpensTheUsersFeedbackPage)
{
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    FeedbackInterfaceInstance::registerInterface(InterfaceFactory::factory());
    UserInterface::registerInterface(InterfaceFactory::factory());
    CurUserInfo::instance().setQwWemUid(4200001);
    auto* about = show(ZqBaseViewController::create<YbQXAboutViewController>());
    ASSERT_NE(about->feedbackButton(), nullptr);
    EXPECT_EQ(about->feedbackButton()->frame().top(), about->versionLabel()->frame().bottom() + 7);

    uikittest::tapView(about->feedbackButton());
    advance(500ms);
    auto* page = dynamic_cast<YbVwCtrlUserFeedback*>(m_navigation->topViewController());
    ASSERT_NE(page, nullptr);
    const YbVwCtrlUserFeedbackInternal& state = page->h_Internal();
    EXPECT_EQ(state.wemUid, 4200001);
    EXPECT_FALSE(state.anonymous);
    EXPECT_EQ(state.productName, displayNameString());
    EXPECT_EQ(state.productId,
              std::int64_t(zq_fileConfigProductSugesstID(ZqBaseFileConfigManager::shareManager().productConfigAttributes())));
    EXPECT_EQ(state.appVersion, u'v' + shortVersionString());
    platform::Bundle::setMainResourcePath({});
}

TEST_F(SettingsScreensTest, VersionHistoryShowsTheShippedReleases)
{
    auto* history = show(ZqBaseViewController::create<YbQXVersionHistoryViewController>());
    UITableView* table = history->contentTableView();
    ASSERT_EQ(table->numberOfSections(), 5) << "the resource lists six releases";
    EXPECT_EQ(history->titles().size(), 5);
    EXPECT_EQ(history->titles().first(), QStringLiteral("0.1.0 版本更新"));
    UITableViewCell* first = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_NE(first, nullptr);
    QStringList shown;
    for (UILabel* label : uikittest::subviewsOfType<UILabel>(first->contentView())) {
        if (!label->text().isEmpty())
            shown.append(label->text());
    }
    EXPECT_EQ(shown, history->contents().first()) << "one label per line, in order";
    EXPECT_EQ(first->frame().height(), YbQXVersionHistoryViewController::heightForLines(history->contents().first()));
    EXPECT_FALSE(uikittest::saveGalleryImage(QStringLiteral("version_history.png")).isNull());
}

TEST_F(SettingsScreensTest, SettingsRowsTheirValuesAndTheNewMark)
{
    useConfigurationWithWeibo(true);
    CheckUpdate::writeNewVersion(OtherUnit::getLocAppVersionInt() + 100);
    auto* settings = show(ZqBaseViewController::create<YbQXVwCtrlSettingView>());
    UITableView* table = settings->tableView();
    EXPECT_EQ(settings->arrTag(), (QList<QList<int>>{{502, 503}, {506, 508, 509}}));
    EXPECT_EQ(row(table, 0, 0)->lbCellTitle()->text(), QStringLiteral("个人主页"));
    EXPECT_EQ(row(table, 0, 0)->lbCellRight()->text(), QStringLiteral("张磊"));
    SettingCell* update = row(table, 1, 0);
    const QList<UILabel*> labels = uikittest::subviewsOfType<UILabel>(update);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](UILabel* l) { return l->text() == QStringLiteral("NEW"); }));
    EXPECT_TRUE(update->lbCellRight()->text().startsWith(QStringLiteral("v") + OtherUnit::getLocAppVersion()));
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)).height(), 44);
    EXPECT_FALSE(uikittest::saveGalleryImage(QStringLiteral("settings.png")).isNull());

    // Known and not newer: no mark.
    CheckUpdate::writeNewVersion(OtherUnit::getLocAppVersionInt());
    table->reloadData();
    const QList<UILabel*> plain = uikittest::subviewsOfType<UILabel>(row(table, 1, 0));
    EXPECT_TRUE(std::none_of(plain.begin(), plain.end(), [](UILabel* l) { return l->text() == QStringLiteral("NEW"); }));
}

TEST_F(SettingsScreensTest, WithoutTheMicroblogTheHomeRowIsTheProfileAndOpensTheHomePage)
{
    useConfigurationWithWeibo(false);
    PersonalHomeInterfaceInstance::registerInterface(InterfaceFactory::factory());
    UserInterface::registerInterface(InterfaceFactory::factory());
    auto* settings = show(ZqBaseViewController::create<YbQXVwCtrlSettingView>());
    EXPECT_EQ(row(settings->tableView(), 0, 0)->lbCellTitle()->text(), QStringLiteral("个人资料"));

    uikittest::tapView(row(settings->tableView(), 0, 0));
    advance(500ms);
    auto* home = dynamic_cast<PersonHomeViewController*>(m_navigation->topViewController());
    ASSERT_NE(home, nullptr) << "row 502 opens the user's own home page";
    EXPECT_EQ(home->uid(), 100001u);
    EXPECT_NE(home->avatarView(), nullptr);
}

TEST_F(SettingsScreensTest, GeneralSettingsSwitchesFollowTheirMastersAndAreSaved)
{
    const auto store = std::make_shared<RecordingUserConfigStore>();
    UserConfigStore::install(store);
    CurUserInfo& user = CurUserInfo::instance();
    user.setBSilent(true);
    user.setBVoiceChat(true);
    user.setBVibra(false);
    user.setBVibraMsg(true);
    user.setBRecvPushMsg(true);
    auto* general = show(ZqBaseViewController::create<GeneralSettingViewController>());
    UITableView* table = general->tableView();
    ASSERT_EQ(table->numberOfSections(), 4);

    // Under bSilent the sound switches show their values but are disabled; bVibra off the same.
    struct Row {
        int section;
        int item;
        int tag;
        bool on;
        bool enabled;
    } rows[] = {
        {0, 0, 500, false, true}, {0, 1, 501, true, false}, {0, 2, 504, false, false},
        {1, 0, 505, false, true}, {1, 1, 506, true, false}, {2, 0, 510, true, true},
    };
    for (const Row& r : rows) {
        SettingCell* cell = row(table, r.section, r.item);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->cellSwitch()->tag(), r.tag);
        EXPECT_EQ(cell->bIsCheckOn(), r.on) << r.tag;
        EXPECT_EQ(cell->bIsEnable(), r.enabled) << r.tag;
    }

    // A per-kind toggle under its master changes nothing; the masters flip and are saved.
    GeneralSettingViewController::toggleSettingWithTag(501);
    GeneralSettingViewController::toggleSettingWithTag(506);
    EXPECT_TRUE(user.bVoiceChat());
    EXPECT_TRUE(user.bVibraMsg());
    SettingCell* sound = row(table, 0, 0);
    advance(50ms); // laid out where it scrolled to
    uikittest::tapView(sound->cellSwitch());
    advance(300ms); // the switch reports once its picture has turned
    EXPECT_FALSE(user.bSilent()) << "the tap inverted the stored value";
    EXPECT_TRUE(row(table, 0, 1)->bIsEnable()) << "the reload shows the chat sound usable again";
    GeneralSettingViewController::toggleSettingWithTag(501);
    EXPECT_FALSE(user.bVoiceChat());
    EXPECT_EQ(store->saves, 4) << "every toggle saves the remembered account, the ignored ones too";
    ASSERT_NE(store->last, nullptr);
    EXPECT_FALSE(store->last->bSilent());
    EXPECT_FALSE(store->last->bVoiceChat());
    EXPECT_TRUE(store->last->bVibraMsg());

    const bool reminder = CheckUpdate::readLaunchCheck();
    GeneralSettingViewController::toggleSettingWithTag(511);
    EXPECT_EQ(CheckUpdate::readLaunchCheck(), !reminder);
    table->reloadData();
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPosition::Top, false);
    advance(50ms);
    EXPECT_FALSE(uikittest::saveGalleryImage(QStringLiteral("general_settings.png")).isNull());
    UserConfigStore::install(nullptr);
}

} // namespace

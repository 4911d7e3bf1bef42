// The topic screen: the recommended topics for a user without a list, stored on close; the add
// checks (blanks, special characters, the weighted 40, duplicates); the emoji keyboard refused;
// a pick handed over between "#" and moved first; a swipe delete; the topic page's collect
// notice; the cover over the list while typing; the manager opening a topic's page; a PNG.
#include "WeiboCardSupport.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/TagSelectViewController.h"
#include "weibo/controller/YbQXWbTagMgrVwCtrl.h"
#include "weibo/detail/WeiboScreens.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/NotificationCenter.h"
#include "testsupport/TempSandbox.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextInputMode.h"
#include "uikittest/UIKitTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QStringList kRecommended{u"校园生活"_s, u"考试周"_s, u"社团活动"_s, u"食堂美食"_s, u"图书馆"_s, u"毕业季"_s};

class RecordingEditor : public TagSelectViewControllerDelegate {
public:
    void didSelectTheWeiboTag(const QString& tag) override { tags << tag; }
    QStringList tags;
};

class TagSelectViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = std::make_unique<WeiboCardStage>();
        opener = new UIViewController;
        navigation = new UINavigationController(opener);
        navigation->setNavigationBarHidden(true, false);
        stage->window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        UITextInputMode::setCurrentPrimaryLanguage(QString());
        WeiboScreens::shared().uninstallAll();
        stage.reset();
    }
    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            stage->clock->advance(16ms);
    }
    template<typename Screen = TagSelectViewController>
    Screen* open()
    {
        auto* screen = ZqBaseViewController::create<Screen>();
        screen->setDelegate(&editor);
        navigation->pushViewController(screen, false);
        advance(100ms);
        return screen;
    }
    // Types the name into the add bar and taps the add button; answers the toast it shows, if any.
    QString add(TagSelectViewController* screen, const QString& name)
    {
        advance(5s); // earlier toasts have gone
        screen->newTopicTextField()->setText(name);
        uikittest::tapView(screen->addButton());
        advance(50ms);
        return stage->shownNoticeTexts().value(0);
    }
    QString rowText(TagSelectViewController* screen, int row) const
    {
        UITableViewCell* cell = screen->cellForRowAtIndexPath(screen->topicsTable(), NSIndexPath::indexPathForRow(row, 0));
        return cell ? cell->textLabel()->text() : QString();
    }

    testsupport::TempSandbox sandbox;
    std::unique_ptr<WeiboCardStage> stage;
    RecordingEditor editor;
    UIViewController* opener = nullptr;           // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(TagSelectViewControllerTest, AUserWithoutTopicsSeesTheRecommendedOnesAndKeepsThemOnClose)
{
    auto* screen = open();
    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), u"话题"_s);
    EXPECT_EQ(screen->topicsArray(), kRecommended);
    EXPECT_EQ(screen->topicsTable()->numberOfRowsInSection(0), 6);
    EXPECT_EQ(rowText(screen, 0), u"#校园生活#"_s);
    EXPECT_EQ(screen->topicsTable()->frame(), QRectF(0, 108, 320, 460));
    EXPECT_EQ(screen->addButton()->frame(), QRectF(263, 8, 46, 28));
    uikittest::saveGalleryImage(u"weibo_tag_select.png"_s);

    EXPECT_FALSE(QFile::exists(WeiboInterfaceInstance::pathOfFileRecentWeiboTag()));
    screen->leftHeaderButtonClick(nullptr);
    advance(600ms);
    EXPECT_EQ(navigation->topViewController(), opener);
    EXPECT_TRUE(QFile::exists(WeiboInterfaceInstance::pathOfFileRecentWeiboTag())) << "stored as the user's own list";
    EXPECT_EQ(WeiboInterfaceInstance::getRecentlyUsedWeiobTag(), kRecommended);
}

TEST_F(TagSelectViewControllerTest, AddingChecksTheTrimmedNameInOrder)
{
    WeiboInterfaceInstance::updateRecentlyUsedWeiobTag({u"Qt"_s});
    auto* screen = open();
    const QString special = u"话题不能包含特殊字符"_s;
    const struct {
        QString typed;
        QString toast; // empty: accepted
        QString kept;  // the field afterwards
    } cases[] = {
        {u"   "_s, u"请输入话题"_s, u""_s},
        {u"["_s, special, u"["_s},
        {u"("_s, special, u"("_s},
        {u"a#b"_s, special, u"a#b"_s},
        {u"（"_s, special, u"（"_s},
        {u"中；文"_s, special, u"中；文"_s},
        {QString(41, u'中'), u"话题字数不可以超过40个汉字长度"_s, QString(41, u'中')},
        {QString(81, u'a'), u"话题字数不可以超过40个汉字长度"_s, QString(81, u'a')},
        {u" Qt "_s, u"已有该话题"_s, u"Qt"_s},
        {QString(40, u'中'), QString(), QString()},
        {QString(80, u'a'), QString(), QString()},
        {u"  qt "_s, QString(), QString()},
    };
    QStringList expected{u"Qt"_s};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.left(12).toStdString());
        EXPECT_EQ(add(screen, c.typed), c.toast);
        EXPECT_EQ(screen->newTopicTextField()->text(), c.kept);
        if (c.toast.isEmpty())
            expected.prepend(c.typed.trimmed());
        EXPECT_EQ(screen->topicsArray(), expected);
        EXPECT_EQ(screen->topicsTable()->numberOfRowsInSection(0), expected.size());
    }
}

TEST_F(TagSelectViewControllerTest, TheEmojiKeyboardIsRefusedAndOthersType)
{
    auto* screen = open();
    UITextInputMode::setCurrentPrimaryLanguage(u"emoji"_s);
    uikittest::typeInto(screen->newTopicTextField(), u"x"_s);
    EXPECT_EQ(screen->newTopicTextField()->text(), QString());
    EXPECT_EQ(stage->shownNoticeTexts().value(0), u"话题不能包含表情"_s);
    UITextInputMode::setCurrentPrimaryLanguage(u"zh-Hans"_s);
    uikittest::typeInto(screen->newTopicTextField(), u"x"_s);
    EXPECT_EQ(screen->newTopicTextField()->text(), u"x"_s);
}

TEST_F(TagSelectViewControllerTest, ThePickedTopicGoesBetweenHashesAndComesFirstNextTime)
{
    auto* screen = open();
    screen->didSelectRowAtIndexPath(screen->topicsTable(), NSIndexPath::indexPathForRow(2, 0));
    advance(600ms);
    EXPECT_EQ(editor.tags, QStringList{u"#社团活动#"_s});
    EXPECT_EQ(navigation->topViewController(), opener);
    screen = open();
    EXPECT_EQ(screen->topicsArray().value(0), u"社团活动"_s);
    EXPECT_EQ(screen->topicsArray().size(), kRecommended.size());
}

TEST_F(TagSelectViewControllerTest, ASwipeDeleteIsStoredWhenTheScreenGoes)
{
    auto* screen = open();
    UITableView* table = screen->topicsTable();
    EXPECT_TRUE(screen->canEditRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_EQ(screen->titleForDeleteConfirmationButtonForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)),
              u"删除"_s);
    screen->commitEditingStyle(table, UITableViewCellEditingStyle::Insert, NSIndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(screen->topicsArray().size(), 6) << "only the delete style removes";
    screen->commitEditingStyle(table, UITableViewCellEditingStyle::Delete, NSIndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    navigation->popViewControllerAnimated(false);
    advance(100ms);
    QStringList expected = kRecommended;
    expected.removeAt(1);
    EXPECT_EQ(WeiboInterfaceInstance::getRecentlyUsedWeiobTag(), expected);
}

TEST_F(TagSelectViewControllerTest, TheCoverLiesOverTheListWhileTyping)
{
    auto* screen = open();
    EXPECT_TRUE(screen->coverView()->isHidden());
    uikittest::tapView(screen->newTopicTextField());
    EXPECT_FALSE(screen->coverView()->isHidden());
    uikittest::tapView(screen->coverView());
    advance(100ms);
    EXPECT_TRUE(screen->coverView()->isHidden());
    EXPECT_FALSE(screen->newTopicTextField()->isFirstResponder());
}

TEST_F(TagSelectViewControllerTest, TheManagerOpensATopicsPageAndFollowsItsCollectNotice)
{
    // The module installs the topic page at registration; the test's maker replaces it.
    WeiboInterfaceInstance::registerInterface(InterfaceFactory::factory());
    QStringList opened;
    WeiboScreens::shared().installTopicPage([&opened](const QString& name, bool maySave) {
        opened << u"%1 %2"_s.arg(name).arg(maySave);
        return new UIViewController;
    });
    auto* manager = dynamic_cast<YbQXWbTagMgrVwCtrl*>(WeiboInterfaceInstance().createWeiBoThemeSelectController());
    ASSERT_NE(manager, nullptr);
    navigation->pushViewController(manager, false);
    advance(100ms);
    manager->didSelectRowAtIndexPath(manager->topicsTable(), NSIndexPath::indexPathForRow(1, 0));
    advance(600ms);
    EXPECT_EQ(opened, QStringList{u"考试周 1"_s});
    EXPECT_EQ(manager->topicsArray(), kRecommended) << "the list stays as it was";

    // Uncollecting a listed topic on its page removes it; collecting another puts it first.
    auto& centre = platform::NotificationCenter::defaultCenter();
    centre.post(TagSelectViewController::kTagChangedNotification, u"考试周"_s);
    centre.post(TagSelectViewController::kTagChangedNotification, u"运动会"_s);
    QStringList expected = kRecommended;
    expected.removeOne(u"考试周"_s);
    expected.prepend(u"运动会"_s);
    EXPECT_EQ(manager->topicsArray(), expected);
    EXPECT_EQ(manager->topicsTable()->numberOfRowsInSection(0), expected.size());
}

} // namespace

// Editing a community and a team at the stand-in backend: the tag picker's pages and choices,
// the tag editor, the introduction editor, and the avatar upload of the information page.
#include "CommunityScreenEnvironment.h"

#include "square/controller/ChangeIntroViewController.h"
#include "square/controller/ChangeTagsViewController.h"
#include "square/controller/CommunityInfoViewController.h"
#include "square/controller/handler/CommunityDetailInfoCellHandler.h"
#include "square/core/LifeSquareContract.h"
#include "square/model/CommunityRecords.h"
#include "square/service/group/GroupService.h"
#include "square/view/CommunityAvatarCell.h"
#include "square/view/CommunityDetailInfoCell.h"
#include "square/view/CommunityTagsView.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "platform/NotificationCenter.h"

#include "uikit/CALayer.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UITableView.h"
#include "uikit/UITextView.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kStudentsCommunity = 102; // 张磊 created it

class CommunityEditTest : public CommunityScreenEnvironment {
protected:
    void SetUp() override
    {
        CommunityScreenEnvironment::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        const std::array names = {LifeSquareObserverInterface::kCommunityTagsChange, LifeSquareObserverInterface::kCommunityIntroChange,
                                  LifeSquareObserverInterface::kCommunityAvatarChange, LifeSquareObserverInterface::kTeamIntroChange};
        for (const QString& name : names)
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this, name](const platform::Notification& note) {
                    notes << name;
                    if (const auto* map = std::any_cast<QVariantMap>(&note.object))
                        objects << *map;
                }));
    }
    void TearDown() override
    {
        tokens.clear();
        UIImage::setSearchPaths({});
        CommunityScreenEnvironment::TearDown();
    }

    std::shared_ptr<CommunityDetailInfo> loadCommunity(quint64 id)
    {
        auto service = ZqBaseService::create<GroupService>();
        std::shared_ptr<CommunityDetailInfo> found;
        bool done = false;
        service->getCommunityWithID(
            id,
            [&](const std::shared_ptr<CommunityDetailInfo>& detail) {
                found = detail;
                done = true;
            },
            [&](const QString&) { done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        if (found)
            found->communityId = id;
        return found;
    }
    static QString hudText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }
    static QList<quint64> tagIds(const std::shared_ptr<CommunityDetailInfo>& record)
    {
        QList<quint64> ids;
        for (const auto& tag : record->tags.value_or(QList<std::shared_ptr<TagInfo>>()))
            ids << tag->tagId;
        return ids;
    }
    static QStringList names(const CommunityTagsView::TagList& tags)
    {
        QStringList list;
        for (const auto& tag : tags)
            list << tag->name;
        return list;
    }
    // No view of the subtree is in an animation that refuses touches.
    static bool takesTouches(UIView* view)
    {
        if (view->layer()->hasAnimationsBlockingInteraction())
            return false;
        const QList<UIView*> children = view->subviews();
        return std::all_of(children.begin(), children.end(), [](UIView* child) { return takesTouches(child); });
    }
    bool waitPage(CommunityTagsView* view, const QStringList& before)
    {
        return testsupport::waitUntil([&] { return !view->waitTagArray().isEmpty() && names(view->waitTagArray()) != before; },
                                      testsupport::kBackendPatience);
    }

    std::vector<platform::ObserverToken> tokens;
    QStringList notes;
    QList<QVariantMap> objects;
};

TEST_F(CommunityEditTest, TheOfferedTagsComeTwelveAPageAndWrapAfterThePartialThirdPage)
{
    auto* view = new CommunityTagsView(QRectF(0, 64, 320, 176), {});
    window->addSubview(view);
    ASSERT_TRUE(waitPage(view, {}));
    QList<QStringList> pages{names(view->waitTagArray())};
    for (int i = 0; i < 3; ++i) {
        const QStringList before = pages.last();
        view->onclickchangeTagButton();
        ASSERT_TRUE(testsupport::waitUntil([&] { return names(view->waitTagArray()) != before; }, testsupport::kBackendPatience));
        pages << names(view->waitTagArray());
    }
    ASSERT_EQ(pages.size(), 4);
    EXPECT_EQ(pages[0].size(), 12);
    EXPECT_EQ(pages[1].size(), 12);
    EXPECT_EQ(pages[2].size(), 1);
    EXPECT_EQ(pages[3], pages[0]);
    // Twelve buttons in three rows of four.
    view->showWaitTags();
    const QList<UIButton*> offered = view->offeredButtons();
    ASSERT_EQ(offered.size(), 12);
    EXPECT_EQ(offered[0]->frame(), QRectF(15, 12, 60, 24));
    EXPECT_EQ(offered[5]->frame(), QRectF(90, 43, 60, 24));
    EXPECT_EQ(offered[11]->frame(), QRectF(240, 74, 60, 24));
    delete view;
}

TEST_F(CommunityEditTest, FiveChoicesInOneRowASixthRefusedAndRemovalAsked)
{
    auto* view = new CommunityTagsView(QRectF(0, 64, 320, 176), {});
    window->addSubview(view);
    ASSERT_TRUE(waitPage(view, {}));
    for (int i = 0; i < 5; ++i)
        view->onclickselectTagButton(view->offeredButtons()[i]);
    QList<UIButton*> chips = view->chips();
    ASSERT_EQ(chips.size(), 5);
    const double xs[] = {12, 73, 134, 195, 256};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(chips[i]->frame(), QRectF(xs[i], 15, 55, 24));
    EXPECT_EQ(view->saveTagIdsArray().size(), 5);

    // A sixth is refused with the limit alert; both lists stay.
    view->onclickselectTagButton(view->offeredButtons()[5]);
    QCoreApplication::processEvents();
    ASSERT_EQ(uikittest::shownAlerts().size(), 1);
    EXPECT_EQ(uikittest::shownAlerts().first()->message(), u"您已达到选择上限！"_s);
    uikittest::shownAlerts().first()->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(view->saveTagArray().size(), 5);

    // At five, a chosen offered tag is un-chosen.
    view->onclickselectTagButton(view->offeredButtons()[0]);
    EXPECT_EQ(view->saveTagArray().size(), 4);
    EXPECT_TRUE(view->offeredButtons()[0]->currentBackgroundImage().isSameImage(UIImage::imageNamed(u"tags_wait.png"_s)));

    // A chip asks first: cancel keeps it, confirm removes it and frees its offered button.
    const QString name = view->chips()[0]->currentTitle();
    for (const int answer : {1, 0}) {
        view->onclickdeleteTagButton(view->chips()[0]);
        QCoreApplication::processEvents();
        ASSERT_EQ(uikittest::shownAlerts().size(), 1);
        // An alert takes no finger while it fades in.
        ASSERT_TRUE(testsupport::waitUntil([] { return takesTouches(uikittest::shownAlerts().first()); }, testsupport::kBackendPatience));
        EXPECT_EQ(uikittest::shownAlerts().first()->message(), u"确定要取消“%1”标签吗？"_s.arg(name));
        uikittest::pressAlertButton(uikittest::shownAlerts().first(), answer == 0 ? u"确定"_s : u"取消"_s);
        const qsizetype expected = answer == 1 ? 4 : 3;
        EXPECT_TRUE(testsupport::waitUntil([&] { return view->saveTagArray().size() == expected; }, testsupport::kBackendPatience));
        // An answered alert fades out before it leaves the screen; the next question comes after.
        ASSERT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }, testsupport::kBackendPatience));
    }
    EXPECT_FALSE(names(view->saveTagArray()).contains(name));
    delete view;
}

TEST_F(CommunityEditTest, PresetTagsAreChipsAtOnceAndDrawnAsChosen)
{
    auto* first = new CommunityTagsView(QRectF(0, 64, 320, 176), {});
    window->addSubview(first);
    ASSERT_TRUE(waitPage(first, {}));
    const CommunityTagsView::TagList preset = first->waitTagArray().mid(2, 3);
    delete first;

    auto* view = new CommunityTagsView(QRectF(0, 64, 320, 176), preset);
    window->addSubview(view);
    EXPECT_EQ(view->chips().size(), 3);
    EXPECT_EQ(view->saveTagIdsArray().size(), 3);
    ASSERT_TRUE(waitPage(view, {}));
    const UIImage chosen = UIImage::imageNamed(u"tag_selected.png"_s);
    const QList<UIButton*> offered = view->offeredButtons();
    for (int i = 0; i < offered.size(); ++i)
        EXPECT_EQ(offered[i]->currentBackgroundImage().isSameImage(chosen), i >= 2 && i < 5) << i;
    delete view;
}

TEST_F(CommunityEditTest, TheTagEditorSendsTheChoiceAndTellsTheCommunitysScreens)
{
    ASSERT_FALSE(signInStudent().isEmpty());
    auto record = loadCommunity(kStudentsCommunity);
    ASSERT_NE(record, nullptr);
    for (const int count : {5, 0}) {
        SCOPED_TRACE(count);
        notes.clear();
        objects.clear();
        auto* editor = ZqBaseViewController::create<ChangeTagsViewController>();
        editor->setCommunityDetailInfo(record);
        showPushed(editor);
        ASSERT_TRUE(waitPage(editor->tagsView(), {}));
        // Start from nothing chosen, then choose the first `count` offered tags.
        while (!editor->tagsView()->saveTagArray().isEmpty())
            for (UIButton* button : editor->tagsView()->offeredButtons())
                if (names(editor->tagsView()->saveTagArray()).contains(button->currentTitle())) {
                    editor->tagsView()->onclickselectTagButton(button);
                    break;
                }
        for (int i = 0; i < count; ++i)
            editor->tagsView()->onclickselectTagButton(editor->tagsView()->offeredButtons()[i]);
        const QList<quint64> chosen = editor->tagsView()->saveTagIdsArray();
        if (count == 5)
            uikittest::saveGalleryImage(u"community_tag_editor.png"_s);
        uikittest::tapView(editor->commitButton());
        ASSERT_TRUE(testsupport::waitUntil([&] { return notes.contains(LifeSquareObserverInterface::kCommunityTagsChange); },
                                           testsupport::kBackendPatience));
        ASSERT_EQ(objects.size(), 1);
        EXPECT_EQ(objects.first().value(u"id"_s).toULongLong(), kStudentsCommunity);
        EXPECT_EQ(objects.first().value(u"tags"_s).value<QList<std::shared_ptr<TagInfo>>>().size(), count);
        // Compared as vectors: two empty QLists may hold a null and a non-null buffer.
        const QList<quint64> stored = tagIds(loadCommunity(kStudentsCommunity));
        EXPECT_EQ(std::vector<quint64>(stored.begin(), stored.end()), std::vector<quint64>(chosen.begin(), chosen.end()));
        EXPECT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }, testsupport::kBackendPatience));
    }
}

TEST_F(CommunityEditTest, TheAvatarKeyIsWhatFollowsTheLastAvatarSlashDecoded)
{
    struct Case {
        QString url;
        std::optional<QString> key;
    };
    const Case cases[] = {
        {u"https://127.0.0.1:1/life/api/communities/102/avatar/abc_1.jpg"_s, u"abc_1.jpg"_s},
        {u"https://127.0.0.1:1/avatar/x/avatar/last.jpg"_s, u"last.jpg"_s},
        {u"https://127.0.0.1:1/life/api/communities/102/picture.jpg"_s, std::nullopt},
        {u"https://127.0.0.1:1/life/api/communities/102/avatar/a%20b%2Bc.jpg"_s, u"a b+c.jpg"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(communityAvatarKeyFromUrl(c.url), c.key) << c.url.toStdString();
}

TEST_F(CommunityEditTest, TheIntroductionEditorChecksTheTextAndChangesTheRecordOnlyOnSuccess)
{
    ASSERT_FALSE(signInStudent().isEmpty());
    auto record = loadCommunity(kStudentsCommunity);
    ASSERT_NE(record, nullptr);
    const QString original = record->intro;
    const QString empty = platform::localizedString(u"CommunityAndTeam_Create_Intro_Empty"_s);
    const QString tooLong = platform::localizedString(u"CommunityAndTeam_Create_Input_Length_Is_Over"_s);
    struct Case {
        const char* name;
        QString text;
        int failingStatus; // 0: the server takes it
        QString message;
        bool sent;
    };
    const Case cases[] = {
        {"141 refused", QString(141, u'简'), 0, tooLong, false},
        {"blanks refused", u"  \n \t "_s, 0, empty, false},
        {"unchanged refused", original, 0, u"简介并未发生改变！请重新输入！"_s, false},
        {"a failure keeps the old text", u"新的简介"_s, 500, QString(), false},
        {"140 sent with leading blanks", u"  "_s + QString(138, u'新'), 0, u"修改简介成功"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        ProgressHUDEx::instance().hide(false);
        const QString before = record->intro;
        auto* editor = ZqBaseViewController::create<ChangeIntroViewController>();
        editor->setIntro(record->intro);
        editor->setCommunityDetailInfo(record);
        editor->setIsCommunity(true);
        showPushed(editor);
        editor->introTextView()->setText(c.text);
        if (c.failingStatus)
            script(u"/life/api/communities/%1"_s.arg(kStudentsCommunity), c.failingStatus, QJsonObject{{u"message"_s, u"busy"_s}});
        uikittest::tapView(editor->commitButton());
        if (c.sent) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return !notes.isEmpty(); }, testsupport::kBackendPatience));
            EXPECT_EQ(record->intro, c.text);
            EXPECT_EQ(loadCommunity(kStudentsCommunity)->intro, c.text);
            EXPECT_EQ(hudText(), c.message);
        } else if (c.failingStatus) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return editor->commitButton()->isUserInteractionEnabled(); },
                                               testsupport::kBackendPatience));
            EXPECT_EQ(record->intro, before);
            EXPECT_TRUE(notes.isEmpty());
        } else {
            EXPECT_EQ(hudText(), c.message);
            EXPECT_EQ(record->intro, before);
            EXPECT_TRUE(editor->commitButton()->isUserInteractionEnabled());
        }
        if (c.failingStatus == 0 && !c.sent && c.text.size() == 141)
            uikittest::saveGalleryImage(u"community_intro_editor.png"_s);
        window->setRootViewController(nullptr);
    }
}

TEST_F(CommunityEditTest, AnAvatarUploadShowsTheCutAndTellsTheScreensAndAFailureKeepsTheOldOne)
{
    ASSERT_FALSE(signInStudent().isEmpty());
    auto record = loadCommunity(kStudentsCommunity);
    ASSERT_NE(record, nullptr);
    auto* page = CommunityInfoViewController::createWithCommunityDetailInfo(record, kStudentsCommunity);
    showPushed(page);
    page->contentTableView()->layoutIfNeeded();
    auto* handler = dynamic_cast<CommunityDetailInfoCellHandler*>(page->cellHandler());
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->cell(), nullptr);

    // A noisy picture compresses badly, so its upload needs several blocks.
    QImage noisy(640, 640, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, random->generate() | 0xff000000u);
    const UIImage cut(noisy);

    handler->uploadAvatar(cut);
    ASSERT_TRUE(testsupport::waitUntil([&] { return notes.contains(LifeSquareObserverInterface::kCommunityAvatarChange); },
                                       testsupport::kBackendPatience));
    EXPECT_EQ(hudText(), u"更换头像成功"_s);
    EXPECT_EQ(objects.last().value(u"id"_s).toULongLong(), kStudentsCommunity);
    EXPECT_NE(record->avatar, QString());
    CommunityDetailInfoCell* cell = handler->cell();
    EXPECT_EQ(cell->avatarCell()->backImageView()->image().image().size(), noisy.size());

    // A failed upload leaves the avatar as it was.
    notes.clear();
    const QString avatarBefore = record->avatar;
    script(u"/life/api/communities/%1/avatar"_s.arg(kStudentsCommunity), 500, QJsonObject{{u"message"_s, u"busy"_s}}, 10);
    handler->uploadAvatar(cut);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !hudText().isEmpty() && hudText() != u"更换头像成功"_s; },
                                       testsupport::kBackendPatience));
    EXPECT_EQ(hudText(), GroupService::kUploadAvatarFailed);
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(record->avatar, avatarBefore);
}

} // namespace

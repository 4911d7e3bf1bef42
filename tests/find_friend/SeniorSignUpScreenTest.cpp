// The tutor sign-up form against the stand-in backend, driven offscreen like a finger: 杨志强, a
// senior who has not signed up, with a profile the test shapes (avatar, declaration, type);
// the checks before a first sign-up and an update, the bodies the backend gets, the row editors
// (home town, high school with the editor's school search, declaration), the avatar menu and
// an upload, and an opening without network.
#include "WelcomeScreenTest.h"

#include "find_friend/junior_and_senior/controller/MyJuniorBrotherAndSisterViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"
#include "find_friend/junior_and_senior/db/JuniorAndSeniorDao.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/EditInfoViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "photowall/core/PhotoWallInterfaceInstance.h"

#include "org/TovaneUnvOrgInterface.h"
#include "org/manager/BaseOrgUpdateManager.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/picker/ActionSheetPicker.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace senior_sign_up_screen_test {

// 杨志强: a senior of 2023 from 福州 (350100), of 福州第三中学 (35010002), no tutor.
constexpr quint64 kSenior = 100026;
const QString kSeniorNumber = u"2023130106"_s;
const QString kDeclaration = u"欢迎学弟学妹来福州！"_s;

// The user module as far as the form needs it: the login user's profile from the server (or a
// failure) and from the cache, and the signature notices to the IM link.
class FakeProfiles : public UserInterface {
public:
    void userInfoFromNetWithUid(std::uint64_t, UserInfoCompletion complete) override
    {
        if (netFails)
            complete(nullptr, UserInfoCacheType::None, platform::Error::make(u"test"_s, 1, u"offline"_s));
        else
            complete(std::make_shared<DetailUserInfo>(profile), UserInfoCacheType::Server, std::nullopt);
    }
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t, ErrorOut) override
    {
        return std::make_shared<DetailUserInfo>(profile);
    }
    void signChange(const QString& signature) override { signChanges.append(signature); }

    DetailUserInfo profile;
    bool netFails = false;
    QStringList signChanges;
};

// Counts the photo wall's cache removals of each user.
class CountingPhotoWall : public PhotoWallInterfaceInstance {
public:
    void removeAvatarSDImageCacheForUid(std::uint64_t uid) override { removed.append(u"avatar %1"_s.arg(uid)); }
    void removePortraitSDImageCacheForUid(std::uint64_t uid) override { removed.append(u"portrait %1"_s.arg(uid)); }
    void removePhotoWallSDImageCacheForUid(std::uint64_t uid) override { removed.append(u"photowall %1"_s.arg(uid)); }

    QStringList removed;
};

class SeniorSignUpScreenTest : public WelcomeScreenTest {
protected:
    void SetUp() override
    {
        WelcomeScreenTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        becomeStudent(kSenior, kSeniorNumber);
        users->profile.qwUid = kSenior;
        users->profile.strUserName = u"杨志强"_s;
        users->profile.dwType = SeniorSignUpViewController::kStudentType;
        users->profile.dwUnitID = kUnit;
        users->profile.strSignature = kDeclaration;
        users->profile.strProvince = u"福建省"_s;
        users->profile.strCity = u"福州市"_s;
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kUserInterface, [this] { return users; });
        registry.registerCreator(InterfaceFactory::kPhotoWallInterface, [this] { return photoWall; });
        TovaneUnvOrgInterface::registerInterface(registry);
        ASSERT_TRUE(std::dynamic_pointer_cast<TovaneUnvOrgInterface>(registry.orgInterface()));
        // Made at login: the student information is asked through it.
        BaseOrgUpdateManager::instance()->createOrgRequestManager();
        PersonalHomeInterfaceInstance::registerInterface(registry);
    }
    void TearDown() override
    {
        platform::Bundle::setMainResourcePath(QString());
        WelcomeScreenTest::TearDown();
    }

    // Opens the form and waits until it shows the profile (or, offline, its button state).
    SeniorSignUpViewController* openForm(bool waitForProfile = true)
    {
        auto* form = ZqBaseViewController::create<SeniorSignUpViewController>();
        push(form);
        if (waitForProfile)
            EXPECT_TRUE(waitFor([&] { return !form->dataArray().isEmpty() && !form->maskView(); }));
        EXPECT_TRUE(countedWorkDone());
        advance(50ms);
        return form;
    }
    static UITableViewCell* row(SeniorSignUpViewController* form, int section, int index)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(index, section);
        return form->singUpInfoTableView()->cellForRowAtIndexPath(path);
    }
    // The text the row's value shows.
    static QString shownValue(SeniorSignUpViewController* form, int section, int index)
    {
        UITableViewCell* cell = row(form, section, index);
        for (UIView* view : cell->contentView()->subviews()) {
            if (auto* field = dynamic_cast<UITextField*>(view))
                return field->text();
            if (auto* label = dynamic_cast<UILabel*>(view); label && label != cell->textLabel())
                return label->text();
        }
        return QString();
    }
    void tapRow(SeniorSignUpViewController* form, int section, int index)
    {
        uikittest::tapView(row(form, section, index));
        advance(400ms);
    }
    void tapButton(SeniorSignUpViewController* form)
    {
        uikittest::tapView(form->applySeniorBtn());
        advance(50ms);
    }
    int requestsOn(const QString& path)
    {
        int count = 0;
        for (const auto& request : server().requests())
            count += request.path() == path ? 1 : 0;
        return count;
    }
    QJsonObject lastBody(const QString& path) { return lastRequest(path).jsonBody().object(); }
    // Waits until the path had so many requests and the form's overlay went with the answer.
    [[nodiscard]] bool answered(SeniorSignUpViewController* form, const QString& path, int requests)
    {
        return waitFor([&] { return requestsOn(path) >= requests && !form->maskView(); }) && countedWorkDone();
    }
    void storeSeniorRole(bool tutor)
    {
        ASSERT_TRUE(JuniorAndSeniorDao::instance().insertMyStudentSeniorRoleRecordWithCurrentUid(kSenior, false, tutor));
    }
    // The label of the message overlay while it shows, else "".
    static QString overlayLabel()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    static QString buttonTitle(SeniorSignUpViewController* form)
    {
        return form->applySeniorBtn()->titleForState(UIControlStateFlag::Normal);
    }
    static QStringList sheetTitles(UIActionSheet* sheet)
    {
        QStringList titles;
        for (int i = 0; i < sheet->numberOfButtons(); ++i)
            titles.append(sheet->buttonTitleAtIndex(i));
        return titles;
    }
    UIActionSheet* openAvatarMenu(SeniorSignUpViewController* form)
    {
        uikittest::tapView(form->avatarView());
        advance(400ms);
        const QList<UIActionSheet*> sheets = uikittest::shownSheets();
        return sheets.isEmpty() ? nullptr : sheets.last();
    }

    std::shared_ptr<FakeProfiles> users = std::make_shared<FakeProfiles>();
    std::shared_ptr<CountingPhotoWall> photoWall = std::make_shared<CountingPhotoWall>();
};

const QString kAddPath = u"/pwlqs/older/addOlderStudent"_s;
const QString kUpdatePath = u"/pwlqs/older/updateOlderStudent"_s;
const QString kModifyPath = u"/api/student/modify"_s;
const QString kSignaturePath = u"/api/user/signature_edit"_s;

TEST_F(SeniorSignUpScreenTest, TheFormShowsTheProfileAndTheStudentInformation)
{
    SeniorSignUpViewController* form = openForm();
    EXPECT_TRUE(headerShows(form, u"报名信息"_s));
    ASSERT_EQ(form->dataArray().size(), 3);
    EXPECT_EQ(form->nativeName(), u"福建 福州"_s);
    EXPECT_EQ(form->schoolName(), u"福州第三中学"_s);
    EXPECT_EQ(row(form, 0, 0)->textLabel()->text(), u"头像"_s);
    EXPECT_EQ(shownValue(form, 1, 0), u"福建 福州"_s);
    EXPECT_EQ(shownValue(form, 1, 1), u"福州第三中学"_s);
    EXPECT_EQ(row(form, 2, 0)->textLabel()->text(), u"宣言"_s);
    EXPECT_EQ(shownValue(form, 2, 0), kDeclaration);
    EXPECT_EQ(form->singUpInfoTableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 64);
    EXPECT_EQ(form->singUpInfoTableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)).height(), 39);
    EXPECT_EQ(form->seniorInfoDic().value(u"birthPlace"_s).toString(), u"350100"_s);
    EXPECT_EQ(form->seniorInfoDic().value(u"grade"_s).toString(), u"35010002"_s);
    EXPECT_EQ(buttonTitle(form), u"确认提交"_s);
    uikittest::saveGalleryImage(u"find_friend_senior_sign_up.png"_s);
}

TEST_F(SeniorSignUpScreenTest, AFirstSignUpChecksAvatarHomeTownAndDeclarationInThatOrder)
{
    struct Case {
        const char* what;
        std::uint32_t sysAvatar;
        bool homeTown;
        QString declaration;
        QString toast;
    };
    const Case cases[] = {
        {"a system avatar, with nothing else either", 3, false, QString(), u"请你先设置好你的头像"_s},
        {"no home town, no declaration", 0, false, QString(), u"请你先设置你的籍贯"_s},
        {"no declaration", 0, true, QString(), u"请你先设置你的宣言"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        users->profile.dwSysAvatar = c.sysAvatar;
        users->profile.strSignature = c.declaration;
        if (!c.homeTown)
            script(u"/api/class/studentinfo"_s, 200, QJsonObject{{u"uid"_s, qint64(kSenior)}, {u"nativecode"_s, u""_s}}, true);
        SeniorSignUpViewController* form = openForm();
        tapButton(form);
        EXPECT_TRUE(shownErrorToasts().contains(c.toast)) << shownErrorToasts().join(u' ').toStdString();
        advance(3s);
        navigation->popToRootViewControllerAnimated(false);
        advance(100ms);
    }
    EXPECT_EQ(requestsOn(kAddPath), 0);
}

TEST_F(SeniorSignUpScreenTest, AFirstSignUpSendsTheWholeFormAndOpensTheJuniors)
{
    storeSeniorRole(false);
    std::atomic<int> saved{0};
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        WelcomeNewCategoryService::kSaveNewStudentInfoSuccess, [&](const platform::Notification&) { ++saved; });
    SeniorSignUpViewController* form = openForm();
    tapButton(form);
    ASSERT_TRUE(waitFor([&] { return topScreen() != form; }));
    EXPECT_TRUE(dynamic_cast<MyJuniorBrotherAndSisterViewController*>(topScreen())) << "the tutor's juniors list";
    EXPECT_TRUE(shownErrorToasts().contains(u"报名成功,请耐心等待新生的到来"_s));
    EXPECT_TRUE(form->isTutorSenior());
    EXPECT_EQ(buttonTitle(form), u"提交修改"_s);
    const QJsonObject body = lastBody(kAddPath);
    EXPECT_EQ(body.value(u"uuid"_s).toString(), QString::number(kSenior));
    EXPECT_EQ(body.value(u"uintid"_s).toString(), QString::number(kUnit));
    EXPECT_EQ(body.value(u"birthPlace"_s).toString(), u"350100"_s);
    EXPECT_EQ(body.value(u"grade"_s).toString(), u"35010002"_s);
    EXPECT_EQ(body.value(u"headIcon"_s).toString(), u""_s);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(body.value(u"declares"_s).toString().toLatin1())), kDeclaration);
    ASSERT_TRUE(countedWorkDone());
    EXPECT_TRUE(JuniorAndSeniorDao::instance().getMyTutorSeniorStatusWithCurrentUid(kSenior));
    EXPECT_EQ(saved, 1);

    // An update from the same screen still names the unit.
    navigation->popToViewController(form, false);
    advance(100ms);
    tapButton(form);
    ASSERT_TRUE(waitFor([&] { return requestsOn(kUpdatePath) == 1 && shownErrorToasts().contains(u"修改信息成功"_s); }));
    EXPECT_EQ(lastBody(kUpdatePath).value(u"uintid"_s).toString(), QString::number(kUnit));

    // One from a form opened afresh, which reads the stored tutor flag, does not.
    navigation->popToRootViewControllerAnimated(false);
    advance(3s);
    SeniorSignUpViewController* fresh = openForm();
    EXPECT_EQ(buttonTitle(fresh), u"提交修改"_s);
    tapButton(fresh);
    ASSERT_TRUE(waitFor([&] { return requestsOn(kUpdatePath) == 2 && shownErrorToasts().contains(u"修改信息成功"_s); }));
    const QJsonObject update = lastBody(kUpdatePath);
    EXPECT_FALSE(update.contains(u"uintid"_s));
    EXPECT_EQ(update.value(u"uuid"_s).toString(), QString::number(kSenior));
    EXPECT_EQ(requestsOn(kAddPath), 1);
}

// The refusal says why in the server's words.
TEST_F(SeniorSignUpScreenTest, ARefusedSignUpLeavesTheButtonToTryAgain)
{
    script(kAddPath, 500, QJsonObject{{u"msg"_s, u"服务器忙"_s}});
    SeniorSignUpViewController* form = openForm();
    tapButton(form);
    ASSERT_TRUE(waitFor([&] { return shownErrorToasts().contains(u"服务器忙"_s); }));
    EXPECT_FALSE(form->isTutorSenior());
    EXPECT_EQ(buttonTitle(form), u"确认提交"_s);
    EXPECT_TRUE(form->applySeniorBtn()->isUserInteractionEnabled());
    EXPECT_EQ(topScreen(), form);
}

TEST_F(SeniorSignUpScreenTest, AnUpdateWithoutDeclarationSaysSoForASecondAndSendsNothing)
{
    storeSeniorRole(true);
    users->profile.strSignature = QString();
    SeniorSignUpViewController* form = openForm();
    ASSERT_EQ(buttonTitle(form), u"提交修改"_s);
    tapButton(form);
    EXPECT_EQ(overlayLabel(), u"宣言不能为空"_s);
    advance(1100ms);
    EXPECT_EQ(overlayLabel(), QString());
    EXPECT_EQ(requestsOn(kUpdatePath), 0);
}

TEST_F(SeniorSignUpScreenTest, HomeTownChangesSendAStudentsCodeOrAnotherUsersNames)
{
    SeniorSignUpViewController* form = openForm();
    // The row opens the province and city picker; its first province and city are Beijing's.
    tapRow(form, 1, 0);
    const QList<ActionSheetPicker*> pickers = uikittest::subviewsOfType<ActionSheetPicker>(form->view());
    ASSERT_EQ(pickers.size(), 1);
    uikittest::tapView(pickers.first()->doneButton());
    ASSERT_TRUE(answered(form, kModifyPath, 1));
    EXPECT_EQ(lastBody(kModifyPath), (QJsonObject{{u"nativecode"_s, u"110100"_s}, {u"uid"_s, qint64(kSenior)}}));
    EXPECT_TRUE(shownErrorToasts().contains(u"修改成功"_s));

    // The same province and city as the profile's change nothing.
    form->homeTownChosen(QNSectionDataModel::initWithCode(u"350000"_s, 1, u"福建省"_s),
                         QNSectionDataModel::initWithCode(u"350100"_s, 2, u"福州市"_s));
    // No province is refused.
    form->homeTownChosen(std::nullopt, std::nullopt);
    EXPECT_TRUE(shownErrorToasts().contains(u"省份必须填写"_s));
    advance(500ms);
    EXPECT_EQ(requestsOn(kModifyPath), 1);

    // A user who is no student sends the names.
    navigation->popToRootViewControllerAnimated(false);
    users->profile.dwType = 1;
    SeniorSignUpViewController* other = openForm();
    EXPECT_EQ(shownValue(other, 1, 0), QString());
    other->homeTownChosen(QNSectionDataModel::initWithCode(u"350000"_s, 1, u"福建省"_s),
                          QNSectionDataModel::initWithCode(u"350200"_s, 2, u"厦门市"_s));
    ASSERT_TRUE(answered(other, kModifyPath, 2));
    EXPECT_EQ(lastBody(kModifyPath),
              (QJsonObject{{u"province"_s, u"福建省"_s}, {u"city"_s, u"厦门市"_s}, {u"uid"_s, qint64(kSenior)}}));
}

TEST_F(SeniorSignUpScreenTest, TheHighSchoolEditorTakesOnlyAKnownSchoolOrNone)
{
    SeniorSignUpViewController* form = openForm();
    tapRow(form, 1, 1);
    auto* editor = dynamic_cast<EditInfoViewController*>(topScreen());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->editTitle(), u"高中"_s);
    EXPECT_TRUE(editor->isOpenSearching());
    EXPECT_FALSE(editor->isShowSaveHud());
    EXPECT_EQ(editor->currentText(), u"福州第三中学"_s);

    // Typing lists the matching schools; an unchanged name saves nothing.
    editor->setCurrentText(QString());
    uikittest::typeInto(editor->textField(), u"厦门"_s);
    EXPECT_EQ(editor->searchDatas().size(), 2);
    uikittest::saveGalleryImage(u"find_friend_high_school_search.png"_s);
    editor->setCurrentText(u"福州第三中学"_s);
    editor->save();
    advance(400ms);
    EXPECT_EQ(topScreen(), form);
    EXPECT_EQ(requestsOn(kModifyPath), 0);

    // An unknown name is refused for 1.5 s and the editor stays.
    tapRow(form, 1, 1);
    editor = dynamic_cast<EditInfoViewController*>(topScreen());
    ASSERT_TRUE(editor);
    editor->setCurrentText(u"不存在的中学"_s);
    editor->save();
    EXPECT_EQ(overlayLabel(), EditInfoViewController::kUnknownSchoolText);
    advance(1600ms);
    EXPECT_EQ(overlayLabel(), QString());
    EXPECT_EQ(topScreen(), editor);

    // A tapped match is the exact name: its code is sent.
    editor->setCurrentText(QString());
    uikittest::typeInto(editor->textField(), u"双十"_s);
    ASSERT_EQ(editor->searchDatas().size(), 1);
    uikittest::tapView(editor->searchTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    EXPECT_EQ(editor->currentText(), u"厦门双十中学"_s);
    editor->save();
    ASSERT_TRUE(answered(form, kModifyPath, 1));
    EXPECT_EQ(lastBody(kModifyPath).value(u"highschoolcode"_s).toString(), u"35020002"_s);
    ASSERT_TRUE(waitFor([&] { return form->schoolName() == u"厦门双十中学"_s; }));
    EXPECT_EQ(shownValue(form, 1, 1), u"厦门双十中学"_s);

    // An emptied field clears the school (once the toast of the change has gone).
    advance(3s);
    tapRow(form, 1, 1);
    editor = dynamic_cast<EditInfoViewController*>(topScreen());
    ASSERT_TRUE(editor);
    editor->setCurrentText(QString());
    editor->save();
    ASSERT_TRUE(answered(form, kModifyPath, 2));
    EXPECT_EQ(lastBody(kModifyPath).value(u"highschoolcode"_s).toString(), u""_s);
}

TEST_F(SeniorSignUpScreenTest, ANewDeclarationIsSentToldToTheIMLinkAndAnnounced)
{
    QStringList announced;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        PersonHomeViewController::kSignatureChangedNotification, [&](const platform::Notification& notification) {
            if (const QString* text = std::any_cast<QString>(&notification.object))
                announced.append(*text);
        });
    SeniorSignUpViewController* form = openForm();
    tapRow(form, 2, 0);
    auto* editor = dynamic_cast<EditInfoViewController*>(topScreen());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->editTitle(), u"宣言"_s);
    EXPECT_FALSE(editor->isSingleLine());
    EXPECT_EQ(editor->inputLimit(), 128);
    // The same text sends nothing.
    editor->save();
    advance(400ms);
    EXPECT_EQ(requestsOn(kSignaturePath), 0);

    tapRow(form, 2, 0);
    editor = dynamic_cast<EditInfoViewController*>(topScreen());
    ASSERT_TRUE(editor);
    editor->setCurrentText(u"有问题尽管问"_s);
    editor->save();
    ASSERT_TRUE(answered(form, kSignaturePath, 1));
    ASSERT_TRUE(waitFor([&] { return shownValue(form, 2, 0) == u"有问题尽管问"_s; }));
    EXPECT_EQ(users->signChanges, QStringList{u"有问题尽管问"_s});
    EXPECT_EQ(CurUserInfo::instance().detailUserInfo()->strSignature, u"有问题尽管问"_s);
    EXPECT_EQ(announced, QStringList{u"有问题尽管问"_s});
}

TEST_F(SeniorSignUpScreenTest, TheAvatarMenuOffersTheLargeAvatarOnlyForAnOwnPhoto)
{
    users->profile.dwSysAvatar = 4;
    SeniorSignUpViewController* form = openForm();
    UIActionSheet* menu = openAvatarMenu(form);
    ASSERT_TRUE(menu);
    EXPECT_EQ(sheetTitles(menu), (QStringList{u"更换头像"_s, u"取消"_s}));
    uikittest::pressSheetButton(menu, u"更换头像"_s);
    advance(400ms);
    const QList<UIActionSheet*> sheets = uikittest::shownSheets();
    ASSERT_FALSE(sheets.isEmpty());
    EXPECT_EQ(sheetTitles(sheets.last()), (QStringList{u"拍照"_s, u"从相册中选择"_s, u"取消"_s}));
    uikittest::pressSheetButton(sheets.last(), u"取消"_s);
    advance(400ms);

    // An upload replaces the system avatar: the caches are dropped, the notice goes out, the
    // menu offers the large avatar and the sign-up passes the avatar check.
    int notices = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        PersonalHomeInterfaceInstance::kLoginUserAvatarUpdatedNotification, [&](const platform::Notification&) { ++notices; });
    QImage picture(320, 320, QImage::Format_RGB32);
    picture.fill(Qt::red);
    form->peopleAvatarMgr()->uploadAvatarImage(UIImage(picture), UIImage(picture));
    // The upload drops the login user's avatar pictures for every page; the form then drops its
    // own three.
    ASSERT_TRUE(waitFor([&] { return photoWall->removed.size() == 5; }));
    EXPECT_EQ(photoWall->removed, (QStringList{u"avatar %1"_s.arg(kSenior), u"portrait %1"_s.arg(kSenior),
                                               u"avatar %1"_s.arg(kSenior), u"portrait %1"_s.arg(kSenior),
                                               u"photowall %1"_s.arg(kSenior)}));
    // The upload's own notice, then the form's.
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(form->sysAvatarImgID(), 0);
    ASSERT_TRUE(waitFor([&] { return !form->upAvatarActivityView()->isAnimating(); }));
    menu = openAvatarMenu(form);
    ASSERT_TRUE(menu);
    EXPECT_EQ(sheetTitles(menu), (QStringList{u"更换头像"_s, u"查看大头像"_s, u"取消"_s}));
    uikittest::pressSheetButton(menu, u"取消"_s);
    advance(400ms);
    tapButton(form);
    ASSERT_TRUE(waitFor([&] { return requestsOn(kAddPath) == 1; }));
}

TEST_F(SeniorSignUpScreenTest, OfflineTheFormIsEmptyAndTheButtonFollowsTheStoredState)
{
    for (const bool tutor : {false, true}) {
        SCOPED_TRACE(tutor ? "a tutor" : "no tutor");
        if (tutor)
            storeSeniorRole(true);
        services.reachability->setStatus(platform::NetworkStatus::NotReachable);
        SeniorSignUpViewController* form = openForm(false);
        EXPECT_TRUE(form->dataArray().isEmpty());
        EXPECT_EQ(form->singUpInfoTableView()->numberOfSections(), 0);
        EXPECT_EQ(buttonTitle(form), tutor ? u"提交修改"_s : u"确认提交"_s);
        tapButton(form);
        advance(3s);
        navigation->popToRootViewControllerAnimated(false);
        advance(100ms);
    }
    EXPECT_EQ(requestsOn(kAddPath) + requestsOn(kUpdatePath), 0);
}

TEST_F(SeniorSignUpScreenTest, AProfileFromTheCacheKeepsItsSystemAvatar)
{
    users->netFails = true;
    users->profile.dwSysAvatar = 2;
    SeniorSignUpViewController* form = openForm();
    EXPECT_EQ(form->sysAvatarImgID(), 2);
    EXPECT_EQ(shownValue(form, 2, 0), kDeclaration);
    tapButton(form);
    EXPECT_TRUE(shownErrorToasts().contains(u"请你先设置好你的头像"_s));
    EXPECT_EQ(requestsOn(kAddPath), 0);
}

} // namespace senior_sign_up_screen_test

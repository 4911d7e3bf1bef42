// The name, introduction and avatar fields of the community and team forms: what they judge
// while the user types (committed text only under a Chinese input method), which tip requests
// they send to a form that shows tips the way the create screens do, and the blurred avatar.
#include "square/view/form/CreateCommunityAndTeamAvatarView.h"
#include "square/view/form/CreateCommunityAndTeamIntroTextView.h"
#include "square/view/form/CreateCommunityAndTeamNameView.h"
#include "square/view/form/detail/ComposingText.h"

#include "ui_framework/image/ImageBlur.h"
#include "ui_framework/view/CircleAvatarView.h"


#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include "uikittest/UIKitTestSupport.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

QString fieldsOverLength()
{
    return platform::localizedString(u"CommunityAndTeam_Create_Input_Length_Is_Over"_s);
}

QString fieldsIllegalName()
{
    return platform::localizedString(u"CommunityAndTeam_Create_Name_Illegal"_s);
}

// Shows and hides tips as the create screens do: a shown tip keeps its flag and marker, a hide
// clears them. Every request is recorded.
class FormFieldsTipOwner : public CommunityAndTeamNameViewDelegate, public CreateCommunityAndTeamIntroViewDelegate {
public:
    CreateCommunityAndTeamNameView* name = nullptr;
    CreateCommunityAndTeamIntroTextView* intro = nullptr;
    std::optional<QString> nameTip;
    std::optional<QString> introTip;
    std::vector<std::optional<QString>> nameRequests;
    std::vector<std::optional<QString>> introRequests;
    int nexts = 0;

    void showNameLimitMessage(const std::optional<QString>& message) override
    {
        nameRequests.push_back(message);
        if (message) {
            nameTip = message;
            name->setIsShowTipView(true);
            name->nameFaileImageView()->setHidden(false);
        } else if (nameTip) {
            nameTip.reset();
            name->setIsShowTipView(false);
            name->nameFaileImageView()->setHidden(true);
        }
    }
    void gotoNextEvent() override { ++nexts; }
    void showIntroLimitMessage(const std::optional<QString>& message) override
    {
        introRequests.push_back(message);
        if (!introTip) {
            introTip = message;
            intro->setIsShowIntroTipView(true);
            intro->introFaileImageView()->setHidden(false);
        } else {
            introTip.reset();
            intro->setIsShowIntroTipView(false);
            intro->introFaileImageView()->setHidden(true);
        }
    }
};

class FormFieldsTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        name = new CreateCommunityAndTeamNameView(QRectF(0, 100, 320, 70), u"团体名称"_s);
        intro = new CreateCommunityAndTeamIntroTextView(QRectF(0, 180, 320, 162), u"团体简介"_s);
        owner.name = name;
        owner.intro = intro;
        name->setDelegate(&owner);
        intro->setDelegate(&owner);
        window->addSubview(name);
        window->addSubview(intro);
    }
    void TearDown() override
    {
        square_form::setInputModePrimaryLanguage(std::nullopt);
        name->setDelegate(nullptr);
        intro->setDelegate(nullptr);
        UIImage::setSearchPaths({});
        UIKitTest::TearDown();
    }

    static void sendKey(QWidget* editor, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &release);
    }
    static void compose(QWidget* editor, const QString& preedit)
    {
        QInputMethodEvent event(preedit, {});
        QCoreApplication::sendEvent(editor, &event);
    }
    QLineEdit* nameEditor() const { return name->nameTextField()->findChild<QLineEdit*>(); }
    QTextEdit* introEditor() const { return intro->introTextView()->findChild<QTextEdit*>(); }
    bool nameMarkerShown() const { return !name->nameFaileImageView()->isHidden(); }
    bool introMarkerShown() const { return !intro->introFaileImageView()->isHidden(); }

    FormFieldsTipOwner owner;
    CreateCommunityAndTeamNameView* name = nullptr;       // owned by the window
    CreateCommunityAndTeamIntroTextView* intro = nullptr; // owned by the window
};

} // namespace

TEST_F(FormFieldsTest, NamesAreJudgedAsTyped)
{
    const QString thirty = u"ab_12"_s + QString(25, u'团');
    struct Case {
        const char* what;
        QString typed;
        std::optional<QString> tip;
    } cases[] = {
        {"nothing typed", u""_s, std::nullopt},
        {"30 letters, digits, underscores and ideographs", thirty, std::nullopt},
        {"31 Chinese characters", QString(31, u'团'), fieldsOverLength()},
        {"a hyphen", u"校园-社团"_s, fieldsIllegalName()},
        {"a blank", u"校园 社团"_s, fieldsIllegalName()},
        {"an ideograph past U+9FA5", u"社团\u9fa6"_s, fieldsIllegalName()},
        // The over-length tip is shown first; the illegal character that follows leaves it.
        {"a second fault while a tip shows", QString(31, u'团') + u"-"_s, fieldsOverLength()},
        {"an illegal character, then a second one", u"a-b c"_s, fieldsIllegalName()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        name->nameTextField()->setText(QString());
        name->textFiledEditChanged();
        owner.nameRequests.clear();
        uikittest::typeInto(name->nameTextField(), c.typed);
        EXPECT_EQ(name->nameTextField()->text(), c.typed);
        EXPECT_EQ(owner.nameTip, c.tip);
        EXPECT_EQ(nameMarkerShown(), c.tip.has_value());
        EXPECT_EQ(name->isShowTipView(), c.tip.has_value());
        // A tip is asked for once, however many bad characters follow.
        EXPECT_LE(std::count_if(owner.nameRequests.begin(), owner.nameRequests.end(),
                                [](const auto& request) { return request.has_value(); }),
                  1);
    }
}

TEST_F(FormFieldsTest, DeletingBackToAnAcceptableNameHidesTheTipAndMarker)
{
    uikittest::typeInto(name->nameTextField(), QString(31, u'团'));
    ASSERT_EQ(owner.nameTip, fieldsOverLength());
    sendKey(nameEditor(), Qt::Key_Backspace);
    EXPECT_EQ(name->nameTextField()->text().size(), 30);
    EXPECT_FALSE((owner.nameTip).has_value());
    EXPECT_FALSE(nameMarkerShown());
    EXPECT_FALSE(name->isShowTipView());
    EXPECT_FALSE((owner.nameRequests.back()).has_value());
}

TEST_F(FormFieldsTest, AnEmptyNameCountsAsMatching)
{
    EXPECT_TRUE(name->isMatchRegex(QString()));
    EXPECT_TRUE(name->isMatchRegex(u"Ab_9团体"_s));
    EXPECT_FALSE(name->isMatchRegex(u"团体!"_s));
    EXPECT_EQ(name->regexString(), u"^[a-zA-Z0-9_\u4e00-\u9fa5]+$"_s);
}

// Three pinyin letters composed after 29 committed characters: only the 29 are judged under a
// Chinese input method, while another input method counts the letters (32, over-length).
TEST_F(FormFieldsTest, TheNameIgnoresTextStillComposedUnderBothChineseInputMethods)
{
    struct Case {
        QString language;
        bool tip;
    } cases[] = {{u"zh-Hans"_s, false}, {u"zh-Hant"_s, false}, {u"en-US"_s, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        square_form::setInputModePrimaryLanguage(c.language);
        uikittest::typeInto(name->nameTextField(), QString(29, u'团'));
        compose(nameEditor(), u"abc"_s);
        EXPECT_EQ(name->nameTextField()->markedText(), u"abc"_s);
        EXPECT_EQ(owner.nameTip.has_value(), c.tip);
        EXPECT_EQ(nameMarkerShown(), c.tip);
        if (!c.tip) {
            EXPECT_EQ(name->stringBefore(), QString(29, u'团'));
        }
        // Committing the letters makes them count in every case.
        QInputMethodEvent commit;
        commit.setCommitString(u"abc"_s);
        QCoreApplication::sendEvent(nameEditor(), &commit);
        EXPECT_EQ(owner.nameTip, fieldsOverLength());
        name->nameTextField()->resignFirstResponder();
        name->nameTextField()->setText(QString());
        name->textFiledEditChanged();
        ASSERT_FALSE((owner.nameTip).has_value());
    }
}

TEST_F(FormFieldsTest, ACompositionWithNothingCommittedBeforeItClearsTheTipAndMarker)
{
    square_form::setInputModePrimaryLanguage(u"zh-Hans"_s);
    uikittest::typeInto(name->nameTextField(), u"-"_s);
    ASSERT_EQ(owner.nameTip, fieldsIllegalName());
    sendKey(nameEditor(), Qt::Key_Backspace);
    ASSERT_FALSE((owner.nameTip).has_value());
    // The owner raises a tip of its own (an empty name on submission) while the field is focused.
    owner.showNameLimitMessage(u"团体名称不可为空！"_s);
    ASSERT_TRUE(nameMarkerShown());
    compose(nameEditor(), u"n"_s);
    EXPECT_FALSE((owner.nameTip).has_value());
    EXPECT_FALSE(nameMarkerShown());
    EXPECT_FALSE(name->isShowTipView());
    EXPECT_FALSE((name->stringBefore()).has_value());
}

TEST_F(FormFieldsTest, BeginningToEditAnAcceptableNameHidesTheOwnersTip)
{
    name->nameTextField()->setText(u"已有的团体"_s);
    owner.showNameLimitMessage(u"该名称已被使用"_s);
    ASSERT_TRUE(name->isShowTipView());
    uikittest::tapView(name->nameTextField());
    EXPECT_FALSE((owner.nameTip).has_value());
    EXPECT_FALSE(name->isShowTipView());
}

TEST_F(FormFieldsTest, TheNextKeyAsksForTheNextField)
{
    EXPECT_EQ(name->nameTextField()->returnKeyType(), UIReturnKeyType::Next);
    uikittest::typeInto(name->nameTextField(), u"团体"_s);
    sendKey(nameEditor(), Qt::Key_Return);
    EXPECT_EQ(owner.nexts, 1);
}

TEST_F(FormFieldsTest, AnIntroductionOfMoreThan140UnitsShowsTheTipUntilShortenedAgain)
{
    uikittest::typeInto(intro->introTextView(), QString(141, u'简'));
    EXPECT_EQ(owner.introTip, fieldsOverLength());
    EXPECT_TRUE(intro->isShowIntroTipView());
    EXPECT_TRUE(introMarkerShown());
    EXPECT_EQ(owner.introRequests.size(), 1u); // not asked again while shown
    sendKey(introEditor(), Qt::Key_Backspace);
    EXPECT_EQ(intro->introTextView()->text().size(), 140);
    EXPECT_FALSE((owner.introTip).has_value());
    EXPECT_FALSE(introMarkerShown());
}

// Two letters composed after 139 committed characters: the simplified Chinese input method
// leaves them out; any other, traditional Chinese included, counts them (141).
TEST_F(FormFieldsTest, OnlyTheSimplifiedInputMethodsCompositionIsLeftOutOfTheIntroduction)
{
    struct Case {
        QString language;
        bool tip;
    } cases[] = {{u"zh-Hans"_s, false}, {u"zh-Hant"_s, true}, {u"en-US"_s, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        square_form::setInputModePrimaryLanguage(c.language);
        uikittest::typeInto(intro->introTextView(), QString(139, u'简'));
        compose(introEditor(), u"ab"_s);
        EXPECT_EQ(intro->introTextView()->markedText(), u"ab"_s);
        EXPECT_EQ(owner.introTip.has_value(), c.tip);
        EXPECT_EQ(introMarkerShown(), c.tip);
        compose(introEditor(), QString());
        intro->introTextView()->resignFirstResponder();
        intro->introTextView()->setText(QString());
        intro->judgeString(QString());
        ASSERT_FALSE((owner.introTip).has_value());
    }
}

TEST_F(FormFieldsTest, TheAvatarFieldShowsThePlaceholderOverItsBlurUntilAnAvatarIsChosen)
{
    struct Recorder : CreateCommunityAndTeamAvatarViewDelegate {
        std::vector<CircleAvatarView*> taps;
        void onclickAvatar(CircleAvatarView* view) override { taps.push_back(view); }
    } recorder;
    auto* avatar = new CreateCommunityAndTeamAvatarView(QRectF(0, 360, 320, 145), false);
    avatar->setTapdelegate(&recorder);
    window->addSubview(avatar);

    const UIImage placeholder = UIImage::imageNamed(CreateCommunityAndTeamAvatarView::kPlaceholderImage);
    ASSERT_FALSE(placeholder.isNull());
    EXPECT_EQ(avatar->avatarView()->image().image(), placeholder.image());
    const QImage background = avatar->backImageView()->image().image();
    EXPECT_EQ(background.size(), placeholder.image().size());
    EXPECT_EQ(background, blurredAvatarBackground(placeholder, 8).image());
    EXPECT_NE(background.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              placeholder.image().convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(avatar->captionLabel()->text(), u"上传小组头像"_s);
    EXPECT_EQ(avatar->avatarView()->frame(), QRectF(111.5, 17, 97, 97));

    QImage chosen(64, 64, QImage::Format_ARGB32_Premultiplied);
    chosen.fill(Qt::red);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 64; ++y)
            chosen.setPixelColor(x, y, Qt::blue);
    avatar->setAvatarImage(UIImage(chosen));
    EXPECT_EQ(avatar->avatarView()->image().image(), chosen);
    // The blur mixes the two halves along their border.
    const QColor middle = avatar->backImageView()->image().image().pixelColor(32, 32);
    EXPECT_GT(middle.red(), 20);
    EXPECT_GT(middle.blue(), 20);

    uikittest::tapView(avatar->avatarButton());
    ASSERT_EQ(recorder.taps.size(), 1u);
    EXPECT_EQ(recorder.taps.front(), avatar->avatarView());
    avatar->setTapdelegate(nullptr);
}

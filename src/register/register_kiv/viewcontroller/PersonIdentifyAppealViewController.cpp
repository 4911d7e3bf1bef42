#include "register/register_kiv/viewcontroller/PersonIdentifyAppealViewController.h"

#include "register/register_kiv/net/VerifyKivIdentify.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"
#include "register/register_kiv/viewcontroller/PersonIdentifyFlowViewController.h"

#include "foundation/category/PubFunction.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIScrollView.h"

#include <QPointer>

namespace {

struct FieldSpec {
    QString placeholder;
    UIKeyboardType keyboard;
};

} // namespace

PersonIdentifyAppealViewController::PersonIdentifyAppealViewController(const QString& userName, const QString& personId,
                                                                       Profile profile)
    : m_userName(userName)
    , m_personId(personId)
    , m_profile(std::move(profile))
{
}

PersonIdentifyAppealViewController::~PersonIdentifyAppealViewController() = default;

void PersonIdentifyAppealViewController::viewDidLoad()
{
    UserModuleViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(230, 230, 230));
}

void PersonIdentifyAppealViewController::initNavigationHeader()
{
    UserModuleViewController::initNavigationHeader();
    navigationHeader()->setupTitle(m_profile.title);
    QPointer<PersonIdentifyAppealViewController> self(this);
    m_submitButton = register_screen::addHeaderTextButton(this, QStringLiteral("提交"), [self] {
        if (self)
            self->onSubmit();
    });
}

void PersonIdentifyAppealViewController::initContentView()
{
    UserModuleViewController::initContentView();
    m_content = new UIScrollView(QRectF(0, gNavigationHeaderHeight, gScreenWidth, gContentHeight));
    m_content->setBackgroundColor(Qt::transparent);
    view()->addSubview(m_content);
    addIntroduction(m_content);

    const std::array<FieldSpec, 4> specs{{
        {QStringLiteral("真实姓名"), UIKeyboardType::NamePhonePad},
        {QStringLiteral("身份证号"), UIKeyboardType::ASCIICapable},
        {QStringLiteral("手机号"), UIKeyboardType::NumberPad},
        {QStringLiteral("专业(选填)"), UIKeyboardType::NamePhonePad},
    }};
    const std::array<double, 4> tops = fieldTops();
    const double left = fieldsLeft();
    for (std::size_t i = 0; i < specs.size(); ++i) {
        auto* field = new InputTextField(QRectF(left, tops[i], gScreenWidth - 2 * left, 45));
        field->setPlaceholder(specs[i].placeholder);
        field->setKeyboardType(specs[i].keyboard);
        field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
        field->setFont(UIFont::systemFontOfSize(15));
        m_content->addSubview(field);
        m_fields[i] = field;
    }
    nameField()->setText(m_userName);
    idCardField()->setText(m_personId);
    m_content->setContentSize(QSizeF(gScreenWidth, tops[3] + 45 + 20));

    m_keyboardLift = std::make_unique<RegisterKeyboardLift>(view(), m_content);
    const std::array<double, 4> heights = editingHeights();
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_keyboardLift->follow(m_fields[i], heights[i]);
}

double PersonIdentifyAppealViewController::fieldBottomInView(std::size_t field) const
{
    return gNavigationHeaderHeight + fieldTops().at(field) + 45;
}

void PersonIdentifyAppealViewController::touchesEnded(const QList<UITouch*>& touches, UIEvent* event)
{
    endEditing();
    UserModuleViewController::touchesEnded(touches, event);
}

void PersonIdentifyAppealViewController::endEditing()
{
    if (view())
        view()->endEditing(true);
}

void PersonIdentifyAppealViewController::onSubmit()
{
    endEditing();
    const QString name = nameField()->text();
    const QString idCard = idCardField()->text();
    const QString mobile = mobileField()->text();
    const std::array<bool, 5> failed{register_screen::isBlank(name), register_screen::isBlank(idCard),
                                     register_screen::isBlank(mobile), !PubFunction::isValidateIdentityCard(idCard),
                                     !PubFunction::isValidateMobile(mobile)};
    for (std::size_t i = 0; i < failed.size(); ++i) {
        if (failed[i]) {
            NotifyHUD::presentErrorNotify(m_profile.refusals[i]);
            return;
        }
    }
    m_loadingView.show(view(), QStringLiteral("正在提交..."));
    QPointer<PersonIdentifyAppealViewController> self(this);
    m_runningAppeal = VerifyKivIdentify::netPostStudentAppeal(
        [self](const HTTPRequestOperation::Ptr&, const QString& message, bool success, const QVariant&) {
            if (self)
                self->appealAnswered(success, message);
        },
        m_profile.appealType, name, idCard, mobile, specialtyField()->text());
}

void PersonIdentifyAppealViewController::appealAnswered(bool success, const QString& message)
{
    m_runningAppeal.reset();
    m_loadingView.hide();
    if (!success) {
        endEditing();
        const bool substitute = m_profile.replaceEmptyMessage && message.isEmpty();
        NotifyHUD::presentErrorNotify(substitute ? register_screen::text("YbQXWeiboEditorViewController_hub_Msg_NetError")
                                                 : message);
        return;
    }
    PersonIdentifyFlowViewController* page = makeConfirmationPage();
    zq_pushViewController(this, page, true);
    QPointer<PersonIdentifyAppealViewController> self(this);
    page->setSuccessBlock([self](PersonIdentifyFlowViewController* shown) {
        if (self)
            self->leaveAfterConfirmation(shown);
    });
}

// The appeal against another account's binding.

ComplainPersonIdentifyViewController::ComplainPersonIdentifyViewController(const QString& userName,
                                                                           const QString& personId)
    : PersonIdentifyAppealViewController(userName, personId,
                                         Profile{QStringLiteral("身份申诉"), 2,
                                                 {QStringLiteral("姓名不能为空！"), QStringLiteral("身份证不能为空！"),
                                                  QStringLiteral("手机号码不能为空！"), QStringLiteral("身份证号码不正确"),
                                                  QStringLiteral("手机号码不正确！")},
                                                 true})
{
}

void ComplainPersonIdentifyViewController::viewWillDisappear(bool animated)
{
    if ((isMovingFromParentViewController() || isBeingDismissed()) && m_runningAppeal) {
        m_runningAppeal->cancel();
        m_runningAppeal.reset();
    }
    PersonIdentifyAppealViewController::viewWillDisappear(animated);
}

double ComplainPersonIdentifyViewController::addIntroduction(UIView* content)
{
    const double width = gScreenWidth - 30;
    auto* title = new UILabel(QRectF(15, 10, width, 20));
    title->setBackgroundColor(Qt::transparent);
    title->setFont(UIFont::systemFontOfSize(16));
    title->setTextColor(QColor(93, 80, 71));
    title->setText(QStringLiteral("身份被他人帐号绑定了？快快进行申诉吧!"));
    content->addSubview(title);
    double top = title->frame().bottom() + 20;
    for (const QString& paragraph : {QStringLiteral("申述成功后，身份信息将与原帐号解绑，你可重新验证身份并绑定新帐号。"),
                                     QStringLiteral("此操作将清除原有帐号下的数据，如非帐号被冒用，请谨慎操作。")}) {
        auto* label = new UILabel(QRectF(15, top, width, 40));
        label->setBackgroundColor(Qt::transparent);
        label->setFont(UIFont::systemFontOfSize(14));
        label->setTextColor(QColor(144, 127, 111));
        label->setNumberOfLines(0);
        label->setText(paragraph);
        content->addSubview(label);
        top = label->frame().bottom() + 15;
    }
    return top;
}

std::array<double, 4> ComplainPersonIdentifyViewController::fieldTops() const
{
    constexpr double kFirst = 145;
    return {kFirst, kFirst + 55, kFirst + 110, kFirst + 110 + 45 + 30};
}

std::array<double, 4> ComplainPersonIdentifyViewController::editingHeights() const
{
    // Each field keeps the next one in sight; the last keeps itself.
    return {fieldBottomInView(1), fieldBottomInView(2), fieldBottomInView(3), fieldBottomInView(3)};
}

PersonIdentifyFlowViewController* ComplainPersonIdentifyViewController::makeConfirmationPage()
{
    return ZqBaseViewController::create<ComplainPersonIdentifyFlowViewController>();
}

void ComplainPersonIdentifyViewController::leaveAfterConfirmation(PersonIdentifyFlowViewController* page)
{
    QPointer<ComplainPersonIdentifyViewController> self(this);
    zq_popViewControllerAnimated(page, true, [self] {
        if (self)
            zq_popViewControllerAnimated(self, true);
    });
}

// The request for a manual review.

ManualVerifyPersonIdentifyViewController::ManualVerifyPersonIdentifyViewController(const QString& userName,
                                                                                   const QString& personId)
    : PersonIdentifyAppealViewController(userName, personId,
                                         Profile{QStringLiteral("申请人工审核身份"), 1,
                                                 {QStringLiteral("姓名不能为空"), QStringLiteral("身份证不能为空"),
                                                  QStringLiteral("手机号码不能为空"), QStringLiteral("身份证号码不正确"),
                                                  QStringLiteral("手机号码不正确！")},
                                                 false})
{
}

double ManualVerifyPersonIdentifyViewController::addIntroduction(UIView* content)
{
    auto* school = new UILabel(QRectF(10, 10, gScreenWidth - 20, 30));
    school->setBackgroundColor(Qt::transparent);
    school->setFont(UIFont::systemFontOfSize(16));
    school->setTextColor(QColor(93, 80, 71));
    school->setText(register_screen::text("ManualVerifyPersonIdentifyFlowViewController_schoolNameLabel"));
    content->addSubview(school);
    return 50;
}

std::array<double, 4> ManualVerifyPersonIdentifyViewController::fieldTops() const
{
    return {50, 105, 160, 235};
}

std::array<double, 4> ManualVerifyPersonIdentifyViewController::editingHeights() const
{
    // A margin of 70 points under each field, 20 under the last.
    return {fieldBottomInView(0) + 70, fieldBottomInView(1) + 70, fieldBottomInView(2) + 70, fieldBottomInView(3) + 20};
}

PersonIdentifyFlowViewController* ManualVerifyPersonIdentifyViewController::makeConfirmationPage()
{
    return ZqBaseViewController::create<ManualVerifyPersonIdentifyFlowViewController>();
}

void ManualVerifyPersonIdentifyViewController::leaveAfterConfirmation(PersonIdentifyFlowViewController* page)
{
    zq_popViewControllerAnimated(page, false);
    zq_popViewControllerAnimated(this, true);
}

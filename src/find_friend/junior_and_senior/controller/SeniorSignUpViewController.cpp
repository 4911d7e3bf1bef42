#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"

#include "find_friend/junior_and_senior/controller/WelcomeEntryScreens.h"
#include "find_friend/junior_and_senior/net/WelcomeNewNetRequest.h"
#include "find_friend/junior_and_senior/net/WelcomeNewRequestOperationManager.h"
#include "find_friend/junior_and_senior/service/WelcomeNewCategoryService.h"
#include "find_friend/junior_and_senior/view/detail/WelcomeGuideNames.h"

#include "org/TovaneUnvOrgInterface.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "user/view/AvatarWithUid.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"

namespace {

const QString kLoadingText = QStringLiteral("加载中");
const QString kEnterEvent = QStringLiteral("迎新-进入学长报名页面");
const QString kSignedUpEvent = QStringLiteral("迎新系统-提交报名申请学长成功");
const QColor kTitleColor(0x72, 0x72, 0x72);
const QColor kValueColor(0x13, 0x13, 0x13);
constexpr qreal kValueWidth = 200;
constexpr qreal kValueRightRoom = 230;

const QString kAvatarCell = QStringLiteral("SignUpAvatarCell");
const QString kHomeTownCell = QStringLiteral("SignUpHomeTownCell");
const QString kSchoolCell = QStringLiteral("SignUpSchoolCell");
const QString kDeclarationCell = QStringLiteral("SignUpDeclarationCell");

void logEvent(const QString& name)
{
    if (const auto analytics = platform::Services::analytics())
        analytics->event(name);
}

QFont helvetica13()
{
    return UIFont::fontWithName(QStringLiteral("Helvetica"), 13);
}

// A row's value: a label for the home town, a text field that takes no touches otherwise.
UIView* makeValueView(const QString& identifier, qreal tableWidth)
{
    const qreal x = tableWidth - kValueRightRoom;
    if (identifier == kHomeTownCell) {
        auto* label = new UILabel(QRectF(x, 14, kValueWidth, 13));
        label->setTextAlignment(NSTextAlignment::Right);
        label->setNumberOfLines(1);
        label->setFont(helvetica13());
        label->setTextColor(kValueColor);
        label->setBackgroundColor(Qt::transparent);
        return label;
    }
    const bool school = identifier == kSchoolCell;
    auto* field = new UITextField(QRectF(x, school ? 14 : 12, kValueWidth, school ? 13 : 17));
    field->setUserInteractionEnabled(false);
    field->setTextAlignment(NSTextAlignment::Right);
    field->setFont(helvetica13());
    field->setPlaceholder(school ? QStringLiteral("选填") : QStringLiteral("给学弟学妹说些什么吧"));
    return field;
}

void showValue(UITableViewCell* cell, const QString& content)
{
    for (UIView* subview : cell->contentView()->subviews()) {
        if (auto* label = dynamic_cast<UILabel*>(subview); label && label != cell->textLabel())
            label->setText(content);
        else if (auto* field = dynamic_cast<UITextField*>(subview))
            field->setText(content);
    }
}

// A refusal says why in the server's words ("已经提交过了"); the fixed text only when it gave none.
QString refusalText(const QString& fixed, const QString& serverText)
{
    return serverText.trimmed().isEmpty() ? fixed : serverText;
}

} // namespace

SeniorSignUpViewController::SeniorSignUpViewController()
    : m_curUserID(CurUserInfo::instance().qwUid())
    , m_nativeName(QStringLiteral(""))
    , m_schoolName(QStringLiteral(""))
{
}

SeniorSignUpViewController::~SeniorSignUpViewController()
{
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    if (m_avatarSheet)
        m_avatarSheet->setDelegate(nullptr);
    if (m_changeAvatarSheet)
        m_changeAvatarSheet->setDelegate(nullptr);
    if (m_peopleAvatarMgr)
        m_peopleAvatarMgr->setDelegate(nullptr);
    delete m_avatarView; // when no row took it
    WelcomeNewRequestOperationManager::destoryNetManager();
}

void SeniorSignUpViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(241, 239, 239));
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(kTitle);
    m_peopleAvatarMgr = std::make_unique<PeopleSetAvatarMgr>();
    m_peopleAvatarMgr->setParentVC(this);
    m_peopleAvatarMgr->setDelegate(this);
    loadFromDBOrNet();
    createTableView();
    createTableFooterView();
}

// MARK: layout

void SeniorSignUpViewController::createTableView()
{
    const qreal top = navigationHeader()->headerView()->frame().height();
    m_tableView = new UITableView(QRectF(0, top, view()->frame().width(), kTableHeight), UITableViewStyle::Plain);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::SingleLine);
    m_tableView->setTableFooterView(new UIView(QRectF()));
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    view()->addSubview(m_tableView);
    makeAvatarView();
}

void SeniorSignUpViewController::makeAvatarView()
{
    m_avatarView = new CircleAvatarView(QRectF(256, 7, 50, 50));
    setAvatarWithUid(m_avatarView, m_curUserID);
    m_upAvatarActivityView = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::WhiteLarge);
    m_upAvatarActivityView->setFrame(QRectF(5, 6, 40, 40));
    m_avatarView->addSubview(m_upAvatarActivityView);
    auto* tap = new UITapGestureRecognizer();
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    tap->addTarget(this, [this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Recognized)
            avatarDidClick();
    });
    m_avatarView->addGestureRecognizer(tap);
}

void SeniorSignUpViewController::createTableFooterView()
{
    const qreal top = m_tableView->frame().bottom();
    auto* footer = new UIView(QRectF(0, top, view()->frame().width(), view()->frame().height() - top));
    footer->setBackgroundColor(Qt::transparent);
    auto* introduce = new UIImageView(UIImage::imageNamed(QStringLiteral("functionIntroduce.png")));
    introduce->setFrame(QRectF(14, 25, 290, 170));
    footer->addSubview(introduce);
    // On the 3.5-inch screen the button lies over the picture's lower part.
    const bool shortScreen = UIScreen::mainScreen()->currentModeSize() == QSizeF(640, 960);
    m_applySeniorBtn = new UIButton(UIButtonType::Custom, QRectF(15, shortScreen ? 155 : 170 + 49, 290, 33));
    m_applySeniorBtn->setBackgroundImage(UIImage::imageNamed(QStringLiteral("common_sure_button_bg.png")),
                                         UIControlStateFlag::Normal);
    m_applySeniorBtn->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    footer->addSubview(m_applySeniorBtn);
    if (shortScreen)
        footer->bringSubviewToFront(m_applySeniorBtn);
    view()->addSubview(footer);
    changeBtnState();
}

void SeniorSignUpViewController::changeBtnState()
{
    if (!m_applySeniorBtn)
        return;
    m_applySeniorBtn->removeTarget(this, UIControlEvent::TouchUpInside);
    if (m_isTutorSenior) {
        m_applySeniorBtn->setTitle(kUpdateTitle, UIControlStateFlag::Normal);
        m_applySeniorBtn->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { updateSeniorInfo(); });
        return;
    }
    m_applySeniorBtn->setTitle(kApplyTitle, UIControlStateFlag::Normal);
    m_applySeniorBtn->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { applyForSenior(); });
    logEvent(kEnterEvent);
}

// MARK: loading

void SeniorSignUpViewController::loadFromDBOrNet()
{
    const QPointer<SeniorSignUpViewController> self(this);
    const std::uint64_t uid = m_curUserID;
    dispatch_async_counted(platform::DispatchQueue::global(), [self, uid] {
        const bool tutor = WelcomeNewCategoryService::getSeniorIsTutorSeniorStatusFromLocalWithCurrentUid(uid);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, tutor] {
            if (!self)
                return;
            self->m_isTutorSenior = tutor;
            self->changeBtnState();
        });
    });
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const auto users = UserInterface::singleton();
    if (!users)
        return;
    showMaskView(kLoadingText);
    users->userInfoFromNetWithUid(uid, [self, uid](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                   const std::optional<platform::Error>& error) {
        const QString problem = error ? error->localizedDescription() : QString();
        dispatch_async_counted(platform::DispatchQueue::main(), [self, uid, info, problem] {
            if (!self)
                return;
            self->hideMaskView();
            if (info) {
                self->m_sysAvatarImgID = info->dwSysAvatar;
                self->updateUserSignUpInfoAfterGetDetailInfo(info);
                return;
            }
            LOG_ERROR("网络获取用户资料失败:%@", problem);
            dispatch_async_counted(platform::DispatchQueue::global(), [self, uid] {
                std::optional<platform::Error> cacheError;
                const auto users = UserInterface::singleton();
                const DetailUserInfoPtr cached = users ? users->userInfoSyncWithUid(uid, &cacheError) : nullptr;
                dispatch_async_counted(platform::DispatchQueue::main(), [self, cached] {
                    if (!self)
                        return;
                    if (!cached) {
                        LOG_ERROR("数据库获取用户资料失败");
                        return;
                    }
                    // A system avatar read from the cache counts as well: without it a user with
                    // a system avatar would pass the first sign-up's avatar check.
                    self->m_sysAvatarImgID = cached->dwSysAvatar;
                    self->updateUserSignUpInfoAfterGetDetailInfo(cached);
                });
            });
        });
    });
}

void SeniorSignUpViewController::updateUserSignUpInfoAfterGetDetailInfo(const DetailUserInfoPtr& info)
{
    m_curUserDetailInfo = info;
    const QPointer<SeniorSignUpViewController> self(this);
    const bool student = info && info->dwType == kStudentType;
    const std::uint64_t uid = m_curUserID;
    const auto org = std::dynamic_pointer_cast<TovaneUnvOrgInterface>(InterfaceFactory::factory().orgInterface());
    dispatch_async_counted(platform::DispatchQueue::global(), [self, student, uid, org] {
        std::optional<QVariantMap> studentInfo;
        if (student && org) {
            std::optional<platform::Error> error;
            studentInfo = org->getStudentInfoWithUid(uid, &error).value_or(QVariant()).toMap();
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [self, studentInfo] {
            if (!self)
                return;
            if (studentInfo) {
                self->m_studentInfoDic = *studentInfo;
                const QVariant nativeCode = studentInfo->value(QStringLiteral("nativecode"));
                const QVariant schoolCode = studentInfo->value(QStringLiteral("highschoolcode"));
                self->m_nativeName = welcome_guide::fullSectionName(nativeCode.toString());
                self->m_schoolName = welcome_guide::highSchoolName(schoolCode.toString());
                if (studentInfo->contains(QStringLiteral("nativecode")))
                    self->m_seniorInfoDic.insert(QStringLiteral("birthPlace"), nativeCode);
                if (studentInfo->contains(QStringLiteral("highschoolcode")))
                    self->m_seniorInfoDic.insert(QStringLiteral("grade"), schoolCode);
            }
            self->constructTableView();
            self->m_tableView->reloadData();
        });
    });
}

// MARK: table

void SeniorSignUpViewController::constructTableView()
{
    m_dataArray = {makeAvaterSection(), makePeopleInfoSection(), makeSignatureSection()};
}

SignSectionModel SeniorSignUpViewController::makeAvaterSection() const
{
    return {{{QStringLiteral("头像"), QString(), SignCellModel::Avatar, nullptr}}};
}

SignSectionModel SeniorSignUpViewController::makePeopleInfoSection() const
{
    return {{{platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleInfo_lb_Text_Hometown")), m_nativeName,
              SignCellModel::Info, &SeniorSignUpViewController::changeHomeTown},
             {platform::localizedString(QStringLiteral("YbQXVwCtrlPeopleInfo_lb_Text_HightSchool")), m_schoolName,
              SignCellModel::Info, &SeniorSignUpViewController::changeHighSchool}}};
}

SignSectionModel SeniorSignUpViewController::makeSignatureSection() const
{
    return {{{kDeclarationTitle, declaration(), SignCellModel::Declaration, &SeniorSignUpViewController::changeSignature}}};
}

int SeniorSignUpViewController::numberOfRowsInSection(UITableView*, int section)
{
    return section >= 0 && section < m_dataArray.size() ? int(m_dataArray.at(section).cellArray.size()) : 0;
}

qreal SeniorSignUpViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    return indexPath.section() == 0 && indexPath.row() == 0 ? kAvatarRowHeight : kRowHeight;
}

UITableViewCell* SeniorSignUpViewController::cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    const SignCellModel model = m_dataArray.value(indexPath.section()).cellArray.value(indexPath.row());
    const QString identifier = model.cellType == SignCellModel::Avatar ? kAvatarCell
        : model.cellType == SignCellModel::Declaration                  ? kDeclarationCell
        : indexPath.row() == 0                                          ? kHomeTownCell
                                                                        : kSchoolCell;
    UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new UITableViewCell(UITableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
        cell->textLabel()->setBackgroundColor(Qt::transparent);
        cell->textLabel()->setTextColor(kTitleColor);
        cell->textLabel()->setFont(helvetica13());
        const qreal width = table->frame().width();
        if (identifier == kAvatarCell) {
            if (m_avatarView)
                cell->contentView()->addSubview(m_avatarView);
        } else {
            cell->contentView()->addSubview(makeValueView(identifier, width));
            auto* arrow = new UIImageView(UIImage::imageNamed(QStringLiteral("applyArrow.png")));
            arrow->setFrame(QRectF(width - 22, 14, 7, 14));
            cell->contentView()->addSubview(arrow);
        }
    }
    cell->textLabel()->setText(model.title);
    if (model.cellType != SignCellModel::Avatar)
        showValue(cell, model.content);
    return cell;
}

void SeniorSignUpViewController::didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    const SignCellModel model = m_dataArray.value(indexPath.section()).cellArray.value(indexPath.row());
    if (model.editMethod)
        (this->*model.editMethod)();
}

QString SeniorSignUpViewController::declaration() const
{
    return m_curUserDetailInfo ? m_curUserDetailInfo->strSignature : QString();
}

// MARK: submitting

void SeniorSignUpViewController::writeSubmitFields()
{
    m_seniorInfoDic.insert(QStringLiteral("uuid"), QString::number(m_curUserID));
    m_seniorInfoDic.insert(QStringLiteral("headIcon"), QStringLiteral(""));
    m_seniorInfoDic.insert(QStringLiteral("declares"), QString::fromLatin1(declaration().toUtf8().toBase64()));
}

void SeniorSignUpViewController::applyForSenior()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    if (m_sysAvatarImgID >= 1) {
        NotifyHUD::presentHintNotify(QStringLiteral("请你先设置好你的头像"));
        return;
    }
    if (m_nativeName.isEmpty()) {
        NotifyHUD::presentHintNotify(QStringLiteral("请你先设置你的籍贯"));
        return;
    }
    if (declaration().isEmpty()) {
        NotifyHUD::presentHintNotify(QStringLiteral("请你先设置你的宣言"));
        return;
    }
    m_applySeniorBtn->setUserInteractionEnabled(false);
    writeSubmitFields();
    m_seniorInfoDic.insert(QStringLiteral("uintid"), QString::number(m_curUserDetailInfo->dwUnitID));
    const QPointer<SeniorSignUpViewController> self(this);
    WelcomeNewNetRequest::netReqApplyForTutorSeniorByInfo(
        m_seniorInfoDic,
        [self] {
            if (self)
                self->signedUp();
        },
        [self](const QString& error) {
            NotifyHUD::presentErrorNotify(refusalText(QStringLiteral("申请失败"), error));
            if (self)
                self->m_applySeniorBtn->setUserInteractionEnabled(true);
        });
}

void SeniorSignUpViewController::signedUp()
{
    NotifyHUD::presentCorrectNotify(QStringLiteral("报名成功,请耐心等待新生的到来"));
    m_applySeniorBtn->setUserInteractionEnabled(true);
    m_isTutorSenior = true;
    logEvent(kSignedUpEvent);
    changeBtnState();
    zq_pushViewController(this, welcome_entry::makeMyJuniorsScreen(), true);
    const std::uint64_t uid = m_curUserID;
    dispatch_async_counted(platform::DispatchQueue::global(),
                           [uid] { WelcomeNewCategoryService::storeTutorSeniorStatusWithCurrentUid(uid, true); });
}

void SeniorSignUpViewController::updateSeniorInfo()
{
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    if (declaration().isEmpty()) {
        ProgressHUDEx::instance().showMsg(QStringLiteral("宣言不能为空"), kEmptyDeclarationSeconds);
        return;
    }
    m_applySeniorBtn->setUserInteractionEnabled(false);
    writeSubmitFields();
    const QPointer<SeniorSignUpViewController> self(this);
    const auto answered = [self](const std::optional<QString>& error) {
        if (!error)
            NotifyHUD::presentCorrectNotify(QStringLiteral("修改信息成功"));
        else
            NotifyHUD::presentErrorNotify(refusalText(QStringLiteral("修改信息失败"), *error));
        if (self)
            self->m_applySeniorBtn->setUserInteractionEnabled(true);
    };
    WelcomeNewNetRequest::netReqChangeTutorSeniorInfoByInfo(
        m_seniorInfoDic, [answered] { answered(std::nullopt); }, [answered](const QString& error) { answered(error); });
}

// MARK: loading overlay

void SeniorSignUpViewController::showMaskView(const QString& text)
{
    m_maskView.show(view(), text);
}

void SeniorSignUpViewController::hideMaskView()
{
    m_maskView.hide();
}

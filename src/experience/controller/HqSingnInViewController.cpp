#include "experience/controller/HqSingnInViewController.h"

#include "experience/HqCalendarLogic.h"
#include "experience/HqCalendarMonth.h"
#include "experience/HqCalendarViewController.h"
#include "experience/controller/HqMoreScoreItems.h"
#include "experience/controller/detail/DrawOffer.h"
#include "experience/controller/detail/PointsRequests.h"
#include "experience/core/ExperienceNotifications.h"
#include "experience/core/SignInInfo.h"
#include "experience/core/UserLevelInfo.h"
#include "experience/detail/ExperienceText.h"
#include "experience/view/HqMoreScoreCell.h"

#include "backpack/core/BackPackInterface.h"
#include "personal_home/FloatingButton.h"

#include "user/core/CurUserInfo.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/category/DateExt.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/NSAttributedString.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <QTextCharFormat>

namespace {

const QColor kBrownText(142, 128, 113);
const QColor kCountColor(102, 179, 114);
constexpr qreal kTableTop = 398;
constexpr qreal kContentWidth = 320;

QString text(const char* key)
{
    return experience_detail::text(QString::fromLatin1(key));
}

QColor specialDayColor()
{
    return experience_detail::patternColor(QStringLiteral("special_day_title_color.png"));
}

void colourRange(NSAttributedString& attributed, qsizetype at, qsizetype length, const QColor& color)
{
    if (at < 0 || length <= 0)
        return;
    QTextCharFormat format;
    format.setForeground(color);
    attributed.addAttributes(format, NSRange{at, length});
}

// The text with the first occurrence of `digits` coloured; a text without them stays plain.
NSAttributedString withDigitsColoured(const QString& plain, const QString& digits, const QColor& color)
{
    NSAttributedString attributed(plain);
    colourRange(attributed, plain.indexOf(digits), digits.size(), color);
    return attributed;
}

UILabel* makeLabel(const QRectF& frame, qreal fontSize)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(kBrownText);
    label->setTextAlignment(NSTextAlignment::Center);
    return label;
}

QDate birthDateOfCurrentUser()
{
    const auto detail = CurUserInfo::instance().detailUserInfo();
    if (!detail || detail->strBirthDay.isEmpty() || detail->strBirthDay == u"0000-00-00")
        return {};
    const std::optional<QDateTime> date = DateExt::dateWithString(detail->strBirthDay);
    return date ? date->date() : QDate();
}

void releaseFloatingButton()
{
    if (const auto button = FloatingButton::current())
        button->destroy();
}

} // namespace

HqSingnInViewController::HqSingnInViewController()
    : m_siginCache(CurUserInfo::instance().getCurUid())
{
}

HqSingnInViewController::~HqSingnInViewController() = default;

void HqSingnInViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(text("HqSingnInViewController_lb_text_headerTitle"));
}

void HqSingnInViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    buildContent();
}

void HqSingnInViewController::buildContent()
{
    const qreal top = gNavigationHeaderHeight;
    m_contentScrollView = new UIScrollView(QRectF(0, top, kContentWidth, view()->bounds().height() - top));
    view()->addSubview(m_contentScrollView);

    const QString month = DateExt::todayDateStringWithDateFormat(QStringLiteral("yyyy-MM"));
    const QStringList cached = m_siginCache.getCacheForKey(month).value_or(HqCalendarLogic::emptySignInIndex());
    m_calendarVC = new HqCalendarViewController(QRectF(0, 0, kContentWidth, 262), QString(), cached, QDate(),
                                                birthDateOfCurrentUser(), true, false);
    addChildViewController(m_calendarVC);
    m_contentScrollView->addSubview(m_calendarVC->view());
    m_calendarVC->didMoveToParentViewController(this);

    m_labSignInCount = makeLabel(QRectF(100, 260, 120, 21), 12);
    m_contentScrollView->addSubview(m_labSignInCount);
    showCount(signedDaysOfIndex(cached));

    const QRectF resultFrame(8, 283, 305, 36);
    auto* resultBackground = new UIImageView(UIImage::imageNamed(QStringLiteral("sign_in_out_alert_bg.png")));
    resultBackground->setFrame(resultFrame);
    m_contentScrollView->addSubview(resultBackground);
    m_labSignInSuccess = makeLabel(resultFrame, 13);
    m_labSignInSuccess->setText(text("HqSingnInViewController_hub_msg_sigining"));
    m_contentScrollView->addSubview(m_labSignInSuccess);

    const QRectF attendanceFrame(12, 319, 296, 48);
    auto* attendanceBackground =
        new UIImageView(UIImage::imageNamed(QStringLiteral("continuous_sign_in_out_alert_bg.png")));
    attendanceBackground->setFrame(attendanceFrame);
    m_contentScrollView->addSubview(attendanceBackground);
    m_labContinuous = makeLabel(attendanceFrame, 12);
    m_labContinuous->setNumberOfLines(0);
    m_labContinuous->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    m_labContinuous->setText(text("HqSingnInViewController_lab_text_inGetScoreList"));
    m_contentScrollView->addSubview(m_labContinuous);

    auto* joinLine = new UIImageView(UIImage::imageNamed(QStringLiteral("join_Line.png")));
    joinLine->setFrame(QRectF(22, 362, 275, 11));
    m_contentScrollView->addSubview(joinLine);
    UILabel* caption = makeLabel(QRectF(20, 373, 277, 15), 11);
    caption->setTextColor(Qt::darkGray);
    caption->setText(text("HqSingnInViewController_lab_text_moreScoreWay"));
    m_contentScrollView->addSubview(caption);

    m_tableView = new UITableView(QRectF(10, kTableTop, HqMoreScoreCell::kContentWidth, 300), UITableViewStyle::Plain);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_contentScrollView->addSubview(m_tableView);
}

void HqSingnInViewController::initServiceData()
{
    ZqBaseViewController::initServiceData();
    view()->setBackgroundColor(QColor(241, 239, 239));
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    showMaskView(text("HqSingnInViewController_hub_msg_sigining"));
    execSignIn();
}

void HqSingnInViewController::viewWillAppear(bool animated)
{
    ZqBaseViewController::viewWillAppear(animated);
    if (!m_willAppearLoadItemList) {
        m_willAppearLoadItemList = true;
        return;
    }
    requestItemList();
}

void HqSingnInViewController::execSignIn()
{
    const std::uint64_t uid = CurUserInfo::instance().getCurUid();
    points_requests::runForScreen<HqSingnInViewController>(
        this, [](ExperienceRequestOperationManager& manager) { return manager.execSignIn(QVariant()); },
        [uid](HqSingnInViewController* screen, const std::shared_ptr<RequestResult>& result) {
            const bool hasRecord = result && result->extendObject().canConvert<SignInInfo>();
            const SignInInfo record = hasRecord ? result->extendObject().value<SignInInfo>() : SignInInfo();
            const std::uint16_t code = result ? result->dwRetCode() : 0;
            // What the sign-in changes outside the screen happens even when it has closed.
            if ((hasRecord && code == 200) || code == 201) {
                if (code == 200 && record.qwTotalFlower != 0) {
                    if (const auto backPack = BackPackInterface::backPackInterface())
                        backPack->addFlowerLeftNum(static_cast<std::int64_t>(record.qwTotalFlower));
                }
                releaseFloatingButton();
            }
            if (screen)
                screen->showSignInResult(result);
            requestFollowUps(screen, uid, monthOfSignDay(record.strDate));
        });
}

void HqSingnInViewController::showSignInResult(const std::shared_ptr<RequestResult>& result)
{
    hideMaskView();
    const bool hasRecord = result && result->extendObject().canConvert<SignInInfo>();
    const SignInInfo record = hasRecord ? result->extendObject().value<SignInInfo>() : SignInInfo();
    m_signUpatetime = hasRecord ? record.qwUpdateTime : 0;
    const std::uint16_t code = result ? result->dwRetCode() : 0;
    if (hasRecord && code == 200) {
        showSuccessText(record);
        const QDate date = QDate::fromString(record.strDate, QStringLiteral("yyyy-MM-dd"));
        const QDate today = HqCalendarLogic::dateForToday();
        if (date.isValid() && (date.year() != today.year() || date.month() != today.month()))
            m_calendarVC->calendarLogic()->selectDate(date);
        m_fullSignPercent = static_cast<std::uint32_t>(record.fullSignPercent * 100);
        if (record.swLevelUp != 0)
            showLevelUpAlert();
    } else if (code == 201) {
        m_fullSignPercent = static_cast<std::uint32_t>(record.fullSignPercent * 100);
        m_labSignInSuccess->setText(
            platform::localizedString(QStringLiteral("UserNet_notif_Msg_RegistrationFailed_Already")));
    } else if (result && !result->hintMessage().isEmpty()) {
        m_labSignInSuccess->setText(text("HqSingnInViewController_lab_text_signFailed"));
        NotifyHUD::presentErrorNotify(text("HqSingnInViewController_lab_text_netFailed"));
    }
    showMaskView(platform::localizedString(QStringLiteral("HqCalendarLogic_hub_msg_getSiginInData"),
                                           QStringLiteral("Experience")));
}

void HqSingnInViewController::showSuccessText(const SignInInfo& record)
{
    const QString exp = QString::number(record.qwTotalExp);
    const QString flower = QString::number(record.qwTotalFlower);
    const QString plain = platform::format(text("HqSingnInViewController_lab_text_siginSucceed"), exp, flower);
    NSAttributedString attributed(plain);
    const QColor color = specialDayColor();
    // Each number stands directly before its word.
    const auto colourBefore = [&](const QString& word, const QString& number) {
        const qsizetype at = word.isEmpty() ? -1 : plain.indexOf(word);
        if (at >= number.size() && plain.mid(at - number.size(), number.size()) == number)
            colourRange(attributed, at - number.size(), number.size(), color);
    };
    colourBefore(text("HqSingnInViewController_str_exp"), exp);
    colourBefore(text("HqSingnInViewController_str_flower"), flower);
    m_labSignInSuccess->setAttributedText(attributed);
    sizeToFitAroundCenter(m_labSignInSuccess);
}

void HqSingnInViewController::showLevelUpAlert()
{
    m_levelUpAlert = draw_offer::show(this);
}

void HqSingnInViewController::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    draw_offer::answer(this, buttonIndex);
}

void HqSingnInViewController::requestFollowUps(QPointer<HqSingnInViewController> screen, std::uint64_t uid,
                                               const QString& month)
{
    points_requests::runForScreen<HqSingnInViewController>(
        screen,
        [month](ExperienceRequestOperationManager& manager) {
            return manager.getSignInList(QVariantMap{{QStringLiteral("signmonth"), month}});
        },
        [uid, month](HqSingnInViewController* screen, const std::shared_ptr<RequestResult>& result) {
            const bool ok = result && result->dwRetCode() == 200;
            const QStringList index = ok ? HqCalendarLogic::signInIndexOfDays(*result) : QStringList();
            if (ok) {
                if (const platform::Status saved = HqSiginInHistoryCache(uid).saveCache(index, month); !saved)
                    LOG_WARN("the sign-ins of %@ are not kept: %@", month, saved.error().localizedDescription());
            }
            if (screen)
                screen->handleSignInList(ok ? std::optional<QStringList>(index) : std::nullopt,
                                         ok ? result->extendObject().value<QList<SignInInfo>>().size() : 0);
        });
    points_requests::runForScreen<HqSingnInViewController>(
        screen, [](ExperienceRequestOperationManager& manager) { return manager.getSignInUserInfo(QVariant()); },
        [](HqSingnInViewController*, const std::shared_ptr<RequestResult>& result) {
            if (result && result->dwRetCode() == 200 && result->extendObject().canConvert<UserLevelInfo>())
                platform::NotificationCenter::defaultCenter().post(ChangeSignInUserInfoByGetScore,
                                                                   result->extendObject().value<UserLevelInfo>());
        });
    if (screen)
        screen->requestItemList();
}

void HqSingnInViewController::handleSignInList(const std::optional<QStringList>& index, qsizetype records)
{
    hideMaskView();
    if (!index)
        return; // the calendar and the count keep the cached month
    showCount(static_cast<int>(records));
    if (HqCalendarMonth* month = m_calendarVC->calendarView())
        month->refreshSignInData(*index);
}

void HqSingnInViewController::requestItemList()
{
    points_requests::runForScreen<HqSingnInViewController>(
        this, [](ExperienceRequestOperationManager& manager) { return manager.getItemList(QVariant()); },
        [](HqSingnInViewController* screen, const std::shared_ptr<RequestResult>& result) {
            if (screen)
                screen->handleItemList(result);
        });
}

void HqSingnInViewController::handleItemList(const std::shared_ptr<RequestResult>& result)
{
    if (!result || result->dwRetCode() != 200) {
        m_labContinuous->setText(text("HqMoreScoreViewController_hub_msg_getItemList_failed"));
        sizeToFitAroundCenter(m_labContinuous);
        return;
    }
    const QList<ActionItemExt> items = result->extendObject().value<QList<ActionItemExt>>();
    for (const ActionItemExt& item : items) {
        if (item.strItemCode != u"FULLSIGN")
            continue;
        const QDate date = m_signUpatetime != 0
                               ? QDateTime::fromSecsSinceEpoch(static_cast<qint64>(m_signUpatetime)).toLocalTime().date()
                               : HqCalendarLogic::dateForToday();
        const QString plain = attendanceText(item, m_fullSignPercent, daysLeftInMonth(date));
        const bool counting = item.swStatus != 1 && item.swStatus != 2 && item.swStatusImg >= 0 && item.swStatusImg <= 2;
        if (counting)
            m_labContinuous->setAttributedText(withDigitsColoured(plain, QString::number(item.qwExp), specialDayColor()));
        else
            m_labContinuous->setText(plain);
        sizeToFitAroundCenter(m_labContinuous);
        break;
    }
    m_actionItemArray = hq_more_score::filterItems(items, hq_more_score::Screen::SignIn);
    const QRectF frame = m_tableView->frame();
    const qreal height = kRowHeight * static_cast<qreal>(m_actionItemArray.size());
    m_tableView->setFrame(QRectF(frame.x(), frame.y(), frame.width(), height));
    m_contentScrollView->setContentSize(QSizeF(kContentWidth, frame.y() + height + 5));
    m_tableView->reloadData();
}

QString HqSingnInViewController::attendanceText(const ActionItemExt& fullSign, std::uint32_t percent, int daysLeft)
{
    const QString failed = text("HqSingnInViewController_lab_text_fullSignFailed");
    if (fullSign.swStatus == 2)
        return failed;
    if (fullSign.swStatus == 1) {
        switch (fullSign.swStatusImg) {
        case 0:
            return QStringLiteral("太厉害了，满勤签到任务成功！");
        case 1:
            return QStringLiteral("太厉害了，大勤签到任务成功！");
        case 2:
            return QStringLiteral("太厉害了，小勤签到任务成功！");
        default:
            return failed;
        }
    }
    const char* key = nullptr;
    switch (fullSign.swStatusImg) {
    case 0:
        key = "HqSingnInViewController_lab_text_continuousFullSignTimes";
        break;
    case 1:
        key = "HqSingnInViewController_lab_text_continuousBigSignTimes";
        break;
    case 2:
        key = "HqSingnInViewController_lab_text_continuousSmallSignTimes";
        break;
    default:
        return failed;
    }
    return platform::format(text(key), static_cast<int>(percent), daysLeft, static_cast<long long>(fullSign.qwExp));
}

int HqSingnInViewController::daysLeftInMonth(const QDate& date)
{
    return date.daysInMonth() - date.day();
}

QString HqSingnInViewController::monthOfSignDay(const QString& signDay)
{
    const QString month = signDay.left(7);
    if (QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")).isValid())
        return month;
    return HqCalendarLogic::dateForToday().toString(QStringLiteral("yyyy-MM"));
}

int HqSingnInViewController::signedDaysOfIndex(const QStringList& index)
{
    int days = 0;
    for (qsizetype day = 1; day <= 31 && day < index.size(); ++day)
        days += index.at(day).toInt() == 1 ? 1 : 0;
    return days;
}

void HqSingnInViewController::showCount(int days)
{
    const QString digits = QString::number(days);
    const QString plain = platform::format(text("HqSingnInViewController_lab_text_siginTimes"), days);
    m_labSignInCount->setAttributedText(withDigitsColoured(plain, digits, kCountColor));
    sizeToFitAroundCenter(m_labSignInCount);
}

int HqSingnInViewController::numberOfRowsInSection(UITableView*, int)
{
    return static_cast<int>(m_actionItemArray.size());
}

UITableViewCell* HqSingnInViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = dynamic_cast<HqMoreScoreCell*>(tableView->dequeueReusableCellWithIdentifier(HqMoreScoreCell::kReuseIdentifier));
    if (!cell)
        cell = new HqMoreScoreCell;
    const qsizetype row = indexPath.row();
    hq_more_score::configureCell(*cell, m_actionItemArray.at(row), row, m_actionItemArray.size(),
                                 hq_more_score::Screen::SignIn);
    return cell;
}

void HqSingnInViewController::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    const qsizetype row = indexPath.row();
    if (row >= 0 && row < m_actionItemArray.size())
        hq_more_score::openItem(this, m_actionItemArray.at(row));
}

void HqSingnInViewController::showMaskView(const QString& label)
{
    if (m_maskViewLoad)
        return; // the first text stays
    auto* overlay = new HUDPanelView(view());
    overlay->setLabelText(label);
    overlay->setRemoveFromSuperViewOnHide(true);
    view()->addSubview(overlay);
    overlay->show(true);
    m_maskViewLoad = overlay;
}

void HqSingnInViewController::hideMaskView()
{
    if (m_maskViewLoad)
        m_maskViewLoad->hide(false);
    m_maskViewLoad = nullptr;
}

void HqSingnInViewController::sizeToFitAroundCenter(UILabel* label)
{
    const QPointF center = label->center();
    label->sizeToFit();
    label->setCenter(center);
}

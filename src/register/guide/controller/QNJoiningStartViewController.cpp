#include "register/guide/controller/QNJoiningStartViewController.h"

#include "register/guide/GuidingDataSingleton.h"
#include "register/guide/controller/QNStepOneSettingImageViewController.h"
#include "register/guide/view/QNAutoGenerateTool.h"

#include "register/core/GuideSuggestions.h"

#include "org/TovaneUnvOrgInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/ImageLoadOperation.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "user/core/CurUserInfo.h"
#include "user/view/UILabel_UserInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

#include <QFontMetricsF>

namespace {

constexpr qreal kNameTop = 23;
constexpr qreal kNameHeight = 30;
constexpr qreal kTextHeight = 20;
const QColor kNameColor(62, 140, 215);

UILabel* bodyText(const QString& text, qreal y)
{
    return QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(0, y, gScreenWidth, kTextHeight), text, 14,
                                                           QColor(75, 75, 75), NSTextAlignment::Center);
}

qreal textWidth(const QString& text)
{
    return QFontMetricsF(UIFont::systemFontOfSize(18)).horizontalAdvance(text);
}

} // namespace

QNJoiningStartViewController::QNJoiningStartViewController(FinishGuide finishGuide)
    : m_finishGuide(std::move(finishGuide))
{
}

QNJoiningStartViewController::~QNJoiningStartViewController()
{
    if (m_afNetOperation)
        m_afNetOperation->cancel();
    if (m_picturePrefetch)
        m_picturePrefetch->cancel();
}

void QNJoiningStartViewController::viewDidLoad()
{
    QNGuidingBaseViewController::viewDidLoad();
    bgScrollView()->setFrame(QRectF(0, 0, gScreenWidth, gScreenHeight));
    m_infoDatas.clear();
    getStudentInfo();
}

void QNJoiningStartViewController::viewWillAppear(bool animated)
{
    QNGuidingBaseViewController::viewWillAppear(animated);
    UIApplication::sharedApplication()->setStatusBarHidden(true);
}

void QNJoiningStartViewController::viewWillDisappear(bool animated)
{
    QNGuidingBaseViewController::viewWillDisappear(animated);
    UIApplication::sharedApplication()->setStatusBarHidden(false);
}

void QNJoiningStartViewController::createContentView()
{
    UIScrollView* scroll = bgScrollView();
    m_nameLabel = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(0, kNameTop, 87, kNameHeight), {}, 18, kNameColor,
                                                                  NSTextAlignment::Right);
    scroll->addSubview(m_nameLabel);
    m_greetingLabel = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(), kGreeting, 18, kNameColor,
                                                                      NSTextAlignment::Left);
    m_greetingLabel->setHidden(true);
    scroll->addSubview(m_greetingLabel);
    const quint64 uid = CurUserInfo::instance().qwUid();
    const QPointer<QNJoiningStartViewController> alive(this);
    setTextWithUid(m_nameLabel, uid, QString::number(uid), [alive](const DetailUserInfoPtr&) {
        if (alive)
            alive->centreGreetingLine();
    });

    UILabel* line = bodyText(QStringLiteral("阿帆将伴随您共度大学生活!"), kNameTop + kNameHeight + 10);
    scroll->addSubview(line);
    line = bodyText(QStringLiteral("请随着我翻开您大学校园的第一页!"), line->frame().bottom() + 10);
    scroll->addSubview(line);
    m_imgView = QNAutoGenerateTool::createSpecifyImgViewWithFrame(
        QRectF(17, line->frame().bottom() + 15, gScreenWidth - 34, 190), UIImage::imageNamed(QStringLiteral("guide_portal.jpg")),
        {}, std::nullopt, false);
    m_imgView->setContentMode(UIViewContentMode::ScaleAspectFit);
    scroll->addSubview(m_imgView);
    line = bodyText(QStringLiteral("在大学生活的第一天"), m_imgView->frame().bottom() + 25);
    scroll->addSubview(line);
    line = bodyText(QStringLiteral("您还有几件事情要完成请跟我来吧"), line->frame().bottom() + 10);
    scroll->addSubview(line);

    const qreal buttonTop = line->frame().bottom() + 11 + (gScreenHeight > 480 ? 20 : 0);
    m_startButton = QNAutoGenerateTool::createSingleBtnWithFrame(
        QRectF(gScreenWidth / 2 - 30, buttonTop, 60, 60), UIButtonType::Custom,
        UIImage::imageNamed(QStringLiteral("guide_btn_start.png")), {}, QStringLiteral("开始"), QStringLiteral("开始"),
        QColor(244, 244, 244), std::nullopt, UIFont::boldSystemFontOfSize(14));
    m_startButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { doPerformStartAction(); });
    scroll->addSubview(m_startButton);
}

void QNJoiningStartViewController::centreGreetingLine()
{
    const qreal nameWidth = textWidth(m_nameLabel->text());
    const qreal greetingWidth = textWidth(kGreeting);
    m_nameLabel->setFrame(QRectF(gScreenWidth / 2 - (nameWidth + greetingWidth) / 2, kNameTop, nameWidth, kNameHeight));
    m_greetingLabel->setFrame(QRectF(m_nameLabel->frame().right(), kNameTop, greetingWidth, kNameHeight));
    m_greetingLabel->setHidden(false);
}

void QNJoiningStartViewController::doPerformStartAction()
{
    const QPointer<QNJoiningStartViewController> giver(this);
    auto* avatarStep = ZqBaseViewController::create<QNStepOneSettingImageViewController>([giver](UIViewController* screen) {
        dismissViewControllerAnimatedEx(screen, false, [giver] {
            if (giver && giver->m_finishGuide)
                giver->m_finishGuide(giver);
        });
    });
    auto* navigation = new UINavigationController(avatarStep);
    navigation->setNavigationBarHidden(true);
    presentViewControllerEx(this, navigation, true);
}

// MARK: preparing the guide

void QNJoiningStartViewController::getStudentInfo()
{
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 uid = CurUserInfo::instance().qwUid();
    const auto org = std::dynamic_pointer_cast<TovaneUnvOrgInterface>(InterfaceFactory::factory().orgInterface());
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [this, alive, uid, org] {
        QString homeCode;
        QString schoolCode;
        if (org) {
            std::optional<platform::Error> error;
            const QVariantMap info = org->getStudentInfoWithUid(uid, &error).value_or(QVariant()).toMap();
            homeCode = info.value(QStringLiteral("nativecode")).toString();
            schoolCode = info.value(QStringLiteral("highschoolcode")).toString();
        }
        // The page and the shared data live on the main thread: the codes go there.
        dispatch_async_counted(platform::DispatchQueue::main(), [this, alive, homeCode, schoolCode] {
            if (!alive.expired())
                studentInfoArrived(homeCode, schoolCode);
        });
    });
}

void QNJoiningStartViewController::studentInfoArrived(const QString& homeCode, const QString& schoolCode)
{
    m_homeCode = homeCode;
    m_hignSchoolCode = schoolCode;
    GuidingDataSingleton::shareGuidingSingleton().setInfoModel(
        QNSchoolMatesInfoModel::initWithAreacode(homeCode, schoolCode, 0, 0));
    requestUrlForPicture();
}

void QNJoiningStartViewController::requestUrlForPicture()
{
    if (m_afNetOperation) {
        m_afNetOperation->cancel();
        m_afNetOperation.reset();
    }
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const QPointer<QNJoiningStartViewController> alive(this);
    m_afNetOperation = QNGuidingNetRequest::netRequestPictureType(
        kPictureType, [alive](const QNGuidingNetRequest::OperationPtr&, const QString&, bool success, const QVariant& url) {
            if (!alive)
                return;
            alive->m_afNetOperation.reset();
            if (success && !url.toString().isEmpty())
                alive->m_picturePrefetch =
                    ImageLoader::sharedManager().loadImageWithURL(QUrl(url.toString()), ImageLoaderOption::RetryFailed);
            alive->requestUrlForGuidingInfo();
        });
}

void QNJoiningStartViewController::requestUrlForGuidingInfo()
{
    if (m_afNetOperation) {
        m_afNetOperation->cancel();
        m_afNetOperation.reset();
    }
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    QNGuideRequestParam param;
    param.areacode = m_homeCode;
    param.highSchoolCode = m_hignSchoolCode;
    param.showInfo = 1;
    const QPointer<QNJoiningStartViewController> alive(this);
    m_afNetOperation = QNGuidingNetRequest::netRequestGuidingInfo(
        param, [alive](const QNGuidingNetRequest::OperationPtr&, const QString&, bool success, const QVariant& result) {
            if (alive)
                alive->handleGuidingInfo(success, result);
        });
}

void QNJoiningStartViewController::handleGuidingInfo(bool success, const QVariant& result)
{
    m_afNetOperation.reset();
    if (!success)
        return;
    GuidingDataSingleton& shared = GuidingDataSingleton::shareGuidingSingleton();
    const GuideSuggestions suggestions = GuideSuggestions::parse(result.toMap(), CurUserInfo::instance().qwUid());
    m_infoDatas.append(suggestions.people);
    if (!m_infoDatas.isEmpty())
        shared.setLoadDataSuccess(true);
    shared.setInfoModel(suggestions.info);
    shared.setInfoDataArr(m_infoDatas);
}

#include "register/guide/controller/QNStepTwoFriendAttentionViewController.h"

#include "register/guide/GuidingDataSingleton.h"
#include "register/guide/controller/QNGuidingSchoolMatesViewController.h"
#include "register/guide/controller/QNInfoErrorEditingViewController.h"
#include "register/guide/view/QNAutoGenerateTool.h"

#include "register/core/RegionDao.h"

#include "sns/core/FriendGroupDao.h"
#include "sns/core/SNSInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/category/CommonMethods.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"

namespace {

constexpr qreal kInfoBandHeight = 140;
constexpr qreal kInfoRowHeight = 42;
constexpr qreal kRowGap = 43;
constexpr qreal kSideInset = 25;
constexpr std::uint64_t kFriendGroupZero = 0;

bool isTallScreen()
{
    return gScreenHeight > 480;
}

UIImageView* separator(const QRectF& frame)
{
    return QNAutoGenerateTool::createSpecifyImgViewWithFrame(
        frame, UIImage::imageNamed(QStringLiteral("attention_separator_line.png")), {}, QPointF(5, 1), false);
}

} // namespace

QNStepTwoFriendAttentionViewController::QNStepTwoFriendAttentionViewController(FinishGuide finishGuide)
    : m_finishGuide(std::move(finishGuide))
{
}

QNStepTwoFriendAttentionViewController::~QNStepTwoFriendAttentionViewController()
{
    if (m_hoFollow)
        m_hoFollow->cancel();
}

void QNStepTwoFriendAttentionViewController::viewDidLoad()
{
    QNGuidingBaseViewController::viewDidLoad();
    bgScrollView()->setBackgroundColor(Qt::white);
}

UILabel* QNStepTwoFriendAttentionViewController::createLableWithFrame(const QRectF& frame, const QString& flagTitle,
                                                                      const QString& content, UIView* band)
{
    band->addSubview(QNAutoGenerateTool::createSpecifyLabelWithFrame(
        QRectF(kSideInset, frame.y(), 60, frame.height()), flagTitle, 15, QColor(19, 19, 19), NSTextAlignment::Left));
    auto* value = QNAutoGenerateTool::createSpecifyLabelWithFrame(
        QRectF(gScreenWidth - kSideInset - 200, frame.y(), 200, frame.height()), content, 15, QColor(62, 140, 215),
        NSTextAlignment::Right);
    band->addSubview(value);
    return value;
}

void QNStepTwoFriendAttentionViewController::createContentView()
{
    UIScrollView* scroll = bgScrollView();
    m_bgView = new UIView(QRectF(0, 0, gScreenWidth, kInfoBandHeight));
    m_bgView->setBackgroundColor(Qt::transparent);
    scroll->addSubview(m_bgView);
    m_hometownLabel = createLableWithFrame(QRectF(0, 0, gScreenWidth, kInfoRowHeight), QStringLiteral("家乡"), {}, m_bgView);
    m_schoolLabel = createLableWithFrame(QRectF(0, kRowGap, gScreenWidth, kInfoRowHeight), QStringLiteral("学校"), {}, m_bgView);
    m_bgView->addSubview(separator(QRectF(20, kInfoRowHeight, gScreenWidth - 40, 1)));
    m_bgView->addSubview(separator(QRectF(20, kInfoRowHeight + kRowGap, gScreenWidth - 40, 1)));
    scroll->addSubview(separator(QRectF(0, 0, gScreenWidth, 1)));

    const UIImage buttonBack =
        UIImage::imageNamed(QStringLiteral("guide_btn_info_error.png")).stretchableImageWithLeftCapWidth(10, 10);
    m_modifyButton = QNAutoGenerateTool::createSingleBtnWithFrame(
        QRectF(gScreenWidth - kSideInset - 80, isTallScreen() ? 106 : 95, 80, 22), UIButtonType::Custom, buttonBack,
        buttonBack, QStringLiteral("资料错了?"), QStringLiteral("资料错了?"), QColor(Qt::white), QColor(255, 165, 0),
        UIFont::systemFontOfSize(13));
    m_modifyButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { modifyInfoAction(); });
    scroll->addSubview(m_modifyButton);

    m_schoolVC = new QNGuidingSchoolMatesViewController();
    addChildViewController(m_schoolVC);
    const qreal gridTop = m_modifyButton->frame().bottom() + (isTallScreen() ? 21 : 10);
    const QRectF gridFrame(0, gridTop, gScreenWidth, scroll->frame().height() - gridTop + 0.5);
    m_schoolVC->view()->setFrame(gridFrame);
    m_schoolVC->mainTableView()->setFrame(QRectF(QPointF(0, 0), gridFrame.size()));
    scroll->addSubview(m_schoolVC->view());
    m_schoolVC->didMoveToParentViewController(this);

    loadPlaceNames();
}

void QNStepTwoFriendAttentionViewController::loadPlaceNames()
{
    const auto& info = GuidingDataSingleton::shareGuidingSingleton().infoModel();
    const QString homeCode = info ? info->areacode : QString();
    const QString schoolCode = info ? info->highSchoolCode : QString();
    const std::weak_ptr<bool> alive = m_alive;
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default),
                           [this, alive, homeCode, schoolCode] {
                               const auto regions = RegionDao::shareRegionDao();
                               const QString homeName = regions->getFullSectionNameWithCode(homeCode);
                               const QString schoolName = regions->getHighSchoolNameWithCode(schoolCode);
                               dispatch_async_counted(platform::DispatchQueue::main(),
                                                      [this, alive, homeCode, schoolCode, homeName, schoolName] {
                                                          if (alive.expired())
                                                              return;
                                                          m_homeCode = homeName.isEmpty() ? QString() : homeCode;
                                                          m_hignSchoolCode = schoolName.isEmpty() ? QString() : schoolCode;
                                                          showPlaces(homeName, schoolName);
                                                      });
                           });
}

void QNStepTwoFriendAttentionViewController::showPlaces(const QString& homeName, const QString& schoolName)
{
    // A code the region database does not know counts as none, for the correction and the grid.
    auto& info = GuidingDataSingleton::shareGuidingSingleton();
    if (info.infoModel()) {
        QNSchoolMatesInfoModel known = *info.infoModel();
        if (homeName.isEmpty())
            known.areacode = QString();
        if (schoolName.isEmpty())
            known.highSchoolCode = QString();
        info.setInfoModel(known);
    }
    m_hometownLabel->setText(homeName);
    m_schoolLabel->setText(schoolName);
}

void QNStepTwoFriendAttentionViewController::modifyInfoAction()
{
    auto* correction = ZqBaseViewController::create<QNInfoErrorEditingViewController>();
    const QPointer<QNStepTwoFriendAttentionViewController> alive(this);
    correction->setFinishedModify([alive](const QString& homeCode, const QString& schoolCode, bool changed) {
        if (!alive || !changed)
            return;
        alive->m_homeCode = homeCode;
        alive->m_hignSchoolCode = schoolCode;
        const auto regions = RegionDao::shareRegionDao();
        alive->m_hometownLabel->setText(regions->getFullSectionNameWithCode(homeCode));
        alive->m_schoolLabel->setText(regions->getHighSchoolNameWithCode(schoolCode));
        alive->m_schoolVC->refreshNewDatasWithAreaCode(homeCode, schoolCode);
    });
    correction->copyValueWithhomeCode(m_homeCode, m_hignSchoolCode);
    zq_pushViewController(this, correction, true);
}

// MARK: finishing

void QNStepTwoFriendAttentionViewController::topRightHandle(UIButton*)
{
    if (m_hoFollow) {
        m_hoFollow->cancel();
        m_hoFollow.reset();
    }
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    const QList<quint64> uids = m_schoolVC->getAllselectedAttentionedUids();
    if (uids.isEmpty()) {
        finish();
        return;
    }
    const auto sns = std::dynamic_pointer_cast<SNSInterface>(InterfaceFactory::factory().snsInterface());
    if (!sns) {
        NotifyHUD::presentErrorNotify(platform::localizedString(QStringLiteral("YbQXWeiboEditorViewController_hub_Msg_NetError")));
        return;
    }
    showMaskViewForFollowWithString(platform::localizedString(QStringLiteral("YbQXVwCtrlFifthGuide_hub_Msg_InFocus")));
    const QPointer<QNStepTwoFriendAttentionViewController> alive(this);
    // The follow's own outcome is not looked at: the application decides how the guide ends.
    m_hoFollow = sns->netReqEntpWbAddFollowWithArrUserID(
        uids, [alive, uids](const std::shared_ptr<HTTPRequestOperation>&, const QString&, bool, const QVariant&) {
            if (alive)
                alive->followDidEnd(uids);
        });
}

void QNStepTwoFriendAttentionViewController::followDidEnd(const QList<quint64>& uids)
{
    m_hoFollow.reset();
    if (!CommonMethods::isNetworkAvaible(true)) {
        hideMaskViewForFollow();
        return;
    }
    const QPointer<QNStepTwoFriendAttentionViewController> alive(this);
    m_hoFollow = QNGuidingNetRequest::netRequestAddFriends(
        uids, [alive, uids](const QNGuidingNetRequest::OperationPtr&, const QString& error, bool success, const QVariant&) {
            if (alive)
                alive->applicationDidEnd(uids, success, error);
        });
}

void QNStepTwoFriendAttentionViewController::applicationDidEnd(const QList<quint64>& uids, bool success,
                                                               const QString& error)
{
    hideMaskViewForFollow();
    m_hoFollow.reset();
    if (success) {
        // Counted, so a logout waits for it: a late write would reach the next account's store.
        dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Low), [uids] {
            FriendGroupDao::instance().addFriendsInGroup(kFriendGroupZero, uids);
        });
        NotifyHUD::presentCorrectNotify(platform::localizedString(QStringLiteral("YbQXVwCtrlFifthGuide_hub_Msg_FocusSucceed")));
    } else {
        NotifyHUD::presentErrorNotify(error.isEmpty() ? platform::localizedString(QStringLiteral("YbQXWeiboEditorViewController_hub_Msg_NetError")) : error);
    }
    finish();
}

void QNStepTwoFriendAttentionViewController::finish()
{
    if (m_finishGuide)
        m_finishGuide(this);
}

void QNStepTwoFriendAttentionViewController::showMaskViewForFollowWithString(const QString& label)
{
    if (m_maskViewLoad && m_maskViewLoad->isShowing())
        return;
    if (!m_maskViewLoad) {
        m_maskViewLoad = new HUDPanelView(view());
        m_maskViewLoad->setRemoveFromSuperViewOnHide(true);
        view()->addSubview(m_maskViewLoad);
    }
    m_maskViewLoad->setLabelText(label);
    m_maskViewLoad->show(true);
}

void QNStepTwoFriendAttentionViewController::hideMaskViewForFollow()
{
    if (!m_maskViewLoad)
        return;
    m_maskViewLoad->hide(false);
    m_maskViewLoad = nullptr;
}

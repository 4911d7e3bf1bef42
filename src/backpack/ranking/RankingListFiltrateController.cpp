#include "backpack/ranking/RankingListFiltrateController.h"

#include "backpack/gift/BackpackStrings.h"
#include "backpack/ranking/RankingListHomeViewController.h"

#include "org/OrgInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"

#include "platform/DispatchQueue.h"

namespace {

// The user type whose filter has no organisation row.
constexpr std::int64_t kUserTypeWithoutOrganisation = 2;

std::shared_ptr<OrgInterfaceInstance> orgInterface()
{
    return InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
}

} // namespace

RankingListFiltrateController::~RankingListFiltrateController() = default;

void RankingListFiltrateController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setFrame(UIScreen::mainScreen()->applicationFrame());
    auto* pattern = new UIImageView(view()->bounds());
    pattern->setImage(UIImage::imageNamed(QStringLiteral("common_bkg.png")).resizableImageWithCapInsets(UIEdgeInsets{}));
    pattern->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(pattern);
    view()->sendSubviewToBack(pattern);
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupTitle(appText(QStringLiteral("RankingListFiltrateController_msg_titleName")));
    createGenderView();
    createWeekView();
    createOrganizationView();
    selectSexCondition(nullptr);
}

UIButton* RankingListFiltrateController::choiceButton(const QRectF& frame, const QString& titleKey, int tag)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setTitle(appText(titleKey), UIControlStateFlag::Normal);
    button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(16));
    button->setTag(tag);
    button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { selectSexCondition(button); });
    view()->addSubview(button);
    return button;
}

UIButton* RankingListFiltrateController::wideButton(const QRectF& frame, const QString& titleKey, const UIImage& background)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setTitle(appText(titleKey), UIControlStateFlag::Normal);
    button->setBackgroundImage(background, UIControlStateFlag::Normal);
    button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(16));
    view()->addSubview(button);
    return button;
}

void RankingListFiltrateController::createGenderView()
{
    const qreal top = gStatusBarOffset + 70;
    m_genderButton = choiceButton(QRectF(20, top, 92, 40), QStringLiteral("ERPMobileViewControlle_btn_ShowAllTodoList_Default"),
                                  kGenderTagBase);
    m_manButton = choiceButton(QRectF(112, top, 92, 40), QStringLiteral("YbQXVwCtrlSelectFactor_btn_Title_BoyMate"), kGenderTagBase + 1);
    m_womanButton = choiceButton(QRectF(204, top, 92, 40), QStringLiteral("YbQXVwCtrlSelectFactor_btn_Title_GirlMate"),
                                 kGenderTagBase + 2);
    const std::int64_t gender = m_mainParamsBean.gender;
    selectSexCondition(gender == 1 ? m_manButton.data() : gender == 2 ? m_womanButton.data() : m_genderButton.data());

    const QRectF bounds = view()->bounds();
    UIButton* reset = wideButton(QRectF(10, gStatusBarOffset + bounds.height() - 150, bounds.width() - 20, 50),
                                 QStringLiteral("YbQXVwCtrlSelectFactor_btn_Title_Reset"),
                                 UIImage::imageNamed(QStringLiteral("blue2_normal_btn.png")).stretchableImageWithLeftCapWidth(20, 20));
    reset->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onReSet(); });
    UIButton* confirm = wideButton(QRectF(10, gStatusBarOffset + bounds.height() - 80, bounds.width() - 20, 50),
                                   QStringLiteral("Common_msg_Confirm"), UIImage::imageNamed(QStringLiteral("common_sure_button_bg.png")));
    confirm->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSelectOkClick(); });
}

void RankingListFiltrateController::createWeekView()
{
    const qreal top = gStatusBarOffset + 130;
    m_weekButton = choiceButton(QRectF(20, top, 92, 40), QStringLiteral("ERPMobileViewControlle_btn_ShowAllTodoList_Default"),
                                kWeekTagBase);
    m_lastWeekButton = choiceButton(QRectF(112, top, 184, 40), QStringLiteral("RankingListPhotoView_msg_last_week_rankingList"),
                                    kWeekTagBase + 1);
    selectSexCondition(m_mainParamsBean.history == 1 ? m_lastWeekButton.data() : m_weekButton.data());
}

void RankingListFiltrateController::createOrganizationView()
{
    if (CurUserInfo::instance().userType() == kUserTypeWithoutOrganisation)
        return;
    auto* box = new UIView(QRectF(20, gStatusBarOffset + 190, 280, 40));
    box->setUserInteractionEnabled(true);
    box->setBackgroundColor(Qt::white);
    box->layer()->setBorderWidth(0.8);
    box->layer()->setBorderColor(QColor(227, 227, 227));
    box->layer()->setCornerRadius(7);
    view()->addSubview(box);
    m_organizationView = box;
    auto* tap = new UIButton(UIButtonType::Custom, box->bounds());
    tap->setBackgroundColor(Qt::transparent);
    tap->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { showSelectTableViewClick(); });
    box->addSubview(tap);
    const QRectF size = box->bounds();
    m_schoolLabel = new UILabel(QRectF(20, 10, size.width() - 45, size.height() - 20));
    m_schoolLabel->setBackgroundColor(Qt::transparent);
    m_schoolLabel->setTextAlignment(NSTextAlignment::Left);
    m_schoolLabel->setFont(UIFont::systemFontOfSize(16));
    box->addSubview(m_schoolLabel);
    auto* arrow = new UIImageView(QRectF(m_schoolLabel->frame().right(), (size.height() - 16) / 2, 16, 16));
    arrow->setContentMode(UIViewContentMode::ScaleAspectFit);
    arrow->setImage(UIImage::imageNamed(QStringLiteral("detail_normal.png")));
    box->addSubview(arrow);
}

void RankingListFiltrateController::styleChoice(UIButton* button, bool selected)
{
    if (!button)
        return;
    const int tag = button->tag();
    const bool left = tag == kGenderTagBase || tag == kWeekTagBase;
    const bool right = tag == kGenderTagBase + 2 || tag == kWeekTagBase + 1;
    const QString place = left ? QStringLiteral("left") : right ? QStringLiteral("right") : QStringLiteral("center");
    const QString image = place + (selected ? QStringLiteral("_touch.png") : QStringLiteral("_normal.png"));
    button->setBackgroundImage(UIImage::imageNamed(image).stretchableImageWithLeftCapWidth(5, 5), UIControlStateFlag::Normal);
    button->setTitleColor(selected ? QColor(Qt::white) : QColor(94, 80, 67), UIControlStateFlag::Normal);
    button->setSelected(selected);
}

void RankingListFiltrateController::selectSexCondition(UIButton* button)
{
    const int tag = button ? button->tag() : 0;
    if (tag >= kGenderTagBase && tag <= kGenderTagBase + 2) {
        for (UIButton* choice : {m_genderButton.data(), m_manButton.data(), m_womanButton.data()})
            styleChoice(choice, choice == button);
        m_mainParamsBean.gender = tag - kGenderTagBase;
    } else if (tag >= kWeekTagBase && tag <= kWeekTagBase + 1) {
        for (UIButton* choice : {m_weekButton.data(), m_lastWeekButton.data()})
            styleChoice(choice, choice == button);
        m_mainParamsBean.history = tag - kWeekTagBase;
    }
    refreshSchoolText();
}

void RankingListFiltrateController::onReSet()
{
    selectSexCondition(m_genderButton);
    selectSexCondition(m_weekButton);
    m_filterCondition->setTreeNodeKey(std::nullopt);
    refreshSchoolText();
}

void RankingListFiltrateController::onSelectOkClick()
{
    if (RankingListHomeViewController* home = m_mainDelegate) {
        home->setRankType(m_rankType);
        home->setMainParamsBean(m_mainParamsBean);
        home->setFilterCondition(m_filterCondition);
        home->hasFiltrateHandle();
    }
    zq_popViewControllerAnimated(this, true);
}

void RankingListFiltrateController::showSelectTableViewClick()
{
    const auto org = orgInterface();
    if (!org)
        return;
    const std::optional<QVariant> key = m_filterCondition->getTreeNodeKey();
    std::optional<TreeNodeKey> nodeKey;
    if (key && key->canConvert<TreeNodeKey>())
        nodeKey = key->value<TreeNodeKey>();
    OrgTreeViewController* tree = org->createOrgTreeViewControllerWithTreeNodeKey(nodeKey);
    if (!tree)
        return;
    tree->setDelegate(this);
    zq_pushViewController(this, tree, true);
}

void RankingListFiltrateController::didSelectTreeNode(const TreeNodePtr& node)
{
    if (!node)
        return;
    m_filterCondition->setTreeNodeTitle(node->strTitle());
    if (TreeNode::isRootTreeNode(node))
        m_filterCondition->setTreeNodeKey(std::nullopt);
    else
        m_filterCondition->setTreeNodeKey(QVariant::fromValue(node->nodeKey()));
    refreshSchoolText();
}

void RankingListFiltrateController::refreshSchoolText()
{
    if (!m_schoolLabel)
        return;
    if (m_filterCondition->getTreeNodeKey()) {
        m_schoolLabel->setText(m_filterCondition->treeNodeTitle());
        return;
    }
    // The unit's name is read from the organisation store off the main thread, uncounted: the
    // main thread waits for it here, and a logout waiting on the count must not wait on this.
    const QPointer<RankingListFiltrateController> self(this);
    const std::uint32_t unitId = CurUserInfo::instance().dwUnitId();
    platform::DispatchQueue::global(platform::QueuePriority::Low)->async([self, unitId] {
        const auto org = orgInterface();
        const QString name = org ? org->getUnitNameWithUnitid(unitId) : QString();
        platform::DispatchQueue::main()->sync([self, name] {
            if (self && self->m_schoolLabel)
                self->m_schoolLabel->setText(name.isNull() ? QStringLiteral("") : name);
        });
    });
}

#include "find_friend/controller/FindFriendMainViewController.h"

#include "find_friend/controller/FindFriendResultViewController.h"
#include "find_friend/view/ConditionalSearchFriendCellHandler.h"

#include "register/GuideNetRequestInterface.h"
#include "register/core/RegionDao.h"
#include "register/guide/view/QNAutoGenerateTool.h"

#include "shell/core/InterfaceFactory.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/category/CommonMethods.h"

#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITextField.h"
#include "uikit/UITouch.h"

namespace {

constexpr qreal kFieldHeight = 50;
constexpr qreal kPanelHeight = 250;

// Missing, "(null)" or blank once trimmed.
bool isBlank(const QString& text)
{
    return text.isNull() || text == u"(null)" || text.trimmed().isEmpty();
}

} // namespace

FindFriendMainViewController::~FindFriendMainViewController()
{
    if (m_afNetOperation)
        m_afNetOperation->cancel();
    for (QNInputTextFieldView* field : {m_sexView, m_hometownView, m_classView, m_academyView, m_highschoolView})
        if (field)
            field->setDelegate(nullptr);
}

void FindFriendMainViewController::viewDidLoad()
{
    QNGuidingBaseViewController::viewDidLoad();
    m_provinceDatas = RegionDao::shareRegionDao()->getProvinceData();
}

void FindFriendMainViewController::createContentView()
{
    UIScrollView* scroll = bgScrollView();
    auto* panel = new UIView(QRectF(0, 0, gScreenWidth, kPanelHeight));
    panel->setBackgroundColor(Qt::white);
    scroll->addSubview(panel);

    m_sexView = new QNInputTextFieldView(QRectF(0, 0, gScreenWidth, kFieldHeight), QStringLiteral("性    别"));
    const auto picked = [&](qreal y, const QString& caption, const QString& placeholder, qint32 index) {
        auto* field = new QNInputTextFieldView(QRectF(0, y, gScreenWidth, kFieldHeight), caption, QString(), placeholder);
        field->setIndex(index);
        return field;
    };
    m_hometownView = picked(50, QStringLiteral("家    乡"), QStringLiteral("请选择家乡"), kHometownIndex);
    m_classView = picked(100, QStringLiteral("年    级"), QStringLiteral("请选择年级"), kGradeIndex);
    m_academyView = picked(150, QStringLiteral("学院(系)"), QStringLiteral("请选择学院"), kAcademyIndex);
    m_highschoolView = new QNInputTextFieldView(QRectF(0, 200, gScreenWidth, kFieldHeight), QStringLiteral("高    中"),
                                                QString(), QStringLiteral("请填写高中"), scroll);
    m_highschoolView->setIndex(QNInputTextFieldView::kFlushListIndex);
    m_highschoolView->setIsOpenSearching(true);
    for (QNInputTextFieldView* field : {m_sexView, m_hometownView, m_classView, m_academyView, m_highschoolView}) {
        field->setDelegate(this);
        panel->addSubview(field);
    }
    const UIImage line = UIImage::imageNamed(QStringLiteral("attention_separator_line.png"));
    for (qreal y : {50, 100, 150, 200})
        panel->addSubview(QNAutoGenerateTool::createSpecifyImgViewWithFrame(
            QRectF(normalOrigin_X + 5, y, gScreenWidth - 2 * normalOrigin_X - 10, 1), line, {}, QPointF(5, 1), false));

    m_searchButton = QNAutoGenerateTool::createSingleBtnWithFrame(
        QRectF(normalOrigin_X, kPanelHeight + 25, gScreenWidth - 2 * normalOrigin_X, 50), UIButtonType::Custom,
        UIImage::imageNamed(QStringLiteral("common_sure_button_bg@2x.png")), {}, QStringLiteral("查找好友"), {},
        QColor(Qt::white), std::nullopt, UIFont::boldSystemFontOfSize(18));
    m_searchButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { findFriendBtnAction(); });
    scroll->addSubview(m_searchButton);

    UITapGestureRecognizer* tap = QNAutoGenerateTool::createTapGestureInstanceTarget(scroll, [this] { goResignGes(); });
    tap->setDelegate(this);
    scroll->setContentSize(QSizeF(scroll->frame().width(), scroll->frame().height() + 0.5));
}

// MARK: pickers

void FindFriendMainViewController::withIndex(UITextField*, qint32 index)
{
    switch (index) {
    case kHometownIndex:
        selectHometown();
        return;
    case kGradeIndex:
        selectClass();
        return;
    case kAcademyIndex:
        selectAcademy();
        return;
    default:
        return;
    }
}

void FindFriendMainViewController::present(UIViewController* picker)
{
    const qreal headerHeight = bgScrollView()->frame().top() - view()->frame().top();
    addChildViewController(picker);
    picker->view()->setFrame(QRectF(0, bgScrollView()->frame().top() - headerHeight, gScreenWidth,
                                    bgScrollView()->frame().height() + headerHeight));
    view()->addSubview(picker->view());
    picker->didMoveToParentViewController(this);
    m_shownPicker = picker;
}

void FindFriendMainViewController::selectHometown()
{
    goResignGes();
    if (shownPicker())
        return;
    if (!m_regionRows)
        m_regionRows = std::make_shared<RegionPickerRows>(RegionPickerRows::regionDatabaseLoader());
    auto* picker = ZqBaseViewController::create<QNSelectRegionViewController>(m_regionRows);
    picker->setDelegate(this);
    picker->setTableViewOriginY(130);
    picker->setType(QNSelectCityTableViewCell::kToggle);
    if (m_regionRows->datas().isEmpty())
        picker->initialDatasWithArray(m_provinceDatas);
    present(picker);
}

SelectInfoPopViewController* FindFriendMainViewController::makeList(const std::shared_ptr<SelectInfoChoice>& choice,
                                                                   qreal top, const QString& title, qint64 type,
                                                                   const QVariantList& entries)
{
    auto* list = ZqBaseViewController::create<SelectInfoPopViewController>(choice);
    list->setDelegate(this);
    list->setTableViewOriginY(top);
    list->setNameString(title);
    list->setType(type);
    list->setDatas(entries);
    return list;
}

void FindFriendMainViewController::selectClass()
{
    goResignGes();
    if (shownPicker())
        return;
    QVariantList grades;
    for (const QString& grade : RegionDao::shareRegionDao()->getSchoolStudentAllGrade())
        grades.append(grade);
    present(makeList(m_classChoice, 220, QStringLiteral("选择年级"), SelectInfoPopViewController::kTypeGrade, grades));
}

void FindFriendMainViewController::selectAcademy()
{
    goResignGes();
    if (shownPicker())
        return;
    SelectInfoPopViewController* list = makeList(m_academyChoice, 130, QStringLiteral("选择学院（系）"),
                                                 SelectInfoPopViewController::kTypeCollege, m_academyDatas.value_or(QVariantList()));
    present(list);
    if (m_academyDatas)
        return;
    // The college table is read off the main thread; the list shows the rows once they are in.
    const QPointer<FindFriendMainViewController> guard(this);
    const QPointer<SelectInfoPopViewController> shown(list);
    platform::DispatchQueue::global(platform::QueuePriority::Low)->async([guard, shown] {
        QVariantList colleges;
        for (const SchoolModel& college : RegionDao::shareRegionDao()->getAllAcademyDatas())
            colleges.append(QVariant::fromValue(college));
        platform::DispatchQueue::main()->sync([guard, shown, colleges] {
            if (!guard)
                return;
            guard->m_academyDatas = colleges;
            if (shown)
                shown->setDatas(colleges);
        });
    });
}

void FindFriendMainViewController::selectCityViewWithNode(const QNNodePtr& node)
{
    m_selectedNode = node;
    if (!node) {
        m_hometownView->txtField()->setText(QString());
        return;
    }
    QString shown = node->strTitle;
    if (const QNNodePtr parent = node->nodeParent.lock()) {
        shown = parent->strTitle + shown;
        if (const QNNodePtr grandparent = parent->nodeParent.lock())
            shown = grandparent->strTitle + shown;
    }
    m_hometownView->txtField()->setText(shown);
}

void FindFriendMainViewController::selectInfoWithData(const QVariant& data, qint64 type)
{
    if (type == SelectInfoPopViewController::kTypeGrade) {
        m_selectedGradeData = data.isValid() ? data.toString() : QString();
        m_classView->txtField()->setText(data.isValid() ? platform::format("%@级", m_selectedGradeData) : QString());
    } else if (type == SelectInfoPopViewController::kTypeCollege) {
        m_selectedAcademyModel = data.isValid() ? data.value<SchoolModel>() : SchoolModel();
        m_academyView->txtField()->setText(m_selectedAcademyModel.name);
    }
}

// MARK: high school

QList<SchoolModel> FindFriendMainViewController::inputTextFieldView(UITextField* field)
{
    return RegionDao::shareRegionDao()->getHighSchoolResultWithInputString(field->text());
}

void FindFriendMainViewController::didSelectRow(UITextField*, qint32, const SchoolModel& school)
{
    m_selectedHighschoolModel = school;
    m_selectedFromList = true;
}

void FindFriendMainViewController::didNotSelectedRow(UITextField* field, qint32)
{
    const QString typed = field->text();
    const QString code = RegionDao::shareRegionDao()->getHighSchoolCodeWithName(typed);
    m_selectedHighschoolModel = SchoolModel::initWithCode(code, typed);
    m_selectedFromList = !isBlank(code);
}

bool FindFriendMainViewController::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    // Taps on the rows of the school search and of the pickers belong to their lists.
    for (UIView* view = touch->view(); view; view = view->superview())
        if (dynamic_cast<UITableViewCell*>(view))
            return false;
    return true;
}

void FindFriendMainViewController::goResignGes()
{
    if (m_highschoolView)
        m_highschoolView->txtField()->resignFirstResponder();
}

// MARK: search

FindFriendRequestPram FindFriendMainViewController::handleRequestCondition() const
{
    FindFriendRequestPram param;
    param.gender = m_sexView->getCurrentSexStatus();
    param.nativeCode = m_selectedNode ? m_selectedNode->code : QString();
    param.grade = m_selectedGradeData;
    param.collegeCode = m_selectedAcademyModel.code;
    param.highSchoolCode = m_selectedHighschoolModel ? m_selectedHighschoolModel->code : QString();
    param.curentPage = 1;
    param.pageSize = kPageSize;
    return param;
}

bool FindFriendMainViewController::judgingSelectedOneMoreCondition() const
{
    return m_sexView->getCurrentSexStatus() != 0 || !isBlank(m_hometownView->txtField()->text())
        || !isBlank(m_classView->txtField()->text()) || !isBlank(m_academyView->txtField()->text())
        || (m_selectedHighschoolModel && !isBlank(m_selectedHighschoolModel->code));
}

void FindFriendMainViewController::findFriendBtnAction()
{
    goResignGes();
    const QString school = m_highschoolView->txtField()->text();
    if (!school.isEmpty() && !m_selectedFromList) {
        NotifyHUD::presentHintNotify(kUnknownSchoolText);
        return;
    }
    if (school.isEmpty())
        m_selectedHighschoolModel.reset();
    const FindFriendRequestPram param = handleRequestCondition();
    if (!judgingSelectedOneMoreCondition()) {
        NotifyHUD::presentHintNotify(kNoConditionText);
        return;
    }
    if (m_afNetOperation)
        m_afNetOperation->cancel();
    m_afNetOperation.reset();
    if (!CommonMethods::isNetworkAvaible(true))
        return;
    ProgressHUDExtOverlay::instance().showWithLabel(!m_overlayMade, QStringLiteral("正在查找好友"), QString());
    m_overlayMade = true;
    handleNetRequestWithPrama(param);
}

void FindFriendMainViewController::handleNetRequestWithPrama(const FindFriendRequestPram& param)
{
    const auto guide = std::dynamic_pointer_cast<GuideNetRequestInterface>(
        InterfaceFactory::factory().interfaceFor(InterfaceFactory::kGuideInterface));
    if (!guide) {
        searchAnswered(false, QString(), {}, 0, param);
        return;
    }
    const QPointer<FindFriendMainViewController> guard(this);
    m_afNetOperation = guide->findFriendsNetRequestWithParam(
        param, [guard, param](const HTTPRequestOperation::Ptr&, const QString& error, bool success,
                              const QList<FindFriendResultModel>& people, qsizetype pageCount) {
            if (guard)
                guard->searchAnswered(success, error, people, pageCount, param);
        });
}

void FindFriendMainViewController::searchAnswered(bool success, const QString& error,
                                                  const QList<FindFriendResultModel>& people, qsizetype pageCount,
                                                  const FindFriendRequestPram& param)
{
    m_afNetOperation.reset();
    ProgressHUDExtOverlay::instance().hide(false);
    if (!success) {
        LOG_ERROR(u"fail");
        NotifyHUD::presentErrorNotify(error);
        return;
    }
    if (people.isEmpty()) {
        NotifyHUD::presentHintNotify(kNobodyText);
        return;
    }
    auto* results = ZqBaseViewController::create<FindFriendResultViewController>();
    QVariantList records;
    for (const FindFriendResultModel& person : people)
        records.append(QVariant::fromValue(person));
    results->setDatas(records);
    results->setRequestParam(param, pageCount);
    results->setSearchCellHandler(std::make_unique<ConditionalSearchFriendCellHandler>(results, nullptr));
    zq_pushViewController(this, results, true);
}

#include "register/guide/controller/QNInfoErrorEditingViewController.h"

#include "register/guide/view/QNAutoGenerateTool.h"

#include "register/core/RegionDao.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "foundation/category/CommonMethods.h"

#include "uikit/NSAttributedString.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"

#include <QFontMetricsF>

namespace {

const QColor kBoxBorderColor(214, 214, 214);
const QString kNotice = QStringLiteral("你资料错误，是我们失误造成的，请谅解!更正后, 我们将为你重新查找你身边的人!");
constexpr qreal kNoticeLineSpacing = 11;
constexpr qreal kFormBoxHeight = 87;
constexpr qreal kFormRowHeight = 42;

// A null code is one never given: it equals nothing, not even another null code.
bool sameCode(const QString& given, const QString& chosen)
{
    return !given.isNull() && !chosen.isNull() && given == chosen;
}

} // namespace

QNInfoErrorEditingViewController::QNInfoErrorEditingViewController()
    : m_regionRows(std::make_shared<RegionPickerRows>(RegionPickerRows::regionDatabaseLoader()))
{
}

QNInfoErrorEditingViewController::~QNInfoErrorEditingViewController()
{
    if (m_schoolview)
        m_schoolview->setDelegate(nullptr);
}

void QNInfoErrorEditingViewController::copyValueWithhomeCode(const QString& homeCode, const QString& schoolCode)
{
    m_homeCode = homeCode;
    m_hignSchoolCode = schoolCode;
    m_selectedNode = std::make_shared<QNNode>();
    m_selectedNode->code = homeCode;
    m_selectedHighscool = SchoolModel::initWithCode(schoolCode, QString());
}

void QNInfoErrorEditingViewController::viewDidLoad()
{
    QNGuidingBaseViewController::viewDidLoad();
    m_provinceDatas = RegionDao::shareRegionDao()->getProvinceData();
}

void QNInfoErrorEditingViewController::createContentView()
{
    UIScrollView* scroll = bgScrollView();
    const auto regions = RegionDao::shareRegionDao();

    const QFont noticeFont = UIFont::systemFontOfSize(normalSize);
    auto* notice = QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(normalOrigin_X, 20, gScreenWidth - 39, 55), {},
                                                                   normalSize, QColor(75, 75, 75), NSTextAlignment::Left);
    notice->setNumberOfLines(0);
    NSAttributedString spaced(kNotice);
    spaced.addFont(noticeFont, NSRange{0, kNotice.size()});
    spaced.setFixedLineHeight(QFontMetricsF(noticeFont).height() + kNoticeLineSpacing);
    notice->setAttributedText(spaced);
    scroll->addSubview(notice);

    auto* box = new UIView(QRectF(normalOrigin_X, notice->frame().bottom() + 15, gScreenWidth - 2 * normalOrigin_X, kFormBoxHeight));
    box->setBackgroundColor(Qt::white);
    box->layer()->setBorderWidth(1);
    box->layer()->setBorderColor(kBoxBorderColor);
    box->layer()->setCornerRadius(6);
    scroll->addSubview(box);
    auto* divider = new UIView(QRectF(normalOrigin_X + 1, box->frame().y() + 44, gScreenWidth - 26, 1));
    divider->setBackgroundColor(kBoxBorderColor);
    scroll->addSubview(divider);

    box->addSubview(QNAutoGenerateTool::createSpecifyLabelWithFrame(QRectF(15, 1, 70, kFormRowHeight), QStringLiteral("家乡"),
                                                                    infoEditSize, QColor(96, 85, 73), NSTextAlignment::Left));
    const QRectF homeFrame(85, 1, box->frame().width() - 87, kFormRowHeight);
    m_homeTxf = QNAutoGenerateTool::createSpecifyTextFieldWithFrame(homeFrame, infoEditSize, UIKeyboardType::Default,
                                                                    NSTextAlignment::Left, Qt::transparent,
                                                                    UITextBorderStyle::None, QColor(62, 140, 215));
    m_homeTxf->setEnabled(false);
    m_homeTxf->setContentVerticalAlignment(UIControlContentVerticalAlignment::Center);
    m_homeTxf->setPlaceholder(QStringLiteral("请选择你的家乡"));
    m_homeTxf->setText(regions->getFullSectionNameWithCode(m_homeCode));
    box->addSubview(m_homeTxf);
    auto* homeButton = new UIButton(UIButtonType::Custom);
    homeButton->setFrame(homeFrame);
    homeButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { goSelectHometown(); });
    box->addSubview(homeButton);

    m_schoolview = new QNInputTextFieldView(
        QRectF(normalOrigin_X, box->frame().bottom() - 43, gScreenWidth - 2 * normalOrigin_X, kFormRowHeight),
        QStringLiteral("高中"), regions->getHighSchoolNameWithCode(m_hignSchoolCode), QStringLiteral("请输入你的高中"),
        scroll);
    m_schoolview->setIsOpenSearching(true);
    m_schoolview->setDelegate(this);
    scroll->addSubview(m_schoolview);
    m_selectedFromList = !m_schoolview->txtField()->text().isEmpty();

    scroll->setScrollEnabled(true);
    scroll->setContentSize(QSizeF(scroll->frame().width(), scroll->frame().height() + 0.5));
    UITapGestureRecognizer* tap = QNAutoGenerateTool::createTapGestureInstanceTarget(scroll, [this] { goResignGes(); });
    tap->setDelegate(this);
}

// MARK: home town

void QNInfoErrorEditingViewController::goSelectHometown()
{
    m_schoolview->txtField()->resignFirstResponder();
    if (selectVC())
        return;
    auto* picker = ZqBaseViewController::create<QNSelectRegionViewController>(m_regionRows);
    picker->setDelegate(this);
    picker->setType(QNSelectCityTableViewCell::kMarkChosen);
    picker->setNameString(QStringLiteral("选择地区"));
    if (m_regionRows->datas().isEmpty())
        picker->initialDatasWithArray(m_provinceDatas);
    addChildViewController(picker);
    picker->view()->setFrame(QRectF(0, view()->frame().y(), gScreenWidth, view()->frame().height()));
    view()->addSubview(picker->view());
    picker->didMoveToParentViewController(this);
    m_selectVC = picker;
}

void QNInfoErrorEditingViewController::selectCityViewWithNode(const QNNodePtr& node)
{
    if (!node) {
        m_homeTxf->setText(QString());
        return;
    }
    m_selectedNode = node;
    QString shown = node->strTitle;
    if (const QNNodePtr parent = node->nodeParent.lock()) {
        shown = parent->strTitle + shown;
        if (const QNNodePtr grandparent = parent->nodeParent.lock())
            shown = grandparent->strTitle + shown;
    }
    m_homeTxf->setText(shown);
}

// MARK: high school

QList<SchoolModel> QNInfoErrorEditingViewController::inputTextFieldView(UITextField* field)
{
    return RegionDao::shareRegionDao()->getHighSchoolResultWithInputString(field->text());
}

void QNInfoErrorEditingViewController::didSelectRow(UITextField*, qint32, const SchoolModel& school)
{
    m_selectedHighscool = school;
    m_selectedFromList = true;
}

void QNInfoErrorEditingViewController::didNotSelectedRow(UITextField* field, qint32)
{
    const QString typed = field->text();
    m_selectedHighscool = SchoolModel::initWithCode(RegionDao::shareRegionDao()->getHighSchoolCodeWithName(typed), typed);
    m_selectedFromList = !m_selectedHighscool.code.isEmpty();
}

bool QNInfoErrorEditingViewController::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch* touch)
{
    // Taps on the school search's rows belong to the list.
    for (UIView* view = touch->view(); view; view = view->superview()) {
        if (dynamic_cast<UITableViewCell*>(view))
            return false;
    }
    return true;
}

void QNInfoErrorEditingViewController::goResignGes()
{
    m_schoolview->txtField()->resignFirstResponder();
}

// MARK: leaving

bool QNInfoErrorEditingViewController::isShowSelectedList()
{
    const QString typed = m_schoolview->txtField()->text();
    if (!typed.isEmpty() && !m_selectedFromList) {
        NotifyHUD::presentHintNotify(QStringLiteral("请从列表中选取学校~"));
        return false;
    }
    if (typed.isEmpty())
        m_selectedHighscool = SchoolModel::initWithCode(QStringLiteral(""), QStringLiteral(""));
    return true;
}

bool QNInfoErrorEditingViewController::isChanged() const
{
    return !sameCode(m_homeCode, m_selectedNode ? m_selectedNode->code : QString())
        || !sameCode(m_hignSchoolCode, m_selectedHighscool.code);
}

void QNInfoErrorEditingViewController::handleComplete()
{
    goResignGes();
    if (!isShowSelectedList())
        return;
    if (isChanged()) {
        if (!CommonMethods::isNetworkAvaible(true))
            return;
        m_homeCode = m_selectedNode ? m_selectedNode->code : QString();
        m_hignSchoolCode = m_selectedHighscool.code;
        if (m_finishedModify)
            m_finishedModify(m_homeCode, m_hignSchoolCode, true);
    } else if (m_finishedModify) {
        m_finishedModify(m_homeCode, m_hignSchoolCode, false);
    }
    backToPreviousController();
}

void QNInfoErrorEditingViewController::handleBack()
{
    goResignGes();
    if (!isShowSelectedList())
        return;
    if (!isChanged()) {
        if (m_finishedModify)
            m_finishedModify(m_homeCode, m_hignSchoolCode, false);
        backToPreviousController();
        return;
    }
    auto* alert = new UIAlertView(QStringLiteral("修改"), QStringLiteral("是否取消修改"), this, QStringLiteral("否"),
                                  {QStringLiteral("是")});
    alert->show();
}

void QNInfoErrorEditingViewController::clickedButtonAtIndex(UIAlertView*, int buttonIndex)
{
    if (buttonIndex == 1)
        backToPreviousController();
}

void QNInfoErrorEditingViewController::backToPreviousController()
{
    zq_popViewControllerAnimated(this, true);
}

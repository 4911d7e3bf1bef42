#include "register/guide/controller/QNSelectRegionViewController.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"

namespace {

const QColor kRegionListColor(230, 230, 230);
const QString kRegionCellIdentifier = QStringLiteral("cell");

} // namespace

QNSelectRegionViewController::QNSelectRegionViewController()
    : QNSelectRegionViewController(std::make_shared<RegionPickerRows>(RegionPickerRows::regionDatabaseLoader()))
{
}

QNSelectRegionViewController::QNSelectRegionViewController(std::shared_ptr<RegionPickerRows> rows)
    : m_rows(std::move(rows))
{
}

QNSelectRegionViewController::~QNSelectRegionViewController()
{
    if (m_mainTableView) {
        m_mainTableView->setDataSource(nullptr);
        m_mainTableView->setDelegate(nullptr);
    }
}

void QNSelectRegionViewController::init()
{
    SelectInfoBaseViewController::init();
    setTableViewOriginY(110);
}

void QNSelectRegionViewController::createContentView()
{
    if (nameString().isEmpty())
        setNameString(QStringLiteral("选择家乡"));
    m_rows->resetCurrentIndex();
    modifyBtnStatusAllow(false);

    auto* titleBar = new UIView(titleBarFrame());
    titleBar->setBackgroundColor(kRegionListColor);
    createHeaderLabelForView(titleBar);
    view()->addSubview(titleBar);

    m_mainTableView = new UITableView(listFrame());
    m_mainTableView->setBackgroundColor(kRegionListColor);
    m_mainTableView->setSeparatorInset(UIEdgeInsets{});
    // A list to pick one region from turns a row a notch under the wheel, as a picker does.
    m_mainTableView->setWheelRowHeight(kRowHeight);
    m_mainTableView->setDataSource(this);
    m_mainTableView->setDelegate(this);
    view()->addSubview(m_mainTableView);

    auto* buttonBar = new UIView(buttonBarFrame());
    buttonBar->setBackgroundColor(Qt::white);
    createFooterBtnForView(buttonBar);
    view()->addSubview(buttonBar);
}

void QNSelectRegionViewController::initialDatasWithArray(const QList<QNSectionDataModel>& provinces)
{
    m_rows->initialDatasWithArray(provinces);
    if (m_mainTableView)
        m_mainTableView->reloadData();
}

void QNSelectRegionViewController::handleCellAddOrDeleteWithNode(int row)
{
    switch (m_rows->handleCellAddOrDeleteWithNode(row)) {
    case RegionPickerRows::Tap::Ignored:
        return;
    case RegionPickerRows::Tap::LeafChosen:
        modifyBtnStatusAllow(true);
        m_mainTableView->reloadData();
        return;
    case RegionPickerRows::Tap::BranchToggled:
        modifyBtnStatusAllow(false);
        m_mainTableView->reloadData();
        if (const int top = m_rows->currentSelectedElementIndex(); top >= 0 && top < m_rows->datas().size())
            m_mainTableView->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(top, 0),
                                                    UITableViewScrollPosition::Top, true);
        return;
    }
}

void QNSelectRegionViewController::selectSureBtn(UIButton*)
{
    if (!isSureBtnEnabled())
        return;
    const bool chosen = m_type == QNSelectCityTableViewCell::kMarkChosen || m_rows->recordCellSelectedStatus();
    const QNNodePtr node = chosen ? m_rows->selectedNode() : nullptr;
    m_rows->confirm(node);
    if (m_delegate)
        m_delegate->selectCityViewWithNode(node);
    detachFromHost();
}

void QNSelectRegionViewController::selectCancleBtn(UIButton*)
{
    m_rows->cancel();
    m_mainTableView->reloadData();
    detachFromHost();
}

void QNSelectRegionViewController::detachFromHost()
{
    willMoveToParentViewController(nullptr);
    view()->removeFromSuperview();
    removeFromParentViewController();
}

int QNSelectRegionViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_rows->datas().size());
}

UITableViewCell* QNSelectRegionViewController::cellForRowAtIndexPath(UITableView* tableView,
                                                                     const NSIndexPath& indexPath)
{
    auto* cell = static_cast<QNSelectCityTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(kRegionCellIdentifier));
    if (!cell) {
        cell = new QNSelectCityTableViewCell(UITableViewCellStyle::Default, kRegionCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::Gray);
    }
    const auto& rows = m_rows->datas();
    if (indexPath.row() < 0 || indexPath.row() >= rows.size())
        return cell;
    const QNNode& node = *rows[indexPath.row()];
    cell->ModifyShowValueWithString(node.strTitle, node.level);
    // The rows keep whether a toggling picker's tick shows, so the cell only marks.
    const bool ticks = m_type == QNSelectCityTableViewCell::kMarkChosen || m_rows->recordCellSelectedStatus();
    cell->modifyIconStatusWithCurrentIndexFlag(m_rows->currentIndex(), node.indexFlag, node.isLastNode() && ticks);
    return cell;
}

void QNSelectRegionViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Rows move under the finger while a branch opens: no second tap lands meanwhile.
    tableView->setUserInteractionEnabled(false);
    handleCellAddOrDeleteWithNode(indexPath.row());
    tableView->setUserInteractionEnabled(true);
}

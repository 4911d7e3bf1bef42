#include "find_friend/controller/SelectInfoPopViewController.h"

#include "find_friend/view/SelectInfoTableViewCell.h"

#include "register/core/SchoolModel.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

namespace {

const QColor kPopListColor(230, 230, 230);
const QString kPopCellIdentifier = QStringLiteral("cell");

} // namespace

SelectInfoPopViewController::SelectInfoPopViewController()
    : SelectInfoPopViewController(std::make_shared<SelectInfoChoice>())
{
}

SelectInfoPopViewController::SelectInfoPopViewController(std::shared_ptr<SelectInfoChoice> choice)
    : m_choice(std::move(choice))
{
}

SelectInfoPopViewController::~SelectInfoPopViewController()
{
    if (m_mainTableView) {
        m_mainTableView->setDataSource(nullptr);
        m_mainTableView->setDelegate(nullptr);
    }
}

void SelectInfoPopViewController::createContentView()
{
    m_mainTableView = new UITableView(listFrame());
    m_mainTableView->setBackgroundColor(kPopListColor);
    m_mainTableView->setSeparatorInset(UIEdgeInsets{});
    // A list to pick one entry from turns a row a notch under the wheel, as a picker does.
    m_mainTableView->setWheelRowHeight(SelectInfoTableViewCell::kRowHeight);
    m_mainTableView->setDataSource(this);
    m_mainTableView->setDelegate(this);
    view()->addSubview(m_mainTableView);

    auto* titleBar = new UIView(titleBarFrame());
    titleBar->setBackgroundColor(kPopListColor);
    createHeaderLabelForView(titleBar);
    view()->addSubview(titleBar);

    auto* buttonBar = new UIView(buttonBarFrame());
    buttonBar->setBackgroundColor(Qt::white);
    createFooterBtnForView(buttonBar);
    view()->addSubview(buttonBar);
    modifyBtnStatusAllow(true);
}

void SelectInfoPopViewController::setDatas(const QVariantList& datas)
{
    m_datas = datas;
    if (m_mainTableView)
        m_mainTableView->reloadData();
}

void SelectInfoPopViewController::selectSureBtn(UIButton*)
{
    const qint64 row = m_choice->confirm();
    const QVariant chosen = row >= 0 && row < m_datas.size() ? m_datas.at(row) : QVariant();
    if (m_delegate)
        m_delegate->selectInfoWithData(chosen, m_type);
    detachFromHost();
}

void SelectInfoPopViewController::selectCancleBtn(UIButton*)
{
    if (m_choice->cancel() && m_mainTableView)
        m_mainTableView->reloadData();
    detachFromHost();
}

void SelectInfoPopViewController::detachFromHost()
{
    willMoveToParentViewController(nullptr);
    view()->removeFromSuperview();
    removeFromParentViewController();
}

QString SelectInfoPopViewController::textOfEntry(const QVariant& entry) const
{
    if (m_type == kTypeCollege)
        return entry.value<SchoolModel>().name;
    return platform::format("%@级", entry.toString());
}

int SelectInfoPopViewController::numberOfRowsInSection(UITableView*, int)
{
    return int(m_datas.size());
}

qreal SelectInfoPopViewController::heightForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return SelectInfoTableViewCell::kRowHeight;
}

UITableViewCell* SelectInfoPopViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    auto* cell = static_cast<SelectInfoTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(kPopCellIdentifier));
    if (!cell) {
        cell = new SelectInfoTableViewCell(UITableViewCellStyle::Default, kPopCellIdentifier);
        cell->setSelectionStyle(UITableViewCellSelectionStyle::Gray);
    }
    const int row = indexPath.row();
    if (row >= 0 && row < m_datas.size())
        cell->placeLabel()->setText(textOfEntry(m_datas.at(row)));
    cell->setIndex(row);
    cell->modifyIconStatusWithRow(m_choice->currentSelectedRow(), m_choice->isGouShow());
    return cell;
}

void SelectInfoPopViewController::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    m_choice->tapRow(indexPath.row());
    tableView->reloadData();
}

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UITableViewCell.h"

ZqBaseTableViewController::ZqBaseTableViewController() = default;

ZqBaseTableViewController::~ZqBaseTableViewController()
{
    // The table may outlive this object by a moment (its view goes later): it must not call back.
    if (m_table) {
        m_table->setDelegate(nullptr);
        m_table->setDataSource(nullptr);
    }
}

void ZqBaseTableViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    m_table = new UITableView(QRectF(0, gNavigationHeaderHeight, view()->frame().width(), gContentHeight),
                              UITableViewStyle::Plain);
    m_table->setDelegate(this);
    m_table->setDataSource(this);
    m_table->setBackgroundColor(Qt::transparent);
    m_table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_table->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(m_table);
}

int ZqBaseTableViewController::numberOfRowsInSection(UITableView*, int)
{
    return 0;
}

UITableViewCell* ZqBaseTableViewController::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath&)
{
    const QString identifier = QStringLiteral("baseTableViewCell");
    if (UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier))
        return cell;
    return new UITableViewCell(UITableViewCellStyle::Default, identifier);
}

#include "sns/controller/FriendListViewController.h"

#include "uikit/UITableViewCell.h"

FriendListViewController::FriendListViewController(const QRectF& frame) : m_frame(frame) {}

UITableView* FriendListViewController::friendTableView()
{
    view();
    return m_tableView;
}

void FriendListViewController::loadView()
{
    auto* root = new UIView(m_frame);
    root->setBackgroundColor(Qt::transparent);
    m_tableView = new UITableView(root->bounds(), UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setDataSource(this);
    root->addSubview(m_tableView);
    setView(root);
}

int FriendListViewController::numberOfRowsInSection(UITableView*, int)
{
    return 0;
}

UITableViewCell* FriendListViewController::cellForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return new UITableViewCell(UITableViewCellStyle::Default, QString());
}

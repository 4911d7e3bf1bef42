#include "sns/controller/FriendListForSelectViewController.h"

#include "uikit/UITableViewCell.h"

FriendListForSelectViewController::FriendListForSelectViewController(const QRectF& frame) : m_frame(frame) {}

void FriendListForSelectViewController::loadView()
{
    auto* root = new UIView(m_frame);
    root->setBackgroundColor(Qt::white);
    m_tableView = new UITableView(root->bounds(), UITableViewStyle::Plain);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    root->addSubview(m_tableView);
    setView(root);
}

int FriendListForSelectViewController::numberOfRowsInSection(UITableView*, int)
{
    return 0;
}

UITableViewCell* FriendListForSelectViewController::cellForRowAtIndexPath(UITableView*, const NSIndexPath&)
{
    return new UITableViewCell(UITableViewCellStyle::Default, QString());
}

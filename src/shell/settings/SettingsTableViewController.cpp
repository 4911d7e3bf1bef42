#include "shell/settings/SettingsTableViewController.h"

#include "shell/settings/ShellScreenRules.h"

#include "ui_framework/view/LayoutMetrics.h"

SettingsTableViewController::~SettingsTableViewController()
{
    // The table may outlive this object by a moment (its view goes later): it must not call back.
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
    }
}

bool SettingsTableViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const
{
    return shell_screen_rules::shouldAutorotateToInterfaceOrientation(orientation);
}

void SettingsTableViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const qreal top = gNavigationHeaderHeight;
    m_tableView = new UITableView(QRectF(0, top, view()->bounds().width(), view()->bounds().height() - top),
                                  UITableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setBackgroundColor(shell_screen_rules::screenBackgroundColor());
    view()->addSubview(m_tableView);
}

void SettingsTableViewController::releaseTableView()
{
    if (!m_tableView)
        return;
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
    m_tableView->removeFromSuperview();
    m_tableView->deleteLater();
    m_tableView = nullptr;
}

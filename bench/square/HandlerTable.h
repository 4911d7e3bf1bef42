#pragma once

#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include <QSizeF>
#include <QVariant>

// A shown window holding one table whose questions go to a cell handler with its data, as they
// do on the handler's own screen; loaded and laid out once made.
template <typename Handler>
class HandlerTable : public UITableViewDataSource, public UITableViewDelegate {
public:
    HandlerTable(QVariant data, QSizeF size) : m_handler(nullptr, nullptr), m_data(std::move(data))
    {
        m_window.makeKeyAndVisible();
        m_table = new UITableView(QRectF(QPointF(), size));
        m_window.addSubview(m_table);
        m_table->setDataSource(this);
        m_table->setDelegate(this);
        m_table->reloadData();
        m_table->layoutIfNeeded();
    }

    UITableView* table() const { return m_table; }

    int numberOfRowsInSection(UITableView* table, int section) override
    {
        return int(m_handler.numberOfRowsInSection(table, section, m_data));
    }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override
    {
        return m_handler.cellForRowAtIndexPath(table, indexPath, m_data);
    }
    qreal heightForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override
    {
        return m_handler.heightForRowAtIndexPath(table, indexPath, m_data);
    }

private:
    Handler m_handler;
    QVariant m_data;
    UIWindow m_window;
    UITableView* m_table = nullptr; // owned by the window
};

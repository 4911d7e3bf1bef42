#pragma once

// Test tables whose items are maps with a "kind", served by chains of cell handlers.
#include "ui_framework/controller/ZqBaseCellHandler.h"

#include "uikit/UITableView.h"

#include <QVariant>

#include <memory>

namespace uiframeworktest {

// Serves the rows whose item is of its own kind and passes the others on; without a next
// handler the base answers them (no height, its plain cell).
class KindCellHandler : public ZqBaseCellHandler {
public:
    KindCellHandler(QString kind, double height, UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next)
        : ZqBaseCellHandler(controller, std::move(next)), m_kind(std::move(kind)), m_height(height)
    {
    }
    qint64 numberOfRowsInSection(UITableView*, qint64, const QVariant& data) override { return data.toList().size(); }
    double heightForRowAtIndexPath(UITableView* table, const NSIndexPath& path, const QVariant& data) override
    {
        if (!serves(path, data))
            return nextHandler() ? nextHandler()->heightForRowAtIndexPath(table, path, data)
                                 : ZqBaseCellHandler::heightForRowAtIndexPath(table, path, data);
        return m_height;
    }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path, const QVariant& data) override
    {
        if (!serves(path, data))
            return nextHandler() ? nextHandler()->cellForRowAtIndexPath(table, path, data)
                                 : ZqBaseCellHandler::cellForRowAtIndexPath(table, path, data);
        return cellForItem(table, data.toList().value(path.row()).toMap());
    }

protected:
    const QString& kind() const { return m_kind; }
    // The cell of an item of this handler's kind; its reuse identifier is the kind.
    virtual UITableViewCell* cellForItem(UITableView* table, const QVariantMap& item) = 0;

private:
    bool serves(const NSIndexPath& path, const QVariant& data) const
    {
        return data.toList().value(path.row()).toMap().value(QStringLiteral("kind")).toString() == m_kind;
    }
    QString m_kind;
    double m_height;
};

// A table screen of `Screen`'s kind whose rows are all answered by its cell handler chain from
// `items`.
template<typename Screen>
class HandledTableScreen : public Screen {
public:
    int numberOfRowsInSection(UITableView* table, int section) override
    {
        return int(this->cellHandler()->numberOfRowsInSection(table, section, items));
    }
    qreal heightForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        return this->cellHandler()->heightForRowAtIndexPath(table, path, items);
    }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        return this->cellHandler()->cellForRowAtIndexPath(table, path, items);
    }

    QVariant items;
};

} // namespace uiframeworktest

#pragma once

#include "square/model/CommunityInfo.h"
#include "square/view/MyAllGroupEmptyCell.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

// The rows of "我的群体": section 0 the communities, section 1 the teams, each a title row and
// one row per item while it has items, nothing otherwise; `marker` says which page asks
// ("加入" or "管理"), for the titles.
struct MyScopeLists {
    static inline const QString kJoinedMarker = QStringLiteral("加入");
    static inline const QString kManagedMarker = QStringLiteral("管理");

    QList<std::shared_ptr<CommunityInfo>> communities;
    QList<std::shared_ptr<TeamInfo>> teams;
    QString marker;

    bool isEmpty() const { return communities.isEmpty() && teams.isEmpty(); }
    qsizetype countOfSection(qint64 section) const
    {
        return section == 0 ? communities.size() : section == 1 ? teams.size() : 0;
    }
};
Q_DECLARE_METATYPE(MyScopeLists)

namespace my_scope_rows {
// The lists a handler was given; empty lists for other data.
MyScopeLists listsOf(const QVariant& data);
} // namespace my_scope_rows

// Row 0 of a section with items: its title and icon, by page and section. 48 points.
class MyScopeTitleCellHandler : public ZqBaseCellHandler {
public:
    static constexpr double kHeight = 48;
    using ZqBaseCellHandler::ZqBaseCellHandler;

    // The title of a section on the page of `marker`.
    static QString titleOf(const QString& marker, qint64 section);

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};

// Rows 1 and later: one community or team each, 86 points; a tap opens its home in its drawer
// container.
class MyScopeCellHandler : public ZqBaseCellHandler {
public:
    static constexpr double kHeight = 86;
    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};

// The head of a page's chain: while both lists are empty, one row as high as the table (the
// page's own empty row), which a tap leaves alone; otherwise every call goes on unchanged.
class MyScopeEmptyCellHandler : public ZqBaseCellHandler {
public:
    using ZqBaseCellHandler::ZqBaseCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

protected:
    virtual UITableViewCell* emptyCell(UITableView* tableView) = 0;
};

// The all page's empty row: its buttons open the team browse (on its teams page) and the
// community browse.
class MyAllScopeEmptyCellHandler : public MyScopeEmptyCellHandler, public MyAllGroupEmptyCellDelegate {
public:
    using MyScopeEmptyCellHandler::MyScopeEmptyCellHandler;

    void findTeam() override;
    void findCommunity() override;

protected:
    UITableViewCell* emptyCell(UITableView* tableView) override;
};

// The managed page's empty row: a hint at the plus button.
class MyManageScopeEmptyCellHandler : public MyScopeEmptyCellHandler {
public:
    using MyScopeEmptyCellHandler::MyScopeEmptyCellHandler;

protected:
    UITableViewCell* emptyCell(UITableView* tableView) override;
};

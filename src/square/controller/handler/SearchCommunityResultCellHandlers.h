#pragma once

#include "square/model/CommunityRecords.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QList>
#include <QMetaType>
#include <QStringList>

#include <memory>

// What the community result screens hand their cell handler: the communities found so far and,
// on the keyword screen, the words the server matched in the keyword.
struct SearchCommunityRows {
    QStringList hotWords;
    QList<std::shared_ptr<CommunityDetailInfo>> communities;
};
Q_DECLARE_METATYPE(SearchCommunityRows)

// What the two community result screens' handlers share: a tap on a community opens its home, a
// tap on the empty-result row nothing; an empty list shows one empty-result row. Main thread.
class SearchCommunityRowsCellHandler : public ZqBaseCellHandler {
public:
    static inline const QString kEmptyIdentifier = QStringLiteral("SearchCommunityEmptyCell");

    using ZqBaseCellHandler::ZqBaseCellHandler;

    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

protected:
    static UITableViewCell* emptyCell(UITableView* tableView);
    // The community of the row, or none (the empty-result row, or no such row).
    static std::shared_ptr<CommunityDetailInfo> communityAt(const NSIndexPath& indexPath, const QVariant& data);
};

// The rows of the keyword result screen: each community drawn with the matched words. The
// screen answers the row count and heights itself.
class SearchHotWordCommunityResultCellHandler : public SearchCommunityRowsCellHandler {
public:
    using SearchCommunityRowsCellHandler::SearchCommunityRowsCellHandler;

    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};

// The rows of the category result screen: communities 71 points high drawn plainly, or one
// empty-result row as high as the table.
class SearchCategoryCommmunityResultCellHandler : public SearchCommunityRowsCellHandler {
public:
    static constexpr double kRowHeight = 71;

    using SearchCommunityRowsCellHandler::SearchCommunityRowsCellHandler;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
};

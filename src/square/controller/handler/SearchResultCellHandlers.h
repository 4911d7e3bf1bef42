#pragma once

#include "square/service/SearchService.h"

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QMetaType>
#include <QString>

#include <memory>

// What a search panel asks its result handlers with: the keyword as searched, trimmed; the total
// of the tapped section's kind (only for a tap); the grouped result.
struct SearchResultData {
    QString keyword;
    quint64 total = 0;
    SearchService::SearchDataDict result;
};
Q_DECLARE_METATYPE(SearchResultData)

// The panel that made a result handler: it searches one kind again on request.
class SearchServiceDelegate {
public:
    virtual ~SearchServiceDelegate() = default;
    virtual void reloadDataFromNetWithType(quint64 type) = 0;
};

// The part the search result handlers share: a handler serves the sections of its own kind (by
// the service's category key) and passes every other question on unchanged. Its section's list
// holds the kind's records and, when the kind has more than the section shows, a view-more row.
class SearchKindCellHandler : public ZqBaseCellHandler {
public:
    static inline const QString kMoreCellIdentifier = QStringLiteral("moreCell");
    static constexpr double kResultHeight = 65;
    static constexpr double kMoreHeight = 40;

    SearchKindCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next,
                          std::shared_ptr<SearchService> searchService, quint64 categoryKey, QString listKey);

    // Whether the section holds this handler's kind.
    bool currentSectionisScopeSection(qint64 section) const;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;

    const std::shared_ptr<SearchService>& searchService() const { return m_searchService; }
    SearchServiceDelegate* delegate() const { return m_delegate; }
    // Not owned; kept only.
    void setDelegate(SearchServiceDelegate* delegate) { m_delegate = delegate; }

protected:
    // The row of one record and what a tap on it opens.
    virtual UITableViewCell* resultCell(UITableView* tableView, const std::shared_ptr<ZqBaseModel>& item,
                                        const QString& keyword) = 0;
    virtual void openResult(const std::shared_ptr<ZqBaseModel>& item) = 0;

private:
    std::shared_ptr<ZqBaseModel> itemAt(const NSIndexPath& indexPath, const QVariant& data) const;

    std::shared_ptr<SearchService> m_searchService;
    SearchServiceDelegate* m_delegate = nullptr; // not owned: the panel owns this chain
    quint64 m_categoryKey;
    QString m_listKey;
};

// The posts' section (503) of the combined search: post rows of 65 points and the view-more row.
// A post opens its detail.
class SearchPostResultCellHandler : public SearchKindCellHandler {
public:
    SearchPostResultCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next,
                                std::shared_ptr<SearchService> searchService);

protected:
    UITableViewCell* resultCell(UITableView* tableView, const std::shared_ptr<ZqBaseModel>& item, const QString& keyword) override;
    void openResult(const std::shared_ptr<ZqBaseModel>& item) override;
};

// The teams' section (501) of the combined search: team rows of 65 points and the view-more
// row. A team opens its home.
class SearchTeamResultCellHandler : public SearchKindCellHandler {
public:
    SearchTeamResultCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next,
                                std::shared_ptr<SearchService> searchService);

protected:
    UITableViewCell* resultCell(UITableView* tableView, const std::shared_ptr<ZqBaseModel>& item, const QString& keyword) override;
    void openResult(const std::shared_ptr<ZqBaseModel>& item) override;
};

// The communities' section (502) of the combined search: community rows of 65 points, their
// name, introduction and tags marked with the keyword, and the view-more row. A community
// opens its home.
class SearchCommunityResultCellHandler : public SearchKindCellHandler {
public:
    SearchCommunityResultCellHandler(UIViewController* controller, std::unique_ptr<ZqBaseCellHandler> next,
                                     std::shared_ptr<SearchService> searchService);

    bool currentSectionisCommunitySection(qint64 section) const { return currentSectionisScopeSection(section); }

protected:
    UITableViewCell* resultCell(UITableView* tableView, const std::shared_ptr<ZqBaseModel>& item, const QString& keyword) override;
    void openResult(const std::shared_ptr<ZqBaseModel>& item) override;
};

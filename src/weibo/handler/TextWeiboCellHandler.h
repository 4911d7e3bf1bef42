#pragma once

#include "weibo/handler/BaseWeiboCellHandler.h"
#include "weibo/service/WeiboSourceInterface.h"

#include <QHash>

class TextWeiboCell;

// A screen that takes the report request of a timeline card.
class WeiboReportReceiver {
public:
    virtual ~WeiboReportReceiver() = default;
    virtual void onReportClick(const YbQXEntpWeiboV2TopicPtr& topic) = 0;
};

// The handler of plain microblogs, and the base of the other card handlers (pictures,
// forwards): it measures a topic on its hidden card of the default width and caches the height
// on the topic, builds and wires the visible cards by the list's location, and toggles praise,
// one request per topic at a time. Main thread.
class TextWeiboCellHandler : public BaseWeiboCellHandler {
public:
    // The editor's states of a forward and a comment.
    static constexpr qint64 kEditorForward = 1;
    static constexpr qint64 kEditorComment = 2;
    // The tag of the detail card's copy sheet.
    static constexpr int kCopySheetTag = 105;

    TextWeiboCellHandler();
    ~TextWeiboCellHandler() override;

    void stopAllPraiseSession() override;
    double cellHeightForWeiboCell(const QVariant& data) override;
    UITableViewCell* cellRowForWeiboCell(const QVariant& data, UITableView* tableView, const NSIndexPath& indexPath) override;

    // Hands the report to the friend-circle screen (location 1 only).
    void onReportClick(const YbQXEntpWeiboV2TopicPtr& topic);
    // The copy sheet of the detail page.
    void onLongPress(const YbQXEntpWeiboV2TopicPtr& topic);
    void onForwardClick(const YbQXEntpWeiboV2TopicPtr& topic);
    // The editor for a topic without comments, else the detail page at its comments.
    void onReplayClick(const YbQXEntpWeiboV2TopicPtr& topic);
    void addOrDelPraiseClick(const YbQXEntpWeiboV2TopicPtr& topic, UITableView* tableView, const NSIndexPath& indexPath);
    // The hint of a praise count that reaches a grade (20, 50, 90); nothing for other counts.
    void showWeiboPraiseTipView(qint64 praises);

    qint64 cellLocation() const { return m_cellLocation; }
    void setCellLocation(qint64 location) { m_cellLocation = location; }
    // The praise requests running, by topic id.
    const QHash<quint64, WeiboSourceInterface::OperationPtr>& dictPraiseOperation() const { return m_dictPraiseOperation; }
    TextWeiboCell* textCellForHeight() const { return m_textCellForHeight.get(); }

protected:
    // What the text family's links redefine: which topics the link serves, its hidden card, the
    // visible card's identifier and class, whether a detail-page height is cached, and the
    // blocks of its own card.
    virtual bool servesTopic(const YbQXEntpWeiboV2Topic& topic) const;
    virtual TextWeiboCell* measuringCell() const { return m_textCellForHeight.get(); }
    virtual QString reuseIdentifier() const;
    virtual TextWeiboCell* makeCell() const;
    virtual bool cachesDetailHeight() const { return true; }
    virtual void wireOwnBlocks(TextWeiboCell*) {}

    // A topic that is neither a ranking nor absent, of the type; with pictures (its own or its
    // root's) as asked.
    static bool isCardOf(const YbQXEntpWeiboV2Topic& topic, bool forward, bool withPictures);

private:
    void wireBlocks(TextWeiboCell* cell, UITableView* tableView, const NSIndexPath& indexPath);

    qint64 m_cellLocation = 0;
    QHash<quint64, WeiboSourceInterface::OperationPtr> m_dictPraiseOperation;
    std::unique_ptr<TextWeiboCell> m_textCellForHeight;
};

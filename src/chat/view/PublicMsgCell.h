#pragma once

#include "message/MsgBase.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class ImageLoadOperation;

// Told when the user taps an article of a card.
class PublicMsgDelegate {
public:
    virtual ~PublicMsgDelegate() = default;
    virtual void publicMsg(const MsgBasePtr& message, int index) = 0;
};

// The chat row of a public-service article message: a card (a table of its own) at (15, 10) and
// 290 wide. One article is one large row with the title, the cover, the summary and "阅读全文";
// several are a cover row for the first (its title on a dark strip over the picture) and a list
// row with title and thumbnail for each further one. The geometry is fixed; only the single
// card's title and summary heights are measured.
class PublicMsgCell : public UITableViewCell, public UITableViewDataSource, public UITableViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PublicSrvCell");
    static inline const QString kFirstRowIdentifier = QStringLiteral("PublicImageTextFirstRowIdentifier");
    static inline const QString kRowIdentifier = QStringLiteral("PublicImageTextIdentifier");
    static inline const QString kReadAllText = QStringLiteral("阅读全文");
    static constexpr double kCardX = 15;
    static constexpr double kCardY = 10;
    static constexpr double kCardWidth = 290;
    static constexpr double kTextWidth = 270;
    static constexpr double kFirstRowHeight = 170;
    static constexpr double kRowHeight = 70;

    PublicMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~PublicMsgCell() override;

    // The chat row's height: the card's and 20; 0 without articles.
    static double cellHeightForMsg(const MsgBasePtr& message);
    // The card heights of one article and of several.
    static double calculateCellHeightForSingleMsg(const QVariantMap& article);
    static double calculateCellHeightForMoreMsg(const QVariantList& articles);
    // The heights of the single card's title (at most two lines) and summary.
    static double titleHeight(const QString& title);
    static double summaryHeight(const QString& summary);
    // The message's articles (PublicSrvMsg::decodeArray), decoded on first need and kept in it;
    // none for any other message.
    static QVariantList articlesOf(const MsgBasePtr& message);

    // Makes a new card in the content view (dropping the old one).
    void createSubViews();
    void setMsg(const MsgBasePtr& message);

    PublicMsgDelegate* actionDelegate() const { return m_actionDelegate; }
    void setActionDelegate(PublicMsgDelegate* delegate) { m_actionDelegate = delegate; } // not owned
    const MsgBasePtr& render() const { return m_render; }
    UITableView* publicTableView() const { return m_publicTableView; }
    // The first article's cover picture; null until the card's first row is shown.
    UIImageView* contentImageView() const { return m_contentImageView; }

    // The card's data source and delegate.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    UITableViewCell* handleSingleMsgDisplay(UITableView* tableView, const QVariantMap& article);
    UITableViewCell* handleMoreMsgDisplay(UITableView* tableView, const QVariantMap& article);
    UITableViewCell* furtherRow(UITableView* tableView, const QVariantMap& article, bool last);
    // Loads the article's picture into the view; the card keeps the load.
    void loadPicture(UIImageView* view, const QVariantMap& article);

    QPointer<UITableView> m_publicTableView; // owned by the content view
    QPointer<UILabel> m_titleLabel;           // owned by the first row
    QPointer<UIImageView> m_contentImageView; // owned by the first row
    QPointer<UILabel> m_contentLabel;         // owned by the first row
    QPointer<UIView> m_lineView;              // owned by the first row
    QPointer<UILabel> m_singleMsgPromptLabel; // owned by the first row
    MsgBasePtr m_render;
    QVariantList m_articles;
    double m_cardHeight = 0; // of the card shown, measured once per message shown
    PublicMsgDelegate* m_actionDelegate = nullptr; // not owned: the cell handler outlives the rows
    QList<std::shared_ptr<ImageLoadOperation>> m_loads;
};

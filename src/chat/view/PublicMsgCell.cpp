#include "chat/view/PublicMsgCell.h"

#include "ui_framework/image/ImageLoader.h"

#include "public_service/core/PublicSrvUrlPlaceholders.h"
#include "public_service/model/PublicSrvMsg.h"
#include "public_service/model/PublicSrvMsgProcess.h"

#include "uikit/CALayer.h"
#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QCache>
#include <QPointer>
#include <QUrl>

#include <mutex>

namespace {

constexpr double kSingleCardBase = 212;
constexpr double kMoreCardBase = 100;
constexpr double kCardRowMargin = 20;
constexpr double kCoverHeight = 150;
constexpr double kTitleMaxHeight = 40;
constexpr double kSummaryMaxHeight = 1000;
// UIKit's light grey.
const QColor kLightGrey(170, 170, 170);
const QColor kFurtherRowLine(0xba, 0xba, 0xba, 128);

QFont titleFont()
{
    return UIFont::boldSystemFontOfSize(16);
}

QFont summaryFont()
{
    return UIFont::systemFontOfSize(14);
}

// Text heights of the cards, each measured once per text and font: a card is built anew every time
// its row comes into view and needs them again for its frame, its row and its labels. Any thread.
class MeasuredHeights {
public:
    template<typename Measure>
    double heightOf(const QFont& font, const QString& text, Measure measure)
    {
        const QString key = font.key() + QChar(u'\n') + text;
        {
            std::lock_guard lock(m_mutex);
            if (const double* known = m_heights.object(key))
                return *known;
        }
        const double height = measure();
        std::lock_guard lock(m_mutex);
        m_heights.insert(key, new double(height));
        return height;
    }

private:
    static constexpr qsizetype kTexts = 2000;
    std::mutex m_mutex;
    QCache<QString, double> m_heights{kTexts}; // guarded by m_mutex
};

MeasuredHeights& titleHeights()
{
    static MeasuredHeights heights;
    return heights;
}

MeasuredHeights& summaryHeights()
{
    static MeasuredHeights heights;
    return heights;
}

QString articleText(const QVariantMap& article, const char* key)
{
    return article.value(QString::fromLatin1(key)).toString();
}

UILabel* makeCardLabel(const QRectF& frame, const QFont& font, const QColor& colour, int lines)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(font);
    label->setTextColor(colour);
    label->setNumberOfLines(lines);
    return label;
}

UIImageView* makePictureView(const QRectF& frame)
{
    auto* view = new UIImageView(frame);
    view->setContentMode(UIViewContentMode::ScaleAspectFill);
    view->setClipsToBounds(true);
    return view;
}

UIView* makeLine(const QRectF& frame, const QColor& colour)
{
    auto* line = new UIView(frame);
    line->setBackgroundColor(colour);
    return line;
}

// A row of the card, never shared with another card.
UITableViewCell* cardRow(const QString& identifier)
{
    auto* row = new UITableViewCell(UITableViewCellStyle::Default, identifier);
    row->setBackgroundColor(Qt::white);
    row->contentView()->setBackgroundColor(Qt::white);
    return row;
}

} // namespace

PublicMsgCell::PublicMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
}

PublicMsgCell::~PublicMsgCell()
{
    for (const auto& load : std::as_const(m_loads))
        load->cancel();
    if (m_publicTableView) {
        m_publicTableView->setDelegate(nullptr);
        m_publicTableView->setDataSource(nullptr);
    }
}

QVariantList PublicMsgCell::articlesOf(const MsgBasePtr& message)
{
    const auto record = std::dynamic_pointer_cast<PublicSrvMsg>(message);
    if (!record)
        return {};
    if (record->decodeArray.isEmpty())
        record->decodeArray = PublicSrvMsgProcess::decodeContentsMsgToHTML(*record);
    return record->decodeArray;
}

double PublicMsgCell::titleHeight(const QString& title)
{
    const QFont font = titleFont();
    return titleHeights().heightOf(font, title, [&] {
        return NSStringSizeWithFont(title, font, QSizeF(kTextWidth, kTitleMaxHeight), NSLineBreakMode::ByTruncatingTail).height();
    });
}

double PublicMsgCell::summaryHeight(const QString& summary)
{
    const QFont font = summaryFont();
    return summaryHeights().heightOf(font, summary, [&] {
        return NSStringSizeWithFont(summary, font, QSizeF(kTextWidth, kSummaryMaxHeight)).height();
    });
}

double PublicMsgCell::calculateCellHeightForSingleMsg(const QVariantMap& article)
{
    double height = kSingleCardBase;
    if (const QString summary = articleText(article, "summary"); !summary.isEmpty())
        height += summaryHeight(summary) + 10;
    if (const QString title = articleText(article, "title"); !title.isEmpty())
        height += titleHeight(title) + 10;
    return height;
}

double PublicMsgCell::calculateCellHeightForMoreMsg(const QVariantList& articles)
{
    return kMoreCardBase + kRowHeight * double(articles.size());
}

double PublicMsgCell::cellHeightForMsg(const MsgBasePtr& message)
{
    const QVariantList articles = articlesOf(message);
    if (articles.isEmpty())
        return 0;
    if (articles.size() == 1)
        return calculateCellHeightForSingleMsg(articles.first().toMap()) + kCardRowMargin;
    return calculateCellHeightForMoreMsg(articles) + kCardRowMargin;
}

void PublicMsgCell::createSubViews()
{
    for (const auto& load : std::as_const(m_loads))
        load->cancel();
    m_loads.clear();
    if (m_publicTableView) {
        m_publicTableView->setDelegate(nullptr);
        m_publicTableView->setDataSource(nullptr);
        delete m_publicTableView;
    }
    auto* card = new UITableView(QRectF(), UITableViewStyle::Plain);
    card->setScrollEnabled(false);
    card->setBackgroundColor(Qt::white);
    card->layer()->setCornerRadius(5);
    card->layer()->setBorderWidth(1);
    card->layer()->setBorderColor(kLightGrey);
    card->setClipsToBounds(true);
    card->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    card->setDataSource(this);
    card->setDelegate(this);
    contentView()->addSubview(card);
    m_publicTableView = card;
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setUserInteractionEnabled(true);
}

void PublicMsgCell::setMsg(const MsgBasePtr& message)
{
    m_render = message;
    m_articles = articlesOf(message);
    m_cardHeight = 0;
    if (m_articles.size() == 1)
        m_cardHeight = calculateCellHeightForSingleMsg(m_articles.first().toMap());
    else if (m_articles.size() > 1)
        m_cardHeight = calculateCellHeightForMoreMsg(m_articles);
    if (!m_publicTableView)
        return;
    m_publicTableView->setFrame(QRectF(kCardX, kCardY, kCardWidth, m_cardHeight));
    m_publicTableView->reloadData();
}

int PublicMsgCell::numberOfRowsInSection(UITableView*, int)
{
    return int(m_articles.size());
}

qreal PublicMsgCell::heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (m_articles.size() == 1)
        return m_cardHeight;
    return indexPath.row() == 0 ? kFirstRowHeight : kRowHeight;
}

UITableViewCell* PublicMsgCell::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    const int row = indexPath.row();
    const QVariantMap article = m_articles.value(row).toMap();
    if (m_articles.size() == 1)
        return handleSingleMsgDisplay(tableView, article);
    if (row == 0)
        return handleMoreMsgDisplay(tableView, article);
    return furtherRow(tableView, article, row == m_articles.size() - 1);
}

UITableViewCell* PublicMsgCell::handleSingleMsgDisplay(UITableView*, const QVariantMap& article)
{
    UITableViewCell* row = cardRow(kFirstRowIdentifier);
    UIView* content = row->contentView();
    double a = 0;
    if (const QString title = articleText(article, "title"); !title.isEmpty()) {
        const double height = titleHeight(title);
        m_titleLabel = makeCardLabel(QRectF(10, 10, kTextWidth, height), titleFont(), Qt::black, 2);
        m_titleLabel->setText(title);
        content->addSubview(m_titleLabel);
        a = height + 10;
    }
    m_contentImageView = makePictureView(QRectF(10, a + 10, kTextWidth, kCoverHeight));
    content->addSubview(m_contentImageView);
    loadPicture(m_contentImageView, article);
    double h = a + 160;
    if (const QString summary = articleText(article, "summary"); !summary.isEmpty()) {
        const double height = summaryHeight(summary);
        m_contentLabel = makeCardLabel(QRectF(10, a + 170, kTextWidth, height), summaryFont(), Qt::gray, 0);
        m_contentLabel->setText(summary);
        content->addSubview(m_contentLabel);
        h += height + 10;
    }
    m_lineView = makeLine(QRectF(10, h + 10, kTextWidth, 1), kLightGrey);
    content->addSubview(m_lineView);
    m_singleMsgPromptLabel = makeCardLabel(QRectF(10, h + 22, kTextWidth, 20), UIFont::systemFontOfSize(15), Qt::black, 1);
    m_singleMsgPromptLabel->setText(kReadAllText);
    content->addSubview(m_singleMsgPromptLabel);
    return row;
}

UITableViewCell* PublicMsgCell::handleMoreMsgDisplay(UITableView*, const QVariantMap& article)
{
    UITableViewCell* row = cardRow(kFirstRowIdentifier);
    UIView* content = row->contentView();
    m_contentImageView = makePictureView(QRectF(10, 10, kTextWidth, kCoverHeight));
    content->addSubview(m_contentImageView);
    loadPicture(m_contentImageView, article);
    if (const QString title = articleText(article, "title"); !title.isEmpty()) {
        const double t = titleHeight(title);
        // The title on a half-transparent dark strip along the cover's bottom edge.
        auto* strip = new UIView(QRectF(0, kCoverHeight - t - 5, kTextWidth, t + 5));
        strip->setBackgroundColor(QColor(0, 0, 0, 128));
        m_contentImageView->addSubview(strip);
        m_titleLabel = makeCardLabel(QRectF(10, kCoverHeight - t - 5, 250, t + 5), titleFont(), Qt::white, 2);
        m_titleLabel->setText(title);
        m_contentImageView->addSubview(m_titleLabel);
    }
    m_lineView = makeLine(QRectF(0, kFirstRowHeight - 1, kCardWidth, 1), kLightGrey);
    content->addSubview(m_lineView);
    return row;
}

UITableViewCell* PublicMsgCell::furtherRow(UITableView*, const QVariantMap& article, bool last)
{
    UITableViewCell* row = cardRow(kRowIdentifier);
    UIView* content = row->contentView();
    UILabel* title = makeCardLabel(QRectF(10, 10, 210, 50), UIFont::boldSystemFontOfSize(15), Qt::black, 2);
    title->setText(articleText(article, "title"));
    content->addSubview(title);
    UIImageView* thumbnail = makePictureView(QRectF(230, 10, 50, 50));
    content->addSubview(thumbnail);
    loadPicture(thumbnail, article);
    UIView* line = makeLine(QRectF(0, kRowHeight - 1, kCardWidth, 1), kFurtherRowLine);
    line->setHidden(last);
    content->addSubview(line);
    return row;
}

void PublicMsgCell::loadPicture(UIImageView* view, const QVariantMap& article)
{
    const QString source = articleText(article, "src");
    QString address = PublicSrvUrlPlaceholders::instance()->replaceSidAndUidContainsInURL(source);
    if (address.isEmpty())
        address = source;
    if (address.isEmpty())
        return;
    const QPointer<UIImageView> guard(view);
    m_loads.append(ImageLoader::sharedManager().loadImageWithURL(
        QUrl(address), {}, {}, [guard](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
            if (guard && !image.isNull())
                guard->setImage(image);
        }));
}

void PublicMsgCell::didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (m_actionDelegate)
        m_actionDelegate->publicMsg(m_render, indexPath.row());
}

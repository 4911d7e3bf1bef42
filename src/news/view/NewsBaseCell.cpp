#include "news/view/NewsBaseCell.h"

#include "foundation/category/PubFunction.h"
#include "ui_framework/image/ImageLoadOperation.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/image/UIImage_MethodExt.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <QFontMetricsF>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

const QColor kBackground(236, 236, 236);
const QColor kSeparator(221, 221, 221);
const QColor kSystemGrey(127, 127, 127);
const QColor kSystemLightGrey(170, 170, 170);
constexpr qreal kHotIconWidth = 12;
constexpr qreal kHotHeight = 15;
constexpr qreal kHotCountWidth = 35;
constexpr qreal kTagFontSize = 12;
constexpr qreal kSummaryFontSize = 13;

NewsBaseCell::TextWidthFunction& widthFunction()
{
    static NewsBaseCell::TextWidthFunction function;
    return function;
}

// The layout width: the shared screen-width metric.
qreal layoutWidth()
{
    return gScreenWidth;
}

// The summary's line count and height by its one-line width in the 13-point system font.
void fillSummary(UILabel* label, const QString& summary, qreal limit)
{
    const bool oneLine = NewsBaseCell::textWidth(summary, UIFont::systemFontOfSize(kSummaryFontSize)) <= limit;
    QRectF frame = label->frame();
    frame.setHeight(oneLine ? 18 : 36);
    label->setFrame(frame);
    label->setNumberOfLines(oneLine ? 1 : 2);
    label->setText(summary);
}

void clearSummary(UILabel* label)
{
    label->setText(QString());
    QRectF frame = label->frame();
    frame.setHeight(0);
    label->setFrame(frame);
    label->setNumberOfLines(0);
}

} // namespace

NewsBaseCell::NewsBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
    auto* selected = new UIView(QRectF());
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);
}

NewsBaseCell::~NewsBaseCell()
{
    cancelLoads();
}

void NewsBaseCell::setNewsInfo(const NewsInfoPtr& /*info*/) {}

double NewsBaseCell::textWidth(const QString& text, const QFont& font)
{
    if (widthFunction())
        return widthFunction()(text, font);
    return QFontMetricsF(font).horizontalAdvance(text);
}

void NewsBaseCell::setTextWidthFunction(TextWidthFunction function)
{
    widthFunction() = std::move(function);
}

UILabel* NewsBaseCell::makeLabel(const QRectF& frame, qreal fontSize) const
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setHighlightedTextColor(Qt::white);
    return label;
}

void NewsBaseCell::initCommonSubViews(const Layout& layout)
{
    m_layout = layout;
    const qreal width = layoutWidth();
    setBackgroundColor(kBackground);
    contentView()->setBackgroundColor(kBackground);
    m_headlineLabel = makeLabel(layout.headline, layout.headlineFontSize);
    m_headlineLabel->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(m_headlineLabel);
    m_hotImage = new UIImageView(QRectF(width - 55, layout.hotIconY, kHotIconWidth, kHotHeight));
    m_hotImage->setImage(UIImage::imageNamed(kHotImageName));
    contentView()->addSubview(m_hotImage);
    m_hotLabel = makeLabel(QRectF(width - 43, layout.hotCountY, kHotCountWidth, kHotHeight), kTagFontSize);
    m_hotLabel->setTextColor(kSystemLightGrey);
    m_hotLabel->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(m_hotLabel);
    m_tagBgView = new UIImageView(QRectF(0, layout.tagY, 0, kHotHeight));
    m_tagBgView->setContentMode(UIViewContentMode::ScaleToFill);
    contentView()->addSubview(m_tagBgView);
    m_tagLabel = makeLabel(QRectF(0, layout.tagY, 0, kHotHeight), kTagFontSize);
    m_tagLabel->setTextColor(Qt::white);
    m_tagLabel->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(m_tagLabel);
    auto* separator = new UIView(QRectF(10, layout.separatorY, width - 20, 1));
    separator->setBackgroundColor(kSeparator);
    contentView()->addSubview(separator);
}

void NewsBaseCell::cancelLoads()
{
    for (const auto& load : std::exchange(m_loads, {}))
        load->cancel();
}

void NewsBaseCell::clearCommonContents()
{
    // A reused row must not receive the pictures of its previous item.
    cancelLoads();
    m_headlineLabel->setText(QString());
    m_headlineLabel->setTextColor(Qt::transparent);
    m_hotLabel->setText(QString());
    m_hotLabel->setHidden(false);
    m_hotImage->setHidden(false);
    m_tagLabel->setText(QString());
    m_tagLabel->setFrame(QRectF(0, m_layout.tagY, 0, kHotHeight));
    m_tagBgView->setFrame(QRectF(0, m_layout.tagY, 0, kHotHeight));
    m_tagBgView->setImage(UIImage());
}

bool NewsBaseCell::fillCommon(const NewsInfo& info)
{
    m_headlineLabel->setText(info.title);
    m_headlineLabel->setTextColor(info.isRead ? kSystemGrey : QColor(Qt::black));
    if (info.hot != 0) {
        m_hotLabel->setText(QString::number(info.hot));
    } else {
        m_hotLabel->setHidden(true);
        m_hotImage->setHidden(true);
    }
    return !(PubFunction::stringIsEmpty(info.tag) && PubFunction::stringIsEmpty(info.topicId));
}

void NewsBaseCell::placeTag(const NewsInfo& info)
{
    const QString text = PubFunction::stringIsEmpty(info.topicId) ? info.tag
                                                                  : platform::localizedString(u"News_Special_Topic"_s);
    const qreal w = textWidth(text, UIFont::systemFontOfSize(kTagFontSize));
    // Right edge 5 points left of the hot icon, shown or not.
    const qreal right = m_hotImage->frame().left() - 5;
    const QRectF frame(right - (w + 10), m_layout.tagY, w + 10, kHotHeight);
    m_tagLabel->setText(text);
    m_tagLabel->setFrame(frame);
    m_tagBgView->setFrame(frame);
    const QSizeF pictureSize(m_layout.tagBackgroundWider ? w + 20 : w + 10, kHotHeight);
    m_tagBgView->setImage(reSizeImage(UIImage::imageNamed(kTagImageName), pictureSize));
}

void NewsBaseCell::loadPicture(UIImageView* view, const QString& url)
{
    view->setImage(UIImage::imageNamed(kDefaultImageName));
    if (url.isEmpty())
        return;
    QPointer<UIImageView> guard(view);
    m_loads << ImageLoader::sharedManager().loadImageWithURL(
        QUrl(url), ImageLoaderOption::RetryFailed, {},
        [guard](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
            if (guard && !image.isNull())
                guard->setImage(image);
        });
}

// The plain-text look.

void NewsPlainTextCell::initSubViews()
{
    const qreal width = layoutWidth();
    initCommonSubViews({QRectF(10, 10, width - 20, 18), 15, 57, 57, 57, 83, true});
    m_summaryLabel = makeLabel(QRectF(10, 31, width - 20, 18), 14);
    m_summaryLabel->setTextColor(kSystemGrey);
    m_summaryLabel->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(m_summaryLabel);
    initWithControlFrame();
}

void NewsPlainTextCell::initWithControlFrame()
{
    headlineLabel()->setFrame(layout().headline);
}

void NewsPlainTextCell::clearSubViewsContents()
{
    clearCommonContents();
    clearSummary(m_summaryLabel);
}

void NewsPlainTextCell::setNewsInfo(const NewsInfoPtr& info)
{
    clearSubViewsContents();
    if (!info)
        return;
    const bool tagged = fillCommon(*info);
    fillSummary(m_summaryLabel, info->summary, kSummaryLimit);
    if (tagged)
        setTagLabelWithInfo(*info);
}

void NewsPlainTextCell::setTagLabelWithInfo(const NewsInfo& info)
{
    placeTag(info);
}

// The picture-text look.

void NewsPictureTextCell::initSubViews()
{
    const qreal width = layoutWidth();
    initCommonSubViews({QRectF(82, 10, width - 92, 18), 14, 49, 49, 49, 83, false});
    m_picView = new UIImageView(QRectF(10, 10, 62, 62));
    m_picView->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_picView->setClipsToBounds(true);
    contentView()->addSubview(m_picView);
    m_summaryLabel = makeLabel(QRectF(82, 31, width - 92, 18), 13);
    m_summaryLabel->setTextColor(kSystemGrey);
    m_summaryLabel->setTextAlignment(NSTextAlignment::Left);
    contentView()->addSubview(m_summaryLabel);
    initWithControlFrame();
}

void NewsPictureTextCell::initWithControlFrame()
{
    headlineLabel()->setFrame(layout().headline);
    m_picView->setFrame(QRectF(10, 10, 62, 62));
}

void NewsPictureTextCell::clearSubViewsContents()
{
    clearCommonContents();
    clearSummary(m_summaryLabel);
    m_picView->setImage(UIImage());
}

void NewsPictureTextCell::setNewsInfo(const NewsInfoPtr& info)
{
    clearSubViewsContents();
    if (!info)
        return;
    const bool tagged = fillCommon(*info);
    fillSummary(m_summaryLabel, info->summary, layoutWidth() - 92);
    loadPicture(m_picView, info->coverImage);
    if (tagged)
        setTagLabelWithInfo(*info);
}

void NewsPictureTextCell::setTagLabelWithInfo(const NewsInfo& info)
{
    placeTag(info);
}

// The picture-collection look.

void NewsPictureCollectionCell::initSubViews()
{
    initCommonSubViews({QRectF(10, 20, 245, 18), 15, 22, 23, 23, 128, true});
    for (int i = 0; i < 4; ++i) {
        auto* picture = new UIImageView(QRectF(10 + 76 * i, 48, 72, 62));
        picture->setContentMode(UIViewContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        contentView()->addSubview(picture);
        m_picArray << picture;
    }
    initWithControlFrame();
}

void NewsPictureCollectionCell::initWithControlFrame()
{
    headlineLabel()->setFrame(layout().headline);
    for (int i = 0; i < m_picArray.size(); ++i)
        m_picArray[i]->setFrame(QRectF(10 + 76 * i, 48, 72, 62));
}

void NewsPictureCollectionCell::clearSubViewsContents()
{
    clearCommonContents();
    for (UIImageView* picture : m_picArray)
        picture->setImage(UIImage());
}

void NewsPictureCollectionCell::setNewsInfo(const NewsInfoPtr& info)
{
    clearSubViewsContents();
    if (!info)
        return;
    const bool tagged = fillCommon(*info);
    QRectF headline = layout().headline;
    headline.setWidth(tagged ? 195 : 245);
    headlineLabel()->setFrame(headline);
    for (qsizetype i = 0; i < m_picArray.size() && i < info->imageUrlArray.size(); ++i)
        loadPicture(m_picArray[i], info->imageUrlArray[i]);
    if (tagged)
        setTagLabelWithInfo(*info);
}

void NewsPictureCollectionCell::setTagLabelWithInfo(const NewsInfo& info)
{
    placeTag(info);
}

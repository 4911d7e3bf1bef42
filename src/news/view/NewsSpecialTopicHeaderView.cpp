#include "news/view/NewsSpecialTopicHeaderView.h"

#include "ui_framework/image/ImageLoadOperation.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

const QString kCoverPlaceholder = u"news_special_topic_default.png"_s;
const QRectF kSummaryTagFrame(17, 88, 29, 13);
constexpr qreal kSummaryX = 17;
constexpr qreal kSummaryY = 85;

} // namespace

NewsSpecialTopicHeaderView::NewsSpecialTopicHeaderView(const QRectF& frame) : ZqBaseView(frame) {}

NewsSpecialTopicHeaderView::~NewsSpecialTopicHeaderView()
{
    if (m_coverLoad)
        m_coverLoad->cancel();
}

void NewsSpecialTopicHeaderView::initSubViews()
{
    const qreal width = gScreenWidth;
    setFrame(QRectF(frame().topLeft(), QSizeF(width, kHeight)));
    setBackgroundColor(Qt::white);

    m_topicBgView = new UIImageView(QRectF(0, 0, width, 70));
    m_topicBgView->setContentMode(UIViewContentMode::ScaleAspectFit);
    m_topicBgView->setClipsToBounds(true);
    m_topicBgView->setImage(UIImage::imageNamed(kCoverPlaceholder));
    addSubview(m_topicBgView);

    m_titleLabel = new UILabel(QRectF(0, 45, width, 25));
    m_titleLabel->setBackgroundColor(Qt::black);
    m_titleLabel->setAlpha(0.5);
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(14));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setTextAlignment(NSTextAlignment::Left);
    addSubview(m_titleLabel);

    m_summaryLabel = new UILabel(QRectF(kSummaryX, kSummaryY, 0, 0));
    m_summaryLabel->setBackgroundColor(Qt::transparent);
    m_summaryLabel->setFont(UIFont::systemFontOfSize(14));
    m_summaryLabel->setTextColor(Qt::gray);
    m_summaryLabel->setNumberOfLines(3);
    addSubview(m_summaryLabel);

    // The tag's background is its picture, drawn under the label.
    m_summaryTagBackground = new UIImageView(kSummaryTagFrame);
    m_summaryTagBackground->setImage(UIImage::imageNamed(u"topic_summary_tag_bg.png"_s));
    addSubview(m_summaryTagBackground);
    m_summaryTagLabel = new UILabel(kSummaryTagFrame);
    m_summaryTagLabel->setBackgroundColor(Qt::transparent);
    m_summaryTagLabel->setFont(UIFont::systemFontOfSize(12));
    m_summaryTagLabel->setTextColor(Qt::white);
    m_summaryTagLabel->setTextAlignment(NSTextAlignment::Center);
    m_summaryTagLabel->setText(platform::localizedString(u"NewsSpecialTopicHeaderView_Summary_Tag"_s));
    addSubview(m_summaryTagLabel);
}

void NewsSpecialTopicHeaderView::drawHeaderViewWithData(const std::shared_ptr<TopicInfo>& topic)
{
    if (m_coverLoad)
        m_coverLoad->cancel();
    m_coverLoad.reset();
    m_topicBgView->setImage(UIImage::imageNamed(kCoverPlaceholder));
    if (topic && !topic->imageUrl.isEmpty()) {
        QPointer<UIImageView> cover(m_topicBgView);
        m_coverLoad = ImageLoader::sharedManager().loadImageWithURL(
            QUrl(topic->imageUrl), ImageLoaderOption::RetryFailed, {},
            [cover](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
                if (cover && !image.isNull())
                    cover->setImage(image);
            });
    }
    m_titleLabel->setText(topic && !topic->title.isEmpty() ? u"  "_s + topic->title : QString());
    m_summaryLabel->setText(topic && !topic->summary.isEmpty() ? u"        "_s + topic->summary : QString());
    const QSizeF fitted = m_summaryLabel->sizeThatFits(QSizeF(gScreenWidth - 30, kSummaryMaxHeight));
    m_summaryLabel->setFrame(QRectF(QPointF(kSummaryX, kSummaryY), fitted.boundedTo(QSizeF(gScreenWidth - 30, kSummaryMaxHeight))));
}

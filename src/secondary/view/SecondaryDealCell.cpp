#include "secondary/view/SecondaryDealCell.h"

#include "secondary/controller/DealDetailViewController.h"
#include "secondary/detail/SecondaryTexts.h"

#include "ui_framework/category/UILabel_VerticalAlignmentTop.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

#include <QDateTime>
#include <QFontMetricsF>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace secondary_detail;

namespace {

const QString kPlaceholder = u"market_ic_default_picture.png"_s;
const QColor kStatusDefaultColor(144, 127, 111);

UILabel* rowLabel(const QColor& color, qreal fontSize)
{
    auto* label = new UILabel();
    label->setBackgroundColor(Qt::transparent);
    label->setTextColor(color);
    label->setHighlightedTextColor(Qt::white);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextAlignment(NSTextAlignment::Left);
    return label;
}


} // namespace

SecondaryDealCell::SecondaryDealCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
    , m_cellBG(new UIImageView(UIImage::imageNamed(u"market_frame_set_whole_normal.9.png"_s)
                                   .resizableImageWithCapInsets(UIEdgeInsets{20, 10, 20, 10})))
    , m_viewFace(new UIImageView(UIImage::imageNamed(kPlaceholder)))
    , m_btnFaceContent(new UIButton(UIButtonType::Custom))
    , m_lbTitle(rowLabel(QColor(33, 33, 33), 18))
    , m_lbPrice(rowLabel(QColor(119, 119, 119), 16))
    , m_lbTime(rowLabel(QColor(155, 155, 155), 14))
    , m_ctrlRight(new UIControl())
    , m_lbStatus(rowLabel(kStatusDefaultColor, 16))
{
    setBackgroundColor(Qt::transparent);
    auto* selected = new UIView();
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);

    contentView()->addSubview(m_cellBG);
    m_viewFace->setUserInteractionEnabled(true);
    m_btnFaceContent->layer()->setCornerRadius(2);
    m_btnFaceContent->setClipsToBounds(true);
    m_btnFaceContent->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onFaceClick(); });
    m_viewFace->addSubview(m_btnFaceContent);
    contentView()->addSubview(m_viewFace);
    m_lbTitle->setNumberOfLines(2);
    m_lbTitle->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(m_lbTitle);
    contentView()->addSubview(m_lbPrice);
    contentView()->addSubview(m_lbTime);
    m_ctrlRight->setBackgroundColor(Qt::transparent);
    m_ctrlRight->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onCellEditClick(); });
    contentView()->addSubview(m_ctrlRight);
    contentView()->addSubview(m_lbStatus);
}

SecondaryDealCell::~SecondaryDealCell()
{
    if (m_photoLoad)
        m_photoLoad->cancel();
}

QString SecondaryDealCell::timeText(double createTime)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(std::llround(createTime * 1000));
    return platform::format(u"%02zd-%02zd %02zd:%02zd", time.date().month(), time.date().day(), time.time().hour(),
                            time.time().minute());
}

void SecondaryDealCell::setCurItem(const DealItem& deal)
{
    m_curItem = deal;
    verticalAlignmentTopWithText(m_lbTitle, deal.title);
    m_lbPrice->setText(priceWithUnit(deal.price));
    m_lbTime->setText(timeText(deal.createTime));
    m_lbStatus->setText(statusText(deal.status));
    m_lbStatus->setTextColor(statusColor(deal.status, kStatusDefaultColor));
    loadPhoto();
    setNeedsLayout();
}

void SecondaryDealCell::loadPhoto()
{
    if (m_photoLoad)
        m_photoLoad->cancel();
    m_photoLoad.reset();
    m_viewFace->setImage(UIImage::imageNamed(kPlaceholder));
    const QUrl url(m_curItem.imageUrl);
    if (m_curItem.imageUrl.isEmpty() || !url.isValid())
        return;
    QPointer<UIImageView> face = m_viewFace;
    m_photoLoad = ImageLoader::sharedManager().loadImageWithURL(
        url, ImageLoaderOption::RetryFailed, {},
        [face](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool finished) {
            if (face && finished && !image.isNull())
                face->setImage(image);
        });
}

void SecondaryDealCell::onCellEditClick()
{
    if (!m_vcDelegate)
        return;
    auto* detail = ZqBaseViewController::create<DealDetailViewController>();
    detail->setVCDelegate(m_vcDelegate);
    detail->setBShowRightBtn(true);
    detail->viewInitialize();
    detail->preRefreshView(m_curItem);
    zq_pushViewController(m_vcDelegate, detail, true);
}

void SecondaryDealCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const qreal width = bounds().width();
    const qreal statusWidth = textWidthOf(m_lbStatus);
    const qreal timeWidth = textWidthOf(m_lbTime);
    m_cellBG->setFrame(QRectF(11, 0, width - 22, 90));
    m_viewFace->setFrame(QRectF(23, 8.5, 70, 70));
    m_btnFaceContent->setFrame(QRectF(11, 0, 70, 70));
    const QRectF titleBounds(101, 8.5, width - (statusWidth + 96 + 22), 50);
    QRectF title = m_lbTitle->textRectForBounds(titleBounds, 2);
    title.moveTopLeft(QPointF(101, 8.5));
    m_lbTitle->setFrame(title);
    m_lbStatus->setFrame(QRectF(width - statusWidth - 11 - 7, 8.5, statusWidth, 25));
    m_lbPrice->setFrame(QRectF(101, 58.5, 130, 25));
    m_lbTime->setFrame(QRectF(width - 16 - timeWidth - 11, 58.5, timeWidth, 25));
    m_ctrlRight->setFrame(QRectF(101, 8.5, width - 20 - 70, 90));
}

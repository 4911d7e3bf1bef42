#include "square/view/appmsg/LifeDefaultMsgCell.h"

#include "square/view/detail/SquareRemoteImage.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STDocumentView.h"
#include "richtext/STElementAttribute.h"

#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include <QColor>

#include <algorithm>

namespace {

constexpr double kNoticeCardInset = 7;
constexpr double kNoticeCardTop = 5;
// The card's height when the row is first made; the arrow stays centred on it.
constexpr double kNoticeCardFirstHeight = 94;
const QRectF kNoticeAvatarFrame(17, 16.5, 55.5, 55.5);
constexpr double kNoticeNameGap = 11;
constexpr double kNoticeArrowInset = 15;
constexpr double kNoticeDocumentGap = 8;

} // namespace

LifeDefaultMsgCell::LifeDefaultMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const double width = bounds().width();

    m_bgImageView = new UIImageView(QRectF(kNoticeCardInset, kNoticeCardTop, width - 2 * kNoticeCardInset, kNoticeCardFirstHeight));
    m_bgImageView->setImage(UIImage::imageNamed(QStringLiteral("life_square_msg_bg.png")));
    m_bgImageView->setUserInteractionEnabled(true);
    contentView()->addSubview(m_bgImageView);

    m_avatarImageView = new UIImageView(kNoticeAvatarFrame);
    m_avatarImageView->layer()->setMasksToBounds(true);
    m_bgImageView->addSubview(m_avatarImageView);

    m_nameLabel = new UILabel(QRectF(kNoticeAvatarFrame.right() + kNoticeNameGap, 16, 185, 16));
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_bgImageView->addSubview(m_nameLabel);

    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_bgImageView->addSubview(m_documentView);

    const UIImage arrow = UIImage::imageNamed(QStringLiteral("arrow_image.png"));
    const QSizeF arrowSize = arrow.size();
    m_arrowImageView = new UIImageView(QRectF(m_bgImageView->bounds().width() - kNoticeArrowInset - arrowSize.width(),
                                              (kNoticeCardFirstHeight - arrowSize.height()) / 2, arrowSize.width(),
                                              arrowSize.height()));
    m_arrowImageView->setImage(arrow);
    m_arrowImageView->setHidden(true);
    m_bgImageView->addSubview(m_arrowImageView);
}

LifeDefaultMsgCell::~LifeDefaultMsgCell() = default;

double LifeDefaultMsgCell::layoutNoticeDocument(const STDocumentPtr& document)
{
    if (!document)
        return 0;
    if (!document->builder()) {
        auto attribute = std::make_shared<STElementAttribute>();
        attribute->font = UIFont::systemFontOfSize(12);
        attribute->textColor = QColor(144, 137, 129);
        attribute->minimunLineSpacing = 3;
        attribute->maximunLineSpacing = 3;
        document->setAttribute(std::move(attribute));
        document->setBuilder(std::make_unique<STAttributedStringBuilder>(
            document.get(), QSizeF(kDocumentWidth, kDocumentHeightLimit)));
    }
    // The text of a notice never changes, so one layout serves every later measure.
    if (!document->frame())
        document->build();
    return document->size().height();
}

double LifeDefaultMsgCell::cellHeightForSTDocument(const STDocumentPtr& document)
{
    return kMinimumHeight + std::max(0.0, layoutNoticeDocument(document) - kDocumentFitHeight);
}

LifeDefaultMsgCell* LifeDefaultMsgCell::dequeue(UITableView* tableView)
{
    if (auto* reused = dynamic_cast<LifeDefaultMsgCell*>(tableView->dequeueReusableCellWithIdentifier(kReuseIdentifier)))
        return reused;
    auto* cell = new LifeDefaultMsgCell(UITableViewCellStyle::Default, kReuseIdentifier);
    cell->setBackgroundColor(Qt::transparent);
    return cell;
}

void LifeDefaultMsgCell::setDocument(const STDocumentPtr& document)
{
    layoutNoticeDocument(document);
    const QSizeF size = document ? document->size() : QSizeF();
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(m_nameLabel->frame().left(), m_nameLabel->frame().bottom() + kNoticeDocumentGap,
                                    size.width(), size.height()));
    m_documentView->setNeedsDisplay();
}

void LifeDefaultMsgCell::setAvatarURL(const QString& address)
{
    square_images::setImageWithURL(m_avatarImageView, address, UIImage::imageNamed(kAvatarPlaceholder), m_avatarLoad);
}

void LifeDefaultMsgCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const QRectF bounds = this->bounds();
    m_bgImageView->setFrame(QRectF(kNoticeCardInset, kNoticeCardTop, bounds.width() - 2 * kNoticeCardInset, bounds.height() - 2 * kNoticeCardTop));
}

#include "group/controller/TagTableHeaderView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

TagTableHeaderView::TagTableHeaderView(const QRectF& frame)
    : UIView(frame)
    , m_ivBg(new UIImageView)
    , m_ivOpen(new UIImageView)
    , m_lbTitle(new UILabel)
{
    setBackgroundColor(QColor(219, 219, 219));
    addSubview(m_ivBg);
    addSubview(m_ivOpen);
    m_lbTitle->setBackgroundColor(Qt::transparent);
    m_lbTitle->setTextColor(QColor(94, 80, 67));
    m_lbTitle->setFont(UIFont::systemFontOfSize(15));
    m_lbTitle->setTextAlignment(NSTextAlignment::Left);
    m_lbTitle->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    addSubview(m_lbTitle);
    // One flat colour: held at the display's density, it shows the same at any size.
    setBackgroundImmage(UIImage::imageNamedAtDisplayDensity(QStringLiteral("friend_classified_bg.png")));
}

void TagTableHeaderView::setTitleWithName(const QString& name, int onlineNum, int totalNum)
{
    m_lbTitle->setText(name.isEmpty() ? QString() : QStringLiteral("%1 [%2/%3]").arg(name).arg(onlineNum).arg(totalNum));
}

void TagTableHeaderView::setTitleWithName(const QString& name)
{
    m_lbTitle->setText(name);
    m_lbTitle->setAccessibleName(QStringLiteral("groupCount"));
}

void TagTableHeaderView::setBackgroundImmage(const UIImage& image)
{
    m_imgBackGround = image;
    m_ivBg->setImage(image);
    setNeedsLayout();
}

void TagTableHeaderView::setIcon(const UIImage& expand, const UIImage& collapse)
{
    m_iconExpand = expand;
    m_iconCollapse = collapse;
    setOpen(m_bOpen);
}

void TagTableHeaderView::setOpen(bool open)
{
    m_bOpen = open;
    m_ivOpen->setImage(open ? m_iconExpand : m_iconCollapse);
}

void TagTableHeaderView::layoutSubviews()
{
    UIView::layoutSubviews();
    const QRectF area = bounds();
    if (!m_imgBackGround.image().isNull())
        m_ivBg->setFrame(area);
    const qreal iconTop = (area.height() - 16) / 2;
    const qreal titleWidth = area.width() - area.height();
    if (m_openIconStyle == 0) {
        m_ivOpen->setFrame(QRectF(10, iconTop, 16, 16));
        m_lbTitle->setFrame(QRectF(31, 0, titleWidth, area.height()));
    } else if (m_openIconStyle == 1) {
        m_lbTitle->setFrame(QRectF(10, 0, titleWidth, area.height()));
        m_ivOpen->setFrame(QRectF(area.width() - area.height() + 5, iconTop, 16, 16));
    }
}

void TagTableHeaderView::touchesBegan(const QList<UITouch*>&, UIEvent*) {}

void TagTableHeaderView::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
    setOpen(!m_bOpen);
    if (m_delegate)
        m_delegate->sectionHeaderView(this, m_section, m_bOpen);
}

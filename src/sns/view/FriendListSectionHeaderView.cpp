#include "sns/view/FriendListSectionHeaderView.h"

#include "org/view/AddressBookColors.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UIMenuController.h"

#include <QPainter>
#include <QPointer>

namespace {

constexpr qreal kArrowX = 14;
constexpr qreal kArrowSide = 12;
constexpr qreal kIconSide = 16;
constexpr qreal kLabelWidth = 200;

UILabel* makeLabel(qreal fontSize, const QColor& color, NSTextAlignment alignment)
{
    auto* label = new UILabel;
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

FriendListSectionHeaderView::FriendListSectionHeaderView(const QRectF& frame)
    : UIView(frame),
      m_expandImageView(new UIImageView),
      m_titleLabel(makeLabel(15, QColor(0x13, 0x13, 0x13), NSTextAlignment::Left)),
      m_peopleImage(new UIImageView(UIImage::imageNamed(QStringLiteral("peopleNum.png")))),
      m_peopleNumLabel(makeLabel(12, QColor(0x5f, 0x5f, 0x5f), NSTextAlignment::Right)),
      m_longPress(new UILongPressGestureRecognizer([this](UIGestureRecognizer* press) {
          if (press->state() == UIGestureRecognizerState::Began)
              showSubgroupMenu();
      }))
{
    setBackgroundColor(Qt::transparent);
    m_expandImageView->setBackgroundColor(Qt::transparent);
    m_peopleImage->setBackgroundColor(Qt::transparent);
    for (UIView* subview : {static_cast<UIView*>(m_expandImageView), static_cast<UIView*>(m_titleLabel),
                            static_cast<UIView*>(m_peopleImage), static_cast<UIView*>(m_peopleNumLabel)})
        addSubview(subview);
    m_longPress->setMinimumPressDuration(kMenuPressSeconds);
    m_longPress->setAllowableMovement(kMenuPressMovement);
    addGestureRecognizer(m_longPress);
    updateExpandImage();
}

void FriendListSectionHeaderView::setArrowStatus(bool open)
{
    m_arrowStatus = open;
    updateExpandImage();
}

void FriendListSectionHeaderView::updateExpandImage()
{
    m_expandImageView->setImage(UIImage::imageNamed(m_arrowStatus ? QStringLiteral("addr_arrow_unfold.png")
                                                                  : QStringLiteral("addr_arrow_stowed.png")));
}

void FriendListSectionHeaderView::setTitleWithName(const QString& name, qint64 friendNum)
{
    m_titleLabel->setText(name);
    m_peopleNumLabel->setText(QString::number(friendNum));
}

void FriendListSectionHeaderView::layoutSubviews()
{
    UIView::layoutSubviews();
    const QRectF area = bounds();
    m_expandImageView->setFrame(QRectF(kArrowX, (area.height() - kArrowSide) / 2, kArrowSide, kArrowSide));
    m_titleLabel->setFrame(QRectF(kArrowX + kArrowSide + 15, 0, kLabelWidth, area.height()));
    const qreal iconX = area.width() - 31;
    m_peopleImage->setFrame(QRectF(iconX, (area.height() - kIconSide) / 2, kIconSide, kIconSide));
    m_peopleNumLabel->setFrame(QRectF(iconX - kLabelWidth - 6, 0, kLabelWidth, area.height()));
}

void FriendListSectionHeaderView::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.fillRect(rect, QColor(0xf9, 0xf9, 0xf9));
    QPen line(addressBookColors().separator, 1);
    line.setCapStyle(Qt::SquareCap);
    painter.setPen(line);
    painter.drawLine(QPointF(0, rect.height()), QPointF(rect.width() - 1, rect.height()));
}

// A touch beginning on the header does nothing; one ending on it flips it.
void FriendListSectionHeaderView::touchesBegan(const QList<UITouch*>&, UIEvent*) {}

void FriendListSectionHeaderView::touchesEnded(const QList<UITouch*>&, UIEvent*)
{
    setArrowStatus(!m_arrowStatus);
    if (m_delegate)
        m_delegate->clickSectionHeader(this);
}

void FriendListSectionHeaderView::showSubgroupMenu()
{
    becomeFirstResponder();
    const QPointer<FriendListSectionHeaderView> guard(this);
    UIMenuController& menu = UIMenuController::sharedMenuController();
    menu.setMenuItems({{kSubgroupMenuTitle, [guard] {
                            if (guard && guard->m_delegate)
                                guard->m_delegate->clickSubgroup();
                        }}});
    UIView* parent = superview();
    menu.setTargetRect(parent ? frame() : bounds(), parent ? parent : this);
    menu.setMenuVisible(true, true);
}

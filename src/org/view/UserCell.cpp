#include "org/view/UserCell.h"

#include "org/view/AddressBookRows.h"

#include "platform/Bundle.h"
#include "org/view/AddressBookColors.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <optional>

namespace {

constexpr qreal kWideButtonWidth = 50;
constexpr qreal kWideButtonHeight = 30;
constexpr qreal kButtonCheckSide = 23;

struct ButtonDress {
    QString background;
    QString backgroundPressed;
    QString image;
    QString imagePressed;
    QString title;
};

// How the action button looks for a style; none for a style that hides it.
std::optional<ButtonDress> dressFor(qint32 style)
{
    switch (style) {
    case UserCellButtonStyleAdd:
        return ButtonDress{QStringLiteral("loginButton.png"), QStringLiteral("loginButton_clicked.png"),
                           QStringLiteral("cell_add.png"), QStringLiteral("cell_add.png"), QStringLiteral("")};
    case UserCellButtonStyleDelete:
        return ButtonDress{QStringLiteral("buttonDelete.png"), QStringLiteral("buttonDelete_clicked.png"), {}, {},
                           platform::localizedString(QStringLiteral("YbQXWeiboDetailViewController_alert_Btn_Delete"))};
    case UserCellButtonStyleCheckbox:
        return ButtonDress{{}, {}, QStringLiteral("checkbox_off.png"), QStringLiteral("checkbox_off_selected.png"),
                           QStringLiteral("")};
    case UserCellButtonStyleOption:
        return ButtonDress{{}, {}, QStringLiteral("optionButton.png"), QStringLiteral("optionButton_selected.png"),
                           QStringLiteral("")};
    default:
        return std::nullopt;
    }
}

void setButtonImages(UIButton* button, const QString& normal, const QString& pressed)
{
    button->setImage(UIImage::imageNamed(normal), UIControlStateFlag::Normal);
    button->setImage(UIImage::imageNamed(pressed), UIControlStateFlag::Highlighted);
}

} // namespace

UserCell::UserCell(UITableViewCellStyle style, const QString& reuseIdentifier) : UITableViewCell(style, reuseIdentifier)
{
    const AddressBookColors theme = addressBookColors();
    setBackgroundColor(Qt::transparent);
    auto* selected = new UIView;
    selected->setBackgroundColor(theme.cellSelect);
    setSelectedBackgroundView(selected);

    m_ivAvatar = new CircleAvatarView;
    contentView()->addSubview(m_ivAvatar);
    m_btnFaceContent = new UIButton(UIButtonType::Custom);
    m_btnFaceContent->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onFaceClick(); });
    contentView()->addSubview(m_btnFaceContent);
    m_ivStatus = new UIImageView;
    contentView()->addSubview(m_ivStatus);
    m_lbName = makeRowLabel(17, theme.name);
    contentView()->addSubview(m_lbName);
    m_lbMemo = makeRowLabel(13, theme.memo);
    m_lbMemo->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    contentView()->addSubview(m_lbMemo);
    m_lbNotify = new BadgeView(this, BadgeViewAlignment::CenterRight);
    m_lbNotify->setBadgeOverlayColor(Qt::transparent);
    ::setNotifyNum(m_lbNotify, 0);
}

UserCell::UserCell(UITableViewCellStyle style, const QString& reuseIdentifier, qint32 buttonStyle)
    : UserCell(style, reuseIdentifier)
{
    setEbuttonStyle(buttonStyle);
}

void UserCell::setEbuttonStyle(qint32 style)
{
    m_ebuttonStyle = style;
    if (!m_btnAdd) {
        m_btnAdd = new UIButton(UIButtonType::Custom);
        m_btnAdd->setHidden(true);
        m_btnAdd->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onAddClick(); });
        contentView()->addSubview(m_btnAdd);
    }
    m_btnAdd->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    m_btnAdd->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    const auto dress = dressFor(style);
    m_btnAdd->setHidden(!dress);
    setNeedsLayout(); // the name and memo widths follow the button
    if (!dress)
        return;
    m_btnAdd->setBackgroundImage(UIImage::imageNamed(dress->background), UIControlStateFlag::Normal);
    m_btnAdd->setBackgroundImage(UIImage::imageNamed(dress->backgroundPressed), UIControlStateFlag::Highlighted);
    setButtonImages(m_btnAdd, dress->image, dress->imagePressed);
    m_btnAdd->setTitle(dress->title, UIControlStateFlag::Normal);
}

void UserCell::setNotifyNum(qint32 number)
{
    ::setNotifyNum(m_lbNotify, number);
}

void UserCell::doSelect(bool selected)
{
    if (!m_btnAdd || m_ebuttonStyle == UserCellButtonStyleOption)
        return;
    if (selected)
        setButtonImages(m_btnAdd, QStringLiteral("checkbox_on.png"), QStringLiteral("checkbox_on_selected.png"));
    else
        setButtonImages(m_btnAdd, QStringLiteral("checkbox_off.png"), QStringLiteral("checkbox_off_selected.png"));
}

void UserCell::doInitialSelect(bool selected)
{
    if (!m_btnAdd)
        return;
    if (selected)
        setButtonImages(m_btnAdd, QStringLiteral("checkbox_on_gray.png"), QStringLiteral("checkbox_on_gray.png"));
    else
        setButtonImages(m_btnAdd, QStringLiteral("checkbox_off.png"), QStringLiteral("checkbox_off_selected.png"));
}

void UserCell::onFaceClick()
{
    if (m_delegate && m_indexPath.isValid())
        m_delegate->userfaceDidClickWithIndexPath(m_indexPath);
}

void UserCell::onAddClick()
{
    if (!m_delegate || !m_indexPath.isValid())
        return;
    switch (m_ebuttonStyle) {
    case UserCellButtonStyleAdd:
        m_delegate->addButtonDidClickWithIndexPath(m_indexPath);
        break;
    case UserCellButtonStyleDelete:
        m_delegate->deleteButtonDidClickWithIndexPath(m_indexPath);
        break;
    case UserCellButtonStyleCheckbox:
    case UserCellButtonStyleOption:
        m_delegate->selectButtonDidClickWithIndexPath(m_indexPath);
        break;
    default:
        break;
    }
}

void UserCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const qreal width = frame().width();
    const qreal height = frame().height();
    m_ivAvatar->setFrame(QRectF(15, 8, 40, 40));
    m_btnFaceContent->setFrame(QRectF(17, 10, 36, 36));
    m_ivStatus->setFrame(QRectF(48, 31, 15, 15));

    if (m_btnAdd) {
        if (m_ebuttonStyle == UserCellButtonStyleAdd || m_ebuttonStyle == UserCellButtonStyleDelete)
            m_btnAdd->setFrame(QRectF(width - 20 - kWideButtonWidth, (height - kWideButtonHeight) / 2, kWideButtonWidth,
                                      kWideButtonHeight));
        else if (m_ebuttonStyle == UserCellButtonStyleCheckbox || m_ebuttonStyle == UserCellButtonStyleOption)
            m_btnAdd->setFrame(QRectF(width - 20 - kButtonCheckSide, (height - kButtonCheckSide) / 2, kButtonCheckSide, kButtonCheckSide));
    }
    const qreal buttonWidth = m_btnAdd && !m_btnAdd->isHidden() ? m_btnAdd->frame().width() : 0;
    const qreal nameTop = m_lbMemo->text().isEmpty() ? 18 : 8;
    m_lbName->setFrame(QRectF(72, nameTop, width - 100 - buttonWidth, 19));
    m_lbMemo->setFrame(QRectF(72, 30, width - 100 - buttonWidth, 19));
}

void UserCell::drawRect(QPainter& painter, const QRectF& rect)
{
    drawAddressBookRow(painter, rect);
}

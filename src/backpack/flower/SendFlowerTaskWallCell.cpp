#include "backpack/flower/SendFlowerTaskWallCell.h"

#include "photowall/wall/PhotoWallCellPicture.h"

#include "user/core/UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

#include <cmath>

namespace {

constexpr qreal kWallCardInset = 7;
constexpr qreal kCardAvatarHeight = 90;
constexpr qreal kCardPortraitHeight = 120;
constexpr qreal kCardLabelHeight = 16;
constexpr qreal kCardButtonWidth = 55;
constexpr qreal kCardButtonHeight = 50;
constexpr double kCardFadeSeconds = 0.2;

UILabel* makeCardLabel(const QColor& colour, qreal fontSize)
{
    auto* label = new UILabel();
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(colour);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setUserInteractionEnabled(false);
    return label;
}

UIImageView* makeCardImageView(const UIImage& image = UIImage())
{
    auto* view = new UIImageView();
    view->setImage(image);
    view->setUserInteractionEnabled(false);
    return view;
}

} // namespace

SendFlowerTaskWallCell::SendFlowerTaskWallCell()
    : YbQXViewPhotoWallCell(kIdentifier)
{
    m_cellBackView = makeCardImageView(UIImage::imageNamed(QStringLiteral("send_flower_task_cell_bg.png")));
    addSubview(m_cellBackView);
    m_visit2HomePageBtn = new UIControl();
    m_visit2HomePageBtn->setBackgroundColor(Qt::transparent);
    m_visit2HomePageBtn->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onWallCellClick(); });
    addSubview(m_visit2HomePageBtn);
    m_portraitBack = makeCardImageView();
    addSubview(m_portraitBack);
    m_portraitImage = makeCardImageView();
    m_portraitImage->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_portraitImage->setClipsToBounds(true);
    addSubview(m_portraitImage);
    m_mask4NotBindUp = makeCardImageView(UIImage::imageNamed(QStringLiteral("photowall_notBindUp.png")));
    m_mask4NotBindUp->setHidden(true);
    addSubview(m_mask4NotBindUp);
    m_nameLbl = makeCardLabel(QColor(94, 80, 67), 16);
    addSubview(m_nameLbl);
    m_unitLbl = makeCardLabel(QColor(144, 127, 111), 12);
    addSubview(m_unitLbl);
    m_btnSendFlower = UIButton::buttonWithType(UIButtonType::Custom);
    m_btnSendFlower->setImage(UIImage::imageNamed(QStringLiteral("send_flower_task_btn_nomal.png")), UIControlStateFlag::Normal);
    m_btnSendFlower->setImage(UIImage::imageNamed(QStringLiteral("send_flower_task_btn_touch.png")), UIControlStateFlag::Highlighted);
    m_btnSendFlower->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { sendFlowerAction(); });
    addSubview(m_btnSendFlower);
}

SendFlowerTaskWallCell::~SendFlowerTaskWallCell()
{
    stopLoadingImageOfPhotoWallCell();
}

void SendFlowerTaskWallCell::setImgPortraitBack(const UIImage& image)
{
    m_portraitBack->setImage(image);
}

bool SendFlowerTaskWallCell::acceptsFlowers() const
{
    if (!m_peoplePortrait)
        return false;
    const std::shared_ptr<UserInterface> users = UserInterface::singleton();
    const std::uint64_t uid = m_peoplePortrait->_id;
    return !users || (uid != users->curUserUid() && !users->isRobotUid(uid));
}

void SendFlowerTaskWallCell::drawPhotoWallCell()
{
    clearImageOfPhotoWallCell();
    const qreal width = frame().width();
    const bool avatar = !m_peoplePortrait || m_peoplePortrait->bIsAvatar;
    const QRectF portrait(kWallCardInset, kWallCardInset, kPortraitWidth, avatar ? kCardAvatarHeight : kCardPortraitHeight);
    m_portraitBack->setFrame(portrait);
    m_portraitImage->setFrame(portrait);
    m_mask4NotBindUp->setFrame(QRectF(79, 81, 23, 23));
    m_mask4NotBindUp->setHidden(!m_peoplePortrait || !m_peoplePortrait->notBindUpAccount);
    const QRectF name(kWallCardInset, portrait.bottom() + 3, kPortraitWidth, kCardLabelHeight);
    m_nameLbl->setFrame(name);
    m_nameLbl->setText(m_peoplePortrait ? m_peoplePortrait->name : QString());
    const QRectF unit(kWallCardInset, name.bottom() + 2, kPortraitWidth, kCardLabelHeight);
    m_unitLbl->setFrame(unit);
    m_unitLbl->setText(m_peoplePortrait ? m_peoplePortrait->_class : QString());
    m_btnSendFlower->setFrame(QRectF((width - kCardButtonWidth) / 2, unit.bottom(), kCardButtonWidth, kCardButtonHeight));
    m_btnSendFlower->setHidden(!acceptsFlowers());
    const qreal height = std::floor(unit.bottom() + 52);
    m_cellBackView->setFrame(QRectF(0, 0, width, height));
    m_visit2HomePageBtn->setFrame(QRectF(0, 0, width, height));
    QRectF drawn = frame();
    drawn.setHeight(height);
    setFrame(drawn);
}

void SendFlowerTaskWallCell::setImageOfPhotoWallCellToDefault()
{
    stopLoadingImageOfPhotoWallCell();
    m_portraitImage->setImage(m_imgDefaultAvatar);
}

void SendFlowerTaskWallCell::clearImageOfPhotoWallCell()
{
    stopLoadingImageOfPhotoWallCell();
    m_portraitImage->setImage(UIImage());
}

void SendFlowerTaskWallCell::startLoadImageOfPhotoWallCellWithCompletion(LoadCompletion completion)
{
    stopLoadingImageOfPhotoWallCell();
    m_load = photowall::loadCardPicture(
        this, QUrl(m_peoplePortrait ? m_peoplePortrait->portrait : QString()),
        [](SendFlowerTaskWallCell* cell, const UIImage& image) {
            cell->m_load.reset();
            cell->setPhotoWallCellWithImage(image, true);
        },
        std::move(completion));
}

void SendFlowerTaskWallCell::stopLoadingImageOfPhotoWallCell()
{
    if (const auto load = std::exchange(m_load, {}))
        load->cancel();
}

bool SendFlowerTaskWallCell::isLoadedThatImageOfPhotoWallCell() const
{
    return !m_portraitImage->image().isNull();
}

void SendFlowerTaskWallCell::setPhotoWallCellWithImage(const UIImage& image, bool animated)
{
    m_portraitImage->setImage(image);
    if (!animated)
        return;
    const QPointer<UIImageView> portrait = m_portraitImage;
    portrait->setAlpha(0);
    UIView::animate(kCardFadeSeconds, [portrait] {
        if (portrait)
            portrait->setAlpha(1);
    });
}

void SendFlowerTaskWallCell::onWallCellClick()
{
    if (m_delegate)
        m_delegate->viewPortraitWallCellDidSelect(this, m_peoplePortrait);
}

void SendFlowerTaskWallCell::sendFlowerAction()
{
    if (m_delegate)
        m_delegate->viewPortraitWallCellOnSendFlower(this, m_peoplePortrait);
}

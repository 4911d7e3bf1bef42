#include "secondary/birthday_wishes/view/BirthdayWishesWallCell.h"

#include "photowall/wall/PhotoWallCellPicture.h"

#include "user/core/UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QFontMetricsF>
#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kInset = 7;
constexpr qreal kPortraitWidth = 90;
constexpr qreal kAvatarHeight = 90;
constexpr qreal kPictureHeight = 120;
constexpr qreal kNameHeight = 16;
constexpr qreal kUnitHeight = 12;
constexpr qreal kLineGap = 4;
// Below the unit line: the buttons' band on another user's card, a margin on one's own.
constexpr qreal kButtonsBand = 47;
constexpr qreal kOwnCardFoot = 7;
// The wish button's title sits in its bottom 33 points.
constexpr qreal kWishTitleBand = 33;

UIImage stretchable(const QString& name, const UIEdgeInsets& caps)
{
    return UIImage::imageNamed(name).resizableImageWithCapInsets(caps);
}

} // namespace

BirthdayWishesWallCell::BirthdayWishesWallCell(const UIImage& imgPortraitBack, const UIImage& imgDefaultAvatar)
    : YbQXViewPhotoWallCell(kReuseIdentifier)
    , m_imgPortraitBack(imgPortraitBack)
    , m_imgDefaultAvatar(imgDefaultAvatar)
{
    buildViews();
}

BirthdayWishesWallCell::~BirthdayWishesWallCell()
{
    stopLoadingImageOfPhotoWallCell();
}

void BirthdayWishesWallCell::buildViews()
{
    m_cellBackView = new UIImageView();
    addSubview(m_cellBackView);

    m_visit2HomePageBtn = new UIControl();
    m_visit2HomePageBtn->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->didSelectWithUser(this, m_birthUser);
    });
    addSubview(m_visit2HomePageBtn);

    m_portraitBack = new UIImageView();
    addSubview(m_portraitBack);
    m_portraitImage = new UIImageView();
    m_portraitImage->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_portraitImage->setClipsToBounds(true);
    addSubview(m_portraitImage);

    m_nameLbl = new UILabel();
    m_nameLbl->setBackgroundColor(Qt::transparent);
    m_nameLbl->setTextColor(QColor(94, 80, 67));
    m_nameLbl->setTextAlignment(NSTextAlignment::Center);
    m_nameLbl->setFont(UIFont::systemFontOfSize(16));
    addSubview(m_nameLbl);

    m_unitLbl = new UILabel();
    m_unitLbl->setBackgroundColor(Qt::transparent);
    m_unitLbl->setTextColor(QColor(144, 127, 111));
    m_unitLbl->setTextAlignment(NSTextAlignment::Center);
    m_unitLbl->setFont(UIFont::systemFontOfSize(12));
    addSubview(m_unitLbl);

    m_labWishTimes = new UILabel();
    m_labWishTimes->setBackgroundColor(QColor(0, 0, 0, qRound(0.3 * 255)));
    m_labWishTimes->setTextColor(Qt::white);
    m_labWishTimes->setTextAlignment(NSTextAlignment::Center);
    m_labWishTimes->setFont(UIFont::systemFontOfSize(10));
    m_labWishTimes->layer()->setCornerRadius(4);
    addSubview(m_labWishTimes);

    m_imvHeart = new UIImageView(UIImage::imageNamed(u"heartanimation7.png"_s));
    QList<UIImage> frames;
    for (int frame = 1; frame <= kHeartFrames; ++frame)
        frames << UIImage::imageNamed(platform::format(u"heartanimation%d.png", frame));
    m_imvHeart->setAnimationImages(frames);
    m_imvHeart->setAnimationDuration(kHeartSeconds);
    m_imvHeart->setAnimationRepeatCount(1);
    m_imvHeart->setHidden(true);
    addSubview(m_imvHeart);

    m_mBtnSendGift = new UIButton(UIButtonType::Custom);
    m_mBtnSendGift->setImage(UIImage::imageNamed(u"send_flower_task_btn_nomal.png"_s), UIControlStateFlag::Normal);
    m_mBtnSendGift->setImage(UIImage::imageNamed(u"send_flower_task_btn_touch.png"_s), UIControlStateFlag::Highlighted);
    m_mBtnSendGift->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->birthdayWishesWallCellSendGift(this);
    });
    m_mBtnSendGift->setHidden(true);
    addSubview(m_mBtnSendGift);

    m_btnSendWish = new UIButton(UIButtonType::Custom);
    const UIEdgeInsets wishCaps{1, 40, 30, 40};
    m_btnSendWish->setBackgroundImage(stretchable(u"wishWallButton_normal.png"_s, wishCaps), UIControlStateFlag::Normal);
    m_btnSendWish->setBackgroundImage(stretchable(u"wishWallButton_click.png"_s, wishCaps), UIControlStateFlag::Highlighted);
    m_btnSendWish->setTitle(platform::localizedString(u"BirthBannerView_btn_title_sendWish"_s), UIControlStateFlag::Normal);
    m_btnSendWish->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_btnSendWish->addTarget(this, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->birthdayWishesWallCellSendWish(this);
    });
    addSubview(m_btnSendWish);
}

bool BirthdayWishesWallCell::isOwnCard() const
{
    const auto users = UserInterface::singleton();
    return m_birthUser && users && users->curUserUid() == static_cast<std::uint64_t>(m_birthUser->qwUid);
}

void BirthdayWishesWallCell::showWishTimes(quint64 count)
{
    m_labWishTimes->setText(platform::format(u"%llu", count));
    const qreal textWidth = QFontMetricsF(m_labWishTimes->font()).horizontalAdvance(m_labWishTimes->text());
    m_labWishTimes->setFrame(QRectF(15, 10, textWidth + 20, 18));
    m_labWishTimes->setHidden(false);
}

void BirthdayWishesWallCell::showWished()
{
    m_imvHeart->setHidden(false);
    m_mBtnSendGift->setHidden(false);
    m_btnSendWish->setHidden(true);
}

void BirthdayWishesWallCell::drawPhotoWallCell()
{
    clearImageOfPhotoWallCell();
    const BirthUserModel user = m_birthUser ? *m_birthUser : BirthUserModel();
    const qreal width = frame().width();

    const QRectF portrait(kInset, kInset, kPortraitWidth, user.bIsAvatar ? kAvatarHeight : kPictureHeight);
    m_portraitImage->setFrame(portrait);
    m_portraitBack->setFrame(portrait);
    m_portraitBack->setImage(m_imgPortraitBack);

    m_nameLbl->setText(user.strUserName);
    const QRectF name(kInset, portrait.bottom() + kLineGap, kPortraitWidth, kNameHeight);
    m_nameLbl->setFrame(name);

    // Without a department the unit line keeps its old text but takes no height.
    if (!user.strDeptName.isEmpty()) {
        m_unitLbl->setText(user.strDeptName);
        m_unitLbl->setFrame(QRectF(5, name.bottom() + kLineGap, 94, kUnitHeight));
    } else {
        m_unitLbl->setFrame(QRectF(5, name.bottom(), 94, 0));
    }
    const qreal unitBottom = m_unitLbl->frame().bottom();

    const auto resizeTo = [this, width](qreal height) {
        QRectF card = frame();
        card.setHeight(height);
        setFrame(card);
        m_cellBackView->setFrame(QRectF(0, 0, width, height));
        m_visit2HomePageBtn->setFrame(QRectF(0, 0, width, height));
    };
    resizeTo(std::trunc(unitBottom + kButtonsBand));
    m_cellBackView->setImage(stretchable(u"birthUserBg.png"_s, UIEdgeInsets{10, 10, 60, 10}));

    if (user.qwBlessCount > 0)
        showWishTimes(static_cast<quint64>(user.qwBlessCount));
    else
        m_labWishTimes->setHidden(true);

    m_imvHeart->setFrame(QRectF(6, 5, 22, 20));
    m_mBtnSendGift->setFrame(QRectF(25, unitBottom - 1, 55, 50));

    m_btnSendWish->setEnabled(true);
    const QRectF wish(kInset, name.top(), kPortraitWidth, unitBottom - name.top() + 40);
    m_btnSendWish->setFrame(wish);
    m_btnSendWish->setTitleEdgeInsets(UIEdgeInsets{wish.height() - kWishTitleBand, 0, 0, 0});

    const bool wished = user.swIsBlessed == 1;
    m_imvHeart->setHidden(!wished);
    m_mBtnSendGift->setHidden(!wished);
    m_btnSendWish->setHidden(wished);

    if (isOwnCard()) {
        m_imvHeart->setHidden(false);
        m_mBtnSendGift->setHidden(true);
        m_btnSendWish->setHidden(true);
        resizeTo(std::trunc(unitBottom + kOwnCardFoot));
        m_cellBackView->setImage(UIImage::imageNamed(u"myBirthBg.png"_s).stretchableImageWithLeftCapWidth(10, 10));
    }
}

void BirthdayWishesWallCell::setImageOfPhotoWallCellToDefault()
{
    m_portraitImage->setImage(m_imgDefaultAvatar);
}

void BirthdayWishesWallCell::startLoadImageOfPhotoWallCellWithCompletion(LoadCompletion completion)
{
    stopLoadingImageOfPhotoWallCell();
    m_load = photowall::loadCardPicture(
        this, QUrl(m_birthUser ? m_birthUser->strPortrait : QString()),
        [](BirthdayWishesWallCell* cell, const UIImage& image) {
            cell->m_load.reset();
            cell->setPhotoWallCellWithImage(image, true);
        },
        std::move(completion));
}

void BirthdayWishesWallCell::stopLoadingImageOfPhotoWallCell()
{
    if (const auto load = std::exchange(m_load, {}))
        load->cancel();
}

bool BirthdayWishesWallCell::isLoadedThatImageOfPhotoWallCell() const
{
    return !m_portraitImage->image().isNull();
}

void BirthdayWishesWallCell::clearImageOfPhotoWallCell()
{
    stopLoadingImageOfPhotoWallCell();
    m_portraitImage->setImage(UIImage());
}

void BirthdayWishesWallCell::setPhotoWallCellWithImage(const UIImage& image, bool animated)
{
    m_portraitImage->setImage(image);
    if (!animated)
        return;
    m_portraitImage->setAlpha(0);
    UIView::animate(kPortraitFadeSeconds, [portrait = QPointer<UIImageView>(m_portraitImage)] {
        if (portrait)
            portrait->setAlpha(1);
    });
}

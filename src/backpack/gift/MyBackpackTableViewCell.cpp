#include "backpack/gift/MyBackpackTableViewCell.h"

#include "backpack/gift/BackpackStrings.h"

#include "ui_framework/image/ImageLoader.h"

#include "foundation/category/DateExt.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIControl.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Clock.h"

#include <QPointer>
#include <QUrl>

namespace {

constexpr qreal kSlotWidth = 92;
constexpr qreal kSlotsWidth = 276;

QFont nameFont()
{
    return UIFont::systemFontOfSize(11);
}

QFont countFont()
{
    return UIFont::systemFontOfSize(10);
}

QFont deadlineFont()
{
    return UIFont::systemFontOfSize(9);
}

UIImageView* addImageView(UIView* parent, const QRectF& frame, const QString& image = QString())
{
    auto* view = new UIImageView(frame);
    if (!image.isEmpty())
        view->setImage(UIImage::imageNamed(image));
    parent->addSubview(view);
    return view;
}

UILabel* addLabel(UIView* parent, const QFont& font, const QColor& color)
{
    auto* view = new UILabel(QRectF());
    view->setBackgroundColor(Qt::transparent);
    view->setFont(font);
    view->setTextColor(color);
    parent->addSubview(view);
    return view;
}

} // namespace

MyBackpackTableViewCell::MyBackpackTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    initSubViews();
}

MyBackpackTableViewCell::~MyBackpackTableViewCell()
{
    for (Slot& slot : m_slots) {
        if (slot.iconLoad)
            slot.iconLoad->cancel();
    }
}

void MyBackpackTableViewCell::initSubViews()
{
    UIView* content = contentView();
    const qreal width = frame().width() > 0 ? frame().width() : 320;
    const qreal gap = (width - kSlotsWidth) / 4;
    addImageView(content, QRectF(0, 95, width, 21), QStringLiteral("backpack_grass_pane1.png"));
    for (int k = 0; k < kSlotCount; ++k) {
        const qreal x = gap * (k + 1) + kSlotWidth * k;
        Slot& slot = m_slots.at(static_cast<std::size_t>(k));
        slot.goodFoot = addImageView(content, QRectF(x + 2, 95, 88, 16), QStringLiteral("backpack_good_foot1.png"));
        slot.goodImage = addImageView(content, QRectF(x + 2, 20, 82, 82));
        slot.goodImage->setUserInteractionEnabled(true);
        slot.tableCloth = addImageView(content, QRectF(x, 109, kClothWidth, 31), QStringLiteral("backpack_tablecloth1.png"));
        slot.goodName = addLabel(slot.tableCloth, nameFont(), Qt::black);
        slot.goodName->setAdjustsFontSizeToFitWidth(true);
        slot.goodName->setMinimumScaleFactor(9.0 / 11.0);
        slot.goodCountBg = addImageView(slot.tableCloth, QRectF(), QStringLiteral("backpack_flower_count1.png"));
        slot.goodCount = addLabel(slot.goodCountBg, countFont(), Qt::white);
        slot.goodDeadlineBg = addImageView(content, QRectF(x + 16, 93, 60, 18));
        slot.goodDeadline = addLabel(slot.goodDeadlineBg, deadlineFont(), Qt::white);
        slot.control = new UIControl(QRectF(x, 0, kSlotWidth, kRowHeight));
        slot.control->addTarget(this, UIControlEvent::TouchUpInside,
                                [this](UIControl* sender, UIEvent*) { recognizerHandle(sender); });
        content->addSubview(slot.control);
    }
}

void MyBackpackTableViewCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    if (datas.isEmpty())
        return;
    for (int k = 0; k < kSlotCount; ++k) {
        const bool shown = isSlotShown(k);
        hiddenPanelWithHidden(!shown, k);
        if (!shown)
            continue;
        const MyItemList& item = datas.at(k);
        Slot& slot = m_slots.at(static_cast<std::size_t>(k));
        tableClothFrameSetWithName(item, slot);
        if (slot.iconLoad)
            slot.iconLoad->cancel();
        slot.goodImage->setImage(UIImage::imageNamed(QStringLiteral("backpack_default_loading.png")));
        const QString icon = item.bpItemTypeList ? item.bpItemTypeList->iconurl : QString();
        if (!icon.isEmpty()) {
            const QPointer<UIImageView> picture(slot.goodImage);
            slot.iconLoad = ImageLoader::sharedManager().loadImageWithURL(
                QUrl(icon), ImageLoaderOption::RetryFailed, {},
                [picture](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl&, bool) {
                    if (picture && !image.isNull())
                        picture->setImage(image);
                });
        }
        if (item.del_time != 0)
            deadlineSettingWithText(goodDeadlineTextWithDelTime(item.del_time, serverTime), slot);
        else
            hiddenDeadline(true, slot);
    }
}

bool MyBackpackTableViewCell::isSlotShown(int k) const
{
    if (k >= datas.size() || datas.at(k).pack_num == 0)
        return false;
    return k == 0 || (k == 1 && index >= 2) || (k == 2 && index == 3);
}

void MyBackpackTableViewCell::hiddenPanelWithHidden(bool hidden, int k)
{
    // The tap area stays: a tap on an empty slot finds no item there.
    Slot& slot = m_slots.at(static_cast<std::size_t>(k));
    slot.tableCloth->setHidden(hidden);
    slot.goodFoot->setHidden(hidden);
    slot.goodImage->setHidden(hidden);
    slot.goodDeadlineBg->setHidden(hidden);
}

QString MyBackpackTableViewCell::countText(std::int64_t packNum)
{
    return packNum >= 1000 ? QStringLiteral("999+") : QString::number(packNum);
}

MyBackpackTableViewCell::NameAndCountFrames MyBackpackTableViewCell::nameAndCountFrames(const QString& title,
                                                                                        std::int64_t packNum)
{
    const QSizeF name = NSStringSizeWithFont(title, nameFont(), QSizeF(90, 16));
    const qreal countWidth = NSStringSizeWithFont(countText(packNum), countFont(), QSizeF(30, 13)).width();
    NameAndCountFrames frames;
    frames.name = QRectF((kClothWidth - name.width()) / 2, 7, name.width(), name.height() + 3);
    const qreal badgeWidth = countWidth + 8;
    qreal badgeX = frames.name.right() - 2;
    if (badgeX + badgeWidth > kBadgeRightLimit)
        badgeX = kBadgeRightLimit - badgeWidth;
    frames.countBadge = QRectF(badgeX, 12 - name.height(), badgeWidth, 14);
    frames.countLabel = QRectF(4, 0, countWidth, 13);
    return frames;
}

void MyBackpackTableViewCell::tableClothFrameSetWithName(const MyItemList& item, Slot& slot)
{
    const QString title = item.bpItemTypeList ? item.bpItemTypeList->title : QString();
    const NameAndCountFrames frames = nameAndCountFrames(title, item.pack_num);
    slot.goodName->setText(title);
    slot.goodName->setFrame(frames.name);
    slot.goodCount->setText(countText(item.pack_num));
    slot.goodCountBg->setFrame(frames.countBadge);
    slot.goodCount->setFrame(frames.countLabel);
}

QString MyBackpackTableViewCell::goodDeadlineTextWithDelTime(std::uint64_t delTime, std::uint64_t serverTime)
{
    const QString prefix = backpackText(QStringLiteral("MyBackpackTableViewCell_time_from_text"));
    const QDateTime deadline = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(delTime / 1'000'000));
    const bool thisYear = DateExt::year(deadline) == DateExt::year(platform::Clock::shared().now());
    QString pattern = prefix + (thisYear ? QStringLiteral("M/d") : QStringLiteral("yy/M/d"));
    if (DateExt::hour(deadline) != 0 || DateExt::minute(deadline) != 0)
        pattern += QStringLiteral(" HH:mm");
    const auto left = static_cast<std::int64_t>(delTime - serverTime);
    return DateExt::dateStringWithDateFormat(deadline, pattern) + (left > kUrgentMicros ? u"|0" : u"|1");
}

void MyBackpackTableViewCell::deadlineSettingWithText(const QString& text, Slot& slot)
{
    hiddenDeadline(false, slot);
    const qsizetype bar = text.lastIndexOf(u'|');
    const QString date = text.left(bar);
    const bool urgent = text.mid(bar + 1) != u"0";
    slot.goodDeadlineBg->setImage(
        UIImage::imageNamed(urgent ? QStringLiteral("backpack_gift_time2.png") : QStringLiteral("backpack_gift_time1.png")));
    slot.goodName->setTextColor(urgent ? Qt::red : Qt::black);
    const QSizeF size = NSStringSizeWithFont(date, deadlineFont(), QSizeF(80, 10));
    const QRectF cloth = slot.tableCloth->frame();
    const QRectF badge(cloth.x() + (kClothWidth - size.width() - 13) / 2, cloth.y() - 20, size.width() + 13, 18);
    slot.goodDeadlineBg->setFrame(badge);
    slot.goodDeadline->setFrame(QRectF((badge.width() - size.width()) / 2, 3, size.width(), size.height()));
    slot.goodDeadline->setText(date);
}

void MyBackpackTableViewCell::hiddenDeadline(bool hidden, Slot& slot)
{
    slot.goodName->setTextColor(Qt::black);
    slot.goodDeadlineBg->setHidden(hidden);
}

void MyBackpackTableViewCell::recognizerHandle(UIControl* sender)
{
    for (int k = 0; k < kSlotCount; ++k) {
        if (m_slots.at(static_cast<std::size_t>(k)).control != sender)
            continue;
        if (delegate && k < datas.size() && datas.at(k).pack_num != 0)
            delegate->photoClickeWithIndex(datas.at(k));
        return;
    }
}

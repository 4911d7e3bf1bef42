#include "square/view/CommunityTagGotoCell.h"

#include "square/model/CommunityRecords.h"

#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

CommunityTagGotoCell::CommunityTagGotoCell(const QRectF& frame)
    : UIView(frame)
{
    const double width = frame.width();
    const double height = frame.height();
    m_backButton = new UIButton(UIButtonType::Custom, bounds());
    m_backButton->setBackgroundColor(Qt::white);
    m_backButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickbackButton(); });
    addSubview(m_backButton);

    m_tagLabel = new UILabel(QRectF(36, 10, 32, 25));
    m_tagLabel->setText(platform::localizedString(QStringLiteral("CommunityAndTeam_Tag")));
    m_tagLabel->setTextColor(QColor(QStringLiteral("#131313")));
    m_tagLabel->setFont(UIFont::systemFontOfSize(15));
    m_tagLabel->setBackgroundColor(Qt::transparent);
    m_backButton->addSubview(m_tagLabel);

    m_tipLabel = new UILabel(QRectF(width - 89, 10, 50, 25));
    m_tipLabel->setText(kTipText);
    m_tipLabel->setTextColor(QColor(QStringLiteral("#ababab")));
    m_tipLabel->setFont(UIFont::systemFontOfSize(12));
    m_tipLabel->setTextAlignment(NSTextAlignment::Right);
    m_tipLabel->setBackgroundColor(Qt::transparent);
    m_tipLabel->setHidden(true);
    m_backButton->addSubview(m_tipLabel);

    auto* separator = new UIImageView(QRectF(36, height - 1, width - 72, 1));
    separator->setBackgroundColor(QColor(QStringLiteral("#b1b1b1")));
    m_backButton->addSubview(separator);
}

QRectF CommunityTagGotoCell::chipFrame(int index, double areaWidth)
{
    const double rightmost = areaWidth - kChipWidth - 39;
    if (index % 5 == 4)
        return QRectF(rightmost - ((index - 1) % 4) * kChipStep, 38, kChipWidth, kChipHeight);
    return QRectF(rightmost - (index % 4) * kChipStep, 8, kChipWidth, kChipHeight);
}

QString CommunityTagGotoCell::chipImageName(int index)
{
    switch (index % 5) {
    case 1:
        return QStringLiteral("tag_homeboy.png");
    case 2:
        return QStringLiteral("tag_dongman.png");
    case 3:
        return QStringLiteral("tag_fashion.png");
    default:
        return QStringLiteral("tag_erciyuan.png");
    }
}

void CommunityTagGotoCell::drawTagGotoCellWithTagList(const TagList& tags)
{
    m_saveArray = tags;
    if (m_imageView) {
        m_imageView->removeFromSuperview();
        delete m_imageView;
        m_imageView = nullptr;
    }
    if (tags.isEmpty()) {
        m_tipLabel->setHidden(false);
        return;
    }
    m_tipLabel->setHidden(true);
    const double x0 = m_tagLabel->frame().x() + m_tagLabel->frame().width() + 15;
    m_imageView = new UIView(QRectF(x0, 0, bounds().width() - x0, bounds().height() - 1));
    m_imageView->setBackgroundColor(Qt::transparent);
    m_imageView->setUserInteractionEnabled(false);
    m_backButton->addSubview(m_imageView);
    for (int i = 0; i < tags.size(); ++i) {
        auto* chip = new UIButton(UIButtonType::Custom, chipFrame(i, m_imageView->bounds().width()));
        chip->setUserInteractionEnabled(false);
        chip->setTitle(tags[i] ? tags[i]->name : QString(), UIControlStateFlag::Normal);
        chip->setTitleColor(Qt::white, UIControlStateFlag::Normal);
        chip->titleLabel()->setFont(UIFont::systemFontOfSize(10));
        chip->setBackgroundImage(UIImage::imageNamed(chipImageName(i)), UIControlStateFlag::Normal);
        m_imageView->addSubview(chip);
    }
}

QList<UIButton*> CommunityTagGotoCell::chips() const
{
    QList<UIButton*> found;
    if (!m_imageView)
        return found;
    for (UIView* view : m_imageView->subviews())
        if (auto* chip = dynamic_cast<UIButton*>(view))
            found << chip;
    return found;
}

void CommunityTagGotoCell::onclickbackButton()
{
    if (jumpTochangeTags && m_saveArray)
        jumpTochangeTags(*m_saveArray);
}

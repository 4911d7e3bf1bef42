#include "weibo/view/WeiboSectionHeaderView.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <array>

namespace {

constexpr double kHeaderTabWidth = 64;
constexpr double kCountLabelWidth = 76;
const QColor kCurrentColor(94, 80, 67);
const QColor kOtherColor(187, 178, 169);
// The marker's x under the forward, comment and praise tabs.
constexpr std::array<double, 3> kTipX{32, 90, 285};
// From this count on a label shows its "99+" text.
constexpr qint64 kShownCountLimit = 100;

// "%@ %zd" of the title and the count, or the "99+" text from 100 on.
QString countText(const QString& titleKey, const QString& manyKey, qint64 count)
{
    if (count >= kShownCountLimit)
        return platform::localizedString(manyKey);
    return platform::format(QStringLiteral("%@ %zd"), platform::localizedString(titleKey), count);
}

void showCount(UILabel* label, const QString& text, qint64 count)
{
    label->setText(text);
    label->setAccessibleDescription(platform::format(QStringLiteral("%zd"), count));
}

} // namespace

WeiboSectionHeaderView::WeiboSectionHeaderView(const QRectF&)
    : UIView(QRectF(0, 0, 320, kHeight))
{
    setUserInteractionEnabled(true);
    setClipsToBounds(true);

    m_bkgView = new UIImageView(QRectF(5, 0, 310, kHeight));
    m_bkgView->setImage(UIImage::imageNamed(QStringLiteral("card_section_bkg.png")).stretchableImageWithLeftCapWidth(34, 5));
    addSubview(m_bkgView);

    m_forwardButton = addTab(5, &WeiboSectionHeaderView::forwardButtonUpInsideAction);
    m_commentButton = addTab(m_forwardButton->frame().right() + 1, &WeiboSectionHeaderView::commentButtonUpInsideAction);
    m_praiseButton = addTab(frame().width() - kHeaderTabWidth - 5, &WeiboSectionHeaderView::praiseButtonUpInsideAction);

    m_forwardLabel = addCountLabel(m_forwardButton, 13, QStringLiteral("forwardLabel"));
    m_forwardLabel->setTextColor(kOtherColor);
    m_commentLabel = addCountLabel(m_commentButton, 12, QStringLiteral("comment"));
    m_commentLabel->setTextColor(kCurrentColor);
    m_praiseLabel = addCountLabel(m_praiseButton, 0, QStringLiteral("praise"));
    m_praiseLabel->setTextColor(kOtherColor);
    m_praiseLabel->setTextAlignment(NSTextAlignment::Center);
    m_praiseLabel->setText(platform::localizedString(QStringLiteral("CardWeiboTbCell_lb_Title_Assist")));

    auto* separator = new UIImageView(QRectF(69, 18, 1, 12));
    separator->setImage(UIImage::imageNamed(QStringLiteral("card_critic_partline.png")));
    addSubview(separator);

    const UIImage tip = UIImage::imageNamed(QStringLiteral("card_section_select_tip.png"));
    m_tipView = new UIImageView(QRectF(QPointF(kTipX[Comments], kHeight - tip.size().height()), tip.size()));
    m_tipView->setImage(tip);
    addSubview(m_tipView);

    auto* line = new UIImageView(QRectF(8, 48, frame().width() - 16, 2));
    line->setBackgroundColor(Qt::gray);
    line->setImage(UIImage::imageNamed(QStringLiteral("card_critic_line.png")));
    addSubview(line);
    // The marker lies above the line.
    addSubview(m_tipView);
}

UIButton* WeiboSectionHeaderView::addTab(double x, void (WeiboSectionHeaderView::*action)())
{
    auto* tab = new UIButton(UIButtonType::Custom, QRectF(x, 0, kHeaderTabWidth, kHeight));
    tab->setUserInteractionEnabled(true);
    tab->addAction(UIControlEvent::TouchUpInside, [this, action](UIControl*, UIEvent*) { (this->*action)(); });
    addSubview(tab);
    return tab;
}

UILabel* WeiboSectionHeaderView::addCountLabel(UIButton* tab, double x, const QString& accessibleName)
{
    auto* label = new UILabel(QRectF(x, 0, kCountLabelWidth, kHeight));
    label->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    label->setFont(UIFont::systemFontOfSize(14));
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setAccessibleName(accessibleName);
    tab->addSubview(label);
    return label;
}

void WeiboSectionHeaderView::setDataWithWeiboTopic(const YbQXEntpWeiboV2SimpleMessage& topic, int currentDataType)
{
    showCount(m_forwardLabel,
              countText(QStringLiteral("YbQXWeiboEditorViewController_define_kForwardTitle"),
                        QStringLiteral("YbQXWeiboSectionHeaderView_lb_Text_Forward99"), topic.forwards),
              topic.forwards);
    showCount(m_commentLabel,
              countText(QStringLiteral("YbQXWeiboEditorViewController_define_kCommentTitle"),
                        QStringLiteral("YbQXWeiboSectionHeaderView_lb_Text_Comment99"), topic.replys),
              topic.replys);
    showCount(m_praiseLabel,
              countText(QStringLiteral("CardWeiboTbCell_lb_Title_Assist"), QStringLiteral("YbQXWeiboSectionHeaderView_lb_Text_Assist99"),
                        topic.praises),
              topic.praises);

    if (currentDataType < Forwards || currentDataType > Praises)
        return;
    moveTipTo(kTipX[std::size_t(currentDataType)]);
    const std::array<UILabel*, 3> labels{m_forwardLabel, m_commentLabel, m_praiseLabel};
    for (int tab = Forwards; tab <= Praises; ++tab)
        labels[std::size_t(tab)]->setTextColor(tab == currentDataType ? kCurrentColor : kOtherColor);
}

void WeiboSectionHeaderView::moveTipTo(double x)
{
    QRectF tip = m_tipView->frame();
    tip.moveLeft(x);
    m_tipView->setFrame(tip);
}

void WeiboSectionHeaderView::forwardButtonUpInsideAction()
{
    moveTipTo(kTipX[Forwards]);
    if (chooseForwardCategory)
        chooseForwardCategory();
}

void WeiboSectionHeaderView::commentButtonUpInsideAction()
{
    moveTipTo(kTipX[Comments]);
    if (chooseCommentCategory)
        chooseCommentCategory();
}

void WeiboSectionHeaderView::praiseButtonUpInsideAction()
{
    moveTipTo(kTipX[Praises]);
    if (choosePraiseCategory)
        choosePraiseCategory();
}

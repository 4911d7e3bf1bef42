#include "experience/view/TaskFootView.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {

constexpr quint64 kShownAtMost = 99999;
// The pill around the text: the icon (5 + 10), the gap (3) and the end (5).
constexpr double kPillBesideText = 23;
constexpr double kTextHeight = 10;

QString amountText(quint64 experience)
{
    if (experience == 0)
        return platform::localizedString(QStringLiteral("LotteryHistoryViewController_lb_Text_AlreadyGet"));
    if (experience <= kShownAtMost)
        return platform::format("+%lu", experience);
    return platform::format("%lu+", kShownAtMost);
}

} // namespace

TaskFootView::TaskFootView(const QRectF& frame) : ZqBaseView(frame)
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setBackgroundColor(Qt::transparent);
}

void TaskFootView::initSubViews()
{
    const double w = bounds().width();
    const double h = bounds().height();
    m_baseView = new UIImageView(QRectF((w - 48) / 2, 0, 48, 48));
    m_baseView->setImage(UIImage::imageNamed(QStringLiteral("task_base_get_exp.png")));
    m_baseView->setUserInteractionEnabled(true);
    addSubview(m_baseView);

    m_expBaseView = new UIImageView(QRectF((w - 18) / 2, 38, 18, h - 38));
    m_expBaseView->setImage(
        UIImage::imageNamed(QStringLiteral("task_get_exp.png")).resizableImageWithCapInsets(UIEdgeInsets{9, 16, 0, 0}));
    m_expBaseView->setUserInteractionEnabled(true);
    addSubview(m_expBaseView);

    m_expImageView = new UIImageView(QRectF(5, 2, 10, 10));
    m_expImageView->setImage(UIImage::imageNamed(QStringLiteral("exp_whith.png")));
    m_expImageView->setHidden(true);
    m_expBaseView->addSubview(m_expImageView);

    m_expLabel = new UILabel(QRectF(m_expImageView->frame().right() + 3, 2, 0, kTextHeight));
    m_expLabel->setFont(UIFont::systemFontOfSize(10));
    m_expLabel->setTextColor(Qt::white);
    m_expLabel->setBackgroundColor(Qt::transparent);
    m_expBaseView->addSubview(m_expLabel);

    m_baseViewButton = new UIButton(UIButtonType::Custom, bounds());
    m_baseViewButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickBaseViewButton(); });
    addSubview(m_baseViewButton);
}

void TaskFootView::showFootViewLabelWithExp(quint64 experience, quint64 /*money*/)
{
    m_expImageView->setHidden(false);
    const QString text = amountText(experience);
    m_expLabel->setText(text);
    const double width =
        NSStringSizeWithFont(text, m_expLabel->font(), QSizeF(-1, kTextHeight)).width();
    if (width == m_expLabel->frame().width())
        return;
    const QRectF pill = m_expBaseView->frame();
    m_expBaseView->setFrame(QRectF((bounds().width() - (width + kPillBesideText)) / 2, pill.y(),
                                   width + kPillBesideText, pill.height()));
    const QRectF label = m_expLabel->frame();
    m_expLabel->setFrame(QRectF(label.x(), label.y(), width, label.height()));
}

void TaskFootView::onclickBaseViewButton()
{
    if (m_delegate)
        m_delegate->jumpToExpGetPage();
}

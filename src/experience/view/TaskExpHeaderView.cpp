#include "experience/view/TaskExpHeaderView.h"

#include "experience/detail/ExperienceText.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/ZqHorizontalProgressView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"


TaskExpHeaderView::TaskExpHeaderView(const QRectF& frame) : ZqBaseView(frame) {}

TaskExpHeaderView::~TaskExpHeaderView() = default;

void TaskExpHeaderView::initSubViews()
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setBackgroundColor(Qt::transparent);
    const double w = bounds().width();

    m_avatarView = new CircleAvatarView(QRectF((w - 61) / 2, 0, 61, 61));
    m_avatarView->setBorderWith(4);
    m_avatarView->setBorderColor(Qt::white);
    addSubview(m_avatarView);

    m_starImageView = new UIImageView(QRectF(34, m_avatarView->frame().bottom() - 4, 36, 37));
    m_starImageView->setImage(UIImage::imageNamed(QStringLiteral("task_star.png")));
    m_starImageView->setBackgroundColor(Qt::transparent);
    addSubview(m_starImageView);
    const QRectF star = m_starImageView->bounds();
    m_starLabel = new UILabel(QRectF(8, 14, star.width() - 14, star.height() - 28));
    m_starLabel->setFont(UIFont::systemFontOfSize(12));
    m_starLabel->setTextColor(Qt::white);
    m_starLabel->setTextAlignment(NSTextAlignment::Center);
    m_starLabel->setBackgroundColor(Qt::transparent);
    m_starImageView->addSubview(m_starLabel);

    const double barX = m_starImageView->frame().right() + 13;
    const QRectF barFrame(barX, m_avatarView->frame().bottom() + 10, w - barX - 41, 15);
    m_progressView = LevelUpBarStep::makeBar(barFrame);
    m_progressView->setCurrentValue(0, 1, false);
    addSubview(m_progressView);
    m_levelUp = std::make_unique<LevelUpBarStep>(m_progressView, m_starImageView,
                                                 [this](quint64 level) { m_starLabel->setText(QString::number(level)); });

    m_tipLabel = new UILabel(QRectF(5, m_starImageView->frame().bottom() + 8, w - 16, 13));
    m_tipLabel->setFont(UIFont::systemFontOfSize(13));
    m_tipLabel->setTextColor(QColor(0x8a, 0x8a, 0x8a));
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    m_tipLabel->setBackgroundColor(Qt::transparent);
    addSubview(m_tipLabel);

    m_lineView = new UIImageView(QRectF(0, kHeight - 1, w, 1));
    m_lineView->setImage(UIImage::imageNamed(QStringLiteral("task_separator_line.png")));
    addSubview(m_lineView);
}

void TaskExpHeaderView::showProgressWithProgress(quint64 progress, quint64 maximum, bool animate)
{
    m_progressView->setCurrentValue(progress, maximum, animate);
    m_currentTotalExp = qint64(maximum);
}

void TaskExpHeaderView::showProgressWithProgress(quint64 progress, quint64 maximum, quint64 level)
{
    const quint64 oldMaximum = quint64(m_currentTotalExp);
    m_currentTotalExp = qint64(maximum);
    m_levelUp->start(oldMaximum, level, maximum, progress);
}

void TaskExpHeaderView::updateTipLabelWithExp(quint64 experience, quint64 /*money*/)
{
    const qint64 total = m_currentExp + qint64(experience);
    m_tipLabel->setText(
        platform::format(experience_detail::text(QStringLiteral("TaskExpHeaderView_TipLabel")), static_cast<long long>(total)));
    m_currentExp = total;
}

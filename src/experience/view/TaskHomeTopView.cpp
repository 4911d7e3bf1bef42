#include "experience/view/TaskHomeTopView.h"

#include "experience/detail/ExperienceText.h"

#include "ui_framework/view/CircularProgressEndPointRound.h"
#include "ui_framework/view/ZqCircleProgressView.h"
#include "ui_framework/view/ZqHorizontalProgressView.h"

#include "uikit/CALayer.h"
#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

#include <numbers>

namespace {

const QString kUnknownProgress = QStringLiteral("--");

UILabel* makeWhiteLabel(const QRectF& frame, qreal fontSize, NSTextAlignment alignment)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

TaskHomeTopView::TaskHomeTopView(const QRectF& frame) : ZqBaseView(frame) {}

TaskHomeTopView::~TaskHomeTopView() = default;

void TaskHomeTopView::initSubViews()
{
    m_currentDegreeProgress = 0;
    drawInView();
}

void TaskHomeTopView::drawInView()
{
    const double w = bounds().width();
    m_backView = new UIImageView(QRectF(0, 0, w, bounds().height()));
    m_backView->setBackgroundColor(Qt::transparent);
    addSubview(m_backView);
    showBackground(kNoTaskBackground);

    m_backButton = new UIButton(UIButtonType::Custom, QRectF(0, 0, 44, 44));
    m_backButton->setImage(UIImage::imageNamed(QStringLiteral("task_back.png")), UIControlStateFlag::Normal);
    m_backButton->setImageEdgeInsets(UIEdgeInsets{9, 9, 9, 9});
    m_backButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onBack(); });
    addSubview(m_backButton);

    m_flauntButton = new UIButton(UIButtonType::Custom, QRectF(w - 69, 0, 60, 42));
    m_flauntButton->setImage(UIImage::imageNamed(QStringLiteral("task_flaunt_normal.png")), UIControlStateFlag::Normal);
    m_flauntButton->setImage(UIImage::imageNamed(QStringLiteral("task_flaunt_click.png")), UIControlStateFlag::Highlighted);
    m_flauntButton->setImageEdgeInsets(UIEdgeInsets{9, 0, 9, 0});
    m_flauntButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onShowFlauntView(); });
    addSubview(m_flauntButton);

    initCircleProgressView();
    initContentView();
}

void TaskHomeTopView::initCircleProgressView()
{
    m_progressView = new ZqCircleProgressView(QRectF(91, 46, 128, 138));
    QColor track(0xFA, 0xFA, 0xFA);
    track.setAlphaF(0.1f);
    m_progressView->setTrackTintColor(track);
    m_progressView->setProgressTintColor(Qt::white);
    m_progressView->setMax(100, false);
    m_progressView->setCurrent(0, false);
    m_progressView->setOutRadius(61);
    m_progressView->setInnerRadius(56);
    m_progressView->setShowEndCircle(true);
    m_progressView->setEndCircleRadius(4);
    m_progressView->setEndPoint(std::make_shared<CircularProgressEndPointRound>());
    m_progressView->setStartAngle(std::numbers::pi / 2);
    m_progressView->setAnimationDuration(1);
    addShadowToView(m_progressView);
    m_progressView->setProgressChangedBlock([this](ZqCircleProgressView*, quint64 value) { progressChanged(value); });
    addSubview(m_progressView);

    m_todayProgressLabel = makeWhiteLabel(QRectF(0, 46, 0, 40), 40, NSTextAlignment::Left);
    m_todayProgressLabel->setText(kUnknownProgress);
    m_progressView->addSubview(m_todayProgressLabel);
    m_percentLabel = makeWhiteLabel(QRectF(0, 40, 14, 12), 14, NSTextAlignment::Center);
    m_percentLabel->setText(QStringLiteral("%"));
    m_progressView->addSubview(m_percentLabel);
    placeTodayNumber();

    const double ringWidth = m_progressView->bounds().width();
    auto* caption = makeWhiteLabel(QRectF(ringWidth / 2 - 30, m_todayProgressLabel->frame().bottom() + 8, 60, 14), 14,
                                   NSTextAlignment::Center);
    caption->setText(experience_detail::text(QStringLiteral("TaskHomeTopView_TodayProgress")));
    m_progressView->addSubview(caption);
}

void TaskHomeTopView::initContentView()
{
    const double w = bounds().width();
    m_degreeBgImage = new UIImageView(QRectF(60, 190, 36, 36));
    m_degreeBgImage->setImage(UIImage::imageNamed(QStringLiteral("task_star.png")));
    addSubview(m_degreeBgImage);
    m_degreeLabel = makeWhiteLabel(QRectF(0, 10, 36, 16), 11, NSTextAlignment::Center);
    m_degreeLabel->setText(QStringLiteral("0"));
    m_degreeBgImage->addSubview(m_degreeLabel);

    const double barX = m_degreeBgImage->frame().right() + 5;
    const QRectF barFrame(barX, m_progressView->frame().bottom() + 18, w - 90 - m_degreeBgImage->frame().right(), 12);
    m_degreeMeterView = LevelUpBarStep::makeBar(barFrame);
    m_degreeMeterView->setCurrentValue(0, 0, false);
    addSubview(m_degreeMeterView);
    m_levelUp = std::make_unique<LevelUpBarStep>(m_degreeMeterView, m_degreeBgImage,
                                                 [this](quint64 level) { m_degreeLabel->setText(QString::number(level)); });

    m_rangeTipLabel = makeWhiteLabel(QRectF(0, barFrame.bottom() + 21, w, 16), 12, NSTextAlignment::Center);
    addSubview(m_rangeTipLabel);
    m_rewardTipLabel = makeWhiteLabel(QRectF(0, m_rangeTipLabel->frame().bottom(), w, 16), 12, NSTextAlignment::Center);
    addSubview(m_rewardTipLabel);
}

void TaskHomeTopView::addShadowToView(UIView* view)
{
    view->layer()->setShadowOffset(QSizeF(0, 1));
    view->layer()->setShadowColor(Qt::darkGray);
    view->layer()->setShadowRadius(2);
    view->layer()->setShadowOpacity(0.75f);
}

void TaskHomeTopView::setupInfo(const std::shared_ptr<TasksListInfo>& info, bool animated)
{
    if (!info)
        return;
    setupTodayCurrentProgress(info->process);
    if (m_info && info->level > m_info->level) {
        setupDegree(info->level, info->upExperient, info->currentExperient);
    } else {
        setupDegree(info->level);
        setupMax(info->upExperient, info->currentExperient, animated);
    }
    setupRangeTip(info->range, info->reward);
    m_info = info;
}

void TaskHomeTopView::setupTodayCurrentProgress(double progress)
{
    if (m_todayProgressLabel->text() == kUnknownProgress) {
        m_todayProgressLabel->setText(QStringLiteral("0"));
        placeTodayNumber();
        m_currentDegreeProgress = progress;
        if (progress < 50)
            showBackground(kRedBackground);
        else if (progress < 100)
            showBackground(kGreenBackground);
        else if (progress == 100)
            showBackground(kYellowBackground);
    }
    m_progressView->setCurrent(float(progress), true);
}

void TaskHomeTopView::progressChanged(quint64 value)
{
    m_todayProgressLabel->setText(QString::number(value));
    placeTodayNumber();
    if (!m_info || m_info->tasks.empty())
        return;
    const double v = double(value);
    if (v < 50 && m_currentDegreeProgress == 0)
        showBackground(kRedBackground);
    else if (v >= 50 && v < 100 && m_currentDegreeProgress < 50)
        crossFadeBackground(kGreenBackground);
    else if (v == 100 && m_currentDegreeProgress < 100)
        crossFadeBackground(kYellowBackground);
    if (v > m_currentDegreeProgress)
        m_currentDegreeProgress = v;
}

void TaskHomeTopView::placeTodayNumber()
{
    const QRectF number = m_todayProgressLabel->frame();
    const double width = getLabelWidthWithText(m_todayProgressLabel->text(), number.height(), m_todayProgressLabel->font());
    const double centreX = m_progressView->bounds().width() / 2 - 5;
    m_todayProgressLabel->setFrame(QRectF(centreX - width / 2, number.y(), width, number.height()));
    const QRectF percent = m_percentLabel->frame();
    m_percentLabel->setFrame(QRectF(m_todayProgressLabel->frame().right(), percent.y(), percent.width(), percent.height()));
}

void TaskHomeTopView::showBackground(const QString& name)
{
    m_backgroundName = name;
    m_backView->setImage(UIImage::imageNamed(name));
}

void TaskHomeTopView::crossFadeBackground(const QString& name)
{
    m_backgroundName = name;
    const QPointer<UIImageView> back = m_backView;
    UIView::animate(kFadeSeconds, [back] { back->setAlpha(0.3); },
                    [back, name](bool) {
                        if (!back)
                            return;
                        // Swapped even when a later fade cut this one short: fades end in the
                        // order they began, so the newest picture lands last.
                        back->setImage(UIImage::imageNamed(name));
                        UIView::animate(kFadeSeconds, [back] { back->setAlpha(1); });
                    });
}

void TaskHomeTopView::setupDegree(quint64 level)
{
    const qreal size = level <= 9 ? 14 : level < 100 ? 12 : 10;
    m_degreeLabel->setFont(UIFont::systemFontOfSize(size));
    m_degreeLabel->setText(QString::number(level));
}

void TaskHomeTopView::setupMax(quint64 maximum, quint64 current, bool animated)
{
    m_degreeMeterView->setCurrentValue(current, maximum, animated);
    if (m_info) {
        m_info->upExperient = maximum;
        m_info->currentExperient = current;
    }
}

void TaskHomeTopView::setupDegree(quint64 level, quint64 maximum, quint64 current)
{
    const quint64 oldMaximum = m_info ? m_info->upExperient : m_degreeMeterView->max();
    m_levelUp->start(oldMaximum, level, maximum, current);
    if (m_info) {
        m_info->upExperient = maximum;
        m_info->currentExperient = current;
    }
}

void TaskHomeTopView::setupRangeTip(const QString& rangeTip, const QString& rewardTip)
{
    m_rangeTipLabel->setText(rangeTip);
    m_rewardTipLabel->setText(rewardTip);
}

void TaskHomeTopView::onBack()
{
    if (m_delegate)
        m_delegate->goBacktoPreViewController(m_backButton);
}

void TaskHomeTopView::onShowFlauntView()
{
    if (m_delegate)
        m_delegate->showFlauntView();
}

double TaskHomeTopView::getLabelWidthWithText(const QString& text, double height, const QFont& font)
{
    return NSStringSizeWithFont(text, font, QSizeF(-1, height)).width();
}

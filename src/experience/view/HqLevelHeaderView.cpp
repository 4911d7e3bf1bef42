#include "experience/view/HqLevelHeaderView.h"

#include "experience/core/UserLevelInfo.h"
#include "experience/detail/LevelProgress.h"
#include "experience/view/detail/PlainLabel.h"

#include "ui_framework/view/ZqMeterView.h"

#include "uikit/CALayer.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPainterPath>

namespace {

constexpr QRectF kLevelFrame(102, 37, 67, 21);
constexpr qreal kMeterTop = 39;
constexpr QSizeF kMeterSize(74, 14);
constexpr qreal kGradeTop = 36;
constexpr QSizeF kGradeSize(64, 20);

ZqMeterView* makeMeter()
{
    const QRectF bounds(QPointF(0, 0), kMeterSize);
    QPainterPath shape;
    shape.addRect(bounds);
    auto* meter = new ZqMeterView(QRectF(QPointF(0, kMeterTop), kMeterSize), shape);
    meter->setMeterType(ZqMeterView::Horizontal);
    meter->layer()->setCornerRadius(7);
    meter->layer()->setMasksToBounds(true);
    meter->layer()->setBorderWidth(1);
    meter->layer()->setBorderColor(QColor(0, 0, 0, 26)); // black at alpha 0.1
    meter->setTrackTintColor(QColor(190, 190, 190));
    meter->setProgressTintColor(QColor(250, 204, 103));
    meter->setProgress(0);
    return meter;
}

} // namespace

HqLevelHeaderView::HqLevelHeaderView(qreal width)
    : UIView(QRectF(0, 0, width, kHeight))
{
    setBackgroundColor(Qt::transparent);
    auto* avatarFrame = new UIImageView(UIImage::imageNamed(QStringLiteral("set_picture.png")));
    avatarFrame->setFrame(QRectF(3, 7, 77, 77));
    addSubview(avatarFrame);
    m_avatarView = new UIImageView(QRectF(14, 18, 55, 55));
    addSubview(m_avatarView);

    UILabel* caption = experience_detail::plainLabel(QRectF(70, 35, 30, 21), 13, Qt::darkGray);
    caption->setTextAlignment(NSTextAlignment::Right);
    caption->setText(QStringLiteral("LV."));
    addSubview(caption);

    m_labGradePoint = experience_detail::plainLabel(kLevelFrame, 14, Qt::darkGray);
    addSubview(m_labGradePoint);
    m_meterViewGrade = makeMeter();
    addSubview(m_meterViewGrade);
    m_labGrade = experience_detail::plainLabel(QRectF(QPointF(0, kGradeTop), kGradeSize), 12, Qt::white);
    addSubview(m_labGrade); // over the bar
    showLevel(QStringLiteral("0"), QStringLiteral("0"), 0);
}

void HqLevelHeaderView::showLevel(const QString& level, const QString& grade, double progress)
{
    m_labGradePoint->setFrame(kLevelFrame);
    m_labGradePoint->setText(level);
    m_labGradePoint->sizeToFit();
    const qreal meterX = m_labGradePoint->frame().right() + kMeterGap;
    m_meterViewGrade->setFrame(QRectF(QPointF(meterX, kMeterTop), kMeterSize));
    m_meterViewGrade->setProgress(progress, false);
    m_labGrade->setFrame(QRectF(QPointF(meterX + kGradeInset, kGradeTop), kGradeSize));
    m_labGrade->setText(grade);
}

double HqLevelHeaderView::progressOfLevel(const UserLevelInfo& info)
{
    const experience_detail::LevelProgress reached = experience_detail::levelProgressOf(info.qwTotalExp, info.levelInfo);
    return reached.span == 0 ? 0 : static_cast<double>(reached.progress) / static_cast<double>(reached.span);
}

QString HqLevelHeaderView::gradeOfLevel(const UserLevelInfo& info)
{
    return QString::number(static_cast<qint64>(info.qwTotalExp - info.levelInfo.qwMinScore));
}

QString HqLevelHeaderView::levelOf(const UserLevelInfo& info)
{
    return QString::number(info.levelInfo.swLevel);
}

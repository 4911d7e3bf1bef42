#include "register/register_kiv/viewcontroller/ComplainCheckView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr double kStepWidth = 65;
constexpr double kStepHeight = 90;
constexpr double kPictureHeight = 65;

UIImageView* line(double x)
{
    auto* view = new UIImageView(QRectF(x, 32.5, 40, 1.5));
    view->setImage(UIImage::imageNamed(QStringLiteral("check_line_gray.png")));
    return view;
}

void turnGreen(UIImageView* line)
{
    line->setImage(UIImage::imageNamed(QStringLiteral("check_line_green.png")));
}

} // namespace

StepView::StepView(const QRectF& frame, const QString& title)
    : UIView(frame)
    , m_checkImage(new UIImageView(QRectF(0, 0, frame.width(), kPictureHeight)))
    , m_checkLabel(new UILabel(QRectF(0, kPictureHeight, frame.width(), 25)))
{
    m_checkImage->setImage(UIImage::imageNamed(QStringLiteral("check_yes_gray.png")));
    addSubview(m_checkImage);
    m_checkLabel->setBackgroundColor(Qt::transparent);
    m_checkLabel->setTextAlignment(NSTextAlignment::Center);
    m_checkLabel->setFont(UIFont::boldSystemFontOfSize(14));
    m_checkLabel->setTextColor(QColor(194, 194, 194));
    m_checkLabel->setText(title);
    addSubview(m_checkLabel);
}

void StepView::drawStepViewWithSuccess(bool success, const QString& title)
{
    m_checkImage->setImage(UIImage::imageNamed(success ? QStringLiteral("check_yes_orange.png") : QStringLiteral("check_fail.png")));
    m_checkLabel->setTextColor(success ? QColor(237, 156, 36) : QColor(223, 75, 49));
    if (!title.isNull())
        m_checkLabel->setText(title);
}

ComplainCheckView::ComplainCheckView(const QRectF& frame)
    : UIView(frame)
    , m_subStepView(new StepView(QRectF(0, 0, kStepWidth, kStepHeight), QStringLiteral("提交资料")))
    , m_appStepView(new StepView(QRectF(105, 0, kStepWidth, kStepHeight), QStringLiteral("审核完成")))
    , m_verStepView(new StepView(QRectF(210, 0, kStepWidth, kStepHeight), QStringLiteral("重新验证")))
    , m_lineLeft(line(kStepWidth))
    , m_lineRight(line(170))
{
    m_subStepView->drawStepViewWithSuccess(true);
    for (UIView* part : {static_cast<UIView*>(m_subStepView), static_cast<UIView*>(m_appStepView),
                         static_cast<UIView*>(m_verStepView), static_cast<UIView*>(m_lineLeft),
                         static_cast<UIView*>(m_lineRight)})
        addSubview(part);
}

void ComplainCheckView::checkResultWithIndex(int index, bool isSuccess)
{
    if (index < 1 || index > 3)
        return;
    m_subStepView->drawStepViewWithSuccess(true);
    if (index == 1)
        return;
    turnGreen(m_lineLeft);
    const bool secondSucceeded = index == 3 || isSuccess;
    m_appStepView->drawStepViewWithSuccess(secondSucceeded, secondSucceeded ? QString() : QStringLiteral("审核失败"));
    if (index == 2)
        return;
    turnGreen(m_lineRight);
    m_verStepView->drawStepViewWithSuccess(isSuccess, isSuccess ? QString() : QStringLiteral("验证失败"));
}

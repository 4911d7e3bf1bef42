#include "register/register_kiv/viewcontroller/RegisterScreenParts.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace register_screen {

QString text(const char* key)
{
    return platform::localizedString(QString::fromUtf8(key), QStringLiteral("RegisterKiv"));
}

bool isBlank(const QString& text)
{
    return YbCommonFunc::stringIsNullOrEmpty(text);
}

UIButton* addHeaderTextButton(ZqBaseViewController* screen, const QString& title, std::function<void()> action)
{
    constexpr double kWidth = 59;
    constexpr double kHeight = 30;
    const double x = gScreenWidth - 65;
    const double y = gStatusBarOffset + (44 - kHeight) / 2;
    auto* button = new UIButton(UIButtonType::Custom);
    button->setFrame(QRectF(x, y, kWidth, kHeight));
    const UIImage background = UIImage::imageNamed(QStringLiteral("topnav_btn_normal.png"));
    button->setBackgroundImage(background, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::boldSystemFontOfSize(14));
    button->setTitle(title, UIControlStateFlag::Normal);
    // The white title is drawn for the button's dark picture; without it the title takes the
    // bar's own text colour, so it stays readable on the light bar.
    button->setTitleColor(background.isNull() ? QColor(Qt::black) : QColor(Qt::white), UIControlStateFlag::Normal);
    button->setTitleColor(Qt::gray, UIControlStateFlag::Highlighted);
    button->addAction(UIControlEvent::TouchUpInside, [action = std::move(action)](UIControl*, UIEvent*) { action(); });
    screen->navigationHeader()->headerView()->addSubview(button);
    return button;
}

void underline(UILabel* label)
{
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
}

} // namespace register_screen

void RegisterLoadingOverlay::show(UIView* over, const QString& text, bool animated)
{
    if (!m_panel) {
        m_panel = new HUDPanelView(over);
        m_panel->setRemoveFromSuperViewOnHide(true);
        over->addSubview(m_panel);
    }
    m_panel->setLabelText(text);
    m_panel->show(animated);
}

void RegisterLoadingOverlay::hide(bool animated)
{
    if (!m_panel)
        return;
    HUDPanelView* panel = m_panel;
    m_panel = nullptr;
    panel->hide(animated);
}

QString RegisterLoadingOverlay::text() const
{
    return m_panel ? m_panel->labelText() : QString();
}

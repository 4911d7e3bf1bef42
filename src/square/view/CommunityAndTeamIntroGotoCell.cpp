#include "square/view/CommunityAndTeamIntroGotoCell.h"

#include "platform/Bundle.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <limits>

CommunityAndTeamIntroGotoCell::CommunityAndTeamIntroGotoCell(const QRectF& frame)
    : UIView(frame)
{
    m_backButton = new UIButton(UIButtonType::Custom, bounds());
    m_backButton->setBackgroundColor(Qt::transparent);
    m_backButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickbackButton(); });
    addSubview(m_backButton);

    m_introLabel = new UILabel(QRectF(36, 5, 32, 25));
    m_introLabel->setText(platform::localizedString(QStringLiteral("CommunityAndTeam_Intro")));
    m_introLabel->setTextColor(QColor(QStringLiteral("#131313")));
    m_introLabel->setFont(UIFont::systemFontOfSize(15));
    m_introLabel->setBackgroundColor(Qt::transparent);
    m_backButton->addSubview(m_introLabel);

    m_introShowLabel = new UILabel(QRectF(m_introLabel->frame().right() + 45, 10, kTextWidth, 40));
    m_introShowLabel->setTextAlignment(NSTextAlignment::Right);
    m_introShowLabel->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    m_introShowLabel->setNumberOfLines(kMostLines);
    m_introShowLabel->setTextColor(QColor(QStringLiteral("#949494")));
    m_introShowLabel->setFont(UIFont::systemFontOfSize(kTextFontSize));
    m_introShowLabel->setBackgroundColor(Qt::transparent);
    m_backButton->addSubview(m_introShowLabel);
}

double CommunityAndTeamIntroGotoCell::introTextHeight(const QString& intro)
{
    return NSStringSizeWithFont(intro, UIFont::systemFontOfSize(kTextFontSize), QSizeF(kTextWidth, -1),
                                NSLineBreakMode::ByCharWrapping)
        .height();
}

void CommunityAndTeamIntroGotoCell::setIntroShowLabelHeight(double height)
{
    m_introShowLabelHeight = height;
    m_backButton->setFrame(bounds());
    m_introShowLabel->setFrame(QRectF(m_introLabel->frame().right() + 45, 10, kTextWidth, height));
}

void CommunityAndTeamIntroGotoCell::drawIntroGotoCellWithIntro(const QString& intro)
{
    m_intro = intro;
    m_introShowLabel->setText(intro);
}

void CommunityAndTeamIntroGotoCell::onclickbackButton()
{
    if (jumpToChangeIntro && m_intro)
        jumpToChangeIntro(*m_intro);
}

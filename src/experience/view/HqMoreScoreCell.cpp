#include "experience/view/HqMoreScoreCell.h"

#include "experience/detail/ExperienceText.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace {

const QColor kDividerGrey(211, 211, 211);
// The platform's light grey (two thirds white): the dividers' paler grey could hardly be read
// as text on the white row.
const QColor kConditionGrey(170, 170, 170);

UILabel* makeLabel(const QRectF& frame)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(13));
    return label;
}

UIImage historyButtonImage(const QString& name)
{
    return UIImage::imageNamed(name).resizableImageWithCapInsets(UIEdgeInsets{0, 5, 0, 5});
}

} // namespace

HqMoreScoreCell::HqMoreScoreCell()
    : UITableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setFrame(QRectF(0, 0, kContentWidth, kRowHeight));
    UIView* content = contentView();

    m_labTitle = makeLabel(kTitleFrame);
    m_labTitle->setNumberOfLines(2);
    content->addSubview(m_labTitle);

    m_labCondition = makeLabel(QRectF(120, 2, 60, 40));
    m_labCondition->setTextColor(kConditionGrey);
    m_labCondition->setTextAlignment(NSTextAlignment::Center);
    // A month's attendance ("(本月已签 5/30 天)") is wider than the column: it wraps onto a
    // second line of the 40-point row rather than being cut.
    m_labCondition->setNumberOfLines(2);
    m_labCondition->setHidden(true);
    content->addSubview(m_labCondition);

    m_labScore = makeLabel(kScoreFrame);
    m_labScore->setTextAlignment(NSTextAlignment::Right);
    m_labScore->setHidden(true);
    content->addSubview(m_labScore);

    m_btnHistory = makeButton(QRectF(117, 4, 87, 35), QStringLiteral("HqMoreScoreCell_btn_title_lookHistory"));

    m_imvFinish = new UIImageView(QRectF(249, 6, 31, 31));
    m_imvFinish->setHidden(true);
    content->addSubview(m_imvFinish);

    m_imvArrow = new UIImageView(UIImage::imageNamed(QStringLiteral("btn_task_arrows_a.png")));
    m_imvArrow->setFrame(QRectF(285, 17, 5, 10));
    m_imvArrow->setHidden(true);
    content->addSubview(m_imvArrow);

    m_btnGetScore = makeButton(QRectF(230, 4, 60, 35), QStringLiteral("HqMoreScoreCell_btn_title_got"));
    m_imvLineV1 = makeDivider(120);
    m_imvLineV2 = makeDivider(180);

    auto* dashLine = new UIImageView(UIImage::imageNamed(QStringLiteral("dash_line.png")));
    dashLine->setFrame(QRectF(0, 43, kContentWidth, 1));
    content->addSubview(dashLine);
}

UIButton* HqMoreScoreCell::makeButton(const QRectF& frame, const QString& titleKey)
{
    UIButton* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundImage(historyButtonImage(QStringLiteral("btn_see_history_a.png")), UIControlStateFlag::Normal);
    button->setBackgroundImage(historyButtonImage(QStringLiteral("btn_see_history_b.png")), UIControlStateFlag::Highlighted);
    button->setTitle(experience_detail::text(titleKey), UIControlStateFlag::Normal);
    button->setHidden(true);
    contentView()->addSubview(button);
    return button;
}

UIImageView* HqMoreScoreCell::makeDivider(qreal x)
{
    auto* divider = new UIImageView(QRectF(x, 15, 1, 14));
    divider->setBackgroundColor(kDividerGrey);
    divider->setHidden(true);
    contentView()->addSubview(divider);
    return divider;
}

void HqMoreScoreCell::prepareForReuse()
{
    UITableViewCell::prepareForReuse();
    m_labTitle->setFrame(kTitleFrame);
    m_labTitle->setText(QString());
    m_labCondition->setText(QString());
    m_labCondition->setHidden(true);
    m_labScore->setText(QString());
    m_labScore->setFrame(kReusedScoreFrame);
    m_labScore->setHidden(true);
    m_btnHistory->setHidden(true);
    m_btnGetScore->setHidden(true);
    m_imvFinish->setImage(UIImage());
    m_imvFinish->setHidden(true);
    m_imvArrow->setHidden(true);
    m_imvLineV1->setHidden(true);
    m_imvLineV2->setHidden(true);
}

#include "experience/view/TaskEmptyCell.h"

#include "experience/detail/ExperienceText.h"
#include "experience/view/detail/TaskArt.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kEmptyPictureTop = 15;
constexpr qreal kPictureHeight = 180;
constexpr qreal kTipHeight = 15;
constexpr QSizeF kButtonSize(100, 20);

} // namespace

TaskEmptyCell::TaskEmptyCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
}

void TaskEmptyCell::initSubViews()
{
    m_emptyImageView = new UIImageView(task_art::picture("hot_team_empty_cell_bg.png"));
    m_emptyImageView->setBackgroundColor(Qt::transparent);
    contentView()->addSubview(m_emptyImageView);

    m_tipLabel = new UILabel();
    m_tipLabel->setText(experience_detail::text(QStringLiteral("TaskEmptyCell_TipLabel")));
    m_tipLabel->setTextColor(task_art::colour("#ABABAB"));
    m_tipLabel->setFont(UIFont::systemFontOfSize(15));
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    m_tipLabel->setBackgroundColor(Qt::transparent);
    m_emptyImageView->addSubview(m_tipLabel);

    m_refleshButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_refleshButton->setTitle(experience_detail::text(QStringLiteral("TaskEmptyCell_RefleshButton_Title")),
                              UIControlStateFlag::Normal);
    m_refleshButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_refleshButton->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    m_refleshButton->setBackgroundImage(task_art::picture("task_flaunt_toFriend_nomal.png"), UIControlStateFlag::Normal);
    m_refleshButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickrefleshButton(); });
    contentView()->addSubview(m_refleshButton);
}

void TaskEmptyCell::layoutSubviews()
{
    ZqBaseTableViewCell::layoutSubviews();
    const qreal width = contentView()->bounds().width();
    m_emptyImageView->setFrame(QRectF(0, kEmptyPictureTop, width, kPictureHeight));
    m_tipLabel->setFrame(QRectF(0, kPictureHeight - kTipHeight, width, kTipHeight));
    m_refleshButton->setFrame(QRectF(QPointF((width - kButtonSize.width()) / 2, m_emptyImageView->frame().bottom() + 10),
                                     kButtonSize));
}

void TaskEmptyCell::onclickrefleshButton()
{
    if (auto* delegate = dynamic_cast<TaskEmptyCellDelegate*>(m_delegate.data()))
        delegate->onclickeRefleshButton();
}

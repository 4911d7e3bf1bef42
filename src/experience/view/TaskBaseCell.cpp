#include "experience/view/TaskBaseCell.h"

#include "experience/view/detail/TaskArt.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

UILabel* makeLabel(qreal fontSize, const char* colour)
{
    auto* label = new UILabel();
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(task_art::colour(colour));
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

TaskBaseCell::TaskBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(Qt::white);
    setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
}

void TaskBaseCell::initSubViews()
{
    m_taskNameLable = makeLabel(13, "#4B4B4B");
    m_taskExpLabel = makeLabel(12, "#A5A5A5");
    m_taskGoalLabel = makeLabel(12, "#A5A5A5");
    m_taskGoalLabel->setHidden(true);
    m_taskExpImageView = new UIImageView();
    m_taskGoalImageView = new UIImageView();
    m_taskGoalImageView->setHidden(true);
    m_seporatorLineImageView = new UIImageView(task_art::picture("task_separator_line.png"));
    for (UIView* view : std::initializer_list<UIView*>{m_taskNameLable, m_taskExpLabel, m_taskGoalLabel,
                                                       m_taskExpImageView, m_taskGoalImageView,
                                                       m_seporatorLineImageView})
        contentView()->addSubview(view);
}

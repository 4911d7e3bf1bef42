#include "experience/view/TasksListCell.h"

#include "experience/detail/ExperienceText.h"
#include "experience/view/detail/TaskArt.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

UILabel* makeListRowLabel(const QRectF& frame)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setTextAlignment(NSTextAlignment::Left);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

TasksListCell::TasksListCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
}

void TasksListCell::initSubViews()
{
    const qreal width = gScreenWidth;
    setFrame(QRectF(0, 0, width, kHeight));
    UIView* content = contentView();
    m_tagImageView = new UIImageView(QRectF(0, 0, 3, kHeight));
    m_timingImageView = new UIImageView(QRectF(17, 12, 18, 18));
    m_titleLabel = makeListRowLabel(QRectF(50, 14, 35, 14));
    m_timeLabel = makeListRowLabel(QRectF(85, 14, 44, 14));
    m_descriptionLabel = makeListRowLabel(QRectF(129, 14, 133, 14));
    m_statusLabel = makeListRowLabel(QRectF(262, 14, 46, 21));
    m_statusLabel->setText(QStringLiteral("已签到"));
    m_statusLabel->setTextColor(Qt::white);
    m_statusLabel->setTextAlignment(NSTextAlignment::Center);
    // The white text needs a ground: the badge picture's colour.
    m_statusLabel->setBackgroundColor(experience_detail::patternColor(QStringLiteral("task_status_done.png")));
    m_statusLabel->setHidden(true);
    for (UIView* view : std::initializer_list<UIView*>{m_tagImageView, m_timingImageView, m_titleLabel, m_timeLabel,
                                                       m_descriptionLabel, m_statusLabel})
        content->addSubview(view);
    auto* separator = new UIView(QRectF(0, kHeight - 1, width, 1));
    separator->setBackgroundColor(QColor(229, 229, 226));
    content->addSubview(separator);
}

void TasksListCell::clearSubViewsContents()
{
    m_tagImageView->setImage(UIImage());
    m_timingImageView->setImage(UIImage());
    m_statusLabel->setHidden(true);
    m_titleLabel->setText(QString());
    m_timeLabel->setText(QString());
    m_descriptionLabel->setText(QString());
}

void TasksListCell::setCellInfo(const TaskInfo& task)
{
    clearSubViewsContents();
    if (task.taskType == 0) {
        m_tagImageView->setImage(task_art::picture("class_tag.png"));
        m_timingImageView->setImage(task_art::picture("class_image.png"));
    } else if (task.taskType == 1) {
        m_tagImageView->setImage(task_art::picture("todo_tag.png"));
        m_timingImageView->setImage(task_art::picture("todo_image.png"));
    }
    m_statusLabel->setHidden(task.taskStatus != 1);
    m_titleLabel->setText(task.itemName);
    m_timeLabel->setText(task.expireDate);
    m_descriptionLabel->setText(task.itemDescription);
}

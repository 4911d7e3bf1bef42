#include "experience/view/TaskExpCell.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

TaskExpCell::TaskExpCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : TaskBaseCell(style, reuseIdentifier)
{
}

void TaskExpCell::initSubViews()
{
    TaskBaseCell::initSubViews();
    taskExpImageView()->setImage(UIImage::imageNamed(QStringLiteral("exp_nomal.png")));
    taskGoalImageView()->setImage(UIImage::imageNamed(QStringLiteral("goal_nomal.png")));

    m_getExpButton = new UIButton(UIButtonType::Custom);
    m_getExpButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickGetExpButton(); });
    contentView()->addSubview(m_getExpButton);
    m_getExpActivityView = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::WhiteLarge);
    m_getExpActivityView->setBackgroundColor(Qt::transparent);
    m_getExpButton->addSubview(m_getExpActivityView);
}

void TaskExpCell::clearSubViewsContents()
{
    taskNameLable()->setText(QString());
    taskExpLabel()->setText(QString());
    taskGoalLabel()->setText(QString());
    m_getExpButton->setFrame(QRectF());
    setNeedsLayout();
}

void TaskExpCell::layoutSubviews()
{
    TaskBaseCell::layoutSubviews();
    const QRectF content = contentView()->bounds();
    m_getExpButton->setFrame(QRectF(content.width() - 57, 15, 40, 40));
    m_getExpActivityView->setFrame(m_getExpButton->bounds());
    taskNameLable()->setFrame(QRectF(20, 10, m_getExpButton->frame().x() - 2, 15));
    const QRectF expIcon(taskNameLable()->frame().x() - 2, taskNameLable()->frame().bottom() + 13, 16, 16);
    taskExpImageView()->setFrame(expIcon);
    taskExpLabel()->setFrame(QRectF(expIcon.right() + 7, expIcon.y() + 2, 40, 12));
    const QRectF moneyIcon(taskExpLabel()->frame().right() + 15, expIcon.y(), 16, 16);
    taskGoalImageView()->setFrame(moneyIcon);
    taskGoalLabel()->setFrame(QRectF(moneyIcon.right() + 7, taskExpLabel()->frame().y(), 50, 12));
    seporatorLineImageView()->setFrame(QRectF(0, content.height() - 1, content.width(), 1));
}

void TaskExpCell::drawTaskExpCellWithTaskInfo(const ActionItem& item, qint64 row)
{
    m_item = item;
    m_row = row;
    clearSubViewsContents();
    taskNameLable()->setText(item.strItemName);
    taskExpLabel()->setText(platform::format("+%llu", static_cast<unsigned long long>(item.qwExp)));
    taskGoalLabel()->setText(platform::format("+%llu", static_cast<unsigned long long>(item.qwMoney)));
    if (item.swStatus != 0) {
        const UIImage received = UIImage::imageNamed(QStringLiteral("get_click.png"));
        m_getExpButton->setBackgroundImage(received, UIControlStateFlag::Normal);
        m_getExpButton->setBackgroundImage(received, UIControlStateFlag::Highlighted);
    } else {
        m_getExpButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("get_nomal.png")), UIControlStateFlag::Normal);
        // A reused row that showed a received reward would keep its pressed look.
        m_getExpButton->setBackgroundImage(UIImage(), UIControlStateFlag::Highlighted);
    }
}

void TaskExpCell::showGetActivityView()
{
    m_getExpActivityView->startAnimating();
}

void TaskExpCell::hideGetActivityView()
{
    m_getExpActivityView->stopAnimating();
}

void TaskExpCell::onclickGetExpButton()
{
    if (m_item.swStatus != 0) {
        ProgressHUDEx::instance().showMsg(kAlreadyReceivedText, false, 1);
        return;
    }
    if (m_delegate)
        m_delegate->getTaskExpWithTaskId(m_row);
}

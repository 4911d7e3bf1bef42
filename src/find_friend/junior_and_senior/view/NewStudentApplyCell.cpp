#include "find_friend/junior_and_senior/view/NewStudentApplyCell.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

NewStudentApplyCell::NewStudentApplyCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : WelcomeEntryCell(style, reuseIdentifier, {QStringLiteral("newStudentApply.png"), QStringLiteral("新生请求"), 16, 70})
{
}

void NewStudentApplyCell::initSubViews()
{
    WelcomeEntryCell::initSubViews();
    m_redPointImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("public_first_click.png")));
    m_redPointImageView->setFrame(QRectF(titleLabel()->frame().x() + 66, 20, 7, 7));
    m_redPointImageView->setHidden(true);
    contentView()->addSubview(m_redPointImageView);
}

void NewStudentApplyCell::setApplyRequestCount(qint64 count)
{
    m_applyRequestCount = count;
    m_redPointImageView->setHidden(count <= 0);
}

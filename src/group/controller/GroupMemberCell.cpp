#include "group/controller/GroupMemberCell.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <QFontMetricsF>

GroupMemberCell::GroupMemberCell(UITableViewCellStyle style, const QString& reuseIdentifier, qint32 buttonStyle)
    : UserCell(style, reuseIdentifier, buttonStyle), m_lbGrade(new UILabel(QRectF()))
{
    m_lbGrade->setFont(UIFont::systemFontOfSize(17));
    m_lbGrade->setTextAlignment(NSTextAlignment::Right);
    m_lbGrade->setTextColor(QColor(94, 80, 67));
    m_lbGrade->setBackgroundColor(Qt::transparent);
    m_lbGrade->setText(QString());
    contentView()->addSubview(m_lbGrade);
}

void GroupMemberCell::layoutSubviews()
{
    UserCell::layoutSubviews();
    const QString grade = m_lbGrade->text();
    if (grade.isEmpty())
        return;
    const qreal w = QFontMetricsF(m_lbGrade->font()).horizontalAdvance(grade);
    const bool buttonShown = btnAdd() && !btnAdd()->isHidden();
    if (!buttonShown) {
        m_lbGrade->setFrame(QRectF(frame().width() - 10 - w, 19, w, 19));
        for (UILabel* label : {lbName(), lbMemo()}) {
            const QRectF f = label->frame();
            label->setFrame(QRectF(f.left(), f.top(), f.width() - w, f.height()));
        }
        return;
    }
    // The delete button takes the role's place.
    m_lbGrade->setFrame(QRectF());
    for (UILabel* label : {lbName(), lbMemo()}) {
        const QRectF f = label->frame();
        label->setFrame(QRectF(f.left(), f.top(), f.width() + w, f.height()));
    }
}

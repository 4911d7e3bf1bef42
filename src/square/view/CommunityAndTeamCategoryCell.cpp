#include "square/view/CommunityAndTeamCategoryCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

void CommunityAndTeamCategoryCell::initSubViews()
{
    UIView* content = contentView();
    const QRectF bounds = this->bounds();
    content->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    content->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);

    m_categoryLabel = new UILabel(QRectF(bounds.x() + 31, bounds.y() + 10, content->bounds().width() - 81, 20));
    m_categoryLabel->setTextColor(QColor(QStringLiteral("#535353")));
    m_categoryLabel->setFont(UIFont::systemFontOfSize(15));
    m_categoryLabel->setBackgroundColor(Qt::transparent);
    content->addSubview(m_categoryLabel);

    m_markImageView = new UIImageView(QRectF(bounds.width() - 50, bounds.y() + 10, 20, 20));
    m_markImageView->setImage(UIImage::imageNamed(QStringLiteral("type_selected.png")));
    m_markImageView->setHidden(true);
    content->addSubview(m_markImageView);

    auto* separator = new UIImageView(QRectF(bounds.x() + 31, bounds.height() - 3, bounds.width() - 55, 1));
    QColor line(QStringLiteral("#b1b1b1"));
    line.setAlphaF(0.5f);
    separator->setBackgroundColor(line);
    content->addSubview(separator);
}

void CommunityAndTeamCategoryCell::clearSubViewsContents()
{
    m_categoryLabel->setText(QString());
    m_markImageView->setHidden(true);
}

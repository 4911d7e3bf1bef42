#include "sns/view/subgroup/AddSubgroupCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

AddSubgroupCell::AddSubgroupCell()
    : ZqBaseTableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
}

void AddSubgroupCell::initSubViews()
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(QColor(236, 236, 236));
    m_icon = new UIImageView(UIImage::imageNamed(QStringLiteral("groupmanager_addgroup_button.png")));
    m_icon->setFrame(QRectF(20, 13, 22, 22));
    contentView()->addSubview(m_icon);
    m_title = new UILabel(QRectF(62, 13, 80, 22));
    m_title->setFont(UIFont::systemFontOfSize(14));
    m_title->setBackgroundColor(Qt::transparent);
    m_title->setText(platform::localizedString(QStringLiteral("AddSubgroupCell_TitleBar_Name")));
    contentView()->addSubview(m_title);
}

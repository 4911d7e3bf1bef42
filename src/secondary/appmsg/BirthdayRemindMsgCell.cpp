#include "secondary/appmsg/BirthdayRemindMsgCell.h"

#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/NSAttributedString.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

using namespace Qt::StringLiterals;

BirthdayRemindMsgCell::BirthdayRemindMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), m_bgImageView(new UIImageView), m_titleLab(new UILabel)
{
    auto* selected = new UIView(frame());
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);
    setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);

    auto* background = new UIView(frame());
    background->setBackgroundColor(Qt::transparent);
    m_bgImageView->setImage(
        UIImage::imageNamed(u"send_flower_task_tip_bg.png"_s).resizableImageWithCapInsets(UIEdgeInsets{10, 10, 10, 10}));
    background->addSubview(m_bgImageView);
    setBackgroundView(background);

    m_titleLab->setBackgroundColor(Qt::transparent);
    m_titleLab->setFont(UIFont::systemFontOfSize(kFontSize));
    m_titleLab->setNumberOfLines(0);
    contentView()->addSubview(m_titleLab);
}

void BirthdayRemindMsgCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const QRectF bounds = this->bounds();
    m_bgImageView->setFrame(QRectF(2, 2, bounds.width() - 4, bounds.height() - 4));
    m_titleLab->setFrame(QRectF(10, 5, bounds.width() - 40, bounds.height() - 10));
}

void BirthdayRemindMsgCell::setTitleLabWithContent(const QString& content, const QString& userName)
{
    const QString text = QString(content).replace(u"&nbsp;"_s, u" "_s);
    NSAttributedString title(text);
    title.addFont(m_titleLab->font(), NSRange{0, text.size()});
    const QString mention = u"@"_s + userName;
    if (const qsizetype at = text.indexOf(mention); at >= 0)
        title.addForegroundColor(kNameColor, NSRange{at, mention.size()});
    m_titleLab->setAttributedText(title);
}

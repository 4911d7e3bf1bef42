#include "ui_framework/view/DropDownList.h"

#include "ui_framework/detail/SkinImage.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/DispatchQueue.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableViewCell.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kDropDownCellIdentifier = QStringLiteral("UserSelectCell");

// The picture's width and the table's inside it: the table sits 9 points in.
constexpr qreal kBackWidth = 142;
constexpr qreal kTableInset = 9;
constexpr qreal kTableWidth = 124;

// A menu row: white centred title and a separator picture along its bottom edge.
class DropDownListCell : public UITableViewCell {
public:
    DropDownListCell() : UITableViewCell(UITableViewCellStyle::Default, kDropDownCellIdentifier)
    {
        setBackgroundColor(Qt::transparent);
        setSelectionStyle(UITableViewCellSelectionStyle::None);
        textLabel()->setTextColor(Qt::white);
        textLabel()->setFont(UIFont::systemFontOfSize(12));
        textLabel()->setTextAlignment(NSTextAlignment::Center);
        m_separator = new UIImageView(QRectF());
        m_separator->setImage(ui_framework::detail::skinImageNamed(QStringLiteral("topnav_dropList_separator.png")));
        addSubview(m_separator);
    }

    void layoutSubviews() override
    {
        UITableViewCell::layoutSubviews();
        // Inside the row, so the row's own bounds never clip it away.
        m_separator->setFrame(QRectF(0, bounds().height() - 1, bounds().width(), 1));
    }

private:
    UIImageView* m_separator; // owned as a subview
};

} // namespace

DropDownList::DropDownList(qint64 type, const QStringList& titleList, const QStringList& imageList)
    : UIView(QRectF(0, 0, gScreenFrame.width(), gScreenFrame.height())),
      m_type(type),
      m_arrTitle(titleList),
      m_arrImage(imageList)
{
    setBackgroundColor(Qt::transparent);

    m_backTapView = UIButton::buttonWithType(UIButtonType::Custom);
    m_backTapView->setFrame(bounds());
    m_backTapView->setBackgroundColor(Qt::transparent);
    m_backTapView->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_delegate)
            m_delegate->dropDownListDidFinishDropDown(this);
        close();
    });
    addSubview(m_backTapView);

    m_tableBackView = new UIImageView(QRectF());
    m_tableBackView->setImage(ui_framework::detail::skinImageNamed(QStringLiteral("set_dropdown_bottom.png"))
                                  .stretchableImageWithLeftCapWidth(34, 6));
    addSubview(m_tableBackView);

    m_tableView = new UITableView(QRectF(), UITableViewStyle::Plain);
    m_tableView->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    addSubview(m_tableView);
}

DropDownList::~DropDownList()
{
    m_tableView->setDelegate(nullptr);
    m_tableView->setDataSource(nullptr);
}

void DropDownList::setMaximumCellNumber(quint64 number)
{
    m_maximumCellNumber = number;
    setNeedsLayout();
}

void DropDownList::layoutSubviews()
{
    const quint64 titles = quint64(m_arrTitle.size());
    const qreal listHeight = kRowHeight * qreal(std::min(titles, m_maximumCellNumber));
    const qreal headerHeight = gNavigationHeaderHeight;
    m_tableView->setScrollEnabled(titles > m_maximumCellNumber);
    const qreal right = gScreenWidth - 140;
    const qreal centre = (gScreenWidth - 140) / 2;
    switch (m_type) {
    case Left:
        m_tableBackView->setFrame(QRectF(0, headerHeight, kBackWidth, listHeight));
        m_tableView->setFrame(QRectF(kTableInset, headerHeight, kTableWidth, listHeight));
        break;
    case Right:
        // The picture's arrow reaches 5 points up into the header.
        m_tableBackView->setFrame(QRectF(right, headerHeight - 5, kBackWidth, listHeight));
        m_tableView->setFrame(QRectF(right + kTableInset, headerHeight, kTableWidth, listHeight));
        break;
    case Centre:
        m_tableBackView->setFrame(QRectF(centre, headerHeight, kBackWidth, listHeight));
        m_tableView->setFrame(QRectF(centre + kTableInset, headerHeight + 5, kTableWidth, listHeight));
        break;
    default:
        break;
    }
}

int DropDownList::numberOfRowsInSection(UITableView*, int)
{
    return int(m_arrTitle.size());
}

UITableViewCell* DropDownList::cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath)
{
    UITableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(kDropDownCellIdentifier);
    if (!cell)
        cell = new DropDownListCell;
    const int row = indexPath.row();
    cell->textLabel()->setText(m_arrTitle.value(row));
    if (!m_arrImage.isEmpty())
        cell->imageView()->setImage(ui_framework::detail::skinImageNamed(m_arrImage.value(row)));
    return cell;
}

void DropDownList::didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath)
{
    if (m_delegate) {
        m_delegate->didSelectRowAtIndexPath(this, indexPath);
        m_delegate->dropDownListDidFinishDropDown(this);
    }
    close();
}

void DropDownList::close()
{
    if (m_closing)
        return;
    m_closing = true;
    removeFromSuperview();
    // On the next turn of the main queue: the table or the button is still inside the call
    // that got here.
    platform::DispatchQueue::main()->async([self = QPointer<DropDownList>(this)] { delete self.data(); });
}

#include "sns/view/subgroup/SubgroupManagerCell.h"

#include "sns/view/subgroup/SubgroupListHost.h"

#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/category/PubFunction.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {

constexpr double kNameLimitMessageSeconds = 1.5;
constexpr double kEmptyNameSeconds = 0.5;
const QRectF kNameFrame(67, 12, 190, 20);

} // namespace

SubgroupManagerCell::SubgroupManagerCell()
    : ZqBaseTableViewCell(UITableViewCellStyle::Default, kReuseIdentifier)
{
}

SubgroupManagerCell::~SubgroupManagerCell()
{
    if (m_nameField)
        m_nameField->setDelegate(nullptr);
}

void SubgroupManagerCell::initSubViews()
{
    setBackgroundColor(QColor(247, 247, 247));
    m_nameField = new UITextField(kNameFrame);
    m_nameField->setTextColor(Qt::black);
    m_nameField->setFont(UIFont::systemFontOfSize(14));
    m_nameField->setDelegate(this);
    m_nameField->setEnabled(false);
    m_nameField->addAction(UIControlEvent::EditingChanged, [this](UIControl*, UIEvent*) { editingChanged(); });
    contentView()->addSubview(m_nameField);

    m_clearButton = new UIButton(UIButtonType::Custom, QRectF(kNameFrame.right(), 14, 16, 16));
    m_clearButton->setImage(UIImage::imageNamed(QStringLiteral("groupmanager_clear_button.png")), UIControlStateFlag::Normal);
    m_clearButton->setHidden(true);
    m_clearButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { clearTextField(); });
    contentView()->addSubview(m_clearButton);

    m_icon = new UIImageView(QRectF(kNameFrame.left() + 221, 16, 20, 11));
    contentView()->addSubview(m_icon);

    auto* divider = new UIView(QRectF(52, 43, 268, 1));
    divider->setBackgroundColor(QColor(212, 212, 212));
    contentView()->addSubview(divider);
}

void SubgroupManagerCell::setIndexPath(const NSIndexPath& indexPath)
{
    m_indexPath = indexPath;
    m_icon->setImage(UIImage());
    const double left = kNameFrame.left() + 221;
    if (indexPath.row() == 1) {
        m_icon->setFrame(QRectF(left, 12, 16, 20));
        m_icon->setImage(UIImage::imageNamed(QStringLiteral("groupmanager_lock.png")));
    } else {
        m_icon->setFrame(QRectF(left, 16, 20, 11));
    }
}

void SubgroupManagerCell::setSubgroupInfo(const QString& name)
{
    m_nameField->setText(QString());
    m_nameField->setText(name);
    m_originalName = name;
    m_changedGroupName.clear();
}

void SubgroupManagerCell::setEditStyle(bool editing)
{
    setSelectionStyle(editing ? UITableViewCellSelectionStyle::Default : UITableViewCellSelectionStyle::None);
    m_nameField->setEnabled(editing);
}

void SubgroupManagerCell::clearTextField()
{
    m_nameField->setText(QString());
}

void SubgroupManagerCell::textFieldDidBeginEditing(UITextField*)
{
    m_clearButton->setHidden(false);
}

bool SubgroupManagerCell::shouldChangeCharactersInRange(UITextField* field, NSRange, const QString&)
{
    return field->text().size() <= SubgroupListHost::kNameLimit;
}

void SubgroupManagerCell::editingChanged()
{
    if (m_nameField->markedText().isEmpty() && m_nameField->text().size() > SubgroupListHost::kNameLimit) {
        m_nameField->setText(m_nameField->text().left(SubgroupListHost::kNameLimit));
        ProgressHUDEx::instance().showMsg(
            platform::format(platform::localizedString(QStringLiteral("FriendInfoViewController_hub_Msg_InputOverTheLimit")),
                             SubgroupListHost::kNameLimit),
            kNameLimitMessageSeconds);
    }
    if (m_delegate)
        m_delegate->subgroupChangeName(m_nameField->text(), m_originalName);
}

void SubgroupManagerCell::textFieldDidEndEditing(UITextField*)
{
    const QString text = m_nameField->text();
    if (PubFunction::stringIsEmpty(text)) {
        ProgressHUDEx::instance().showDetailMsg(QStringLiteral("分组名称不能为空"), kEmptyNameSeconds);
        m_nameField->setText(m_originalName);
        if (m_delegate)
            m_delegate->subgroupChangeName(m_originalName, m_originalName);
    } else if (text != m_originalName) {
        m_changedGroupName = text;
    }
    m_clearButton->setHidden(true);
    if (!m_changedGroupName.isEmpty()) {
        const QString accepted = m_changedGroupName;
        m_changedGroupName.clear();
        if (m_delegate)
            m_delegate->subgroupKeepChangeName(accepted, m_originalName);
        // Later edits of this row before the table fills it again are reported against the
        // accepted name, which is the one the list holds now.
        m_originalName = accepted;
    }
}

#include "ui_framework/category/UIButton_MethodExt.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

#include <algorithm>

namespace {

const QString kButtonBlockName = QStringLiteral("UIBUTTON_BLOCK_KEY");

// The button's block, kept as a child object of the button so it goes with it.
class ButtonBlockHolder : public QObject {
public:
    explicit ButtonBlockHolder(UIButton* button) : QObject(button) { setObjectName(kButtonBlockName); }

    std::function<void()> block;
    UIControlEvents events; // the events already sending to the block
};

ButtonBlockHolder* blockHolderOf(UIButton* button, bool create)
{
    if (auto* found = button->findChild<QObject*>(kButtonBlockName, Qt::FindDirectChildrenOnly))
        return static_cast<ButtonBlockHolder*>(found);
    return create ? new ButtonBlockHolder(button) : nullptr;
}

} // namespace

void scallingImageToSquare(UIButton* button)
{
    const QRectF frame = button->frame();
    if (frame.isEmpty())
        return;
    const QSizeF imageSize = button->imageView()->frame().size();
    const qreal side = std::min(imageSize.width(), imageSize.height());
    const qreal vertical = (frame.height() - side) / 2;
    const qreal horizontal = (frame.width() - side) / 2;
    button->setImageEdgeInsets(UIEdgeInsets{vertical, horizontal, vertical, horizontal});
}

void addTargetEx(UIButton* button, QObject* target, UIControlEvents events, const UIControl::Action& action,
                 UIControl* other)
{
    button->addTarget(target, events, action);
    if (other)
        other->addTarget(target, events, action);
}

void setHiddenEx(UIButton* button, bool hidden, UIView* other)
{
    button->setHidden(hidden);
    if (other)
        other->setHidden(hidden);
}

void performBlock(UIButton* button, std::function<void()> block, UIControlEvents events)
{
    ButtonBlockHolder* holder = blockHolderOf(button, true);
    holder->block = std::move(block);
    // The platform keeps one entry per target, action and event: adding again changes nothing.
    const UIControlEvents added = events & ~holder->events;
    if (added == UIControlEvents())
        return;
    holder->events |= added;
    button->addTarget(holder, added, [button](UIControl*, UIEvent*) { invokeBlock(button); });
}

void invokeBlock(UIButton* button)
{
    ButtonBlockHolder* holder = blockHolderOf(button, false);
    if (holder && holder->block) {
        // A copy: the block may replace itself.
        auto block = holder->block;
        block();
    }
}

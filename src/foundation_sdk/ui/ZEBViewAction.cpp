#include "foundation_sdk/ui/ZEBViewAction.h"

#include "uikit/UILongPressGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIView.h"

namespace {

const QString kViewActionBlocksName = QStringLiteral("tovane_viewActionBlocks");

// The blocks of one view, kept as a child object of the view so they go with it.
class ViewActionBlocks : public QObject {
public:
    explicit ViewActionBlocks(UIView* view) : QObject(view) { setObjectName(kViewActionBlocksName); }

    UIGestureRecognizer* tap = nullptr;       // owned by the view
    UIGestureRecognizer* longPress = nullptr; // owned by the view
    std::function<void()> tapBlock;
    std::function<void()> longPressBlock;
};

ViewActionBlocks* actionBlocksOf(UIView* view)
{
    if (auto* found = view->findChild<QObject*>(kViewActionBlocksName, Qt::FindDirectChildrenOnly))
        return static_cast<ViewActionBlocks*>(found);
    return new ViewActionBlocks(view);
}

} // namespace

void zeb_setTapActionWithBlock(UIView* view, std::function<void()> block)
{
    ViewActionBlocks* blocks = actionBlocksOf(view);
    if (!blocks->tap) {
        blocks->tap = new UITapGestureRecognizer([blocks](UIGestureRecognizer* recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Ended && blocks->tapBlock)
                blocks->tapBlock();
        });
        view->addGestureRecognizer(blocks->tap);
    }
    blocks->tapBlock = std::move(block);
}

void zeb_setLongPressActionWithBlock(UIView* view, std::function<void()> block)
{
    ViewActionBlocks* blocks = actionBlocksOf(view);
    if (!blocks->longPress) {
        blocks->longPress = new UILongPressGestureRecognizer([blocks](UIGestureRecognizer* recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Began && blocks->longPressBlock)
                blocks->longPressBlock();
        });
        view->addGestureRecognizer(blocks->longPress);
    }
    blocks->longPressBlock = std::move(block);
}

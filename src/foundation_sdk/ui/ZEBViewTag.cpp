#include "foundation_sdk/ui/ZEBViewTag.h"

#include "uikit/UIView.h"

namespace {

constexpr char kTagStringProperty[] = "UIView.tagString";

} // namespace

QString tagString(const UIView* view)
{
    const QVariant kept = view->property(kTagStringProperty);
    return kept.metaType() == QMetaType::fromType<QString>() ? kept.toString() : QString();
}

void setTagString(UIView* view, const QString& tag)
{
    view->setProperty(kTagStringProperty, tag.isNull() ? QVariant() : QVariant(tag));
}

UIView* viewWithTagString(const UIView* view, const QString& tag)
{
    if (tag.isEmpty())
        return nullptr;
    for (UIView* child : view->subviews()) {
        if (tagString(child) == tag)
            return child;
    }
    return nullptr;
}

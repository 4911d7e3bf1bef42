#pragma once

#include <QString>

class UIView;

// A text tag kept with a view (its dynamic property "UIView.tagString", gone with it). Main
// thread.

// A null text when the view has no text tag.
QString tagString(const UIView* view);
void setTagString(UIView* view, const QString& tag);
// The first direct subview whose tag is `tag`; none for an empty text.
UIView* viewWithTagString(const UIView* view, const QString& tag);

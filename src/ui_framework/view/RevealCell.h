#pragma once

#include "uikit/UIGeometry.h"
#include "uikit/UITableViewCell.h"

// A table cell whose visible content lives in a second content view laid over the platform's
// one and inset from it by adjustable edge insets.
class RevealCell : public UITableViewCell {
public:
    RevealCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    const UIEdgeInsets& customContentViewInsets() const { return m_customContentViewInsets; }
    // Moves the custom content view inside the content view; equal insets change nothing.
    void setCustomContentViewInsets(const UIEdgeInsets& insets);
    // The container of the row's content, made on first use over the content view.
    UIView* customContentView();
    // Replaces the container without adding it anywhere (the caller places it).
    void setCustomContentView(UIView* view) { m_customContentView = view; }

private:
    UIEdgeInsets m_customContentViewInsets;
    UIView* m_customContentView = nullptr; // owned by the content view once made here
};

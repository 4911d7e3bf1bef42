#pragma once

#include "uikit/UIView.h"

#include <QPointer>

class UILabel;

// The banner behind a page that names its provider ("网页由 example.edu 提供"), seen where the
// page is pulled away from its top edge.
class ZqWebpageProviderView : public UIView {
public:
    explicit ZqWebpageProviderView(const QRectF& frame = QRectF());

    const QString& text() const { return m_text; }
    // Shows the text (placed below the navigation bar when one takes the top of the screen);
    // a null text hides the banner.
    void setText(const QString& text);
    // Made on first use.
    UILabel* webpageProviderLabel();

private:
    QPointer<UILabel> m_webpageProviderLabel; // a subview
    QString m_text;
};

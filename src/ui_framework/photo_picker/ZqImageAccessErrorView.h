#pragma once

#include "uikit/UIView.h"

class UILabel;

// The application's display name, as the system shows it, for texts that name the application.
QString applicationDisplayName();

// The page shown in place of the album list when the photo library refuses the application:
// a heading and how to grant access, both naming the application.
class ZqImageAccessErrorView : public UIView {
public:
    explicit ZqImageAccessErrorView(const QRectF& frame = QRectF());

    UILabel* accessDeniedTitleLabel() const { return m_accessDeniedTitleLabel; }
    UILabel* accessDeniedDetailLabel() const { return m_accessDeniedDetailLabel; }

    void layoutSubviews() override;

private:
    UILabel* m_accessDeniedTitleLabel;  // owned as a subview
    UILabel* m_accessDeniedDetailLabel; // owned as a subview
};

#pragma once

#include "uikit/UICollectionReusableView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

// The header of a category of followed accounts: its title over the bar "public_bg.png".
class PublicCollectionReusableView : public UICollectionReusableView {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PublicReusableView");

    explicit PublicCollectionReusableView(const QRectF& frame = QRectF());

    UILabel* categoryLabel() const { return m_categoryLabel; }
    UIImageView* backImageView() const { return m_backImageView; }

    void layoutSubviews() override;

private:
    QPointer<UILabel> m_categoryLabel;     // owned as a subview
    QPointer<UIImageView> m_backImageView; // owned as a subview
};

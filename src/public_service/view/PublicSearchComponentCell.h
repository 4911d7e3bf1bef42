#pragma once

#include "public_service/model/PublicSrvInfo.h"

#include "uikit/UITableViewCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UILabel.h"

#include <QPointer>

#include <functional>


// The row of the local account searches: logo, name, the newest message's text and, in the
// address book's search, the mark "公众号" on the right. A name without a message line sits in
// the row's middle. 57 points high.
class PublicSearchComponentCell : public UITableViewCell {
public:
    static constexpr double kHeight = 57;
    static inline const QString kMark = QStringLiteral("公众号");
    // The address book's colours of the default theme (the themes live above this module).
    static inline const QColor kCellColour = QColor(0xf9, 0xf9, 0xf9);
    static inline const QColor kSeparatorColour = QColor(0xdf, 0xdf, 0xdf);
    static inline const QColor kNameColour = QColor(0x13, 0x13, 0x13);
    static inline const QColor kMemoColour = QColor(0xc1, 0xc1, 0xc1);

    PublicSearchComponentCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    CircleAvatarView* publicAvatarView() const { return m_publicAvatarView; }
    UILabel* publicNameLabel() const { return m_publicNameLabel; }
    UILabel* publicMsgLabel() const { return m_publicMsgLabel; }
    UILabel* publicMarkLabel() const { return m_publicMarkLabel; }
    const PublicSrvInfo& pspInfo() const { return m_pspInfo; }
    void setPspInfo(const PublicSrvInfo& info) { m_pspInfo = info; }
    // Called with the record when the logo is tapped; none: the tap does nothing.
    void setJumpToPublicInfo(std::function<void(const PublicSrvInfo&)> jump) { m_jumpToPublicInfo = std::move(jump); }
    // Shows the record's name and logo, `message` as its message line, `mark` on the right.
    void show(const PublicSrvInfo& info, const QString& message, const QString& mark);

    void onAvatarClick();
    void layoutSubviews() override;

protected:
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    PublicSrvInfo m_pspInfo;
    std::function<void(const PublicSrvInfo&)> m_jumpToPublicInfo;
    QPointer<CircleAvatarView> m_publicAvatarView; // owned by the content view
    QPointer<UILabel> m_publicNameLabel;           // owned by the content view
    QPointer<UILabel> m_publicMsgLabel;            // owned by the content view
    QPointer<UILabel> m_publicMarkLabel;           // owned by the content view
};

#pragma once

#include "find_friend/junior_and_senior/controller/InfoCellModel.h"

#include "ui_framework/image/ImageLoadOperation.h"

#include "uikit/UITableViewCell.h"

#include <cstdint>
#include <memory>

class UIImageView;
class UILabel;

// A row of a senior's detail, shown from its InfoCellModel: the large avatar, a title with its
// value and a divider, or the "签名" caption with the declaration on as many lines as it needs.
// A row shows only the parts of its own type, so a reused cell keeps nothing of another row;
// the avatar's load belongs to the cell and a new one cancels it. Main thread.
class SeniorDetailInfoCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SignUpInfoVC");
    static constexpr qreal kAvatarHeight = 200;
    static constexpr qreal kTextHeight = 40;
    static constexpr qreal kContentWidth = 200;
    static constexpr qreal kContentInset = 230; // from the table's right edge

    SeniorDetailInfoCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~SeniorDetailInfoCell() override;

    // The row's height for its model (the declaration as shown, in Helvetica 13, plus 20).
    static qreal heightForModel(const InfoCellModel& model);

    // Shows the model in a table of `tableWidth`; an avatar row loads the senior's 640-pixel
    // picture.
    void showModel(const InfoCellModel& model, qreal tableWidth, std::uint64_t seniorUid);

    UIImageView* avatarImageView() const { return m_avatar; }
    UILabel* valueLabel() const { return m_value; }
    UILabel* captionLabel() const { return m_caption; }
    UILabel* declarationLabel() const { return m_declaration; }

private:
    void loadAvatar(std::uint64_t uid);

    UIImageView* m_avatar;      // owned by the content view
    UILabel* m_value;           // owned by the content view
    UIImageView* m_divider;     // owned by the content view
    UILabel* m_caption;         // owned by the content view
    UILabel* m_declaration;     // owned by the content view
    std::shared_ptr<ImageLoadOperation> m_avatarLoad;
};

#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/core/PraiseInfo.h"
#include "square/model/PostInfo.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <memory>

class PostPraiseCell;
class UIImageView;
class UILabel;
class UIView;

// What the praise row tells its handler.
class PostPraiseCellDelegate {
public:
    virtual ~PostPraiseCellDelegate() = default;
    // The praise icon was tapped.
    virtual void postPraise(PostPraiseCell* cell) = 0;
};

// The praise row of the post detail: who praised the post ("A、B、C等N人赞过", the count
// written in 万 and 亿) and the praise icon at its right end. Main thread.
class PostPraiseCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("praisePostCell");
    static constexpr double kHeight = 35;
    // How many names the row shows at most.
    static constexpr quint64 kShownNames = 3;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    PostPraiseCellDelegate* delegate() const { return m_delegate; }
    // Not owned: the handler, which outlives the table's cells.
    void setDelegate(PostPraiseCellDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<PostInfo>& postInfo() const { return m_postInfo; }
    void setPostInfo(const std::shared_ptr<PostInfo>& post) { m_postInfo = post; }
    const SquareCacheListPtr<PraiseInfo>& dataArray() const { return m_dataArray; }

    void initSubViews() override;
    // Shows the praises (newest first) of the post: the summary text and the icon's state.
    void drawCellWithData(const SquareCacheListPtr<PraiseInfo>& praises);
    void setPraiseImageView(bool praised);
    void onPraiseTapClicked();
    // The one-line width of the text in the summary's font.
    double getLabelWidthWithText(const QString& text) const;
    // A count as people read it: digits below 10,000, then 万 and 亿 with at most one decimal,
    // cut, never rounded.
    static QString countConversion(quint64 count);

    UILabel* praiseNameLabel() const { return m_praiseNameLabel; }
    UIImageView* praiseTap() const { return m_praiseTap; }
    UIView* lineView() const { return m_lineView; }

private:
    PostPraiseCellDelegate* m_delegate = nullptr;
    std::shared_ptr<PostInfo> m_postInfo;
    SquareCacheListPtr<PraiseInfo> m_dataArray;
    UILabel* m_praiseNameLabel = nullptr; // owned by the content view
    UIImageView* m_praiseTap = nullptr;   // owned by the content view
    UIView* m_lineView = nullptr;         // owned by the content view
};

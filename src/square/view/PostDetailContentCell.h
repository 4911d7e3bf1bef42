#pragma once

#include "square/view/PostBaseCell.h"

#include "ui_framework/view/MultiPicView.h"

#include "richtext/STDocumentView.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

struct PostInfo;
class PostDetailContentCell;
class UIButton;
class UIView;

class PostDetailContentCellDelegate {
public:
    virtual ~PostDetailContentCellDelegate() = default;
    virtual void commentForThePost(PostDetailContentCell* cell) = 0;
};

// The post itself on the post detail screen: the author header with the author tag, a comment
// button at the right, the whole text (292 points wide, mentions and links as buttons) and the
// pictures as a grid of 90-point squares. The height query lays the text out once per post
// record; drawing reads that layout. Taps go to the blocks and the delegate. Main thread.
class PostDetailContentCell : public PostBaseCell, public STDocumentViewDelegate, public MultiPicViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PostDetailContentCell");
    static constexpr double kTextWidth = 292;
    static constexpr double kPictureSide = 90;
    static constexpr double kPictureMargin = 10;
    static constexpr double kNameMaxWidth = 170;

    using PostBaseCell::PostBaseCell;

    void initSubViews() override;

    // The row height of the post: text height + 84, plus the grid and 8 with pictures.
    static double cellHeightForPostCell(const std::shared_ptr<PostInfo>& post);
    double cellHeightForPostCell(const QVariant& data) override;
    // The grid's records of the addresses: both pictures the address, 90 by 90.
    static QVariantList imageUrlsToWeiboV2Images(const QStringList& urls);

    double drawCellWithData(const QVariant& data) override;
    double drawCellWithPost(const std::shared_ptr<PostInfo>& post);
    double drawPersonInfoPart() override;
    double drawContentPart(double y);
    double drawmultiPicViewPart(double y);

    UIView* viewForElement(const STElementPtr& element) override;
    void multiPicView(MultiPicView* view, qsizetype index) override;
    void onFaceImageClick() override { jumpToUserHomeHandler(); }
    void onNameLableClick() override { jumpToUserHomeHandler(); }
    void jumpToUserHomeHandler();
    void onclickCommentButton();

    const std::shared_ptr<PostInfo>& postInfo() const { return m_postInfo; }
    PostDetailContentCellDelegate* delegate() const { return m_delegate; }
    // Not owned; the handler that sets it outlives the table's cells' use of it.
    void setDelegate(PostDetailContentCellDelegate* delegate) { m_delegate = delegate; }
    STDocumentView* documentView() const { return m_documentView; }
    MultiPicView* multiPicView() const { return m_multiPicView; }
    UIView* lineView() const { return m_lineView; }
    UIButton* commentButton() const { return m_commentButton; }

    std::function<void(const QVariantList& pictures, qsizetype index)> jumpToLookPicBlock;
    std::function<void(quint64 uid)> jumpToUserHome;
    std::function<void(const QString& linkText)> urlClickBlock;

private:
    static double pictureGridHeight(const QVariantList& pictures);

    std::shared_ptr<PostInfo> m_postInfo;
    PostDetailContentCellDelegate* m_delegate = nullptr;
    STDocumentView* m_documentView = nullptr; // owned as a subview
    MultiPicView* m_multiPicView = nullptr;   // owned as a subview
    UIView* m_lineView = nullptr;             // owned as a subview
    UIButton* m_commentButton = nullptr;      // owned by the content view
};

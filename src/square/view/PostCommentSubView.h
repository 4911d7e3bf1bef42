#pragma once

#include "richtext/STDocumentView.h"

#include "uikit/UIView.h"

#include <QString>

#include <functional>
#include <memory>

struct CommentInfo;
class UIButton;

// One comment inside a post card: a small round avatar, the author's name in blue and the
// comment's text; a comment with pictures ends with the picture tag (on a document of the row's
// own, never on the comment's). Main thread.
class PostCommentSubView : public UIView, public STDocumentViewDelegate {
public:
    static inline const QString kPictureTagImage = QStringLiteral("square_img_tag.png");

    explicit PostCommentSubView(const QRectF& frame);
    ~PostCommentSubView() override;

    // Lays the comment's text out and answers the row's height: the text's + 27.
    double calculateCellHeightWithCommentInfo(const std::shared_ptr<CommentInfo>& comment);
    void drawCellWithCommentInfo(const std::shared_ptr<CommentInfo>& comment);
    // The one-line width of a name in the name button's font.
    double getLabelWidthWithText(const QString& text) const;

    UIView* viewForElement(const STElementPtr& element) override;

    const std::shared_ptr<CommentInfo>& commentInfo() const { return m_commentInfo; }
    UIButton* avatarButton() const { return m_avatarButton; }
    UIButton* nameButton() const { return m_nameButton; }
    STDocumentView* documentView() const { return m_documentView; }

    std::function<void(quint64 uid)> jumpToUserHome;
    std::function<void(const QString& linkText)> jumpToUrl;

    void buttonClicked();

private:
    // The document the row shows for the comment, laid out for the row's width.
    STDocumentPtr layoutDocument(const CommentInfo& comment) const;

    std::shared_ptr<CommentInfo> m_commentInfo;
    UIButton* m_avatarButton = nullptr;      // owned as a subview
    UIButton* m_nameButton = nullptr;        // owned as a subview
    STDocumentView* m_documentView = nullptr; // owned as a subview
};

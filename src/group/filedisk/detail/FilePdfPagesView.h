#pragma once

#include "group/filedisk/detail/PdfDocuments.h"

#include "uikit/UIScrollView.h"

#include <QList>
#include <QPointer>

#include <memory>

class UIImageView;

namespace filedisk_detail {

// A PDF's pages one below the other, as wide as the view. Only the pages on screen and their
// neighbours are drawn; the others are let go as they scroll away, so a long document costs
// what a few pages do. Rendering runs no script the document may carry. The PDF reader's plugin
// is loaded by the first document opened. Main thread.
class FilePdfPagesView : public UIScrollView {
public:
    explicit FilePdfPagesView(const QRectF& frame);
    ~FilePdfPagesView() override;

    // Opens the document; false when it cannot be read as a PDF or the PDF reader cannot be
    // loaded, with the reason in `errorString`.
    bool load(const QString& path);
    QString errorString() const { return m_error; }
    int pageCount() const;
    // Pages drawn at present (for the memory bound).
    int renderedPageCount() const;

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;

private:
    void renderVisiblePages();

    std::unique_ptr<pdf_backend::Document> m_document; // made by load
    QString m_error;
    QList<QPointer<UIImageView>> m_pages; // owned as subviews
    QList<bool> m_rendered;
    qreal m_laidOutWidth = -1;
};

} // namespace filedisk_detail

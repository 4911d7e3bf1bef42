#include "PdfDocumentsPlugin.h"

#include <QPdfDocument>

namespace {

class QtPdfDocument final : public pdf_backend::Document {
public:
    bool load(const QString& path) override
    {
        return m_document.load(path) == QPdfDocument::Error::None && m_document.pageCount() > 0;
    }

    int pageCount() const override { return m_document.pageCount(); }

    QSizeF pagePointSize(int page) const override
    {
        return page >= 0 && page < m_document.pageCount() ? m_document.pagePointSize(page) : QSizeF();
    }

    QImage render(int page, const QSize& pixels) override
    {
        return page >= 0 && page < m_document.pageCount() ? m_document.render(page, pixels) : QImage();
    }

private:
    QPdfDocument m_document;
};

} // namespace

std::unique_ptr<pdf_backend::Document> PdfDocumentsPlugin::makeDocument()
{
    return std::make_unique<QtPdfDocument>();
}

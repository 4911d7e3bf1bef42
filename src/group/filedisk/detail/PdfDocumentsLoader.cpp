#include "group/filedisk/detail/PdfDocuments.h"

#include "platform/Log.h"
#include "platform/ProgramPlugin.h"

namespace {

const QString kPluginName = QStringLiteral("tovane_pdf");

} // namespace

platform::Result<pdf_backend::Documents*> pdfDocuments()
{
    static pdf_backend::Documents* loaded = nullptr;
    if (loaded)
        return loaded;
    const platform::Result<QObject*> plugin = platform::loadProgramPlugin(kPluginName);
    if (!plugin)
        return plugin.error();
    // The plugin's root object is the reader.
    auto* documents = qobject_cast<pdf_backend::Documents*>(plugin.value());
    if (!documents)
        return platform::Error::make(QStringLiteral("ProgramPluginErrorDomain"), 2,
                                     QStringLiteral("%1 is not a PDF reader").arg(kPluginName));
    LOG_INFO("the PDF reader is loaded");
    loaded = documents;
    return loaded;
}

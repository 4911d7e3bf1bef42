// Fuzzes the names files get from servers and peers: the input as a "Content-Disposition" value,
// as a file message's JSON, as a key and a file name, and as a local name. Whatever a name comes
// to, the file it names lies directly in its folder.
#include "FuzzSetUp.h"

#include "message/content/MessageContentMedia.h"
#include "message/net/FileRequestNet.h"
#include "message/net/MediaFileNames.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString kFolder = QStringLiteral("/srv/tovane/files");

// A name that is not empty must be one path component whose file lies directly in the folder.
void checkStaysInFolder(const QString& name)
{
    if (name.isEmpty())
        return;
    if (name.contains(u'/') || name.contains(QChar(0)) || name == u"." || name == u"..")
        std::abort();
    if (QFileInfo(QDir::cleanPath(kFolder + u'/' + name)).absolutePath() != kFolder)
        std::abort();
}

void checkLocalName(const MessageContentFile& content)
{
    const QString local = FileRequestNet::localFileName(content);
    if (!local.isEmpty() && !isSafeLocalName(local))
        std::abort();
    checkStaysInFolder(local);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (fuzz_set_up::silenceLogging(), true);
    Q_UNUSED(ready);
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(input);

    const QString disposition = fileNameOfContentDisposition(text);
    checkStaysInFolder(disposition);

    if (isSafeLocalName(text))
        checkStaysInFolder(text);

    if (const auto content = MessageContentFile::parserMessageContent(text))
        checkLocalName(*content);

    // The first line as the key, the rest as the peer's file name.
    MessageContentFile content;
    const qsizetype newline = text.indexOf(u'\n');
    content.key = text.left(newline);
    content.fileName = newline < 0 ? QString() : text.mid(newline + 1);
    checkLocalName(content);
    return 0;
}

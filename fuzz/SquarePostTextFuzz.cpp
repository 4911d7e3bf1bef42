// Fuzzes the square's post text and records: the input as markup parsed into elements and cut to
// a weight the first byte picks, and as JSON read into the post, comment, hot-post and comment
// page records, whose JSON forms must read back to the same form.
#include "square/model/ReplyInfo.h"
#include "square/model/SquarePostCommentProcessor.h"

#include "platform/Bundle.h"
#include "platform/Log.h"

#include <QGuiApplication>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool setUp()
{
    platform::log::removeAllSinks();
    platform::log::setLevel(platform::log::Level::Error);
    // The smiley table of the sources, so smiley names are recognised.
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_FUZZ_RESOURCES_DIR));
    // Link elements carry their font, and fonts need a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_square_posts";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return true;
}

// A record read from JSON, written, and read again must write the same form.
template<typename T>
void roundTrip(const QVariant& json)
{
    platform::Result<std::shared_ptr<T>> first = forum::mapObject<T>(json);
    if (!first)
        return;
    const QVariantMap written = first.value()->JSONDictionary();
    platform::Result<std::shared_ptr<T>> second = forum::mapObject<T>(QVariant(written));
    if (!second || second.value()->JSONDictionary() != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = setUp();
    Q_UNUSED(ready);
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));

    const QString text = QString::fromUtf8(input.mid(1));
    const QList<STElementPtr> elements = SquarePostCommentProcessor::parsePostComment(text);
    for (const STElementPtr& element : elements) {
        if (!element)
            std::abort();
    }
    const QString cut = SquarePostCommentProcessor::cutOutContent(text, quint8(input[0]));
    if (!text.startsWith(cut) || (cut.isEmpty() != text.isEmpty()))
        std::abort();

    const QVariant json = QJsonDocument::fromJson(input).toVariant();
    if (!json.isValid())
        return 0;
    roundTrip<PostInfo>(json);
    roundTrip<CommentInfo>(json);
    roundTrip<HotPost>(json);
    if (auto post = forum::mapObject<PostInfo>(json))
        (void)post.value()->document();
    platform::Error error;
    (void)CommentList::initWithCommentsModelClass<CommentWithRecentReply>(json.toMap(), &error);
    return 0;
}

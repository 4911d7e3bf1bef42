// Typing into the composers: 2,000 characters, one key at a time, into the chat row's growing
// field (its height tracking, typing notice and smiley-token check on every change) and into the
// news comment row's (its weighted-length counter besides), against a bare QPlainTextEdit
// receiving the same keys. Time per iteration is 2,000 keys, so the ratio is per key.
#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/InputCustomToolPanel.h"
#include "richtext/input/InputPanel.h"
#include "richtext/input/InputSquareCommentToolPanel.h"

#include "platform/Bundle.h"
#include "uikit/UIImage.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kKeys = 2000;
const QString kSentence = QStringLiteral("周末一起去图书馆复习吗 we meet at 9, ok? ");

QString typedText()
{
    return kSentence.repeated(kKeys / static_cast<int>(kSentence.size()) + 1).left(kKeys);
}

void typeKeys(QWidget* editor, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &release);
    }
}

class QuietScreen : public ChatInputViewDelegate {
public:
    void chatInputViewTopChange(double offset) override { benchmark::DoNotOptimize(offset); }
    void chatInputViewSendMsg(const QString& text) override { benchmark::DoNotOptimize(text.size()); }
};

// A composer row in its input panel at the bottom of a screen-sized window, its field focused.
template<typename Row>
struct Composer {
    explicit Composer(Row* row) : window(std::make_unique<UIWindow>())
    {
        window->makeKeyAndVisible();
        auto* content = new UIView(QRectF(0, 64, 320, 504));
        window->addSubview(content);
        panel = new InputPanel(QRectF(0, 460, 320, 44), row);
        content->addSubview(panel);
        panel->setDelegate(&screen);
        this->row = row;
    }
    ~Composer() { panel->setDelegate(nullptr); }

    QuietScreen screen;
    std::unique_ptr<UIWindow> window;
    InputPanel* panel = nullptr;
    Row* row = nullptr;
};

template<typename Row>
void typeIntoRow(benchmark::State& state, Row* row)
{
    Composer<Row> composer(row);
    GrowingTextView* field = row->textViewNode().textView();
    field->becomeFirstResponder();
    QTextEdit* editor = field->internalTextView()->template findChild<QTextEdit*>();
    const QString text = typedText();
    for (auto _ : state) {
        state.PauseTiming();
        field->setText(QString());
        state.ResumeTiming();
        typeKeys(editor, text);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_ChatRowTyping(benchmark::State& state)
{
    typeIntoRow(state, new InputCustomToolPanel(QRectF(0, 0, 320, 44)));
}
BENCHMARK(BM_ChatRowTyping)->Unit(benchmark::kMillisecond);

void BM_CommentRowTyping(benchmark::State& state)
{
    typeIntoRow(state, new InputNewsCommentToolPanel(QRectF(0, 0, 320, 44)));
}
BENCHMARK(BM_CommentRowTyping)->Unit(benchmark::kMillisecond);

void BM_BarePlainTextEditTyping(benchmark::State& state)
{
    QPlainTextEdit editor;
    editor.resize(198, 32);
    editor.show();
    editor.setFocus();
    const QString text = typedText();
    for (auto _ : state) {
        state.PauseTiming();
        editor.clear();
        state.ResumeTiming();
        typeKeys(&editor, text);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_BarePlainTextEditTyping)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_SOURCE_DIR "/resources"));
    UIImage::setSearchPaths({QStringLiteral(TOVANE_SOURCE_DIR "/resources/images")});
    return benchsupport::runWithRatios(
        argc, argv,
        {{"2,000 keys into the chat row's field vs a bare QPlainTextEdit (per key)", "BM_ChatRowTyping", "BM_BarePlainTextEditTyping"},
         {"2,000 keys into the news comment row's field with its counter vs a bare QPlainTextEdit (per key)",
          "BM_CommentRowTyping", "BM_BarePlainTextEditTyping"}});
}

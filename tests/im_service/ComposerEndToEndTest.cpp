// The chat composer end to end: Alice's chat row and recording overlay, offscreen and driven like
// a finger, hand a long text with a smiley across the 256-unit cut and a hold-to-talk recording
// from the fake audio input to MsgNet through a small screen delegate; Bob's headless client,
// in its own process against the stand-in backend, receives the pieces in order with the token
// whole, and the voice message.
#include "FakeAudio.h"
#include "ImClientProcess.h"
#include "ImHandlerFixture.h"

#include "richtext/input/AudioRecordingView.h"
#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/InputCustomToolPanel.h"
#include "richtext/input/InputPanel.h"
#include "richtext/input/SmileyFaceContentView.h"

#include "im/module/IMModuleServiceContext.h"
#include "im/module/MsgNet.h"
#include "message/ChatMsgProcess.h"
#include "richtext/ImageManager.h"

#include "UIKitTestSupport.h"
#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextEdit>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using uikittest::subviewsOfType;

namespace {

// The chat screen's part: the composer's texts and recording go to MsgNet for Bob.
class ChatScreen : public ChatInputViewDelegate, public AudioRecordingViewDelegate, public AudioRecordingViewDataSource {
public:
    ChatScreen(quint64 peer, QString recordingPath) : m_peer(peer), m_recordingPath(std::move(recordingPath)) {}

    void chatInputViewTopChange(double) override {}
    void chatInputViewSendMsg(const QString& text) override
    {
        sentTexts << text;
        im::MsgNet::instance()->asyncSendMessage(im::MsgNet::instance()->makeTextMessage(text, m_peer));
    }
    void chatInputViewBeginRecordAudio() override { overlay->beginRecord(); }
    void chatInputViewEndRecordAudio() override { overlay->endRecord(); }
    void chatInputViewUpOutsideRecordAudio() override { overlay->cancelRecord(); }
    void chatInputViewDragOutsideRecordAudio() override { overlay->showCancelView(true); }
    void chatInputViewDragInsideRecordAudio() override { overlay->showCancelView(false); }

    void audioRecordingViewDidEndRecord(AudioRecordingView*, const QString& path) override
    {
        const ChatMsgPtr voice = im::MsgNet::instance()->makeAudioMessage(path, m_peer);
        voiceMade = voice != nullptr;
        if (voice)
            im::MsgNet::instance()->asyncSendMessage(voice);
    }
    std::optional<QString> audioRecordingViewAudioFilePathAtIndex(AudioRecordingView*, int) override
    {
        return m_recordingPath;
    }

    AudioRecordingView* overlay = nullptr;
    QStringList sentTexts;
    bool voiceMade = false;

private:
    quint64 m_peer;
    QString m_recordingPath;
};

class ComposerEndToEndTest : public ImHandlerFixture {
protected:
    void SetUp() override
    {
        m_useScriptedServer = false;
        ImHandlerFixture::SetUp();
        uikittest::drawPhoneKeyboard();
        m_service->setContext(std::make_shared<IMModuleServiceContext>(m_service->context()));
        ImageManager::instance().loadRecentSmileyForLoginUser();
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window->endEditing(true);
        if (panel)
            panel->setDelegate(nullptr);
        if (screen.overlay)
            screen.overlay->setDelegate(nullptr);
        window.reset();
        ImHandlerFixture::TearDown();
    }

    // Moves the virtual clock in frame-sized steps, so the keyboard's and the panel's animations run.
    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            clock->advance(std::min(16ms, duration - done));
    }

    // Feeds the fake input a 440 Hz tone of the seconds, as a sound card would.
    void feedTone(double seconds)
    {
        const auto samples = static_cast<qsizetype>(seconds * 8000);
        QByteArray pcm(samples * 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < samples; ++i) {
            const auto value = static_cast<qint16>(8000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 8000));
            pcm[2 * i] = static_cast<char>(value & 0xff);
            pcm[2 * i + 1] = static_cast<char>((value >> 8) & 0xff);
        }
        devices.feed(pcm);
    }

    FakeAudioDevices devices;
    FakeAudioSession session;
    ChatScreen screen{kBob, m_folder.filePath(u"alice-voice.wav"_s)};
    std::unique_ptr<UIWindow> window;
    InputPanel* panel = nullptr;
};

TEST_F(ComposerEndToEndTest, LongTextInPiecesWithTheSmileyWholeThenAVoiceMessage)
{
    goOnline();
    auto bob = std::make_unique<ImClientProcess>(
        ImClientProcess::Options{m_folder.filePath(u"bob"_s), m_imServer->port(), kBob, kBobSid, kUnit, {}});
    const auto online = bob->command(u"online"_s);
    ASSERT_TRUE(online && !online->isEmpty() && online->at(0).value(u"online"_s).toBool()) << bob->errors().toStdString();

    // Alice's chat screen: the row in its panel, the overlay over the screen.
    auto* content = new UIView(QRectF(0, 64, 320, 504));
    window->addSubview(content);
    auto* row = new InputCustomToolPanel(QRectF(0, 0, 320, 44));
    panel = new InputPanel(QRectF(0, 460, 320, 44), row);
    content->addSubview(panel);
    panel->setDelegate(&screen);
    panel->addObserverForUIKeyboard();
    screen.overlay = AudioRecordingView::initWithParentView(window.get());
    screen.overlay->setDelegate(&screen);
    screen.overlay->setDataSource(&screen);

    // 253 letters, a smiley from the board (its four units across 256), the rest, Return.
    UITextView* field = row->textViewNode().textView()->internalTextView();
    uikittest::typeInto(field, QString(253, u'a'));
    advance(400ms);
    uikittest::tapView(row->smileyNode().smileyButton());
    advance(400ms);
    const int smileyId = ImageManager::instance().arraySmileyKeys().first();
    const QString token = u'[' + ImageManager::instance().smileyNameForId(smileyId) + u']';
    ASSERT_EQ(token.size(), 4);
    auto* systemTab = row->smileyBoard()->smileyTabArray()[1]->smileScrollView();
    ASSERT_EQ(panel->mainPanel(), row->smileyBoard());
    auto* smiley = dynamic_cast<UIButton*>(subviewsOfType<SmileyFaceContentView>(systemTab).first()->viewWithTag(smileyId + 200));
    ASSERT_NE(smiley, nullptr);
    uikittest::tapView(smiley);
    ASSERT_EQ(row->textViewNode().textView()->text(), QString(253, u'a') + token) << "the board's smiley went in";
    // The finger puts the caret after the smiley, then types on.
    uikittest::tapView(field);
    advance(400ms);
    QTextEdit* editor = field->findChild<QTextEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->moveCursor(QTextCursor::End);
    const QString rest = QString(343, u'b') + u'\r';
    for (const QChar c : rest) {
        const int key = c == u'\r' ? int(Qt::Key_Return) : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &release);
    }
    advance(400ms);
    const QString typed = QString(253, u'a') + token + QString(343, u'b');
    ASSERT_EQ(typed.size(), 600);
    const QStringList pieces{typed.left(253), typed.mid(253, 256), typed.mid(509)};
    EXPECT_EQ(screen.sentTexts, pieces) << "cut before the token, which starts the second piece whole";

    // Hold to talk: 2 s of the fake input, released on the button.
    uikittest::tapView(row->audioNode().audioButton());
    advance(400ms);
    UIButton* record = row->recordNode().recordButton();
    const QPointF onButton = record->convertPointToView(record->bounds().center(), nullptr);
    uikittest::touchDown(onButton);
    ASSERT_TRUE(devices.capturing());
    feedTone(2.0);
    advance(80ms);
    uikittest::touchUp(onButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen.voiceMade; }, 30s));

    // Bob has the three pieces in order and the voice message.
    QList<QJsonObject> rows;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (rows = bob->rows(kAlice)).size() >= 4; }, 60s)) << rows.size();
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows.at(i).value(u"text"_s).toString(), ChatMsgProcess::encodeMsg(pieces.at(i))) << i;
    EXPECT_EQ(rows.at(3).value(u"subType"_s).toInt(), 5);
    const QJsonObject heard = QJsonDocument::fromJson(rows.at(3).value(u"text"_s).toString().toUtf8()).object();
    EXPECT_EQ(heard.value(u"duration"_s).toInteger(), 2000);
}

} // namespace

#include "uikit/detail/Keyboard.h"

#include "uikit/UIApplication.h"
#include "uikit/UIFont.h"
#include "uikit/UIScreen.h"
#include "uikit/UITextInputTraits.h"
#include "uikit/UIWindow.h"

#include "platform/NotificationCenter.h"

#include <QPainter>

namespace detail {

namespace {

// The curve the platform reports for its keyboard animation.
constexpr int kKeyboardCurve = 7;
constexpr qreal kKeyboardHeight = 216;
constexpr UIWindowLevel kKeyboardLevel = 10000;

QString returnKeyTitle(UIReturnKeyType type)
{
    switch (type) {
    case UIReturnKeyType::Go:
        return QStringLiteral("前往");
    case UIReturnKeyType::Next:
        return QStringLiteral("下一项");
    case UIReturnKeyType::Search:
    case UIReturnKeyType::Google:
    case UIReturnKeyType::Yahoo:
        return QStringLiteral("搜索");
    case UIReturnKeyType::Send:
        return QStringLiteral("发送");
    case UIReturnKeyType::Done:
        return QStringLiteral("完成");
    case UIReturnKeyType::Join:
        return QStringLiteral("加入");
    case UIReturnKeyType::Route:
        return QStringLiteral("路线");
    case UIReturnKeyType::EmergencyCall:
        return QStringLiteral("紧急呼叫");
    case UIReturnKeyType::Default:
        break;
    }
    return QStringLiteral("换行");
}

} // namespace

// Key caps on grey: a picture of a keyboard (typing comes from the desktop's keyboard).
class KeyboardView final : public UIView {
public:
    KeyboardView() : UIView(QRectF(0, 0, 320, kKeyboardHeight)) { setBackgroundColor(QColor(209, 213, 219)); }

    void setReturnTitle(const QString& title)
    {
        m_returnTitle = title;
        update();
    }

    void drawRect(QPainter& painter, const QRectF&) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(UIFont::systemFontOfSize(18));
        const QStringList rows{QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"), QStringLiteral("zxcvbnm")};
        const qreal keyWidth = 26, keyHeight = 39, gap = 6;
        for (int r = 0; r < rows.size(); ++r) {
            const QString& row = rows[r];
            const qreal width = row.size() * keyWidth + (row.size() - 1) * gap;
            qreal x = (320 - width) / 2;
            const qreal y = 12 + r * (keyHeight + 15);
            for (QChar c : row) {
                drawKey(painter, QRectF(x, y, keyWidth, keyHeight), QString(c), Qt::white);
                x += keyWidth + gap;
            }
        }
        const qreal y = 12 + 3 * (keyHeight + 15);
        painter.setFont(UIFont::systemFontOfSize(15));
        drawKey(painter, QRectF(3, y, 77, keyHeight), QStringLiteral("123"), QColor(172, 179, 188));
        drawKey(painter, QRectF(84, y, 152, keyHeight), QStringLiteral("空格"), Qt::white);
        drawKey(painter, QRectF(240, y, 77, keyHeight), m_returnTitle, QColor(172, 179, 188));
    }

private:
    static void drawKey(QPainter& painter, const QRectF& rect, const QString& title, const QColor& face)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(136, 138, 142));
        painter.drawRoundedRect(rect.translated(0, 1), 5, 5);
        painter.setBrush(face);
        painter.drawRoundedRect(rect, 5, 5);
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter, title);
    }

    QString m_returnTitle = QStringLiteral("换行");
};

Keyboard& Keyboard::instance()
{
    static auto* keyboard = new Keyboard; // lives for the process
    return *keyboard;
}

QRectF Keyboard::shownFrame()
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    const qreal height = instance().m_drawn ? kKeyboardHeight : 0;
    return QRectF(0, screen.height() - height, screen.width(), height);
}

QRectF Keyboard::hiddenFrame()
{
    const QRectF screen = UIScreen::mainScreen()->bounds();
    return QRectF(0, screen.height(), screen.width(), instance().m_drawn ? kKeyboardHeight : 0);
}

UIWindow* Keyboard::window() const
{
    return m_window;
}

bool isKeyboardWindow(const UIWindow* window)
{
    return window && window == Keyboard::instance().window();
}

void Keyboard::ensureWindow()
{
    if (m_window)
        return;
    m_window = new UIWindow(hiddenFrame());
    m_window->setWindowLevel(kKeyboardLevel);
    m_view = new KeyboardView;
    m_window->addSubview(m_view);
}

void Keyboard::firstResponderChanged(UIWindow* window)
{
    if (m_transferring)
        return;
    UIView* first = window ? window->firstResponder() : nullptr;
    const bool wanted = first && first->isKeyInput();
    if (wanted && m_drawn) {
        ensureWindow();
        if (auto* traits = dynamic_cast<UITextInputTraits*>(first))
            m_view->setReturnTitle(returnKeyTitle(traits->returnKeyType()));
    }
    if (wanted && !m_visible)
        show();
    else if (!wanted && m_visible)
        hide();
}

namespace {

void postKeyboard(const QString& name, const QRectF& begin, const QRectF& end)
{
    QVariantMap info;
    info.insert(UIKeyboardFrameBeginUserInfoKey, begin);
    info.insert(UIKeyboardFrameEndUserInfoKey, end);
    info.insert(UIKeyboardAnimationDurationUserInfoKey, Keyboard::kAnimationDuration);
    info.insert(UIKeyboardAnimationCurveUserInfoKey, kKeyboardCurve);
    platform::NotificationCenter::defaultCenter().post(name, {}, info);
}

} // namespace

void Keyboard::show()
{
    m_visible = true;
    postKeyboard(UIKeyboardWillChangeFrameNotification, hiddenFrame(), shownFrame());
    postKeyboard(UIKeyboardWillShowNotification, hiddenFrame(), shownFrame());
    if (!m_drawn) {
        postKeyboard(UIKeyboardDidShowNotification, hiddenFrame(), shownFrame());
        postKeyboard(UIKeyboardDidChangeFrameNotification, hiddenFrame(), shownFrame());
        return;
    }
    m_window->setHidden(false);
    QPointer<UIWindow> window = m_window;
    UIView::animate(kAnimationDuration, 0, UIViewAnimationOption::CurveEaseOut,
                    [window] { window->setFrame(shownFrame()); },
                    [this](bool) {
                        if (!m_visible)
                            return;
                        postKeyboard(UIKeyboardDidShowNotification, hiddenFrame(), shownFrame());
                        postKeyboard(UIKeyboardDidChangeFrameNotification, hiddenFrame(), shownFrame());
                    });
}

void Keyboard::hide()
{
    m_visible = false;
    postKeyboard(UIKeyboardWillChangeFrameNotification, shownFrame(), hiddenFrame());
    postKeyboard(UIKeyboardWillHideNotification, shownFrame(), hiddenFrame());
    if (!m_window) {
        postKeyboard(UIKeyboardDidHideNotification, shownFrame(), hiddenFrame());
        postKeyboard(UIKeyboardDidChangeFrameNotification, shownFrame(), hiddenFrame());
        return;
    }
    QPointer<UIWindow> window = m_window;
    UIView::animate(kAnimationDuration, 0, UIViewAnimationOption::CurveEaseIn,
                    [window] { window->setFrame(hiddenFrame()); },
                    [this, window](bool) {
                        if (m_visible)
                            return;
                        if (window)
                            window->setHidden(true);
                        postKeyboard(UIKeyboardDidHideNotification, shownFrame(), hiddenFrame());
                        postKeyboard(UIKeyboardDidChangeFrameNotification, shownFrame(), hiddenFrame());
                    });
}

} // namespace detail

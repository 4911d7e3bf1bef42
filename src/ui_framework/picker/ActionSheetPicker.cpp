#include "ui_framework/picker/ActionSheetPicker.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UIPickerView.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

#include <QPointer>

namespace {

UIButton* makeSheetButton(const QString& title, const QRectF& frame)
{
    UIButton* button = UIButton::buttonWithType(UIButtonType::System);
    button->setFrame(frame);
    button->setTitle(title, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    return button;
}

} // namespace

ActionSheetPicker* ActionSheetPicker::showPickerWithTitle(const QString& title,
                                                          std::shared_ptr<ActionSheetPickerDelegate> picker,
                                                          bool showCancelButton, UIView* host)
{
    if (!host)
        host = UIApplication::sharedApplication()->keyWindow();
    if (!host || !picker)
        return nullptr;
    auto* sheet = new ActionSheetPicker(host->bounds(), title, std::move(picker), showCancelButton);
    host->addSubview(sheet);
    const QRectF shown = sheet->m_panel->frame();
    sheet->m_panel->setFrame(shown.translated(0, shown.height()));
    sheet->setBackgroundColor(QColor(0, 0, 0, 0));
    UIView::animate(kSlideDuration, [sheet, shown] {
        sheet->m_panel->setFrame(shown);
        sheet->setBackgroundColor(QColor(0, 0, 0, 102));
    });
    return sheet;
}

ActionSheetPicker::ActionSheetPicker(const QRectF& frame, const QString& title,
                                     std::shared_ptr<ActionSheetPickerDelegate> picker, bool showCancelButton)
    : UIView(frame), m_picker(std::move(picker))
{
    // A tap on the dimmed screen above the panel, and the back key, close the sheet like Cancel.
    setBackKeyClose([this] { close(); });
    addGestureRecognizer(new UITapGestureRecognizer([this](UIGestureRecognizer* tap) {
        if (tap->state() == UIGestureRecognizerState::Ended && !m_panel->frame().contains(tap->locationInView(this)))
            close();
    }));

    const qreal panelHeight = kBarHeight + kPickerHeight;
    m_panel = new UIView(QRectF(0, frame.height() - panelHeight, frame.width(), panelHeight));
    m_panel->setBackgroundColor(QColor(247, 247, 247));
    addSubview(m_panel);

    m_titleLabel = new UILabel(QRectF(70, 0, frame.width() - 140, kBarHeight));
    m_titleLabel->setText(title);
    m_titleLabel->setFont(UIFont::boldSystemFontOfSize(16));
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_panel->addSubview(m_titleLabel);

    m_doneButton = makeSheetButton(platform::localizedString(QStringLiteral("Common_msg_Done")),
                                   QRectF(frame.width() - 70, 0, 70, kBarHeight));
    m_doneButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) {
        if (m_closing)
            return;
        // The choice goes out before the sheet closes; the object stays alive while it runs.
        auto picker = m_picker;
        picker->actionSheetPickerDidSucceed();
        close();
    });
    m_panel->addSubview(m_doneButton);

    if (showCancelButton) {
        m_cancelButton = makeSheetButton(platform::localizedString(QStringLiteral("Common_msg_Cancel")),
                                         QRectF(0, 0, 70, kBarHeight));
        m_cancelButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { close(); });
        m_panel->addSubview(m_cancelButton);
    }

    m_pickerView = new UIPickerView(QRectF(0, kBarHeight, frame.width(), kPickerHeight));
    m_pickerView->setBackgroundColor(Qt::white);
    m_pickerView->setDataSource(m_picker.get());
    m_pickerView->setDelegate(m_picker.get());
    m_panel->addSubview(m_pickerView);
    m_picker->configurePickerView(m_pickerView);
}

ActionSheetPicker::~ActionSheetPicker()
{
    // The picker view goes after the object it asks.
    m_pickerView->setDataSource(nullptr);
    m_pickerView->setDelegate(nullptr);
}

void ActionSheetPicker::close()
{
    if (m_closing)
        return;
    m_closing = true;
    setBackKeyClose({}); // sliding out: the next key press is for the screen beneath
    QPointer<ActionSheetPicker> self(this);
    const QRectF hidden = m_panel->frame().translated(0, m_panel->frame().height());
    UIView::animate(kSlideDuration, [this, hidden] {
        m_panel->setFrame(hidden);
        setBackgroundColor(QColor(0, 0, 0, 0));
    }, [self](bool) {
        if (!self)
            return;
        self->removeFromSuperview();
        // On the next turn of the main queue, out of the animation's own callback.
        platform::DispatchQueue::main()->async([self] { delete self.data(); });
    });
}

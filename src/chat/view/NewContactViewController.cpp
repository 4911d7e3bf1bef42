#include "chat/view/NewContactViewController.h"

#include "uikit/UIBarButtonItem.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UITextField.h"

#include "platform/Log.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QSaveFile>
#include <QUuid>

namespace {

const QString kErrorDomain = QStringLiteral("tovane.chat.contact");

// A vCard text value: backslash, comma, semicolon and line ends escaped.
QString escaped(const QString& value)
{
    QString text;
    for (const QChar c : value) {
        if (c == u'\\' || c == u',' || c == u';')
            text += u'\\';
        if (c == u'\n') {
            text += QStringLiteral("\\n");
            continue;
        }
        if (c == u'\r')
            continue;
        text += c;
    }
    return text;
}

UILabel* fieldLabel(const QString& text, double y)
{
    auto* label = new UILabel(QRectF(15, y, 50, 44));
    label->setText(text);
    label->setFont(UIFont::systemFontOfSize(15));
    return label;
}

UITextField* field(const QString& text, double y)
{
    auto* input = new UITextField(QRectF(70, y + 7, 235, 30));
    input->setBorderStyle(UITextBorderStyle::RoundedRect);
    input->setText(text);
    return input;
}

} // namespace

NewContactViewController::NewContactViewController(const QString& phoneNumber)
    : m_phoneNumber(phoneNumber)
{
}

void NewContactViewController::viewDidLoad()
{
    view()->setBackgroundColor(QColor(236, 236, 236));
    navigationItem()->setTitle(QStringLiteral("新建联系人"));
    QPointer<NewContactViewController> self(this);
    navigationItem()->setLeftBarButtonItem(
        std::make_shared<UIBarButtonItem>(QStringLiteral("取消"), UIBarButtonItemStyle::Plain, [self](UIBarButtonItem*) {
            if (self)
                self->cancel();
        }));
    navigationItem()->setRightBarButtonItem(
        std::make_shared<UIBarButtonItem>(QStringLiteral("完成"), UIBarButtonItemStyle::Done, [self](UIBarButtonItem*) {
            if (self)
                self->save();
        }));
    view()->addSubview(fieldLabel(QStringLiteral("姓名"), 80));
    m_nameField = field(QString(), 80);
    m_nameField->setPlaceholder(QStringLiteral("姓名"));
    view()->addSubview(m_nameField);
    view()->addSubview(fieldLabel(QStringLiteral("电话"), 130));
    m_phoneField = field(m_phoneNumber, 130);
    view()->addSubview(m_phoneField);
}

QByteArray NewContactViewController::vCard(const QString& name, const QString& phoneNumber)
{
    const QString fullName = name.trimmed().isEmpty() ? phoneNumber.trimmed() : name.trimmed();
    QString card = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n");
    card += QStringLiteral("N:%1;;;;\r\n").arg(escaped(fullName));
    card += QStringLiteral("FN:%1\r\n").arg(escaped(fullName));
    card += QStringLiteral("TEL;TYPE=MAIN:%1\r\n").arg(escaped(phoneNumber.trimmed()));
    card += QStringLiteral("END:VCARD\r\n");
    return card.toUtf8();
}

platform::Result<QString> NewContactViewController::saveVCard(const QString& name, const QString& phoneNumber)
{
    const QString folder = platform::Sandbox::documentsDirectory() + QStringLiteral("/Contacts");
    if (!QDir().mkpath(folder))
        return platform::Error::make(kErrorDomain, 1, QStringLiteral("contact folder cannot be made"));
    // The file's name is ours, never the typed name or the peer's number.
    const QString path = folder + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".vcf");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(vCard(name, phoneNumber)) < 0 || !file.commit())
        return platform::Error::make(kErrorDomain, 2, file.errorString());
    return path;
}

void NewContactViewController::save()
{
    const platform::Result<QString> saved = saveVCard(m_nameField->text(), m_phoneField->text());
    if (!saved)
        LOG_ERROR("保存联系人失败:%@", saved.error().localizedDescription());
    if (m_delegate)
        m_delegate->newPersonViewController(this, saved ? std::optional<QString>(saved.value()) : std::nullopt);
}

void NewContactViewController::cancel()
{
    if (m_delegate)
        m_delegate->newPersonViewController(this, std::nullopt);
}

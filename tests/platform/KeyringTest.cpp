// The desktop keyring against a real Secret Service: GNOME Keyring on a D-Bus session bus of the
// test's own, so nothing of the user's session is read or written. Each suite runs in a process
// of its own, which matters here: the bus address is read once per process, at the first call.
#include "platform/SecretStore.h"
#include "platform/detail/DesktopSecretStore.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

// GLib names a member "signals", which Qt defines as a macro.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using platform::detail::DesktopSecretStore;

namespace {

constexpr std::chrono::seconds kStartTimeout{15};

// A bus that only our processes join: no service files, so nothing is started on demand.
const char* const kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!testsupport::waitUntil([&] { return process.state() == QProcess::NotRunning; }, std::chrono::seconds(5)))
        process.kill();
    testsupport::waitUntil([&] { return process.state() == QProcess::NotRunning; }, std::chrono::seconds(5));
}

// GNOME Keyring with an unlocked "login" keyring in a temporary home, on a private session bus.
class PrivateKeyring {
public:
    PrivateKeyring() = default;
    PrivateKeyring(const PrivateKeyring&) = delete;
    PrivateKeyring& operator=(const PrivateKeyring&) = delete;
    ~PrivateKeyring()
    {
        stop(m_keyring);
        stop(m_bus);
        if (m_sessionConnection)
            g_object_unref(m_sessionConnection);
    }

    // Empty when running, else why it could not start.
    QString start()
    {
        const QString busProgram = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyringProgram = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (busProgram.isEmpty() || keyringProgram.isEmpty())
            return QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed (scripts/setup.sh installs them)");

        const QString home = m_dir.filePath(QStringLiteral("home"));
        const QString runtime = m_dir.filePath(QStringLiteral("run"));
        QDir().mkpath(home);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly) || config.write(QString::fromLatin1(kBusConfig).arg(runtime).toUtf8()) < 0)
            return QStringLiteral("cannot write the bus configuration");
        config.close();

        m_bus.start(busProgram, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address=1")});
        if (!testsupport::waitUntil([&] { return m_bus.canReadLine() || m_bus.state() == QProcess::NotRunning; }, kStartTimeout)
            || !m_bus.canReadLine())
            return QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(m_bus.readAllStandardError());
        const QByteArray address = m_bus.readLine().trimmed();

        // The process's own bus and home folders, before anything in it first reaches D-Bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        m_keyring.setProcessEnvironment(environment);
        // --unlock reads the login keyring's password from the standard input and makes the
        // keyring with it; the Secret Service keeps new items there.
        m_keyring.start(keyringProgram, {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"),
                                         QStringLiteral("--unlock")});
        if (!m_keyring.waitForStarted(5000))
            return QStringLiteral("gnome-keyring-daemon did not start: ") + m_keyring.errorString();
        m_keyring.write("tovane-test");
        m_keyring.closeWriteChannel();

        const auto registered = [&] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
        };
        if (!testsupport::waitUntil([&] { return registered() || m_keyring.state() == QProcess::NotRunning; }, kStartTimeout)
            || !registered())
            return QStringLiteral("gnome-keyring-daemon did not offer the Secret Service: ") +
                   QString::fromLocal8Bit(m_keyring.readAllStandardError());
        keepProcessWhenTheBusCloses();
        return {};
    }

private:
    // The keyring library talks over GLib's shared session connection, which by default ends the
    // process when its bus goes away: here the bus goes before the process does. The connection
    // is shared only while someone holds it, so the test holds it until the bus has gone.
    void keepProcessWhenTheBusCloses()
    {
        m_sessionConnection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (m_sessionConnection)
            g_dbus_connection_set_exit_on_close(m_sessionConnection, FALSE);
    }

    GDBusConnection* m_sessionConnection = nullptr; // owned: one reference

    testsupport::TempDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
};

} // namespace

TEST(RealKeyring, KeepsSecretsAndAnInstallationKeyAcrossStores)
{
    PrivateKeyring keyring;
    if (const QString reason = keyring.start(); !reason.isEmpty())
        GTEST_SKIP() << "no private Secret Service: " << reason.toStdString();

    DesktopSecretStore store;
    const QString name = QStringLiteral("test-entry");
    const DesktopSecretStore::Lookup missing = store.readSecret(name);
    EXPECT_TRUE(missing.available);
    EXPECT_FALSE(missing.secret);

    // Every byte value, as a key is binary.
    QByteArray secret;
    for (int i = 0; i < 256; ++i)
        secret.append(static_cast<char>(i));
    ASSERT_TRUE(store.writeSecret(name, secret).ok());
    EXPECT_EQ(store.readSecret(name).secret, secret);

    const std::optional<QByteArray> key = platform::installationKey(store, QStringLiteral("store-key"), 32);
    ASSERT_TRUE(key);
    // Another store object (another start of the program) finds the same key.
    DesktopSecretStore again;
    EXPECT_EQ(platform::installationKey(again, QStringLiteral("store-key"), 32), key);
}

TEST(MissingKeyring, ReadsAsUnavailableAndSaysSoOnce)
{
    testsupport::TempDir dir;
    // A bus address where nothing listens: the machine has no session bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath(QStringLiteral("no-bus"))));
    testsupport::LogRecorder log;
    DesktopSecretStore store(std::chrono::seconds(10));
    EXPECT_FALSE(store.readSecret(QStringLiteral("a")).available);
    EXPECT_FALSE(store.readSecret(QStringLiteral("b")).available);
    EXPECT_FALSE(store.writeSecret(QStringLiteral("a"), "x").ok());
    EXPECT_FALSE(platform::installationKey(store, QStringLiteral("store-key"), 32));
    EXPECT_EQ(log.messages().filter(QStringLiteral("no keyring answers")).size(), 1);
}

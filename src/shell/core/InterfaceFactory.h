#pragma once

#include "shell/core/BaseInterface.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The module registry: creates each feature module's interface object lazily, once, on first
// access, and keeps the created ones in creation order without duplicates.
//
// Modules reach each other only through it. Each module registers a creator for its accessor
// at start-up (tests register fakes); an accessor with no creator answers nullptr. The
// application installs its own subclass before first use, and factory() then answers it.
// Thread-safe: accessors may be called from any queue, and a creator may reach other
// accessors of the registry while it runs.
class InterfaceFactory {
public:
    using Creator = std::function<std::shared_ptr<BaseInterface>()>;

private:
    struct Entry {
        QString accessor;
        Creator creator;
        std::shared_ptr<BaseInterface> instance;
    };

public:

    // Accessor names of the base registry's sixteen modules, in creation order. Each module
    // registers its creator under its name.
    static inline const QString kImInterface = QStringLiteral("imInterface");
    static inline const QString kPersonalHomeInterface = QStringLiteral("personalHomeInterface");
    static inline const QString kWeiboInterface = QStringLiteral("weiboInterface");
    static inline const QString kUserInterface = QStringLiteral("userInterface");
    static inline const QString kOrgInterface = QStringLiteral("orgInterface");
    static inline const QString kAddressBookInterface = QStringLiteral("addressBookInterface");
    static inline const QString kGroupInterface = QStringLiteral("groupInterface");
    static inline const QString kFileDiskInterface = QStringLiteral("fileDiskInterface");
    static inline const QString kSnsInterface = QStringLiteral("snsInterface");
    static inline const QString kApplicationCenterInteface = QStringLiteral("applicationCenterInteface");
    static inline const QString kPhotoWallInterface = QStringLiteral("photoWallInterface");
    static inline const QString kBackPackInterface = QStringLiteral("backPackInterface");
    static inline const QString kRankingListInterface = QStringLiteral("rankingListInterface");
    static inline const QString kBirthdayWishesInterface = QStringLiteral("birthdayWishesInterface");
    static inline const QString kDatabaseInterface = QStringLiteral("databaseInterface");
    static inline const QString kWelcomeNewStudentInterface = QStringLiteral("welcomeNewStudentInterface");
    // The thirteen the application's registry adds. Named here, low in the graph, because the
    // modules that register under them sit below the application shell.
    static inline const QString kLoginComponentInterface = QStringLiteral("loginComponentInterface");
    static inline const QString kAlbumInterface = QStringLiteral("albumInterface");
    static inline const QString kLoginKivInterface = QStringLiteral("loginKivInterface");
    static inline const QString kFeedbackInterface = QStringLiteral("feedbackInterface");
    static inline const QString kLotteryInterface = QStringLiteral("lotteryInterface");
    static inline const QString kRegisterKivInterface = QStringLiteral("registerKivInterface");
    static inline const QString kGuideInterface = QStringLiteral("guideInterface");
    static inline const QString kExperienceInterface = QStringLiteral("experienceInterface");
    static inline const QString kLifeSquareInterface = QStringLiteral("lifeSquareInterface");
    static inline const QString kNewsInterface = QStringLiteral("newsInterface");
    static inline const QString kReplyInterface = QStringLiteral("replyInterface");
    static inline const QString kImageSaveInterface = QStringLiteral("imageSaveInterface");
    // The second-hand market, created at start-up like the others so that its login and logout
    // hooks run.
    static inline const QString kSecondaryInterface = QStringLiteral("secondaryInterface");

    virtual ~InterfaceFactory();
    InterfaceFactory(const InterfaceFactory&) = delete;
    InterfaceFactory& operator=(const InterfaceFactory&) = delete;

    // The registry singleton: the installed subclass, else a plain registry made on first use.
    static InterfaceFactory& factory();

    // Makes `subclass` the singleton. Only before the first call of factory(); false (and the
    // subclass is dropped) when the singleton already exists.
    static bool installFactory(std::unique_ptr<InterfaceFactory> subclass);

    // The singleton when factory() or installFactory() has made it, else nullptr; makes none, so
    // that a test program, which puts the registry back after each case (Snapshot), can look
    // without keeping a case from installing a subclass first.
    static InterfaceFactory* existingFactory();

    // Sets the creator of an accessor's interface, replacing an earlier one; an interface
    // already created stays.
    void registerCreator(const QString& accessor, Creator creator);
    // Sets the creator only when the accessor has none, so a module's own default never
    // replaces what the application or a test registered.
    void registerDefaultCreator(const QString& accessor, Creator creator);

    // The accessor's interface, created on first access; nullptr when no creator is registered
    // or the creator gave nothing (asked again next time).
    std::shared_ptr<BaseInterface> interfaceFor(const QString& accessor);

    template<typename T>
    std::shared_ptr<T> interfaceFor(const QString& accessor)
    {
        return std::dynamic_pointer_cast<T>(interfaceFor(accessor));
    }

    // A copy of the created interfaces, in creation order.
    QList<std::shared_ptr<BaseInterface>> interfaces() const;

    // The creators and the created interfaces at one moment, which restore() puts back. The
    // application never takes one: it keeps its modules for the process's life. A test program
    // runs many cases in one process, and each case puts back the registry it started with, so
    // that the next one does not get a module made, with its state, for the case before.
    class Snapshot {
        friend class InterfaceFactory;
        std::vector<Entry> m_entries;
        QList<std::shared_ptr<BaseInterface>> m_created;
    };
    Snapshot snapshot() const;
    // Puts back the snapshot's creators and interfaces. Answers the interfaces created since,
    // latest first, for the caller to release outside the registry's lock: a module's
    // destructor may reach the registry.
    [[nodiscard]] QList<std::shared_ptr<BaseInterface>> restore(const Snapshot& snapshot);

    // The base registry's accessors.
    std::shared_ptr<BaseInterface> imInterface() { return interfaceFor(kImInterface); }
    std::shared_ptr<BaseInterface> personalHomeInterface() { return interfaceFor(kPersonalHomeInterface); }
    std::shared_ptr<BaseInterface> weiboInterface() { return interfaceFor(kWeiboInterface); }
    std::shared_ptr<BaseInterface> userInterface() { return interfaceFor(kUserInterface); }
    std::shared_ptr<BaseInterface> orgInterface() { return interfaceFor(kOrgInterface); }
    std::shared_ptr<BaseInterface> addressBookInterface() { return interfaceFor(kAddressBookInterface); }
    std::shared_ptr<BaseInterface> groupInterface() { return interfaceFor(kGroupInterface); }
    std::shared_ptr<BaseInterface> fileDiskInterface() { return interfaceFor(kFileDiskInterface); }
    std::shared_ptr<BaseInterface> snsInterface() { return interfaceFor(kSnsInterface); }
    std::shared_ptr<BaseInterface> applicationCenterInteface() { return interfaceFor(kApplicationCenterInteface); }
    std::shared_ptr<BaseInterface> photoWallInterface() { return interfaceFor(kPhotoWallInterface); }
    std::shared_ptr<BaseInterface> backPackInterface() { return interfaceFor(kBackPackInterface); }
    std::shared_ptr<BaseInterface> rankingListInterface() { return interfaceFor(kRankingListInterface); }
    std::shared_ptr<BaseInterface> birthdayWishesInterface() { return interfaceFor(kBirthdayWishesInterface); }
    std::shared_ptr<BaseInterface> databaseInterface() { return interfaceFor(kDatabaseInterface); }
    std::shared_ptr<BaseInterface> welcomeNewStudentInterface() { return interfaceFor(kWelcomeNewStudentInterface); }

protected:
    InterfaceFactory() = default;

private:
    Entry* entryLocked(const QString& accessor); // m_mutex held

    // Recursive: a creator may ask the registry for another module's interface.
    mutable std::recursive_mutex m_mutex;
    std::vector<Entry> m_entries;                      // guarded by m_mutex
    QList<std::shared_ptr<BaseInterface>> m_created;   // guarded by m_mutex; creation order
};

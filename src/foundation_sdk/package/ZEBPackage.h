#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <concepts>
#include <memory>
#include <typeinfo>

// The demangled C++ name of a class ("ZEBLogConfigure"), the key under which a package keeps
// that class's object.
QString ZEBClassName(const std::type_info& type);

// A group of the SDK's services: it hands out one object per service class and keeps it for its
// own life. A class that offers a shared object (a static sharedInstance() answering a reference
// or a shared pointer, or a static singleton() answering a reference) is handed out as that
// object; any other class is created once, with its default constructor.
//
// A package takes no lock: it is used from one thread at a time.
class ZEBPackage {
public:
    using PackageDictionary = QMap<QString, std::shared_ptr<void>>;

    ZEBPackage() = default;
    virtual ~ZEBPackage() = default;
    ZEBPackage(const ZEBPackage&) = delete;
    ZEBPackage& operator=(const ZEBPackage&) = delete;

    template<typename T>
    std::shared_ptr<T> getPackage();

    // Every object created so far, in no defined order.
    QList<std::shared_ptr<void>> loadedPackages() const { return m_loadedPackageDictionary.values(); }

    const PackageDictionary& loadedPackageDictionary() const { return m_loadedPackageDictionary; }
    void setLoadedPackageDictionary(PackageDictionary dictionary) { m_loadedPackageDictionary = std::move(dictionary); }

private:
    template<typename T>
    static std::shared_ptr<T> makePackage();

    PackageDictionary m_loadedPackageDictionary;
};

template<typename T>
std::shared_ptr<T> ZEBPackage::getPackage()
{
    const QString key = ZEBClassName(typeid(T));
    if (const auto it = m_loadedPackageDictionary.constFind(key); it != m_loadedPackageDictionary.cend())
        return std::static_pointer_cast<T>(*it);
    std::shared_ptr<T> object = makePackage<T>();
    m_loadedPackageDictionary.insert(key, object);
    return object;
}

template<typename T>
std::shared_ptr<T> ZEBPackage::makePackage()
{
    if constexpr (requires { { T::sharedInstance() } -> std::convertible_to<std::shared_ptr<T>>; }) {
        return T::sharedInstance();
    } else if constexpr (requires { { T::sharedInstance() } -> std::same_as<T&>; }) {
        // The shared object lives for the process; the package only points at it.
        return std::shared_ptr<T>(std::shared_ptr<T>(), &T::sharedInstance());
    } else if constexpr (requires { { T::singleton() } -> std::same_as<T&>; }) {
        return std::shared_ptr<T>(std::shared_ptr<T>(), &T::singleton());
    } else {
        return std::make_shared<T>();
    }
}

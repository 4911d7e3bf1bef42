#pragma once

#include "org/core/DeptUserInfo.h"

#include "shell/core/BaseInterface.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class InterfaceFactory;
struct Dept;

// The organisation module's interface object (departments and the address book): the face the
// lower modules call. Its look-ups answer nothing until the organisation module's stores exist
// and it registers the object that has them.
class OrgInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's organisation interface object; nothing when the slot holds another kind.
    static std::shared_ptr<OrgInterface> singleton();

    // The user's department membership from the local organisation tables; nothing when none.
    virtual DeptUserInfoPtr getDeptUserByUid(quint64 /*uid*/) { return nullptr; }
    // The name of the user's department from the local organisation tables; "" when the user
    // or the department is missing. Blocks on the directory's store.
    virtual QString getDeptNameByUid(quint64 /*uid*/) const { return QString(); }
    // The department record (org/store/Dept.h) of each given user from the local organisation
    // tables, keyed by the caller's element, in the order given; users not found have no
    // entry. Blocks on the directory's store. Here nobody is found.
    virtual QList<std::pair<QVariant, std::shared_ptr<Dept>>> getDeptsInfoByUids(const QVariantList& /*uids*/) const
    {
        return {};
    }

    // The visible members matching the keyword, handed to the block on the main queue: nothing
    // for a refused keyword. Only the latest quick search delivers; a search started after it
    // takes its place. Here the block is never called.
    using UidsCompletion = std::function<void(const std::optional<QList<qint64>>& uids)>;
    virtual void searchOrgUserUids(const QString& /*keyword*/, UidsCompletion /*complete*/) {}

    // The members whose name, note name or nickname is the text, read from the user database
    // before this returns and also handed to the block: nothing, and no call, for an empty
    // name. Here nothing is ever found.
    virtual std::optional<QList<qint64>> uidsWithName(const QString& /*name*/,
                                                      const std::function<void(const QList<qint64>&)>& /*complete*/) const
    {
        return std::nullopt;
    }

    // The students of the login user's unit, the login user left out, in the stores' order; a
    // non-empty keyword keeps those whose name, nickname, either spelling or student number
    // holds it as typed (its '%' and '_' match only themselves). Blocks on the user database:
    // background threads only. Here nobody is found.
    virtual QList<qint64> schoolmateUids(const QString& /*keyword*/) const { return {}; }
    // The name of the student's class; "" when the user is no stored student. Blocks on the
    // user database.
    virtual QString getClassNameByUid(quint64 /*uid*/) const { return QString(); }
    // The student's record from the class service ("nativecode", "highschoolcode", ...);
    // nothing when it cannot be had. Blocks on the network: background threads only. Here
    // nothing is had.
    virtual std::optional<QVariantMap> studentInfoOfUid(quint64 /*uid*/) const { return std::nullopt; }
};

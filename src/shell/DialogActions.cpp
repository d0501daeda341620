#include "shell/DialogActions.h"

#include <QHash>
#include <QPointer>

namespace DialogActions
{

namespace
{
struct Entry {
    QPointer<QObject> owner;
    Action run;
};

// Keys: confirmation modes as they are, input modes offset so both share one table.
constexpr int InputKey = 1000;
constexpr int NoKey = 2000;

QHash<int, Entry> &Table()
{
    static QHash<int, Entry> table;
    return table;
}

struct Placement {
    QPointer<QObject> owner;
    std::function<QPoint()> place;
};
Placement &PathPlace()
{
    static Placement p;
    return p;
}

void Set(int key, QObject *owner, Action run)
{
    if (run)
        Table().insert(key, Entry{owner, std::move(run)});
    else
        Table().remove(key);
}

bool Run(int key)
{
    const auto it = Table().constFind(key);
    if (it == Table().constEnd() || !it->owner || !it->run)
        return false;
    // A copy: the action may withdraw or replace its own registration.
    const Action run = it->run;
    run();
    return true;
}
} // namespace

void SetConfirm(qint16 mode, QObject *owner, Action yes, Action no)
{
    Set(mode, owner, std::move(yes));
    Set(NoKey + mode, owner, std::move(no));
}

void SetInput(qint16 mode, QObject *owner, Action ok)
{
    Set(InputKey + mode, owner, std::move(ok));
}

void SetPathPlacement(QObject *owner, std::function<QPoint()> place)
{
    PathPlace() = Placement{owner, std::move(place)};
}

void Withdraw(QObject *owner)
{
    for (auto it = Table().begin(); it != Table().end();)
        it = (it->owner == owner || !it->owner) ? Table().erase(it) : std::next(it);
    if (PathPlace().owner == owner)
        PathPlace() = {};
}

bool ConfirmYes(qint16 mode)
{
    return Run(mode);
}

bool ConfirmNo(qint16 mode)
{
    return Run(NoKey + mode);
}

bool InputOK(qint16 mode)
{
    return Run(InputKey + mode);
}

std::optional<QPoint> PathPlacement()
{
    const Placement &p = PathPlace();
    if (!p.owner || !p.place)
        return std::nullopt;
    return p.place();
}

} // namespace DialogActions

namespace ToolWindows
{
namespace
{
QHash<QString, std::function<void()>> &Openers()
{
    static QHash<QString, std::function<void()>> openers;
    return openers;
}
} // namespace

void Register(const QString &name, std::function<void()> show)
{
    Openers().insert(name, std::move(show));
}

bool Show(const QString &name)
{
    const auto show = Openers().value(name);
    if (!show)
        return false;
    show();
    return true;
}
} // namespace ToolWindows

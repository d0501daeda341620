#pragma once

#include "runtime/RuntimeError.h"

#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

// Event handlers run under their own trap, so no error leaves a handler:
// the application's last-resort report is only for what slips past.
namespace Handlers
{

// Runs body under TrapErrors(tag, ..., report). It takes the leading
// arguments of the signal that body accepts, as a slot would: Qt tries the
// signal's arguments first and then fewer, and the constraint lets through
// only a list that body can take.
template <typename Body> struct Trapped {
    QString tag;
    ErrorReport report;
    Body body;

    template <typename... Args>
    requires std::is_invocable_v<const Body &, Args...>
    void operator()(Args &&...args) const
    {
        TrapErrors(
            tag, [&] { std::invoke(body, std::forward<Args>(args)...); }, report);
    }
};

// Connects sender's signal to body, which runs under TrapErrors(tag, ...,
// report) whenever the signal fires while receiver exists.
template <typename Sender, typename Signal, typename Body>
QMetaObject::Connection On(Sender *sender, Signal signal, QObject *receiver, const QString &tag, Body body,
                           ErrorReport report = ErrorReport::Description)
{
    return QObject::connect(sender, signal, receiver, Trapped<Body>{tag, report, std::move(body)});
}

// The same for a handler that is a member function of receiver.
template <typename Sender, typename Signal, typename Receiver, typename Owner, typename... Params>
requires std::is_base_of_v<Owner, Receiver> QMetaObject::Connection
On(Sender *sender, Signal signal, Receiver *receiver, const QString &tag, void (Owner::*handler)(Params...),
   ErrorReport report = ErrorReport::Description)
{
    return On(
        sender, signal, static_cast<QObject *>(receiver), tag,
        [receiver, handler](Params... params) { (receiver->*handler)(params...); }, report);
}

} // namespace Handlers

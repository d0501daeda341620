#pragma once

#include "runtime/RuntimeError.h"

#include <QObject>
#include <QString>
#include <utility>

// Event handlers run under their own trap, so no error leaves a handler:
// the application's last-resort report is only for what slips past.
namespace Handlers
{

// Connects sender's signal to body, which runs under TrapErrors(tag, ...,
// report) whenever the signal fires while receiver exists. body may take the
// signal's arguments, as a slot would.
template <typename Sender, typename Signal, typename Body>
QMetaObject::Connection On(Sender *sender, Signal signal, QObject *receiver, const QString &tag, Body body,
                           ErrorReport report = ErrorReport::Description)
{
    return QObject::connect(sender, signal, receiver,
                            [tag, report, body = std::move(body)](auto &&...args) {
                                TrapErrors(
                                    tag, [&] { body(std::forward<decltype(args)>(args)...); }, report);
                            });
}

} // namespace Handlers

#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

// What the shared dialogs do for another window: the subsystem that owns a
// mode registers its action, usually at its window's load, and withdraws it
// at unload. A mode whose owner is gone (unloaded or destroyed) does nothing,
// so the dialogs never reach into a window that has closed.
namespace DialogActions
{

using Action = std::function<void()>;

// The confirmation dialog (ConfirmMode): Yes runs yes; No runs no, where
// the mode has one.
void SetConfirm(qint16 mode, QObject *owner, Action yes, Action no = {});
// The input box (InputMode): OK with an accepted entry runs ok.
void SetInput(qint16 mode, QObject *owner, Action ok);
// Where the folder chooser opens, in twips, while owner is loaded.
void SetPathPlacement(QObject *owner, std::function<QPoint()> place);

// Drops every registration of owner.
void Withdraw(QObject *owner);

// Run the registered action; false when none is registered or its owner is gone.
bool ConfirmYes(qint16 mode);
bool ConfirmNo(qint16 mode);
bool InputOK(qint16 mode);
std::optional<QPoint> PathPlacement();

} // namespace DialogActions

// The tool windows that the start-up window opens, registered by name when
// the program is put together.
namespace ToolWindows
{
void Register(const QString &name, std::function<void()> show);
// False when no window of that name is registered.
bool Show(const QString &name);
} // namespace ToolWindows

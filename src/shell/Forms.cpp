#include "shell/Forms.h"

#include <QApplication>
#include <QEvent>
#include <QHash>

namespace Forms
{

namespace
{
QHash<std::type_index, QPointer<QWidget>> &registry()
{
    static QHash<std::type_index, QPointer<QWidget>> r;
    return r;
}

ModalHook &modalHook()
{
    static ModalHook h;
    return h;
}

// Runs the hooks of a window on activation and close.
class Watcher : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Close) {
            auto *widget = qobject_cast<QWidget *>(watched);
            auto *hooks = dynamic_cast<FormHooks *>(watched);
            if (widget && hooks && widget->isWindow()) {
                if (event->type() == QEvent::WindowActivate)
                    hooks->Form_Activate();
                else
                    unload(widget, hooks);
            }
        }
        return false;
    }

    // Once per window, however it closes.
    static void unload(QWidget *widget, FormHooks *hooks)
    {
        if (!isRegistered(widget))
            return;
        forget(widget);
        hooks->Form_Unload();
    }

    static bool isRegistered(const QWidget *widget)
    {
        for (const QPointer<QWidget> &w : std::as_const(registry()))
            if (w == widget)
                return true;
        return false;
    }

    static void forget(QWidget *widget)
    {
        for (auto it = registry().begin(); it != registry().end();) {
            if (it.value() == widget || it.value().isNull())
                it = registry().erase(it);
            else
                ++it;
        }
    }
};

Watcher &watcher()
{
    static Watcher w;
    return w;
}
} // namespace

QWidget *FindByType(std::type_index type)
{
    auto it = registry().find(type);
    return it == registry().end() ? nullptr : it.value().data();
}

void Register(std::type_index type, QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->installEventFilter(&watcher());
    registry().insert(type, window);
    // A dialog ended by Escape (reject) closes without a close event reaching
    // the watcher; it is unloaded all the same.
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
            if (auto *hooks = dynamic_cast<FormHooks *>(dialog))
                Watcher::unload(dialog, hooks);
        });
    }
}

bool IsLoaded(std::type_index type)
{
    return FindByType(type) != nullptr;
}

void BringToFront(QWidget *window)
{
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
}

void ExecModal(QDialog *dialog)
{
    if (!dialog)
        return;
    if (modalHook()) {
        QPointer<QDialog> guard = dialog;
        dialog->setModal(true);
        dialog->show();
        modalHook()(dialog);
        if (guard && guard->isVisible())
            guard->close();
        return;
    }
    dialog->exec();
}

ModalHook SetModalHook(ModalHook hook)
{
    ModalHook previous = std::move(modalHook());
    modalHook() = std::move(hook);
    return previous;
}

void UnloadAll()
{
    const auto windows = registry().values();
    for (const QPointer<QWidget> &w : windows)
        if (w)
            w->close();
    registry().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace Forms

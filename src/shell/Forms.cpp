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

// Windows whose Form_Load is running.
QHash<std::type_index, QPointer<QWidget>> &loading()
{
    static QHash<std::type_index, QPointer<QWidget>> l;
    return l;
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

    // A window closed while its load runs is unloaded all the same.
    static bool isRegistered(const QWidget *widget)
    {
        for (const auto *table : {&registry(), &loading()})
            for (const QPointer<QWidget> &w : *table)
                if (w == widget)
                    return true;
        return false;
    }

    static void forget(QWidget *widget)
    {
        for (auto *table : {&registry(), &loading()}) {
            for (auto it = table->begin(); it != table->end();) {
                if (it.value() == widget || it.value().isNull())
                    it = table->erase(it);
                else
                    ++it;
            }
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

namespace
{
void watch(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->installEventFilter(&watcher());
    // A dialog ended by Escape (reject) closes without a close event reaching
    // the watcher; it is unloaded all the same.
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
            if (auto *hooks = dynamic_cast<FormHooks *>(dialog))
                Watcher::unload(dialog, hooks);
        });
    }
}
} // namespace

void Register(std::type_index type, QWidget *window)
{
    watch(window);
    registry().insert(type, window);
}

QWidget *LoadingByType(std::type_index type)
{
    auto it = loading().find(type);
    return it == loading().end() ? nullptr : it.value().data();
}

void BeginLoad(std::type_index type, QWidget *window)
{
    watch(window);
    loading().insert(type, window);
}

void EndLoad(std::type_index type, QWidget *window)
{
    // Unloaded while its load ran: nothing to register.
    auto it = loading().find(type);
    if (!window || it == loading().end() || it.value() != window)
        return;
    loading().erase(it);
    registry().insert(type, window);
}

void AbandonLoad(std::type_index type, QWidget *window)
{
    auto it = loading().find(type);
    if (it != loading().end() && it.value() == window)
        loading().erase(it);
    if (!window)
        return;
    // Destroyed without its Form_Unload: its load never finished.
    window->removeEventFilter(&watcher());
    window->hide();
    delete window;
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
    loading().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace Forms

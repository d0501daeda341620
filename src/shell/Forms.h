#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>

// What every window of the program runs at load, activation and unload.
class FormHooks
{
public:
    virtual ~FormHooks() = default;
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}
};

// The windows, one instance each: Load creates a window and runs its
// Form_Load; Show loads it when needed and brings it to the front; closing
// a window unloads it (Form_Unload runs, the window is destroyed) and the
// next use loads it afresh.
namespace Forms
{

QWidget *FindByType(std::type_index type);
void Register(std::type_index type, QWidget *window);

// A window between its creation and the end of its Form_Load: found by a
// second Load (so a yield inside the load never makes a second instance),
// but not by Find, and registered only once its load has succeeded.
QWidget *LoadingByType(std::type_index type);
void BeginLoad(std::type_index type, QWidget *window);
void EndLoad(std::type_index type, QWidget *window);
// Forgets and destroys a window whose Form_Load failed.
void AbandonLoad(std::type_index type, QWidget *window);

template <typename T> T *Find()
{
    return static_cast<T *>(FindByType(typeid(T)));
}

// A load that fails leaves no window: the error reaches the caller.
template <typename T> T *Load()
{
    if (T *open = Find<T>())
        return open;
    if (QWidget *loading = LoadingByType(typeid(T)))
        return static_cast<T *>(loading);
    QPointer<T> window = new T();
    BeginLoad(typeid(T), window);
    try {
        window->Form_Load();
    } catch (...) {
        AbandonLoad(typeid(T), window);
        throw;
    }
    EndLoad(typeid(T), window);
    return window.data();
}

void BringToFront(QWidget *window);

template <typename T> T *Show()
{
    T *window = Load<T>();
    if (window)
        BringToFront(window);
    return window;
}

template <typename T> void Unload()
{
    if (T *window = Find<T>())
        window->close();
}

bool IsLoaded(std::type_index type);
template <typename T> bool IsLoaded()
{
    return IsLoaded(typeid(T));
}

// Shows a dialog modally and waits until it closes. A test installs a hook
// that gets the shown dialog instead of a wait: it may read and click it;
// a dialog still open when the hook returns is closed.
void ExecModal(QDialog *dialog);
using ModalHook = std::function<void(QDialog *)>;
ModalHook SetModalHook(ModalHook hook);

// Unloads every window (tests start each case afresh).
void UnloadAll();

} // namespace Forms

// Geometry of the original is in twips: 15 twips to a pixel.
namespace Twips
{
inline int ToPx(int twips)
{
    return qRound(twips / 15.0);
}
inline int FromPx(int px)
{
    return px * 15;
}
// A screen position for the 16-bit position variables of the dialogs, held
// at the largest value they can take rather than overflowing on wide screens.
inline qint16 ToPosition(int twips)
{
    return qint16(qBound(-32768, twips, 32767));
}
} // namespace Twips

#include "shell/VantrelApplication.h"

#include "runtime/RuntimeError.h"
#include "runtime/SystemMessageBox.h"

VantrelApplication::VantrelApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Vantrel"));
    setQuitOnLastWindowClosed(true);
}

bool VantrelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const RuntimeError e = AsRuntimeError(std::current_exception());
        MsgBox(QString::number(e.number) + QStringLiteral("-") + e.description);
        return false;
    }
}

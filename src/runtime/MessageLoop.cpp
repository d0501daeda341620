#include "runtime/MessageLoop.h"

#include <QCoreApplication>

void YieldToMessageLoop()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

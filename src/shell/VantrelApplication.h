#pragma once

#include <QApplication>

// The application object: no error ever leaves an event handler; one that
// no handler trapped is reported here and the program goes on.
class VantrelApplication : public QApplication
{
    Q_OBJECT
public:
    VantrelApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

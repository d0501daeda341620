#pragma once

#include <QString>

// A file dialog that keeps its settings and the last chosen name between
// uses, as the windows' save and open dialogs do.
class CommonDialog
{
public:
    QString DialogTitle;
    QString Filter; // Qt filter text
    QString InitDir;
    // The chosen file's path; "" after a cancelled dialog.
    QString FileName;

    void ShowOpen();
    void ShowSave();
};

#pragma once

#include "shell/Forms.h"

#include <QString>
#include <QWidget>

class QAction;
class ListBox;
class QMenu;

// A window that is loaded but never shown: the queues' right-click menus,
// the cache and temp-folder purges and the Favorites folder. The purges
// and the Favorites answer unload it when they end.
class frmTest : public QWidget, public FormHooks
{
    Q_OBJECT
public:
    frmTest();

    void mnuView_Click();
    void mnuView1_Click();
    void mnuDel_Click();

    // Empties the page cache: every entry is collected before the first is
    // deleted.
    void DeleteInetTempFiles();
    void DeleteTempFiles();
    // The Favorites folder without a trailing "/", "" when there is none.
    QString FavoritesPath();

    ListBox *lstTemp;
    QMenu *mnuPopUp;
    QAction *mnuView;
    QMenu *mnuPopUp1;
    QAction *mnuView1;
    QAction *mnuDel;

private:
    QString GetTempFolder();
    QString GetSpecialFolder(int CSIDL);

    QString m_tempFolder;
};

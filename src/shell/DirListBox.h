#pragma once

#include "shell/ListBox.h"

#include <QString>

// The sub-folders of one open folder, with ".." to go up; a double-click
// (or Enter) opens the folder under it, a single click only highlights it.
// Paths and rows are in the lossless text of NameBytes, so a folder whose
// name is not UTF-8 is found again by them.
class DirListBox : public ListBox
{
    Q_OBJECT
public:
    explicit DirListBox(QWidget *parent = nullptr);

    QString Path() const { return m_path; }
    // Opens a folder: error 76 when it is no folder, 68 when it cannot be read;
    // the list keeps its folder then.
    void setPath(const QString &path);

    // True when the folder exists and its entries can be listed.
    static bool CanRead(const QString &path);
    // The process's current folder, as NameBytes text.
    static QString CurrentFolder();

Q_SIGNALS:
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void open(int row);
    QString folderOf(int row) const;

    QString m_path;
};

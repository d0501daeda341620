#pragma once

#include <QString>
#include <QWidget>

class ListBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ctrl_SkinableForm;

// One way to build a window: every control named, captioned and placed in
// twips, as the original's forms were laid out.
namespace Controls
{

// Names widget and places it at (left, top) with the given size, in twips.
template <typename T> T *Place(T *widget, const QString &name, int left, int top, int width, int height)
{
    if (!name.isEmpty())
        widget->setObjectName(name);
    widget->setGeometry(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0), qRound(height / 15.0));
    return widget;
}

QPushButton *Button(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                    int width, int height = 390);
QLabel *Label(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
              int height = 300);
QLineEdit *TextBox(QWidget *parent, const QString &name, int left, int top, int width, int height = 360);
QCheckBox *Check(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                 int height = 330);
QRadioButton *Option(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                     int width, int height = 330);
QGroupBox *Frame(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                 int height);
// A list: several rows selectable (a click toggles a row) or one; sorted
// lists keep their rows in case-insensitive order.
ListBox *List(QWidget *parent, const QString &name, int left, int top, int width, int height,
              bool multiSelect = false, bool sorted = false);
// A combo box; an editable one takes typed text without adding it as a row.
QComboBox *Combo(QWidget *parent, const QString &name, int left, int top, int width, bool editable = false,
                 const QStringList &rows = {}, int height = 360);

// Makes window a frameless top-level window of the given name and size in
// twips, wearing a skinned frame; the frame is laid out by Skin at load.
ctrl_SkinableForm *Window(QWidget *window, const QString &name, int width, int height);

// Points the window's frame at the program folder's "Images" + digit and
// lays it out for the window (the load's first step in every window).
void Skin(ctrl_SkinableForm *frame, QWidget *window, int digit);

} // namespace Controls

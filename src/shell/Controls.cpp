#include "shell/Controls.h"

#include "runtime/ini.h"
#include "shell/ListBox.h"
#include "shell/ctrl_SkinableForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace Controls
{

QPushButton *Button(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                    int width, int height)
{
    return Place(new QPushButton(caption, parent), name, left, top, width, height);
}

QLabel *Label(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
              int height)
{
    return Place(new QLabel(caption, parent), name, left, top, width, height);
}

QLineEdit *TextBox(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    return Place(new QLineEdit(parent), name, left, top, width, height);
}

QCheckBox *Check(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                 int height)
{
    return Place(new QCheckBox(caption, parent), name, left, top, width, height);
}

QRadioButton *Option(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                     int width, int height)
{
    return Place(new QRadioButton(caption, parent), name, left, top, width, height);
}

QGroupBox *Frame(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                 int height)
{
    return Place(new QGroupBox(caption, parent), name, left, top, width, height);
}

ListBox *List(QWidget *parent, const QString &name, int left, int top, int width, int height,
              bool multiSelect, bool sorted)
{
    auto *list = Place(new ListBox(parent), name, left, top, width, height);
    list->setSelectionMode(multiSelect ? QAbstractItemView::MultiSelection
                                       : QAbstractItemView::SingleSelection);
    list->setSorted(sorted);
    return list;
}

QComboBox *Combo(QWidget *parent, const QString &name, int left, int top, int width, bool editable,
                 const QStringList &rows, int height)
{
    auto *combo = Place(new QComboBox(parent), name, left, top, width, height);
    combo->setEditable(editable);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(rows);
    return combo;
}

ctrl_SkinableForm *Window(QWidget *window, const QString &name, int width, int height)
{
    // The window's kind (window or dialog) and no frame: the hints that a
    // framed window gets by default do not apply to a skinned one.
    const Qt::WindowFlags kind = window->windowFlags() & Qt::WindowType_Mask;
    window->setWindowFlags((kind == Qt::Widget ? Qt::Window : kind) | Qt::FramelessWindowHint);
    window->setObjectName(name);
    window->resize(qRound(width / 15.0), qRound(height / 15.0));
    return new ctrl_SkinableForm(window);
}

void Skin(ctrl_SkinableForm *frame, QWidget *window, int digit)
{
    frame->setSkinPath(ini::GetAppPath() + QStringLiteral("Images") + QString::number(digit));
    frame->LoadSkin(window);
}

} // namespace Controls

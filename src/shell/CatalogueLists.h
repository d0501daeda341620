#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class ListBox;

// Lists that hold the rows of a catalogue file while a dialog edits them,
// and the rewrites of the files from them.
namespace CatalogueLists
{

enum class RowText {
    WholeLine, // the row is the whole line
    AfterId,   // the row is the line without its id and the "@" after it
};

// Creates the file empty when missing, then adds one row per line that
// counts, with the line's id as item data. A damaged line (no "@", an id
// that is no number) ends the load there; false is returned then, so that
// the caller never rewrites the file from a partial list.
bool Load(ListBox *list, const QString &path, RowText text);

// Removes every row for which remove(row) holds, walking from the first
// row to the current count: after a removal the same position is looked at
// again, so no row is skipped or repeated.
void RemoveRows(ListBox *list, const std::function<bool(int row)> &remove);
void RemoveSelectedRows(ListBox *list);

// The number before the first "@" of a row text; none without "@" or when
// it is no whole number.
std::optional<qint32> LeadingNumber(const QString &text);

// Lines from the rows: "n@text" with n counted from 1.
QStringList Renumbered(const ListBox *list);

// The knowledge-base name (third field) of the last row of a list of whole
// KBMailGroup.qxr lines whose item data is kbId; "" when none is.
QString KnowledgeBaseName(const ListBox *kbMailGroups, qint32 kbId);

// Rewrites a catalogue that exists; a missing one is not written.
void Rewrite(const QString &path, const QStringList &plainLines);

} // namespace CatalogueLists

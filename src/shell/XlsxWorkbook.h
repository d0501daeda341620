#pragma once

#include "runtime/RuntimeError.h"
#include "shell/ColumnWorkbook.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <climits>
#include <functional>
#include <memory>

class QuaZip;
class QXmlStreamReader;

// A workbook in the Office Open XML format (.xlsx, transitional or strict):
// the worksheets in workbook order through the package's relationships, the
// cells of a column read by streaming the sheet's XML, shared strings
// looked up only for the cells read.
class XlsxWorkbook : public ColumnWorkbook
{
public:
    explicit XlsxWorkbook(const QString &path);
    ~XlsxWorkbook() override;
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    void SelectSheet(int index) override;

private:
    // Streams one part of the package through walk; false when the part
    // is missing. Damaged for XML that is not well-formed, TooLarge past
    // MaxPartBytes.
    bool readPart(const QString &name, const std::function<void(QXmlStreamReader &)> &walk);
    bool SheetSelected() const override;
    Column LoadColumn(int col) override;
    // The shared strings of the wanted indexes; those read before an error
    // stay in out.
    void sharedStrings(const QList<qint64> &wanted, QHash<qint64, QString> &out);

    std::unique_ptr<QuaZip> m_zip;
    QStringList m_sheetParts;
    QString m_sharedStringsPart;
    QString m_sheetPart;
};

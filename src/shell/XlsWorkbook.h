#pragma once

#include "shell/ColumnWorkbook.h"

#include <QString>
#include <QStringList>

// A workbook in the binary .xls format, read through FreeXL. The library
// runs in a helper program, vantrel-xls-reader, started afresh for each
// step with limits on its memory and CPU time, since a hostile file can
// make it fault or run away: a helper that fails ends the read like a
// damaged file, and takes nothing of the program with it.
class XlsWorkbook : public ColumnWorkbook
{
public:
    // How long one step of the helper may take.
    static constexpr int StepTimeoutMs = 20000;
    // The address space one step of the helper may use.
    static constexpr qint64 HelperMemoryBytes = qint64(1) << 30;

    explicit XlsWorkbook(const QString &path);
    // The same with another helper program and time limit.
    XlsWorkbook(const QString &path, const QString &helper, int stepTimeoutMs);

    void SelectSheet(int index) override;

    // The helper beside the program's executable, else the one of the
    // build tree (for the tests and tools, which live elsewhere).
    static QString DefaultHelper();

private:
    // What one step of the helper sent, at most cap bytes, and whether it
    // sent more than that.
    struct StepOutput {
        QByteArray data;
        bool overCap = false;
    };
    StepOutput RunHelper(const QStringList &arguments, qint64 cap) const;
    bool SheetSelected() const override;
    Column LoadColumn(int col) override;

    QString m_path;
    QString m_helper;
    int m_stepTimeoutMs;
    unsigned int m_sheetCount = 0;
    int m_sheet = 0;
};

#pragma once

#include <QObject>
#include <QString>
#include <functional>

// Walks a folder tree breadth-first, reporting every subfolder and file it
// meets and yielding to the message loop after each, so that the window
// stays responsive and can cancel the walk.
//
// A symbolic link to a folder is neither reported nor queued: links are not
// followed into folders, so a link loop cannot make a walk endless. Only
// regular files (or links to them, and links whose target is gone) are
// reported as files: a pipe or a device could block or never end a read.
class DirScanner : public QObject
{
    Q_OBJECT
public:
    explicit DirScanner(QObject *parent = nullptr);

    // 0: no limit; otherwise only the first Scandepth - 1 folders taken from
    // the queue have their subfolders listed.
    qint32 Scandepth() const { return m_scandepth; }
    void setScandepth(qint32 value) { m_scandepth = value; }

    // What the walk calls at its yield points: YieldToMessageLoop unless the
    // owner paces the walk's turns of the message loop.
    void setYield(std::function<void()> yield) { m_yield = std::move(yield); }

    // The running walk, if any, stops at its next cancellation point.
    void Cancel() { m_cancel = true; }

    // Walks the tree below Path (NameBytes text) until it is done or cancelled. A folder that
    // cannot be opened or listed ends the walk with error 76 (gone) or 70
    // (access denied). Handlers of the events must not throw.
    void Scan(const QString &Path);

Q_SIGNALS:
    // A subfolder's full path, raised before it is queued.
    void newdir(const QString &Path);
    // A file's full path. Paths are in the lossless text of NameBytes: the
    // file's bytes come back from NameBytes::ToBytes whatever they are.
    void newfile(const QString &Path);

private:
    qint32 m_scandepth = 0;
    bool m_cancel = false;
    std::function<void()> m_yield;
};
